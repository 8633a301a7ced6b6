/*
 * Checks interpolation at inner, end, outer and coinciding points, and the trapezoid sum on
 * unevenly spaced abscissas, against values worked out by hand.
 */
#include "support/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orv {
namespace {

TEST(Interpolation, LinearWithErrors) {
  double y = 0, dy = 0;
  linintpol(1.5, 1, 3, 10, 30, 0.4, 0.8, y, dy);
  EXPECT_DOUBLE_EQ(y, 15.0);
  // Weights g = 3/4 and h = 1/4 of the two end errors.
  EXPECT_DOUBLE_EQ(dy, std::hypot(0.75 * 0.4, 0.25 * 0.8));
  // At x2 the weights are g = 0 and h = 1, so the first point's error drops out.
  linintpol(3, 1, 3, 10, 30, 0.4, 0.8, y, dy);
  EXPECT_DOUBLE_EQ(y, 30.0);
  EXPECT_DOUBLE_EQ(dy, 0.8);
  // Here h = 2 and g = -1, so y = 10 + 20 * 2.
  linintpol(5, 1, 3, 10, 30, 0.4, 0.8, y, dy);  // extrapolated
  EXPECT_DOUBLE_EQ(y, 50.0);
  EXPECT_DOUBLE_EQ(dy, std::hypot(-1 * 0.4, 2 * 0.8));
}

TEST(Interpolation, EqualAbscissasGiveTheMean) {
  double y = 0, dy = 0;
  // x = 7 is ignored; the error is sqrt(9 + 16) / 2 = 2.5.
  linintpol(7, 2, 2, 10, 20, 3, 4, y, dy);
  EXPECT_EQ(y, 15.0);
  EXPECT_EQ(dy, 2.5);
  linintpol1(7, 2, 2, 10, 20, y);
  EXPECT_EQ(y, 15.0);
  linintpol1(2.5, 2, 4, 10, 20, y);
  EXPECT_EQ(y, 12.5);
}

TEST(Interpolation, TrapezoidIntegral) {
  std::vector<double> x{0, 1, 3};
  std::vector<double> one{1, 1, 1};
  EXPECT_EQ(rintegralxy(x.data(), one.data(), 3), 3.0);
  std::vector<double> y{0, 2, 4};
  EXPECT_EQ(rintegralxy(x.data(), y.data(), 2), 1.0);  // one trapezoid
  // The second trapezoid is 2 wide with mean height 3, hence 6.
  EXPECT_EQ(rintegralxy(x.data(), y.data(), 3), 1.0 + 6.0);
  EXPECT_EQ(rintegralxy(x.data(), y.data(), 1), 0.0);
  // Exact for a straight line: the integral of 2x over 0 .. 3 is 9.
  std::vector<double> line{0, 2, 6};
  EXPECT_EQ(rintegralxy(x.data(), line.data(), 3), 9.0);
}

}  // namespace
}  // namespace orv
