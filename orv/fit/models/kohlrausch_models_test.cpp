/*
 * Checks the stretched-exponential and related models by number against closed forms, with the
 * edge rows fixing the values at poles, at zero abscissae and for bad time scales. The longer
 * models are rebuilt term by term in tests of their own. The beta-scaling function is called by
 * the test itself, so there the assembly of the terms is checked and not that function.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "directory/beta_scaling.h"
#include "fit/models/model_test_support.h"

namespace orv {
namespace {

using model_test::value_at;
using model_test::Values;
using model_test::values_at;

TEST(KohlrauschModels, ClosedFormsAndEdges) {
  const double e = std::exp(1.0);
  // 2 pi in single precision, widened. It is off by 2.8e-8 of its value, more than the 1e-9
  // allowed for the rows that use it.
  const double twopi = 6.2831854820251465;
  // In row 86 the mean times 3 and 4 become the Kohlrausch times 3 (beta 1) and 0.5 * 4 / G(2) = 2
  // (beta 1/2). The rows for 87 with p5 <= 0 need only six values, as the model stops at p5. In
  // the last row psi = 2 pi / 8 and the cosine is -1.
  model_test::expect_points(
      {
          {"81", 81, {2, 2, 2, 0.5}, 2, 2 / e + 0.5},
          {"82 beta = 1 is the exponential",
           82,
           {2, 3, 1},
           1.5,
           2 * std::exp(-0.5)},
          {"82 beta = 1/2: time p2/2", 82, {2, 4, 0.5}, 2, 2 / e},
          {"83 at 0", 83, {2, 1, 0.5}, 0, 0},
          {"83", 83, {2, 1, 2}, 1, 2 * 2 / e},
          {"84", 84, {2, 3, 1, 1.5}, 1.5, 2 * std::exp(-0.5) / e},
          {"85", 85, {1, 2, 3, 1}, 3, 1 + 2 / e},
          {"86",
           86,
           {1, 3, 1, 2, 4, 0.5},
           1,
           std::exp(-1.0 / 3) + 2 * std::exp(-std::sqrt(0.5))},
          {"87 p5 = 0", 87, {1, 1, 1, 1, 0, 0.7}, 3, 10000},
          {"87 p5 < 0", 87, {1, 1, 1, 1, -2, 0.7}, 0.5, 10000},
          {"91 at x = p3", 91, {4, 2, 3}, 3, 4},
          {"91", 91, {4, 2, 3}, 5, 3},
          {"92", 92, {4, 2, 3, 3, 2}, 5, 4 - 1 - 1},
          {"95 below T_c", 95, {2, 10, 0.5}, 5, 2 * std::sqrt(0.5)},
          {"95 above T_c", 95, {2, 10, 0.5}, 12, 0},
          {"96", 96, {2, 0.1}, 4, 2 * (1 - 0.8)},
          {"102 at 0", 102, {3, 5}, 0, 0},
          {"103 at 0 with p3 <= p4", 103, {-1, -2, 5, 8, 0.3}, 0, 1},
          {"103 at 0 with p3 > p4",
           103,
           {-1, -2, 5, 2, 0.3},
           0,
           std::exp(-1 / std::sqrt(5.0)) / 0.3},
          {"106 p10 = -1", 106, {3, 1, 1, 0, 0, 1, 1, 1, 1, -1}, 0.2, 3},
          {"106 p10 = 0.4: order 0",
           106,
           {3, 1, 2, 0, 1, 1, 2, 5, 1, 0.4},
           0,
           3 - 1 / 1.0 - 2 * 2 / (1 + 4.0)},
          {"106 orders -1 .. 1",
           106,
           {3, 1, 0, 0, 0, 1, 1, 2, 1, 1},
           0,
           3 - 1 - 2 * (1 / 5.0)},
          {"107 at x = p4", 107, {2, 3, 1, 0.5, 0.7}, 0.5, 2},
          {"107",
           107,
           {2, 3, 1, 0, 1},
           1,
           2 / std::pow(1 + 144 / (twopi * twopi) * std::pow(std::sin(1.0), 2),
                        6)},
          {"108", 108, {2, 0, 1, 1, 0.5}, 0, 2 * std::exp(-1.0)},
          {"111 at x = p5", 111, {2, 0.5, 1, 4, 0.3}, 0.3, 1.5},
          {"112 at x = p5", 112, {2, 0.5, 1, 4, 0.3}, 0.3, 1.5},
          {"111 at a node of the envelope",
           111,
           {2, 0.5, 1, 4, 0},
           2,
           1 + 0.5 * std::cos(2 * twopi) * std::sin(twopi / 2) / (twopi / 2)},
          {"112 half a period off",
           112,
           {2, 0.5, 2, 4, 0},
           1,
           1 * (1 - 0.5 * std::pow(std::sin(twopi / 8) / (twopi / 8), 2))},
      },
      1e-9);
}

TEST(KohlrauschModels, CompositeRelaxation) {
  // p5 = 3 turns x = 1.2 into the argument 0.4 of goetzeg. The last beta is 1, so p11 = 4 is its
  // own Kohlrausch time and the term is a plain exponential.
  const Values p = {1, 2, 0.1, 0.5, 3, 0.8, 2, 1.5, 0.6, 0.7, 4, 1};
  const double x = 1.2;
  const double t1 = 0.6 * 1.5 / std::tgamma(1 / 0.6);
  const double expected = std::exp(-0.6) + 0.1 + 0.5 * goetzeg(0.4, 0.8, 1) +
                          2 * std::exp(-std::pow(x / t1, 0.6)) +
                          0.7 * std::exp(-x / 4);
  EXPECT_NEAR(value_at(87, p, x), expected, 1e-12);
}

// The flight-time background: a constant in time per metre tau, as the
// density per energy transfer, p1 tau^4 / (2 k sqrt(k / E0)).
TEST(KohlrauschModels, FlightTimeBackground) {
  const double k = double(5.2271f);
  const double e0 = 3.0;
  // The transfers lie above -e0 = -3, where the flight time is finite; the largest gain and loss
  // sides are both covered.
  for (double w : {-2.0, 0.0, 1.5, 4.0}) {
    // The flight time uses the double 5.2271, the prefactor below the widened float k; the
    // tolerance of 1e-9 can tell the two apart.
    const double tau = std::sqrt(5.2271 / (e0 + w));
    const double expected = 2 * std::pow(tau, 4) / (2 * k * std::sqrt(k / e0));
    EXPECT_NEAR(value_at(101, {2, e0}, w), expected, 1e-9 * expected) << w;
  }
  // Ties model 102 to model 101, so an error common to both would show only in the loop above.
  EXPECT_NEAR(value_at(102, {2, e0}, 1.5),
              value_at(101, {2, e0}, 1.5) - value_at(101, {2, e0}, -1.5),
              1e-15);
}

TEST(KohlrauschModels, FabryPerotResolution) {
  // The cubed Lorentzian without the factor 1/pi, so its height is 1/|w|^3.
  auto lor3 = [](double a, double w) {
    return std::pow(std::fabs(w) / (a * a + w * w), 3);
  };
  // Eight values serve both models: 109 reads the first seven, 110 also the last, 0.4.
  const Values p = {2, 0.1, 0.5, 3, 0.8, 1.2, 0.2, 0.4};
  // d = 0.6 and e = 0.4 are the distances from the two centres, w2 = 0.48; the spacing 2.4 below
  // is 0.8 * 3.
  const double x = 0.7, d = x - 0.1, w2 = 0.5 * 0.8 * 1.2, e = d - 0.2;
  const double s1 = lor3(d, 0.5) + lor3(d - 3, 0.5) + lor3(d + 3, 0.5);
  const double s2 = lor3(e, w2) + lor3(e - 2.4, w2) + lor3(e + 2.4, w2);
  EXPECT_NEAR(value_at(109, p, x), 2 * s1 * s2, 1e-12);
  const double v = 2 * s1 * s2;
  EXPECT_NEAR(value_at(110, p, x), v * std::exp(-v * 0.4), 1e-12);
}

}  // namespace
}  // namespace orv
