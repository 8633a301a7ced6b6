/*
 * Checks the rounding functions with tables of inputs and expected results. The range functions
 * overwrite their two bounds, so each case copies its bounds into lo and hi, makes the call and
 * compares the copies. Tolerances are relative, absolute or in decades, depending on the size of
 * the numbers. The logarithmic tests also capture standard output, because a repair or a fallback
 * shows itself there as well as in the bounds.
 */
#include "support/numerics/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace orv {
namespace {

TEST(Rounding, SignificantDigits) {
  // The number of decimals comes from the truncated log10. For 1234.5 to 2 digits it is 2 - 3 - 1
  // = -2, so 12.345 is rounded to 12 and scaled back to 1200.
  struct Case { double x; int n; double r; };
  for (Case c : {Case{1234.5, 2, 1200}, Case{-0.012345, 3, -0.0123},
                 Case{0.5, 1, 0.5}, Case{99.96, 3, 100}, Case{7.25, 0, 0},
                 Case{0, 3, 0}, Case{0.125, 2, 0.13}, Case{-0.125, 2, -0.13},
                 Case{47.8, 2, 48}, Case{50.1192, 2, 50},
                 Case{1995.26, 1, 2000}, Case{0.501, 1, 0.5},
                 Case{123456789, 8, 123456790}, Case{6.02e23, 1, 6e23},
                 Case{1.6e-19, 1, 2e-19}}) {
    EXPECT_DOUBLE_EQ(roundn(c.x, c.n), c.r) << c.x << " to " << c.n;
  }
  // Above 8 digits the value is handed back untouched, hence the exact comparison.
  EXPECT_EQ(roundn(3.14159, 9), 3.14159);
  EXPECT_EQ(roundn(-3.14159, -1), 0.0);
  EXPECT_EQ(roundn(HUGE_VAL, 2), HUGE_VAL);
  // Scaling this subnormal needs 10^322, which is no double, so it goes by 10^300 and then 10^22.
  // The tolerance is about two steps of the subnormal spacing.
  EXPECT_NEAR(roundn(4.94e-322, 1), 5e-322, 1e-323);
}

TEST(Rounding, UpAndDownByOneDigit) {
  // Up and down refer to the number line, not to the magnitude: -5 with 2 digits is held as 50
  // tenths, and up makes that 49, giving -4.9. The step follows a rounding to nearest, so 47.8
  // goes to 48 and then 49.
  struct Case { double x; int n; bool up; double r; };
  for (Case c : {Case{5, 2, true, 5.1}, Case{-5, 2, true, -4.9},
                 Case{5, 2, false, 4.9}, Case{-5, 2, false, -5.1},
                 Case{47.8, 2, true, 49}, Case{0.0123, 1, true, 0.02},
                 Case{0.0123, 1, false, 0.0}, Case{999, 3, true, 1000}}) {
    EXPECT_DOUBLE_EQ(roundud(c.x, c.n, c.up), c.r) << c.x << " " << c.up;
  }
  EXPECT_EQ(roundud(0, 2, true), 0.0);
  EXPECT_EQ(roundud(5, 0, true), 0.0);
  EXPECT_EQ(roundud(5.123, 9, true), 5.123);
}

TEST(Rounding, LinearPlotRanges) {
  // For 3.2 .. 47.8 the margin is 0.052 * 44.6 = 2.3192. The upper bound 50.1192 rounds to 50, and
  // the lower becomes 0 because it lies less than two widths above 0. Equal bounds skip all this
  // and move one unit of the last digit each way.
  struct Case { double xmin, xmax, rel; int digits; double lo, hi; };
  for (Case c : {Case{3.2, 47.8, 0.052, 2, 0, 50},
                 Case{47.8, 3.2, 0.052, 2, 0, 50},      // exchanged first
                 Case{-47.8, -3.2, 0.052, 2, -50, 0},
                 Case{5, 5, 0.052, 2, 4.9, 5.1},
                 Case{-5, -5, 0.052, 2, -5.1, -4.9},
                 Case{-3, 7, 0.052, 2, -3.5, 7.5}}) {
    double lo = c.xmin, hi = c.xmax;
    roundlin(lo, hi, c.rel, c.digits);
    EXPECT_DOUBLE_EQ(lo, c.lo) << c.xmin << " .. " << c.xmax;
    EXPECT_DOUBLE_EQ(hi, c.hi) << c.xmin << " .. " << c.xmax;
  }
}

// Passes that round onto the data themselves go on with a tenth of the
// margin and one digit more, until a pass encloses; from 9 digits on the
// bounds are no longer rounded.
TEST(Rounding, LinearRangeNarrowsWhenRoundingFails) {
  // With 100 .. 110 and 1 digit, 99 rounds back to 100, and so does each later lower bound up to 8
  // digits; the ninth leaves 100 - 1e-8 unrounded. A lower bound of 0 stays at 0 and can't pass
  // the strict test, so that case runs on to 10 digits.
  struct Case { double xmin, xmax, rel; int digits; double lo, hi; };
  for (Case c : {Case{0, 10, 0.052, 2, 0, 10 + 0.052e-8 * 10},
                 Case{100, 110, 0.1, 1, 100 - 1e-8, 110 + 1e-8},
                 Case{1000, 1001, 0.052, 2, 1000 - 0.052e-7, 1001 + 0.052e-7}}) {
    double lo = c.xmin, hi = c.xmax;
    roundlin(lo, hi, c.rel, c.digits);
    EXPECT_NEAR(lo, c.lo, 1e-12 * c.xmax) << c.xmin << " .. " << c.xmax;
    EXPECT_NEAR(hi, c.hi, 1e-12 * c.xmax) << c.xmin << " .. " << c.xmax;
  }
}

// Data reaching to the largest doubles: the margin is taken from half the
// bounds where their width is beyond the doubles, and where the margin or
// the rounding would leave the doubles the range stops at the largest one.
TEST(Rounding, LinearRangeNearTheLargestDoubles) {
  const double dmax = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  // Two digits turn the largest double into 1.8e308, which overflows and is clamped back. At the
  // other end, one unit of the second digit of tiny is less than the subnormal spacing, so both
  // bounds stay at tiny.
  struct Case { double xmin, xmax, lo, hi; };
  for (Case c : {Case{-1.7e308, 1.7e308, -dmax, dmax},
                 Case{-dmax, dmax, -dmax, dmax},
                 Case{-1e308, 1e308, -1.1e308, 1.1e308},
                 Case{0, dmax, 0, dmax},
                 Case{-dmax, -1e20, -dmax, 0},
                 Case{1.7e308, dmax, 1.7e308 - 0.052e-8 * (dmax - 1.7e308), dmax},
                 Case{dmax, dmax, 1.7e308, dmax},
                 Case{-dmax, -dmax, -dmax, -1.7e308},
                 Case{tiny, tiny, tiny, tiny},
                 Case{-tiny, tiny, -tiny, tiny}}) {
    double lo = c.xmin, hi = c.xmax;
    roundlin(lo, hi, 0.052, 2);
    // Not strict, since a bound already at the largest double has no room for a margin.
    EXPECT_LE(lo, c.xmin) << c.xmin << " .. " << c.xmax;
    EXPECT_GE(hi, c.xmax) << c.xmin << " .. " << c.xmax;
    EXPECT_NEAR(lo, c.lo, 1e-9 * std::abs(c.lo)) << c.xmin << " .. " << c.xmax;
    EXPECT_NEAR(hi, c.hi, 1e-9 * std::abs(c.hi)) << c.xmin << " .. " << c.xmax;
  }
}

// The text expected from gong(n). The length 3 is needed because a string built from the bare
// literal would end at its leading NUL.
std::string gong_lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("\0\a\n", 3);
  return s;
}

