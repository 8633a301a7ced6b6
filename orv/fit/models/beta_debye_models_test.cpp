/*
 * Checks model rows 121 to 147 by calling them through the model_test helpers and comparing them
 * with independent expressions. Fixed points and branch edges go through one table. The scaling
 * rows are rebuilt from the goetze functions, and the heat capacity from GSL's Debye integral.
 * Rows that return a line shape are also integrated over a grid, so that a wrong norm shows even
 * where single points look right.
 */
#include <gsl/gsl_sf_debye.h>
#include <gtest/gtest.h>

#include <cmath>

#include "directory/beta_scaling.h"
#include "fit/models/model_test_support.h"

namespace orv {
namespace {

using model_test::grid;
using model_test::grid_area;
using model_test::value_at;
using model_test::Values;
using model_test::values_at;

TEST(BetaDebyeModels, ClosedFormsAndEdges) {
  // Each entry holds a label, the row number, its parameters, x and the expected value. For 131 to
  // 133 the distance is 1 - x/p3: at 7.5 with p3 = 10 it is 0.25, so 131 gives 2 + 3 * sqrt(0.25)
  // + 4 * 0.25 = 4.5. Above p3 the root term drops out.
  model_test::expect_points(
      {
          {"121 at the minimum", 121, {3, 2, 0.3, 0.6}, 2, 3},
          {"122", 122, {1, 2, 3, 2, 1, 2}, 4, 1 + 2 * (3 / 4.0 - 4)},
          {"123 p3 = 0", 123, {1, 1, 0, 0.7}, 2, 10000},
          {"124 p3 < 0", 124, {1, 1, -1, 0.7}, 2, 10000},
          {"125 p2 = 0", 125, {1, 0, 0.7}, 2, 10000},
          {"129 p2 = -1", 129, {1, -1, 0.7}, 2, 10000},
          {"131 at x = p3", 131, {2, 3, 10, 4}, 10, 2},
          {"131 above p3", 131, {2, 3, 10, 4}, 15, 2 - 2},
          {"131 below p3", 131, {2, 3, 10, 4}, 7.5, 2 + 1.5 + 1},
          {"132 above p3", 132, {2, 3, 10, 4, 6}, 15, 2 - 3},
          {"133 above p3", 133, {2, 3, 10, 0.1}, 15, 2 * std::exp(-0.5)},
          {"133 below p3", 133, {2, 3, 10, 0.1}, 7.5, 2 * std::exp(0.25) + 1.5},
          {"145 p3 = 0", 145, {2, 0.5, 0}, 2, 2 * std::exp(-2.0)},
          {"145 m = 2", 145, {2, 0.5, 2}, 2, 2 * std::exp(-2.0) * 4 / 2},
          {"146 at 0", 146, {300, 1, 100}, 0, 0},
          {"146 below 0", 146, {300, 1, 100}, -5, 0},
      },
      1e-12);
}

TEST(BetaDebyeModels, ScalingRows) {
  double c[18];
  const double lambda = 0.74;
  // Fills the coefficients for this lambda; it must run before a and b are taken from c.
  goetzecoeff(lambda, c);
  const double a = c[1], b = c[2];
  for (double x : {0.05, 1.0, 30.0}) {
    // The second parameter scales x, so these rows see x/2 and the first parameter 3 is a plain
    // factor.
    const double w = x / 2;
    EXPECT_NEAR(value_at(126, {3, 2, lambda}, x),
                3 * (c[9] * std::pow(w, a) + c[13] * std::pow(w, -b)), 1e-11)
        << x;
    EXPECT_NEAR(value_at(125, {3, 2, lambda}, x), 3 * goetzex(w, lambda, 1, 0),
                1e-12);
    EXPECT_NEAR(value_at(127, {3, 2, lambda}, x),
                3 / x * goetzex(w, lambda, 1, 0), 1e-12);
    // Differs from row 125 only in the last flag handed to goetzex.
    EXPECT_NEAR(value_at(129, {3, 2, lambda}, x), 3 * goetzex(w, lambda, 1, 1),
                1e-12);
    EXPECT_NEAR(value_at(123, {1, 2, 0.5, lambda}, x),
                1 + 2 * goetzeg(x / 0.5, lambda, 1), 1e-12);
    EXPECT_NEAR(value_at(124, {1, 2, 0.5, lambda}, x),
                1 + 2 * goetzeg(x / 0.5, lambda, 0), 1e-12);
    // 128: the time scale from the amplitude, te = h^(-1/a) t_ampl.
    const double te = std::pow(0.3, -1 / a) * 0.5;
    // With amplitude 0.3 the exponent -1/a makes te longer than 0.5, because a is positive and the
    // base is below 1.
    EXPECT_NEAR(value_at(128, {1, 0.3, 0.5, lambda}, x),
                1 + 0.3 * goetzeg(x / te, lambda, 1), 1e-10);
  }
}

TEST(BetaDebyeModels, DebyeDisplacementRows) {
  const double td = 300, m = 50;
  // Far below TD the zero-point value, far above the classical law.
  EXPECT_NEAR(value_at(141, {td, m, 1e-4}, 0.1), 0.25 * 145.532 / (m * td),
              1e-4 * 0.25 * 145.532 / (m * td));
  // A hundred times TD, where the displacement grows linearly with temperature.
  const double hot = 30000;
  EXPECT_NEAR(value_at(141, {td, m, 1e-4}, hot), 145.532 * hot / (m * td * td),
              1e-3 * 145.532 * hot / (m * td * td));
  // Row 142 is a difference from its value at the reference temperature 120, so it vanishes there;
  // row 143 then returns its bare prefactor 7.
  EXPECT_NEAR(value_at(142, {td, m, 120, 1e-4}, 120), 0, 1e-15);
  EXPECT_NEAR(value_at(143, {td, m, 120, 1e-4, 3, 7}, 120), 7, 1e-14);
  const double d = value_at(142, {td, m, 120, 1e-4}, 250);
  EXPECT_GT(d, 0);
  // The factor 9 is the square of the fifth parameter, 3.
  EXPECT_NEAR(value_at(143, {td, m, 120, 1e-4, 3, 7}, 250),
              7 * std::exp(-9 * d), 1e-12);
}

TEST(BetaDebyeModels, MultiphononSum) {
  for (double x : {0.0, 0.5, 2.0}) {
    EXPECT_NEAR(value_at(144, {0.7, 0}, x), std::exp(-0.7 * x * x), 1e-15) << x;
    EXPECT_NEAR(value_at(144, {0.7, 80}, x), 1, 1e-12) << x;
    const double z = 0.7 * x * x;
    // The order 2.4 counts as 2, so the sum stops after z^2/2. With order 0 only the exponential
    // remains, and with 80 the series completes to 1.
    EXPECT_NEAR(value_at(144, {0.7, 2.4}, x),
                std::exp(-z) * (1 + z + z * z / 2), 1e-15)
        << x;
  }
}

TEST(BetaDebyeModels, DebyeHeatCapacity) {
  const double r3 = 24.943199157714844;
  for (double x : {30.0, 150.0, 300.0, 900.0}) {
    const double u = 300 / x;
    // The Debye heat capacity with u = TD/T; expm1 keeps the denominator accurate when u is small.
    const double expected =
        r3 * 2 * (4 * gsl_sf_debye_3(u) - 3 * u / std::expm1(u));
    EXPECT_NEAR(value_at(146, {300, 2, 100000}, x), expected, 1e-4 * expected)
        << x;
  }
  EXPECT_NEAR(value_at(146, {300, 1, 100000}, 300) / r3, 0.9517, 1e-4);
  // With many steps the sum tends to 3R n.
  EXPECT_NEAR(value_at(146, {300, 2, 100000}, 1e6), 2 * r3, 1e-4 * 2 * r3);
}

TEST(BetaDebyeModels, DebyeHeatCapacityConvergesBelowTheLimit) {
  // K = 1000 steps from T/TD = 0.01 to 10: within 1e-6 of the Debye
  // integral and never above 3R n (the right-end sum gave 50.057 at
  // T = 1500 against the limit 49.886).
  const double r3 = 24.943199157714844, td = 300, n = 2;
  for (double ratio : {0.01, 0.03, 0.1, 0.3, 1.0, 3.0, 5.0, 10.0}) {
    const double u = 1 / ratio;
    const double exact = r3 * n * (4 * gsl_sf_debye_3(u) - 3 * u / std::expm1(u));
    const double y = value_at(146, {td, n, 1000}, ratio * td);
    EXPECT_NEAR(y, exact, 1e-6 * exact) << "T/TD " << ratio;
    // A strict bound without tolerance: an approach to the limit from above fails even if it is
    // within the accuracy checked before.
    EXPECT_LE(y, r3 * n) << "T/TD " << ratio;
  }
  // Here u = 0.2, and the leading correction 1 - u^2/20 = 0.998 times 49.886 gives 49.787.
  EXPECT_NEAR(value_at(146, {300, 2, 1000}, 1500), 49.787, 5e-4);
}

TEST(BetaDebyeModels, RecoilLineArea) {
  // A step of 0.001 over a range wide enough to hold the whole line, whose centre lies near 2.09.
  const Values x = grid(-40, 40, 80001);
  // Centre E = q H / (m M), variance s = E kB T.
  const double e = 2 * 3.89387e12 / (4 * 9.3148e11);
  // sqrt(2 pi) of the single-precision 2 pi: 1.4e-8 relative.
  EXPECT_NEAR(grid_area(147, {3, 2, 4, 20}, x), 3, 1e-7);
  EXPECT_NEAR(grid_area(147, {3, 2, 4, 0}, x), 3, 1e-7);  // variance 1
  // At its centre a Gaussian of variance 1 and area 3 has the height 3 / sqrt(2 pi), which checks
  // position and norm together.
  const Values y = values_at(147, {3, 2, 4, 0}, {e});
  EXPECT_NEAR(y[0], 3 / std::sqrt(6.2831854820251465), 1e-12);
}

}  // namespace
}  // namespace orv
