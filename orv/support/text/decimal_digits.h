// Text and number routines: decimal digits of a double, rounded with ties
// away from zero as in the usual decimal output of a number.
#pragma once

#include <string>

namespace orv {

// The first n (>= 1) significant digits of a finite |a| > 0, rounded, and the
// decimal exponent of the first digit.
struct SignificantDigits {
  std::string digits;  // exactly n digits, the first not 0
  int exp10 = 0;       // a rounds to d1.d2..dn * 10^exp10
};
SignificantDigits significant_digits(double a, int n);

// |v| (finite) in fixed point with d (>= 0) decimals, rounded: the integer digits
// (at least "0"), and when d > 0 a "." and d decimals. No sign.
std::string fixed_digits(double v, int d);

}  // namespace orv