TEST(Rounding, LogarithmicPlotRanges) {
  // For 1 .. 1000 the factor is 1000^0.1 = 1.995, so 0.501 and 1995 round to 0.5 and 2000. For
  // 0.0095 .. 0.011 the upper bound 0.01116 gives 0.01, then 0.011, which is not beyond the data,
  // and only three digits give 0.0112.
  struct Case { double xmin, xmax, rel; int digits; double lo, hi; };
  for (Case c : {Case{1, 1000, 0.1, 1, 0.5, 2000},
                 Case{1, 100, 0.052, 2, 0.79, 1.3 * 100},
                 Case{10, 10, 0.1, 1, 3.2, 32},  // equal: one decade
                 // Nearest would be 0.9 .. 1, cutting off 1.2 and 1.4.
                 Case{0.9, 1.4, 0.1, 1, 0.86, 1.5},
                 Case{0.0095, 0.011, 0.1, 1, 0.00936, 0.0112},
                 Case{2, 8, 0, 0, 2, 8}}) {
    double lo = c.xmin, hi = c.xmax;
    testing::internal::CaptureStdout();
    roundlog(lo, hi, c.rel, c.digits);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_DOUBLE_EQ(lo, c.lo) << c.xmin << " .. " << c.xmax;
    EXPECT_DOUBLE_EQ(hi, c.hi) << c.xmin << " .. " << c.xmax;
  }
}

