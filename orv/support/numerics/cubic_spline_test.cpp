#include "support/numerics/cubic_spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orv {
namespace {

double cubic(double x) { return x * x * x - 2 * x; }

// Not-a-knot ends reproduce any cubic exactly; natural ends (zero second
// derivative at both ends) would miss y = x^3 - 2x near the ends by far
// more than the tolerance.
TEST(CubicSpline, ReproducesACubicOnUnevenPoints) {
  for (const std::vector<double>& x :
       {std::vector<double>{-1.0, -0.2, 0.5, 2.0},
        std::vector<double>{-2.0, -1.7, -0.4, 0.1, 0.15, 1.0, 2.5, 3.0}}) {
    const int m = static_cast<int>(x.size());
    std::vector<double> y, knots(m + 4), c(m + 4);
    for (double v : x) y.push_back(cubic(v));
    int ifail = 1;
    e01baf(m, x.data(), y.data(), knots.data(), c.data(), m + 4, ifail);
    ASSERT_EQ(ifail, 0);
    EXPECT_EQ(knots[3], x[0]);
    EXPECT_EQ(knots[m], x[m - 1]);
    for (int i = 4; i < m; ++i) EXPECT_EQ(knots[i], x[i - 2]);
    for (double v = x[0]; v <= x[m - 1]; v += 0.01) {
      double s = 0;
      e02bbf(m + 4, knots.data(), c.data(), v, s, ifail);
      ASSERT_EQ(ifail, 0);
      EXPECT_NEAR(s, cubic(v), 1e-12) << v;
    }
    double s = 0;
    e02bbf(m + 4, knots.data(), c.data(), x[m - 1], s, ifail);
    EXPECT_NEAR(s, cubic(x[m - 1]), 1e-12);
  }
}

// A smooth non-polynomial function is matched to the accuracy of a cubic
// spline, fourth order in the step.
TEST(CubicSpline, ConvergesOnTheSine) {
  const int m = 201;
  std::vector<double> x(m), y(m), knots(m + 4), c(m + 4);
  for (int i = 0; i < m; ++i) {
    x[i] = 0.05 * i + 0.001 * std::sin(7.0 * i);
    y[i] = std::sin(x[i]);
  }
  int ifail = 1;
  e01baf(m, x.data(), y.data(), knots.data(), c.data(), m + 4, ifail);
  ASSERT_EQ(ifail, 0);
  for (double v = x[0]; v < x[m - 1]; v += 0.0137) {
    double s = 0;
    e02bbf(m + 4, knots.data(), c.data(), v, s, ifail);
    EXPECT_NEAR(s, std::sin(v), 1e-6) << v;
  }
}

TEST(CubicSpline, SoftFailures) {
  std::vector<double> x{0, 1, 1, 2, 3}, y{0, 1, 2, 3, 4}, k(9), c(9);
  int ifail = 1;
  e01baf(3, x.data(), y.data(), k.data(), c.data(), 9, ifail);
  EXPECT_EQ(ifail, 1);
  ifail = 1;
  e01baf(5, x.data(), y.data(), k.data(), c.data(), 9, ifail);
  EXPECT_EQ(ifail, 2);
  std::vector<double> x4{0, 1, 2, 3};
  ifail = 1;
  e01baf(4, x4.data(), y.data(), k.data(), c.data(), 8, ifail);
  ASSERT_EQ(ifail, 0);
  double s = 0;
  ifail = 1;
  e02bbf(8, k.data(), c.data(), 3.5, s, ifail);
  EXPECT_EQ(ifail, 1);
}

}  // namespace
}  // namespace orv
