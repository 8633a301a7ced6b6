// Text and number routines: the general form of a real number.
//
// The general form with d significant digits in w columns is G editing
// (support/text/fortran_format.h): fixed point in w - 4 columns and four
// blanks behind for 0.1 <= |v| < 10^d and for 0, else the exponent form.
#pragma once

#include <string>

namespace orv {

std::string general_form(double v, int w, int d);

}  // namespace orv
