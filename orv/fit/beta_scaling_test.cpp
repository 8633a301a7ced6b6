#include "fit/beta_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace orv {
namespace {

// The root in lo .. hi of f(s) = lambda, by bisection (f monotonic there).
double solve(const std::function<double(double)>& f, double lambda, double lo,
             double hi) {
  const bool rising = f(hi) > f(lo);
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    ((f(mid) < lambda) == rising ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// The exponents of the scaling law solve lambda = G(1-a)^2 / G(1-2a) and
// lambda = G(1+b)^2 / G(1+2b); the table holds them to three decimals.
TEST(BetaScaling, ExponentsSolveTheExponentRelations) {
  auto a_side = [](double a) {
    return std::pow(std::tgamma(1 - a), 2) / std::tgamma(1 - 2 * a);
  };
  auto b_side = [](double b) {
    return std::pow(std::tgamma(1 + b), 2) / std::tgamma(1 + 2 * b);
  };
  for (double lambda : {0.6, 0.7, 0.8, 0.9}) {
    double a = 0, b = 0;
    goetzeexp(lambda, a, b);
    EXPECT_NEAR(a, solve(a_side, lambda, 1e-6, 0.5 - 1e-9), 1e-3) << lambda;
    EXPECT_NEAR(b, solve(b_side, lambda, 1e-6, 1.0), 1.5e-3) << lambda;
  }
  double a = 0, b = 0;
  goetzeexp(0.7, a, b);
  EXPECT_NEAR(a, 0.32696, 1e-3);
  EXPECT_NEAR(b, 0.64074, 1e-3);
}

TEST(BetaScaling, RowsAndInterpolation) {
  struct Case {
    double lambda, a, b, tolerance;
  };
  const Case cases[] = {
      {0.7, double(0.327f), double(0.641f), 1e-6},   // on row 11
      {0.5, double(0.395f), 1.0, 0},                 // row 1
      {0.3, double(0.395f), 1.0, 0},                 // held at the low end
      {0.95, double(0.18f), double(0.244f), 1e-12},  // held at the high end
      {0.93, double(0.18f), double(0.244f), 1e-7},   // just below row 24
      {0.905, 0.2045, 0.2935, 1e-6},                 // halfway, rows 21 and 22
      {0.93 - 2e-8, double(0.18f), double(0.244f), 1e-5},
  };
  for (const Case& c : cases) {
    double a = -1, b = -1;
    goetzeexp(c.lambda, a, b);
    EXPECT_NEAR(a, c.a, c.tolerance) << c.lambda;
    EXPECT_NEAR(b, c.b, c.tolerance) << c.lambda;
  }
}

// The minimum frequency c17 is interpolated on a logarithmic scale.
TEST(BetaScaling, MinimumFrequencyLogarithmic) {
  double c[18];
  goetzecoeff(0.51, c);
  EXPECT_NEAR(c[16], std::sqrt(double(0.598f) * double(0.637f)), 1e-6);
  EXPECT_NEAR(c[17], 0.5 * (double(1.194f) + double(1.198f)), 1e-6);
}

}  // namespace
}  // namespace orv
