#include "directory/beta_scaling.h"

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

namespace orv {
namespace {

// At every row of the table the exponents satisfy the exponent relations
// to the table's precision.
TEST(BetaScaling, EveryRowSolvesTheExponentRelations) {
  for (int row = 1; row <= 24; ++row) {
    const double lambda = row <= 21 ? 0.5 + 0.02 * (row - 1) : 0.9 + 0.01 * (row - 21);
    double a = 0, b = 0;
    goetzeexp(double(float(lambda)), a, b);
    const double la = std::pow(std::tgamma(1 - a), 2) / std::tgamma(1 - 2 * a);
    const double lb = std::pow(std::tgamma(1 + b), 2) / std::tgamma(1 + 2 * b);
    EXPECT_NEAR(la, lambda, 2e-3) << row;
    EXPECT_NEAR(lb, lambda, 5e-4) << row;
  }
}

TEST(BetaScaling, TimeFunctionBranches) {
  double c[18];
  const double lambda = 0.76;  // row 14
  goetzecoeff(lambda, c);
  const double a = c[1], b = c[2], c9 = c[8];
  for (double t : {0.01, 0.2, c9}) {
    EXPECT_NEAR(goetzeg(t, lambda, 0), std::pow(t, -a), 1e-12 * std::pow(t, -a));
    const double full = std::pow(t, -a) - c[3] * std::pow(t, a) +
                        c[4] * std::pow(t, 3 * a) - c[5] * std::pow(t, 5 * a);
    EXPECT_NEAR(goetzeg(t, lambda, 1), full, 1e-12 * std::fabs(full)) << t;
  }
  // Just above c9 the short form jumps to the von Schweidler law.
  const double t = c9 * (1 + 1e-9);
  EXPECT_NEAR(goetzeg(t, lambda, 0), -c[6] * std::pow(t, b), 1e-9);
  EXPECT_LT(goetzeg(t, lambda, 0), 0);
  EXPECT_GT(goetzeg(c9, lambda, 0), 1);
  for (double s : {1.0, 5.0, 100.0}) {
    const double full = c[7] / c[6] * std::pow(s, -b) - c[6] * std::pow(s, b);
    EXPECT_NEAR(goetzeg(s, lambda, 1), full, 1e-12 * std::fabs(full)) << s;
  }
  EXPECT_EQ(goetzeg(0, lambda, 0), 0.0);
}

TEST(BetaScaling, SusceptibilityBranchesAndMinimum) {
  double c[18];
  const double lambda = 0.8;  // row 16
  goetzecoeff(lambda, c);
  const double a = c[1], b = c[2];
  for (double w : {0.01, 0.3, 2.0, 50.0}) {
    const double leading = c[9] * std::pow(w, a) + c[13] * std::pow(w, -b);
    EXPECT_NEAR(goetzex(w, lambda, 0, 0), leading, 1e-12 * leading) << w;
    const double full =
        w > c[15] ? c[9] * std::pow(w, a) - c[10] * std::pow(w, -a) +
                        c[11] * std::pow(w, -3 * a) - c[12] * std::pow(w, -5 * a)
                  : c[13] * std::pow(w, -b) + c[14] * std::pow(w, b);
    EXPECT_NEAR(goetzex(w, lambda, 1, 0), full, 1e-12 * std::fabs(full)) << w;
  }
  // In units of the minimum, the value at the minimum is about 1 and the
  // curve rises on both sides.
  for (double l : {0.6, 0.7, 0.8, 0.86}) {
    EXPECT_NEAR(goetzex(1, l, 1, 1), 1.0, 0.03) << l;
    EXPECT_GT(goetzex(0.3, l, 1, 1), goetzex(1, l, 1, 1)) << l;
    EXPECT_GT(goetzex(3, l, 1, 1), goetzex(1, l, 1, 1)) << l;
  }
}

}  // namespace
}  // namespace orv
