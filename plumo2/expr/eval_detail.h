// Evaluation of expression trees: helpers shared by the evaluation files.
#pragma once

#include <cstddef>
#include <vector>

#include "expr/tree.h"

// The value of a result at position i: a number repeats, a vector gives
// element i; anything else, or a vector too short, is an error naming
// what (the evaluation that needed the value).
double value_at(const CTOut& out, size_t i, const char* what);
// The value of a result as an index: plus one half, truncated (see
// CTree::tree_uival).
unsigned index_of(double v);
// The x or y values that a reference without point index reads in a
// whole-scan evaluation, where they stand in the data file, after the
// checks and with the errors of CRef::ref_val; null for every other
// reference or context, which ref_val evaluates (eval_ref.cpp).
const std::vector<double>* whole_scan_values(const CRef& r, const CContext* ctx);
// The _CONV and _DIRAC nodes (eval_conv.cpp).
void conv_dirac_val(const CTree& node, CTOut* ret, const CContext* ctx);

// Spare vectors (eval_spares.cpp). The vectors of whole-scan results are
// taken from the spare ones of the evaluating thread and given back when
// they are used up, so that evaluating a tree again and again, scan after
// scan or fit step after fit step, reuses the storage of the evaluation
// before instead of claiming fresh memory for every node each time.
//
// Makes the capacity of v at least n: v takes the smallest spare vector
// that holds n (its own storage becoming a spare in exchange) where there
// is one, and is left as it is otherwise. The values of v are unspecified
// afterwards; the caller assigns them.
void reserve_from_spares(std::vector<double>* v, size_t n);
// Keeps the storage of v as a spare; v is then empty.
void give_back(std::vector<double>* v);
