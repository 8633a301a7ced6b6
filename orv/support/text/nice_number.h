// Text and number routines: a real number in its shortest readable form.
//
//   3.14159265 -> "3.1416"   99999.6 -> "9.99996e4"   0.05 -> "5e-2"
//   1e-9 -> "1e-09"          6.02214e23 -> "6.02214e23"    1e-300 -> "1e-300"
// Five significant digits in fixed form for magnitudes from 0.1 to below
// 100000, else six in exponent form; trailing zeros, the point before
// them, a "+" and a leading exponent zero of a positive exponent dropped.
#pragma once

#include <string>

#include "support/text/fixed_text.h"

namespace orv {

// Writes v left-aligned into text (at least 13 characters, else a program
// error), blank behind, and sets used to the length written. NaN and the
// infinities are written "NaN", "Infinity" and "-Infinity".
void nicenum(double v, Txt text, int& used);

// The nicenum text of v without the blanks behind it, for composing
// prompts and messages.
std::string nice_text(double v);

}  // namespace orv