// Data reaching to the ends of the doubles: where the margin would leave
// them it stops at 1e-307 and 1e308 (or at the data themselves beyond
// these), and the range always holds the data, silently.
TEST(Rounding, LogarithmicRangeOverTheWholeDoubles) {
  const double dmax = std::numeric_limits<double>::max();
  const double dmin = std::numeric_limits<double>::min();
  const double tiny = std::numeric_limits<double>::denorm_min();
  // For 1e-300 .. 1e300 the ratio overflows, so the factor 1e60 comes from the logarithms and both
  // bounds stop at the limits. With dmax as the upper bound, fewer than 9 digits either overflow
  // or cut below it.
  struct Case { double xmin, xmax, lo, hi; };
  for (Case c : {Case{1e-300, 1e300, 1e-307, 1e308},
                 Case{1e-20, 1e300, 1e-52, 1e308},
                 Case{1, 1e300, 1e-30, 1e308},
                 Case{1e-300, 1, 1e-307, 1e30},
                 Case{1e-300, 1e-200, 1e-310, 1e-190},
                 Case{dmin, dmax, dmin, dmax},
                 Case{tiny, dmax, tiny, dmax},
                 Case{1.5e-310, 1, 1.5e-310, 9.6e30},
                 Case{5e307, 5e307, 1.6e307, 1.6e308},
                 Case{dmax, dmax, dmax / 10, dmax},
                 Case{tiny, tiny, tiny, 3 * tiny}}) {
    double lo = c.xmin, hi = c.xmax;
    testing::internal::CaptureStdout();
    roundlog(lo, hi, 0.1, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "")
        << c.xmin << " .. " << c.xmax;
    EXPECT_LE(lo, c.xmin);
    EXPECT_GE(hi, c.xmax);
    EXPECT_GT(lo, 0.0);
    EXPECT_LT(lo, hi);
    EXPECT_TRUE(std::isfinite(hi));
    // Compared as decades, since the bounds span hundreds of them; 0.01 is about 2 percent.
    EXPECT_NEAR(std::log10(lo), std::log10(c.lo), 0.01)
        << c.xmin << " .. " << c.xmax;
    EXPECT_NEAR(std::log10(hi), std::log10(c.hi), 0.01)
        << c.xmin << " .. " << c.xmax;
  }
}

TEST(Rounding, LogarithmicRangeRepairs) {
  // The sign is dropped, not the bound: -1 becomes 1, and the result is that of 1 .. 1000.
  double lo = -1, hi = 1000;
  testing::internal::CaptureStdout();
  roundlog(lo, hi, 0.1, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "SEVERE/ PROGRAM ERROR/ RoundLog/ min<0 : -1\n" + gong_lines(19));
  EXPECT_DOUBLE_EQ(lo, 0.5);
  EXPECT_DOUBLE_EQ(hi, 2000);

  lo = 1000, hi = 1;
  testing::internal::CaptureStdout();
  roundlog(lo, hi, 0.1, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "SCHOENHEITSFEHLER/ RoundLog/ max<min\n" + gong_lines(3));
  EXPECT_DOUBLE_EQ(lo, 0.5);
  EXPECT_DOUBLE_EQ(hi, 2000);
}

TEST(Rounding, LogarithmicFallbackRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A zero minimum makes the factor infinite, so the range 0 .. inf is refused. A NaN fails every
  // comparison, so no repair is reported before the overwrite message.
  struct Case { double xmin, xmax; std::string shown; };
  for (Case c : {Case{0, 100, " xmi = 0, xma = inf\n"},
                 Case{nan, 100, " xmi = nan, xma = nan\n"},
                 Case{1, nan, " xmi = nan, xma = nan\n"}}) {
    double lo = c.xmin, hi = c.xmax;
    testing::internal::CaptureStdout();
    roundlog(lo, hi, 0.1, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "SEVERE/ PROGRAM ERROR/ RoundLog/ must overwrite:\n" + c.shown +
                  gong_lines(19));
    // The lower bound is the single-precision 0.1 widened to double, so a plain 0.1 would not
    // match.
    EXPECT_EQ(lo, 0.10000000149011612);
    EXPECT_EQ(hi, 10.0);
  }
}

TEST(RoundingDeath, BadArguments) {
  // Each call breaks one condition only, so each check is reached by itself.
  double lo = 1, hi = 2;
  EXPECT_EXIT(roundlin(lo, hi, -0.1, 2), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(roundlin(lo, hi, 0.1, -1), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(roundlog(lo, hi, -0.1, 2), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(roundlog(lo, hi, 0.1, -1), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace orv
