/*
 * Pins down the edge behaviour of the comparisons, range tests and clamps: values on a bound,
 * bounds in reversed order, NaN and numbers beyond the int range. The functions keep no state, so
 * each expectation stands alone.
 */
#include "support/numerics/range_tests.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace orv {
namespace {

const double kNaN = std::nan("");

TEST(RangeTests, RelativeEquality) {
  EXPECT_TRUE(qeqeps(0, 0));
  // However small the other value is, it exceeds 1e-11 times itself, so closeness to zero never
  // counts as equality.
  EXPECT_FALSE(qeqeps(0, 1e-300));
  EXPECT_TRUE(qeqeps(1, 1 + 1e-12));
  EXPECT_FALSE(qeqeps(1, 1 + 1e-10));
  EXPECT_TRUE(qeqeps(-1e20, -1e20 * (1 + 1e-12)));
  EXPECT_TRUE(qeqtol(100, 101, 0.01));
  EXPECT_FALSE(qeqtol(100, 103, 0.01));
  EXPECT_FALSE(qeqeps(1, -1));
}

TEST(RangeTests, IntegerRanges) {
  EXPECT_TRUE(qiinside(3, 3, 5));
  EXPECT_TRUE(qiinside(5, 3, 5));
  EXPECT_FALSE(qiinside(6, 3, 5));
  // Unlike the interval tests on doubles, the integer test does not swap its bounds: lo > hi
  // leaves an empty range.
  EXPECT_FALSE(qiinside(4, 5, 3));
  EXPECT_TRUE(qioutside(2, 3, 5));
  EXPECT_FALSE(qioutside(4, 3, 5));
  EXPECT_EQ(iinside(5, 1, 3), 3);
  EXPECT_EQ(iinside(-5, 1, 3), 1);
  EXPECT_EQ(iinside(2, 1, 3), 2);
  EXPECT_EQ(iinside(5, 7, 3), 7);
  EXPECT_EQ(dinside(5.5, 1, 3), 3.0);
  EXPECT_EQ(dinside(0.5, 1, 3), 1.0);
  EXPECT_EQ(dinside(5, 7, 3), 7.0);
}

TEST(RangeTests, IntervalsInEitherOrder) {
  EXPECT_TRUE(qrinclos(2, 3, 1));
  EXPECT_TRUE(qrinside(3, 3, 1));
  EXPECT_TRUE(qrinside(1, 1, 3));
  EXPECT_FALSE(qrinside(3.5, 1, 3));
  EXPECT_FALSE(qrinopen(3, 3, 1));
  EXPECT_TRUE(qrinopen(2, 3, 1));
  // With equal bounds the open interval is empty, so even the bound itself is refused.
  EXPECT_FALSE(qrinopen(1, 1, 1));
  EXPECT_FALSE(qrinside(kNaN, 1, 3));
}

TEST(RangeTests, OutsideAndRangeSet) {
  EXPECT_TRUE(qroutside(0, 1, 3));
  EXPECT_TRUE(qroutside(4, 1, 3));
  EXPECT_FALSE(qroutside(3, 1, 3));
  EXPECT_TRUE(qroutside(kNaN, 1, 3));
  // A NaN upper bound fails x <= hi, so it puts every x outside.
  EXPECT_TRUE(qroutside(2, 1, kNaN));
  EXPECT_TRUE(qrinrange(7, 0, 0));
  EXPECT_TRUE(qrinrange(-1e30, 0, 0));
  EXPECT_FALSE(qrinrange(7, 0, 5));
  EXPECT_TRUE(qrinrange(5, 0, 5));
  // Only the pair 0, 0 means no range; reversed bounds such as 3, 1 accept nothing.
  EXPECT_FALSE(qrinrange(2, 3, 1));
}

TEST(RangeTests, YesNoAndFloor) {
  EXPECT_EQ(intq(true), 1);
  EXPECT_EQ(intq(false), 0);
  EXPECT_TRUE(qintr(-3));
  EXPECT_FALSE(qintr(0));
  EXPECT_EQ(ipint(-1.5), -2);
  EXPECT_EQ(ipint(2), 2);
  EXPECT_EQ(ipint(2.999), 2);
  EXPECT_EQ(ipint(-2), -2);
  EXPECT_EQ(ipint(1e20), INT_MAX);
  EXPECT_EQ(ipint(-1e20), INT_MIN);
  EXPECT_EQ(ipint(kNaN), 0);
}

}  // namespace
}  // namespace orv
