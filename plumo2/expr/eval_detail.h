// Evaluation of expression trees: helpers shared by the evaluation files.
#pragma once

#include <cstddef>

#include "expr/tree.h"

// The value of a result at position i: a number repeats, a vector gives
// element i; anything else, or a vector too short, is an error naming
// what (the evaluation that needed the value).
double value_at(const CTOut& out, size_t i, const char* what);
// The value of a result as an index: plus one half, truncated (see
// CTree::tree_uival).
unsigned index_of(double v);
// The _CONV and _DIRAC nodes (eval_conv.cpp).
void conv_dirac_val(const CTree& node, CTOut* ret, const CContext* ctx);
