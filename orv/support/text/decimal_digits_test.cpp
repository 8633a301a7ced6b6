/*
 * Checks the rounding of both digit routines at ties and at carries that lengthen the number. The
 * expected texts follow from the exact binary value of each double, not from its decimal spelling
 * in the source.
 */
#include "support/text/decimal_digits.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// References: the exact decimal values of the doubles (0.125, 2.5, 12344.5
// and 99.5 are exact; 9.995 is 9.99499999999999957...).
TEST(DecimalDigits, SignificantDigitsCarryIntoTheExponent) {
  struct Case { double a; int n; const char* digits; int exp10; };
  // 99999.6 to 5 digits rounds 99999 up to 100000; the surplus zero is dropped and the exponent
  // goes from 4 to 5.
  for (Case c : {Case{99999.6, 5, "10000", 5}, Case{99999.6, 6, "999996", 4},
                 Case{12344.5, 5, "12345", 4}, Case{-0.125, 2, "13", -1},
                 Case{9.995, 3, "999", 0}, Case{1e-300, 1, "1", -300},
                 Case{0.000123, 2, "12", -4}}) {
    SignificantDigits s = significant_digits(c.a, c.n);
    EXPECT_EQ(s.digits, c.digits) << c.a;
    EXPECT_EQ(s.exp10, c.exp10) << c.a;
  }
}

TEST(DecimalDigits, FixedPoint) {
  struct Case { double v; int d; const char* text; };
  for (Case c : {Case{0.125, 2, "0.13"}, Case{-0.125, 2, "0.13"},
                 Case{2.5, 0, "3"}, Case{99.5, 0, "100"},
                 Case{9.995, 2, "9.99"}, Case{99.996, 2, "100.00"},
                 Case{1e-30, 3, "0.000"}, Case{0, 1, "0.0"},
                 Case{123456789.0, 1, "123456789.0"}}) {
    EXPECT_EQ(fixed_digits(c.v, c.d), c.text) << c.v << " " << c.d;
  }
}

}  // namespace
}  // namespace orv
