#include "support/numerics/tabulated_integral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orv {
namespace {

// The rule is exact for a cubic on any grid: the integral of
// x^3 - 2x + 1 over 0 .. 2 is 4 - 4 + 2 = 2.
TEST(TabulatedIntegral, ExactForACubicOnAnUnequalGrid) {
  const std::vector<double> x = {0, 0.3, 0.7, 1.1, 1.6, 2};
  std::vector<double> y;
  for (double t : x) y.push_back(t * t * t - 2 * t + 1);
  double result = 0, error = -1;
  int ifail = 1;
  d01gaf(x.data(), y.data(), 6, result, error, ifail);
  EXPECT_EQ(ifail, 0);
  EXPECT_NEAR(result, 2.0, 1e-13);
  EXPECT_NEAR(error, 0.0, 1e-12);
  // The same points in descending order give the negative integral.
  std::vector<double> xr(x.rbegin(), x.rend()), yr(y.rbegin(), y.rend());
  d01gaf(xr.data(), yr.data(), 6, result, error, ifail);
  EXPECT_NEAR(result, -2.0, 1e-13);
}

// A smooth function on an unequal grid: close to the analytic integral,
// and the error estimate covers the deviation.
TEST(TabulatedIntegral, SineOnAnUnequalGrid) {
  std::vector<double> x, y;
  for (int i = 0; i <= 40; ++i) {
    const double t = M_PI * (i + 0.3 * std::sin(i)) / 40.0;
    x.push_back(t);
    y.push_back(std::sin(t));
  }
  double result = 0, error = 0;
  int ifail = 1;
  d01gaf(x.data(), y.data(), 41, result, error, ifail);
  const double exact = 1 - std::cos(x.back());
  EXPECT_NEAR(result, exact, 1e-5);
  EXPECT_GE(error, std::fabs(result - exact));
  EXPECT_LT(error, 1e-4);
}

TEST(TabulatedIntegral, Failures) {
  struct Case {
    std::vector<double> x;
    int code;
  };
  const Case cases[] = {
      {{0, 1, 2}, 1},
      {{0, 1, 1, 2}, 2},
      {{0, 1, 3, 2}, 3},
  };
  for (const Case& c : cases) {
    const std::vector<double> y(c.x.size(), 1.0);
    double result = 5, error = 5;
    int ifail = 1;
    d01gaf(c.x.data(), y.data(), static_cast<int>(c.x.size()), result, error,
           ifail);
    EXPECT_EQ(ifail, c.code);
    EXPECT_EQ(result, 0.0);
  }
}

}  // namespace
}  // namespace orv
