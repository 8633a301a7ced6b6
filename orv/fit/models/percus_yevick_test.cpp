#include "fit/models/percus_yevick.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv {
namespace {

// n C(x) from the real-space direct correlation of the Percus-Yevick
// solution, c(s) = -(alpha + beta s + gamma s^3) inside the sphere
// (s = r / d < 1), transformed by Simpson's rule:
//   n C(x) = 24 eta * integral_0^1 c(s) s^2 sin(x s) / (x s) ds.
double direct_correlation_by_transform(double x, double eta) {
  const double m4 = std::pow(1 - eta, 4);
  const double alpha = std::pow(1 + 2 * eta, 2) / m4;
  const double beta = -6 * eta * std::pow(1 + eta / 2, 2) / m4;
  const double gamma = eta * alpha / 2;
  auto f = [&](double s) {
    const double sinc = x * s == 0 ? 1.0 : std::sin(x * s) / (x * s);
    return -(alpha + beta * s + gamma * s * s * s) * s * s * sinc;
  };
  const int n = 20000;
  double sum = f(0) + f(1);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * f(double(i) / n);
  return 24 * eta * sum / (3.0 * n);
}

TEST(PercusYevick, AgainstTheRealSpaceTransform) {
  for (double eta : {0.05, 0.3, 0.45})
    for (double x : {0.0, 0.01, 0.5, 2.0, 6.3, 15.0}) {
      const double c = direct_correlation_by_transform(x, eta);
      EXPECT_NEAR(percyevc(x, eta), c, 1e-9 * std::max(1.0, std::fabs(c)))
          << eta << " " << x;
      EXPECT_NEAR(percyevs(x, eta), 1 / (1 - c), 1e-9) << eta << " " << x;
    }
}

TEST(PercusYevick, CompressibilityLimitAndPeak) {
  const double eta = 0.3;
  EXPECT_NEAR(percyevs(0, eta), std::pow(1 - eta, 4) / std::pow(1 + 2 * eta, 2),
              1e-12);
  EXPECT_NEAR(percyevs(0, eta), 0.093789, 1e-6);
  // The first maximum of S, by a scan, and the diameter polynomial.
  double best = 0, at = 0;
  for (double x = 5; x < 8; x += 1e-4)
    if (percyevs(x, eta) > best) best = percyevs(x, eta), at = x;
  EXPECT_NEAR(at, 6.338, 2e-3);
  EXPECT_NEAR(percyevdiam(2.0, eta), 6.3373 / 2.0, 1e-4);
  EXPECT_NEAR(percyevdiam(1.0, 0.5), double(7.00637f), 1e-15);
}

TEST(PercusYevick, SeriesMeetsTheClosedForm) {
  // 0.0199 takes the series, 0.02 the closed form; both against the
  // transform, and the step between them.
  const double below = percyevc(0.0199, 0.3), above = percyevc(0.02, 0.3);
  EXPECT_NEAR(below, direct_correlation_by_transform(0.0199, 0.3), 1e-9);
  EXPECT_NEAR(std::fabs(above - below) / std::fabs(below), 5e-5, 5e-5);
}

TEST(PercusYevick, OutsideThePhysicalRange) {
  struct Case {
    double x, eta, c, s, d;
  };
  const Case cases[] = {
      {1, 0, 1, 0, 0},   {1, 1, 1, 0, 0},    {1, -0.1, 1, 0, 0},
      {1, NAN, 1, 0, 0}, {-1, 0.3, 1, 0, 0},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(percyevc(k.x, k.eta), k.c) << k.x << " " << k.eta;
    EXPECT_EQ(percyevs(k.x, k.eta), k.s) << k.x << " " << k.eta;
  }
  EXPECT_EQ(percyevdiam(0, 0.3), 0.0);
  EXPECT_EQ(percyevdiam(-1, 0.3), 0.0);
  EXPECT_EQ(percyevdiam(1, 1), 0.0);
}

}  // namespace
}  // namespace orv
