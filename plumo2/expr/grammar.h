// Parser of plumo2's expression language: text to expression tree.
#pragma once

#include "expr/tree.h"

// Parses the NUL-terminated text and stores the root of its tree in *ret;
// returns 0. Syntax errors are thrown as "xaxerror: ..." texts and leave
// *ret unchanged. The catalogue must be filled (NFunctions::Register).
int user_xaxparse(const char* text, PTree* ret);
