// Function library: values and inverses of the numbered functions with
// their errors, and their descriptions.
//
// Every function takes a first argument p1 with its error dp1 and a second
// argument p2 with its error dp2 (the functions 0 to 49 ignore p2). Errors
// are standard deviations, combined in quadrature. Arguments outside a
// function's domain never fail: the safe routines of safe_math.h decide
// what they give. The numbers and their texts are the table libfu
// (function_table.h).
#pragma once

#include <string>

#include "support/text/fixed_text.h"

namespace orv {

// y = f_n(p1, p2) and its propagated error dy. A negative (or not-a-number)
// dp1 or dp2 prints a warning and the evaluation goes on. A number without
// function is a program error (crash report).
void fuval(int n, double& y, double& dy, double p1, double dp1, double p2,
           double dp2);

// What a guard of the safe routines made of f_n(p1, p2), for the functions
// 0 to 79: nothing (p1, p2 inside the domain), a 0 in place of the value
// (ln or lg of p1 <= 0, sqrt of p1 < 0, a quotient by 0, asin or acos
// beyond [-1, 1], a power of p1 <= 0 without a real value, an exponent
// below -40), or a value clamped at a bound (an exponent above 40, Gamma
// outside 1e-198 .. 120).
enum class Guard { none, zero, clamped };
Guard fuguard(int n, double p1, double p2);

// The p1 for which f_n(p1, p2) = y, and its error dp1. The functions that
// cannot be inverted (31, 32, 41) give y and dy back; 58 to 60 give 0 and
// 0 with a warning. A number without function is a program error.
void fuinv(int n, double& p1, double& dp1, double y, double dy, double p2,
           double dp2);

// text = the description of n with "p1" and "p2" replaced by the used parts
// of name1 and name2 (a blank name removes its placeholder), cut at the
// length of text; "&undefined" for a number without function.
void futxt(int n, Txt text, CTxt name1, CTxt name2);

// The description with every "p1" replaced by the used part of name1 and
// every "p2" by that of name2.
std::string fuputnames(CTxt description, CTxt name1, CTxt name2);

// Prints every function, one per line, with its number, its symbol and its
// description for the names name1 and name2.
void fuhelp(CTxt name1, CTxt name2);

}  // namespace orv
