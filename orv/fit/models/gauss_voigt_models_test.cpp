/*
 * Evaluates models by catalogue number and compares them with hand-worked values, direct sums,
 * areas and the voigt function. Each point names a model number, its parameters p1, p2, ... in
 * order, the abscissa and the expected value. Many tolerances are near 1e-12, finer than float
 * rounding, so the precision of a constant matters in the expectations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fit/models/line_profiles.h"
#include "fit/models/model_test_support.h"
#include "support/numerics/constants.h"

namespace orv {
namespace {

using model_test::expect_points;
using model_test::grid;
using model_test::grid_area;
using model_test::value_at;
using model_test::Values;

TEST(GaussVoigtModels, ClosedFormsAndEdges) {
  // Kept as a widened float: it may differ from the decimal 0.0861739 by some 6e-8 of its value,
  // which the 1e-12 below would show.
  const double k = double(0.0861739f);
  const double e = std::exp(1.0);
  // The edge rows pin what replaces a division by zero. Row 25 at x = 0 expects 0 for p2 > 0 but
  // an exponent of 40 for p2 < 0. In row 33 the first weight is 5 - 5 * 1 = 0 and five zero-width
  // terms give 1 each, so the sum is 5.
  expect_points(
      {
          {"25 Arrhenius", 25, {3, 2}, 4, 3 * std::exp(-0.5)},
          {"25 at x = 0, p2 > 0", 25, {3, 2}, 0, 0},
          {"25 at x = 0, p2 < 0", 25, {3, -2}, 0, 3 * std::exp(40.0)},
          {"26 at x = 0", 26, {1, 2, 3}, 0, 0},
          {"26 with p2 = p3", 26, {1, 2, 2}, 1.5, 1},
          {"27 at x = 1/k", 27, {1}, 1 / k, 1 / (1 - 1 / e)},
          {"28 Bose", 28, {2, 1}, -1, 2 / (1 - 1 / e)},
          {"29 Fermi", 29, {2, 1}, 1, 2 / (e + 1)},
          {"29 with p2 = 0", 29, {2, 0}, 5, 1},
          {"30 line + Gauss", 30, {1, 2, 3, 2, 1}, 3, 1 + 6 + 3 / e},
          {"31 Gauss", 31, {2, 2, 1}, 3, 2 / e},
          {"31 with p2 = 0", 31, {2, 0, 1}, 3, 2},
          {"32 Gauss 2", 32, {2, 0.25}, 2, 2 / e},
          {"33 all widths 0",
           33,
           {5, 0, 1, 1, 0, 2, 1, 0, 3, 1, 0, 4, 1, 0, 5, 1, 0, 6},
           0.7,
           5},
          {"34 at 0", 34, {5, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6}, 0, 5},
          {"35 Gauss + bg", 35, {1, 2, 1, 0}, 1, 1 + 2 / e},
          {"36 with p5 = 0", 36, {1, 2, 3, 0, 0}, 2, 1 + 4 + 12},
          {"37 two Gaussians", 37, {1, 2, 1, 0, 3, 2, 2}, 0, 1 + 2 + 3 / e},
          {"41 at x = p3", 41, {4, 2, 3}, 3, 4},
          {"41 p3 = 0", 41, {4, 2, 0}, 3, 4},
          {"41 log", 41, {4, 2, 1}, 1 + e, 2},
      },
      1e-12);
  // The same point against a rounded decimal, which does not depend on the expression used above.
  expect_points({{"27 at x = 1/k", 27, {1}, 1 / k, 1.58198}}, 1e-5);
}

TEST(GaussVoigtModels, SumsOfGaussiansAreTheDirectSums) {
  // Triples of weight, width and centre. The first weight slot holds the sum of the weights, so
  // the first Gaussian gets 10 - 2 - 1 - 0.5 - 0 - 1.5 = 5.
  const Values p33 = {10,  1, 0, 2, 0.5, 1, 1,   2, -1,
                      0.5, 1, 3, 0, 1,   0, 1.5, 3, 2};
  // Pairs of weight and rate, with the same rule for the first weight; the rate multiplies x^2 and
  // is not a width.
  const Values p34 = {10, 1, 2, 0.5, 1, 2, 0.5, 3, 0, 1, 1.5, 0.1};
  for (double x : {-1.0, 0.0, 0.4, 2.0}) {
    double s33 = (10 - 2 - 1 - 0.5 - 0 - 1.5) * std::exp(-x * x);
    for (int j = 1; j < 6; ++j) {
      const double b = p33[3 * j + 1], d = p33[3 * j + 2];
      s33 += p33[3 * j] * (b == 0 ? 1 : std::exp(-std::pow((x - d) / b, 2)));
    }
    EXPECT_NEAR(value_at(33, p33, x), s33, 1e-12) << x;
    double s34 = (10 - 2 - 1 - 0.5 - 0 - 1.5) * std::exp(-x * x);
    for (int j = 1; j < 6; ++j)
      s34 += p34[2 * j] * std::exp(-p34[2 * j + 1] * x * x);
    EXPECT_NEAR(value_at(34, p34, x), s34, 1e-12) << x;
  }
}

TEST(GaussVoigtModels, AreasOnAWideFineGrid) {
  const double sqrt_pi = std::sqrt(std::acos(-1.0));
  // The step is 120 / 240000 = 5e-4, and the limits lie 40 widths of 1.5 away, so the cut-off
  // tails do not count.
  const Values x = grid(-60, 60, 240001);
  // 31: p1 |p2| sqrt(pi).
  EXPECT_NEAR(grid_area(31, {2, -1.5, 0.3}, x), 2 * 1.5 * sqrt_pi, 1e-9);
  // 40 with A01 = A02 = 1: the unit-area Gaussian times |p1| (its norm
  // takes sqrt(2 pi) of the single-precision 2 pi, 1.4e-8 relative).
  EXPECT_NEAR(grid_area(40, {-3, 1.2, 1, 0.4, 1, 0.7, 0.5}, x), 3, 1e-7);
}

TEST(GaussVoigtModels, VoigtRows) {
  // Half of the library's 2 pi, since another rounding of pi would show in the Lorentzian at
  // 1e-12.
  const double pi = mathconst.twopi / 2;
  // 38 with p3 = 0: the Gaussian term is p2, the Voigt term a Lorentzian.
  for (double x : {0.0, 1.0, 2.5})
    EXPECT_NEAR(value_at(38, {1, 2, 0, 1, 0.5, 3}, x),
                1 + 2 + 3 * 0.5 / (pi * ((x - 1) * (x - 1) + 0.25)), 1e-12)
        << x;
  // 38 in general: background, Gaussian and the profile.
  EXPECT_NEAR(value_at(38, {1, 2, 0.8, 1, 0.5, 3}, 1.4),
              1 + 2 * std::exp(-0.25) + 3 * voigt(1, 0.8, 0.5, 1.4), 1e-12);
  // 40 with the weights of the internal lines only: Voigt over (w/2) pi^2.
  const double pi_model = 3.1415926536;
  // Here w is p4 = 0.4, so the divisor is 0.2 pi^2, and p7 = 0.5 is the centre.
  EXPECT_NEAR(value_at(40, {2, 1, 0, 0.4, 1, 0.7, 0.5}, 0.9),
              2 * voigt(0.5, 1, 0.4, 0.9) / (0.4 * 0.5 * pi_model * pi_model),
              1e-12);
}

TEST(GaussVoigtModels, FreeVolumeViscosity) {
  // d = 200 gives a root of sqrt(40000 + 1200) = 202.98 and an exponent of 100 / 402.98 = 0.248.
  const double x = 300, d = x - 100;
  EXPECT_NEAR(value_at(39, {2, 100, 50, 4}, x),
              2 * std::exp(100 / (d + std::sqrt(d * d + 4 * x))), 1e-10);
}

}  // namespace
}  // namespace orv
