#include "support/numerics/debye_displacement.h"

#include <gsl/gsl_sf_debye.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace orv {
namespace {

const double kConstant = double(145.532f);  // 3 hbar^2 / (k_B u), A^2 K
const double kInvalid = -0.7777770161628723;

// The Debye model through GSL's Debye function D1(r) = 1/r int_0^r
// t / (e^t - 1) dt:  <u^2> = 3 hbar^2 / (k_B m theta) (1/4 + D1(r) / r).
double debye_model(double t, double theta, double mass) {
  double r = theta / t;
  return kConstant * (0.25 + gsl_sf_debye_1(r) / r) / (mass * theta);
}

TEST(DebyeDisplacement, IntegrandAndItsLimitAtZero) {
  EXPECT_EQ(debyeint(0.0), 2.0);
  EXPECT_EQ(debyeint(5e-9), 2.0);
  EXPECT_EQ(debyeint(-3.0), 2.0);
  EXPECT_DOUBLE_EQ(debyeint(2.0), 2.0 / std::tanh(1.0));
  EXPECT_NEAR(debyeint(1e-4), 2.0, 1e-8);  // x / tanh(x/2) -> 2 + x^2 / 6
}

TEST(DebyeDisplacement, AgreesWithTheDebyeModel) {
  struct Case {
    double t, theta, mass, step;
  };
  const Case cases[] = {
      {295.0, 359.0, 50.94, 2.5e-5},  // vanadium at room temperature
      {4.0, 359.0, 50.94, 1e-3},      // deep in the quantum regime
      {10.0, 428.0, 26.98, 1e-3},
      {100.0, 100.0, 207.2, 1e-3},    // t = theta
      {1000.0, 88.0, 207.2, 1e-3},    // classical: <u^2> ~ t
      {0.5, 400.0, 12.0, 1e-4},       // r = 800, just above the T = 0 limit
  };
  for (const Case& c : cases) {
    double expected = debye_model(c.t, c.theta, c.mass);
    EXPECT_NEAR(u2debye(c.t, c.theta, c.mass, c.step), expected,
                1e-6 * expected)
        << "t=" << c.t << " theta=" << c.theta;
  }
}

// The midpoint rule over the whole range errs as h^2: halving the step
// quarters the error. A rule that left out part of the range would err as h.
TEST(DebyeDisplacement, MidpointRuleConvergesQuadratically) {
  const double t = 50.0, theta = 300.0, mass = 60.0;
  double expected = debye_model(t, theta, mass);
  double coarse = u2debye(t, theta, mass, 0.02) - expected;
  double fine = u2debye(t, theta, mass, 0.01) - expected;
  EXPECT_NEAR(coarse / fine, 4.0, 0.05);
  // Four midpoints of width r / 4 for the step 0.25.
  double r = theta / t, h = r / 4;
  double sum = 0;
  for (double x : {0.5 * h, 1.5 * h, 2.5 * h, 3.5 * h})
    sum += x / std::tanh(x / 2) * h;
  EXPECT_DOUBLE_EQ(u2debye(t, theta, mass, 0.25),
                   kConstant * sum / (2 * r * r) / (mass * theta));
}

TEST(DebyeDisplacement, ZeroTemperatureAndNegativeTemperature) {
  double zero_point = kConstant * 0.25 / (50.94 * 359.0);
  EXPECT_DOUBLE_EQ(u2debye(0.0, 359.0, 50.94, 1e-3), zero_point);
  EXPECT_DOUBLE_EQ(u2debye(0.3, 359.0, 50.94, 1e-3), zero_point);
  EXPECT_EQ(u2debye(-1.0, 359.0, 50.94, 1e-3), 0.0);
}

TEST(DebyeDisplacement, InvalidInputGivesTheMarker) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double theta, mass, step;
  };
  const Case cases[] = {
      {0.0, 50.0, 1e-3}, {-10.0, 50.0, 1e-3}, {nan, 50.0, 1e-3},
      {300.0, 0.0, 1e-3}, {300.0, -1.0, 1e-3}, {300.0, nan, 1e-3},
      {300.0, 50.0, 0.0}, {300.0, 50.0, -0.1}, {300.0, 50.0, 1.0},
      {300.0, 50.0, 2.0}, {300.0, 50.0, nan},
      // More intervals than can be counted.
      {300.0, 50.0, 1e-12},
  };
  for (const Case& c : cases)
    EXPECT_EQ(u2debye(100.0, c.theta, c.mass, c.step), kInvalid)
        << c.theta << " " << c.mass << " " << c.step;
  EXPECT_EQ(kInvalid, double(-0.777777f));
  EXPECT_GT(u2debye(100.0, 300.0, 50.0, 0.999), 0.0);  // one midpoint
}

}  // namespace
}  // namespace orv
