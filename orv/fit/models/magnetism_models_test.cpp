/*
 * Checks models 44 to 56 against expected values, and the refusal of out-of-range parameters or
 * model numbers. The closed forms go point by point through expect_points. The alternating chains
 * are compared with direct calls of alterc and alters, so those checks cover the scaling, the
 * background and the order of the parameters. Refusals are judged by both the message and the
 * returned values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fit/models/line_profiles.h"
#include "fit/models/model_test_support.h"

namespace orv {
namespace {

using model_test::value_at;
using model_test::Values;
using model_test::values_at;

// One third of the 0.3751458 in the chain rows; the Curie-Weiss rows multiply it by S(S + 1),
// which is 0.5 * 1.5 for S = 0.5.
constexpr double kCurie = 0.1250486;

// The Cu2+ form factor written out from its two radial integrals.
double form_factor(double q) {
  const double s = q / (4 * 3.141593), s2 = s * s;
  // At q = 0 the weights add up to 0.0232 + 0.4023 + 0.5882 - 0.0137 = 1 and j2 vanishes, so the
  // form factor is 1 and row "49 at 0" expects just p1 = 3.
  const double j0 = 0.0232 * std::exp(-34.969 * s2) +
                    0.4023 * std::exp(-11.564 * s2) +
                    0.5882 * std::exp(-3.843 * s2) - 0.0137;
  const double j2 = 1.5189 * s2 * std::exp(-10 * s2) +
                    1.1512 * s2 * std::exp(-3.813 * s2) +
                    0.2918 * s2 * std::exp(-1.398 * s2) + 0.0017 * s;
  return j0 - 0.6666666269302368 * j2;
}

TEST(MagnetismModels, ClosedFormsAndEdges) {
  const double q = 2.5;
  // With q = 0 or p2 = 0 the rows for 47 expect no sin(x)/x term: at 0 that leaves 2 * 1 + 0.5 =
  // 2.5.
  model_test::expect_points(
      {
          {"44 series", 44, {1, 1, 1}, 0.1, 0.0049875},
          {"44 root with p3 = 0", 44, {1, 1, 0}, 0.1, std::sqrt(1.01) - 1},
          {"44 root beyond eps", 44, {1, 1, 0.05}, 0.1, std::sqrt(1.01) - 1},
          {"45 amplitude p1", 45, {2, 3, 0.5, 1}, 0.5, 2 * std::cos(2.0) + 1},
          {"46", 46, {2, 3, 0.5}, 1, 2 * std::fabs(std::sin(3.5))},
          {"47 at 0", 47, {2, 1.5, 0.5, 3}, 0, 2.5},
          {"47 with p2 = 0",
           47,
           {2, 0, 0.5, 3},
           q,
           form_factor(q) * form_factor(q) * 2 + 0.5 + 3 * q * q},
          {"47",
           47,
           {2, 1.5, 0.5, 3},
           q,
           form_factor(q) * form_factor(q) * 2 *
                   (1 - std::sin(1.5 * q) / (1.5 * q)) +
               0.5 + 3 * q * q},
          {"48",
           48,
           {2, 1.5, 0.4, 2.5, 0.5, 3},
           q,
           form_factor(q) * form_factor(q) * 2 *
                   chain_structure(q, 1.5, 0.4, 2.5) +
               0.5 + 3 * q * q},
          {"49 at 0", 49, {3}, 0, 3},
          {"49", 49, {3}, 4, 3 * form_factor(4)},
          {"50", 50, {2, 3}, 2, 16 + 96},
          {"51 Curie-Weiss",
           51,
           {2, 2, 0.5, 1, 0, 1},
           3,
           kCurie * 2 * 4 * 0.5 * 1.5 / 2},
          {"52 with J = 0: the free-spin chain",
           52,
           {1, 2, 0, 0.1, 0, 0, 0, 0, 1},
           2,
           4 * 0.3751458 / 2 * 0.25 + 0.1},
          {"52 Curie-Weiss term at x - theta = 1",
           52,
           {0, 0, 0, 0, 2, 2, 0.5, 1, 1},
           2,
           2 * 4 * kCurie * 0.5 * 1.5},
          {"53 dimer",
           53,
           {1, 2, 3, 0.1, 0, 0, 0, 0, 1},
           3,
           4 * 0.3751458 / 3 / (std::exp(1.0) + 3) + 0.1},
          {"56 inverse Curie-Weiss",
           56,
           {2, 2, 0.5, 1, 0.2, 1},
           3,
           1 / (2 * 4 * kCurie * 0.5) * 2 / 1.5 + 0.2},
      },
      1e-6);
}

TEST(MagnetismModels, AlternatingChains) {
  // Rounded to float first: a double literal would differ by far more than the 1e-14 tolerated
  // below.
  const double kc = double(0.3751458f);
  const double t = 5;
  struct Case {
    double alpha;
    int flag;
  };
  // The flag handed to alterc and alters is 1 up to alpha = 0.4 and 0 above it; 0.4 and 0.41
  // straddle the switch.
  for (const Case& c :
       {Case{0.0, 1}, Case{0.4, 1}, Case{0.41, 0}, Case{1.0, 0}}) {
    const Values p54 = {c.alpha, 1, 2, 3, 0.1, 0, 0, 0, 0, 1};
    EXPECT_NEAR(value_at(54, p54, t),
                4 * kc / t * alterc(t, c.alpha, 3, c.flag) + 0.1, 1e-14)
        << c.alpha;
    // One value more than p54: the 77 in fifth place shifts the background and all that follows by
    // one.
    const Values p55 = {c.alpha, 1, 2, 3, 77, 0.1, 0, 0, 0, 0, 1};
    EXPECT_NEAR(value_at(55, p55, t),
                4 * kc / t * alters(t, c.alpha, 3, 0, c.flag) + 0.1, 1e-14)
        << c.alpha;
  }
  // The fifth parameter of 55 has no influence.
  EXPECT_EQ(value_at(55, {0.2, 1, 2, 3, 1, 0.1, 0, 0, 0, 0, 1}, t),
            value_at(55, {0.2, 1, 2, 3, 50, 0.1, 0, 0, 0, 0, 1}, t));
}

TEST(MagnetismModels, RefusedParameters) {
  struct Case {
    int ifu;
    Values p;
    const char* message;
  };
  const Case cases[] = {
      {54, {1.2, 1, 2, 3}, "bad parameter: alpha outside 0..1"},
      {54, {-0.1, 1, 2, 3}, "bad parameter: alpha outside 0..1"},
      {55, {1.01, 1, 2, 3}, "bad parameter: alpha outside 0..1"},
      {57, {0.5, 1, 2, 3}, "CuFuVal/ ifc o.o.r."},
      {58, {}, "CuFuVal/ ifc o.o.r."},
  };
  for (const Case& k : cases) {
    std::string message;
    // Two abscissas, so that the refusal is seen to reach each value and not just the first.
    const Values y = values_at(k.ifu, k.p, {1, 2}, &message);
    EXPECT_EQ(message, k.message) << k.ifu;
    EXPECT_EQ(y[0], -777.0) << k.ifu;
    EXPECT_EQ(y[1], -777.0) << k.ifu;
  }
}

}  // namespace
}  // namespace orv
