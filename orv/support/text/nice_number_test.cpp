/*
 * Pins down the exact texts nicenum gives, from ordinary values to the edges where its form
 * changes. The cases run through nice, which checks the reported length and the blank fill on each
 * call before it returns the used text. The last two tests call nicenum directly, since they are
 * about the size of the receiving text.
 */
#include "support/text/nice_number.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/crash_capture_test.h"

namespace orv {
namespace {

// The text starts full of "x" and used at -1, so a tail that was not blanked or a length that was
// not set shows up as a failure.
std::string nice(double v) {
  Text<20> t("xxxxxxxxxxxxxxxxxxxx");
  int used = -1;
  nicenum(v, t, used);
  EXPECT_EQ(lenu(t), used) << v;
  EXPECT_EQ(t.from(used + 1).str(), std::string(20 - used, ' ')) << v;
  return t.sub(1, used).str();
}

TEST(NiceNumber, WorkedExamples) {
  struct Case { double v; const char* text; };
  // The form is chosen after rounding to five digits. 99999.4 stays 99999, but 99999.6 rounds to
  // 1.0000e5, so it is written anew with six digits as 9.99996e4.
  for (Case c : {Case{0, "0"}, Case{1, "1"}, Case{1.5, "1.5"},
                 Case{-2.5, "-2.5"}, Case{100, "100"},
                 Case{3.14159265, "3.1416"}, Case{12345.6, "12346"},
                 Case{99999.4, "99999"}, Case{99999.6, "9.99996e4"},
                 Case{123456.7, "1.23457e5"}, Case{0.1, "0.1"},
                 Case{0.123456, "0.12346"}, Case{0.05, "5e-2"},
                 Case{-0.0012345, "-1.2345e-3"},
                 Case{0.00066666667, "6.66667e-4"}, Case{9.9e8, "9.9e8"},
                 Case{1e9, "1e9"}, Case{1.234e10, "1.234e10"},
                 Case{1e-9, "1e-09"}, Case{2.5e-12, "2.5e-12"},
                 Case{6.02214e23, "6.02214e23"}}) {
    EXPECT_EQ(nice(c.v), c.text) << c.v;
  }
}

// The two-digit exponent starts at 10^(+-8.99) (8.99 in single precision);
// a positive exponent loses its leading zero again, a negative one keeps it.
TEST(NiceNumber, ExponentDigitsSwitch) {
  struct Case { double v; const char* text; };
  // 10^-8.99 is about 1.02329e-9, so 1.02331e-9 lies just inside the one-digit range and
  // 1.02328e-9 just outside it.
  for (Case c : {Case{9.7e8, "9.7e8"}, Case{9.8e8, "9.8e8"},
                 Case{2e-9, "2e-9"}, Case{1e-9, "1e-09"},
                 Case{-1e-9, "-1e-09"}, Case{1.1e-9, "1.1e-9"},
                 Case{1.02331e-9, "1.02331e-9"},
                 Case{1.02328e-9, "1.02328e-09"}, Case{1e-10, "1e-10"},
                 Case{-3e15, "-3e15"}, Case{1e99, "1e99"}}) {
    EXPECT_EQ(nice(c.v), c.text) << c.v;
  }
}

TEST(NiceNumber, FixedFormBetweenATenthAndAHundredThousand) {
  struct Case { double v; const char* text; };
  // Rounding can carry a value over a limit: 0.0999996 becomes 0.10000 and is fixed, while
  // 0.099999 keeps exponent -2. 99999.96 rounds up at six digits too, hence 1e5.
  for (Case c : {Case{0.0999996, "0.1"}, Case{0.099999, "9.9999e-2"},
                 Case{99999.96, "1e5"}, Case{9.99996, "10"},
                 Case{-99999.4, "-99999"}, Case{-0.1, "-0.1"},
                 Case{10, "10"}, Case{1000.5, "1000.5"},
                 Case{-0.0, "0"}}) {
    EXPECT_EQ(nice(c.v), c.text) << c.v;
  }
}

// Halves go away from zero (the C library would round these to even).
TEST(NiceNumber, TiesRoundAwayFromZero) {
  // 12344.5 and 1234565 are exact in a double, so they are true ties; rounding to even would give
  // 12344 and 1.23456e6.
  EXPECT_EQ(nice(12344.5), "12345");
  EXPECT_EQ(nice(-12344.5), "-12345");
  EXPECT_EQ(nice(1234565), "1.23457e6");
  EXPECT_EQ(nice(0.5), "0.5");
}

// An exponent of three digits is written without its letter to keep to
// the 12 columns; the short text has the "e" again and drops only the "+".
TEST(NiceNumber, ThreeDigitExponents) {
  using limits = std::numeric_limits<double>;
  struct Case { double v; const char* text; };
  // 9.9999951e99 carries to 1.00000 with exponent 100 and so changes to three digits; 9.999994e99
  // does not.
  for (Case c : {Case{1e200, "1e200"}, Case{-2e-150, "-2e-150"},
                 Case{1e100, "1e100"}, Case{9.9999951e99, "1e100"},
                 Case{9.999994e99, "9.99999e99"}, Case{1e-100, "1e-100"},
                 Case{1.2e-99, "1.2e-99"}, Case{1.00001e-100, "1.00001e-100"},
                 Case{-1.23456789e-300, "-1.23457e-300"},
                 Case{1e-307, "1e-307"}, Case{1e308, "1e308"},
                 Case{limits::max(), "1.79769e308"},
                 Case{limits::min(), "2.22507e-308"},
                 Case{limits::denorm_min(), "4.94066e-324"}}) {
    EXPECT_EQ(nice(c.v), c.text) << c.v;
  }
}

TEST(NiceNumber, NotNumbers) {
  EXPECT_EQ(nice(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(nice(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(nice(-std::numeric_limits<double>::infinity()), "-Infinity");
}

// Sign, seven mantissa columns, "e", exponent sign and three digits add up to 13, the longest
// finite result.
TEST(NiceNumber, ThirteenColumnsAreEnough) {
  Text<13> t;
  int used = 0;
  nicenum(-1.23457e-12, t, used);
  EXPECT_EQ(t.str(), "-1.23457e-12 ");
  EXPECT_EQ(used, 12);
  nicenum(-1.23457e-300, t, used);
  EXPECT_EQ(t.str(), "-1.23457e-300");
  EXPECT_EQ(used, 13);
}

// The length is checked before the value, so even 1.0, which needs one column, ends the program.
TEST(NiceNumberDeath, TextShorterThanThirteen) {
  Text<12> t;
  int used = 0;
  EXPECT_EXIT(capture_crash([&] { nicenum(1.0, t, used); }),
              testing::ExitedWithCode(1),
              testing::Eq(absturz1_report("NiceNum", "String too short")));
}

}  // namespace
}  // namespace orv
