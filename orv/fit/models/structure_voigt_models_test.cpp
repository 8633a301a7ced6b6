/*
 * Checks models 261 to 293 by number through the shared model_test helpers, comparing both their
 * catalogue texts and their computed values. Expected values come from closed forms, from direct
 * calls of percyevs, percyevdiam and voigt, or from sums written out again here. The scattering
 * models take their Bessel function from GSL, while the models use the standard library, so the
 * two sides do not share that step. Parameter lists follow the order of p[] in the model
 * functions, so reordering parameters there means changing the lists here.
 */
#include <gsl/gsl_sf_bessel.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fit/models/line_profiles.h"
#include "fit/models/model_test_support.h"
#include "fit/models/percus_yevick.h"

namespace orv {
namespace {

using model_test::value_at;
using model_test::Values;
using model_test::values_at;

// Each entry repeats number, title, formula, parameter names, limits and parameter count of a
// table row. Models 273, 274 and 282 hold a single blank as limits in the table but are expected
// as empty text here.
TEST(StructureVoigtModels, Texts) {
  model_test::expect_texts({
      {261, "Percus-Yevick direct correlation", "nC(k)", "diam;eta", "-1,0;0,0",
       2},
      {262, "Percus-Yevick structure factor", "S(k)", "diam;eta", "-1,0;0,0",
       2},
      {263, "Percus-Yevick structure factor with variable diameter", "S(k)",
       "q0;eta", "1,0;0,0", 2},
      {264, "Percus-Yevick vertex", "V(q;k,p;d,e)", "diam;eta;k;p",
       "-1,0;0,0;1,0;1,0", 4},
      {265, "PY structure factor with distributed and variable diameter",
       "S(k)", "q0;eta;drelrad", "1,0;0,0;0,0", 3},
      {272, "tube <y^2>", "see C2, 145ff.", "eps", "0,0", 1},
      {273, "4 Voigt + bg", "4 Voigt lines",
       "d0;d1;q1;b1;q2;b2;a1;a2;a3;a4;gl;bg", "", 12},
      {274, "Voigt + bg", "a*Voigt(d,bg,bl,x) + b0", "d;bg;bl;a;b0", "", 5},
      {280, "NFS: FT{e^(i*Lorentz)}", "p1*decay(x/p5)",
       "A;L0f;bgr;tau_0;1/t_diff;no.bunches;t_bunchsep",
       "0,1;0,0;0,1;1,0;-1,0;0,0;1,0", 7},
      {281, "NFS: zwei FT{e^(i*Lorentz)} (Ferrocene)",
       "p1*decay(x/p5)*interf(p8)",
       "A;L0f;bgr;tau_0;1/t_diff;no.bunches;t_bunchsep;w_sep",
       "0,1;0,0;0,1;1,0;-1,0;0,0;1,0;?", 8},
      {282, "Fe3Si N\"aherung", "2 exponentials", "A;q;L;V;B", "", 5},
      {291, "Debye-S(t) [inelastic part]", "e^-2W(0) (e^2W(p1,x;a=p2,wD=p3)-1)",
       "q;r0^2;wD", "0,0;0,0;-1,0", 3},
      {292, "Gauss-Debye-S(t) [inelastic part]",
       "e^-2W(0) (e^2W(p1,x;a=p2,wD=p3)-1)", "q;r0^2;wD", "0,0;0,0;-1,0", 3},
      {293, "provis. C2,156", "f(tau1)", "2th;n", "0,0;0,0", 2},
  });
}

// Each point gives a label, the model number, its parameters, x and the expected value. The
// degenerate inputs pin the early exits: -164.1 for a zero diameter in 264, and 0 for a cone count
// that rounds to 0 or lies below it.
TEST(StructureVoigtModels, ClosedFormsAndEdges) {
  const double deg = std::acos(-1.0) / 180;
  // Diameter 2 at x = 1.5 or diameter 1.5 at x = 2 give the same argument 3, since only the
  // product enters percyevs.
  const double s0 = percyevs(1.5 * 2, 0.3);
  // The tolerance 1e-6 at the end fits the constants typed with six decimals. For the tube with e
  // = 0.5, c = 6.790611 gives c * 0.25 = 1.697653 at 0 and c * 0.4375 = 2.970892 at 0.75 on either
  // side. Both Debye forms start at 1 - exp(-1) = 0.632121.
  model_test::expect_points(
      {
          {"261 eta = 0", 261, {1.5, 0}, 2, 1},
          {"262 eta = 0", 262, {1.5, 0}, 2, 0},
          {"262 eta = 1", 262, {1.5, 1}, 2, 0},
          {"262", 262, {1.5, 0.3}, 2, s0},
          {"263 at the peak diameter",
           263,
           {2, 0.3},
           1.5,
           percyevs(percyevdiam(2, 0.3) * 1.5, 0.3)},
          {"264 p1 = 0", 264, {0, 0.3, 1, 1}, 2, -164.1},
          {"264 p3 = 0", 264, {1, 0.3, 0, 1}, 2, 0},
          {"265 p3 = 0",
           265,
           {2, 0.3, 0},
           1.5,
           1.010018 * percyevs(percyevdiam(2, 0.3) * 1.5, 0.3)},
          {"272 y(0)", 272, {0.5}, 0, 1.697653},
          {"272 y(0.75)", 272, {0.5}, 0.75, 2.970892},
          {"272 y(-0.75)", 272, {0.5}, -0.75, 2.970892},
          {"272 y(1.2)", 272, {0.5}, 1.2, 0},
          {"272 p1 <= 0", 272, {-1}, 0.3, 0},
          {"274",
           274,
           {1, 0.5, 0.3, 2, 0.1},
           1.4,
           2 * voigt(1, 0.5, 0.3, 1.4) + 0.1},
          {"291 at 0", 291, {1, 1, 3}, 0, 0.632121},
          {"292 at 0", 292, {1, 1, 3}, 0, 0.632121},
          {"291",
           291,
           {1, 2, 1},
           2,
           std::exp(-2.0) * (std::exp(2 * std::sin(2.0) / 2) - 1)},
          {"292",
           292,
           {1, 2, 1},
           2,
           std::exp(-2.0) * (std::exp(2 * std::exp(-1.0)) - 1)},
          {"293 N = 1, axis cone",
           293,
           {0, 1},
           30,
           std::sin(30 * deg) * std::fabs(std::sin(30 * deg))},
          {"293 N = 1, axis cone",
           293,
           {0, 1.2},
           200,
           std::sin(200 * deg) * std::fabs(std::sin(200 * deg))},
          {"293 N rounds to 0", 293, {20, 0.4}, 30, 0},
          {"293 N below 0", 293, {20, -3}, 30, 0},
      },
      1e-6);
}

// x = 0.9 lies beyond the inner radius 0.5, where the profile is c (1 - x^2), so dividing by 1 -
// 0.81 leaves c itself.
TEST(StructureVoigtModels, TubeNormalisation) {
  // c = 2 / (2 pi 0.125 (1 - a^2) e) with a = 1 - e, e = 0.5.
  EXPECT_NEAR(value_at(272, {0.5}, 0.9) / (1 - 0.81), 6.790611, 1e-6);
}

TEST(StructureVoigtModels, FourVoigtLines) {
  // The second parameter 0.1 yields the factors 0.6 and -0.4 used below. A negative splitting, -2,
  // is included so that the second pair is mirrored about 0.2.
  const Values p = {0.2, 0.1, 1.5, 0.4, -2, 0.3, 1, 2, 3, 4, 0.25, 0.05};
  const double x = 0.7;
  // Widths use the magnitude 0.4 where positions use -0.4. The background 0.05 is added once, not
  // once per line.
  const double expected = 1 * voigt(0.2 + 0.6 * 1.5, 0.6 * 0.4, 0.25, x) +
                          0.05 +
                          2 * voigt(0.2 - 0.4 * 1.5, 0.4 * 0.4, 0.25, x) +
                          3 * voigt(0.2 + 0.6 * -2, 0.6 * 0.3, 0.25, x) +
                          4 * voigt(0.2 - 0.4 * -2, 0.4 * 0.3, 0.25, x);
  EXPECT_NEAR(value_at(273, p, x), expected, 1e-12);
}

// Each rejected parameter set must report its own message and leave the output untouched, while
// the last set must pass.
TEST(StructureVoigtModels, ForwardScatteringChecks) {
  struct Case {
    int ifu;
    Values p;
    const char* message;
  };
  // 0.4 and 20.5 show that the bunch count is rounded before the limits 1 and 20 apply. The zero
  // separation is refused for two bunches and accepted for one.
  const Case cases[] = {
      {280, {1, 1, 0, 1, 0, 0.4, 1}, "bad parameter: # bunches < 1"},
      {280,
       {1, 1, 0, 1, 0, 20.5, 1},
       "bad parameter: too many bunches required"},
      {280,
       {1, 1, 0, 1, 0, 2, 0},
       "bad parameter: time between bunches nonpositive"},
      {280, {1, 1, 0, 0, 0, 1, 0}, "natural lifetime tau_0 <= 0"},
      {281, {1, 1, 0, 1, 0, 0, 1, 1}, "bad parameter: # bunches < 1"},
      {281, {1, 1, 0, -1, 0, 1, 1, 1}, "natural lifetime tau_0 <= 0"},
      {280, {1, 1, 0, 1, 0, 1, 0}, "&ff"},  // one bunch needs no separation
  };
  for (const Case& k : cases) {
    std::string message;
    const Values y = values_at(k.ifu, k.p, {0.5, 1}, &message);
    EXPECT_EQ(message, k.message) << k.ifu;
    // nfs_bunches returns on an error before it writes y, so -777.0 cannot be a value computed by
    // the model; "&ff" marks the set without an error.
    if (std::string(k.message) != "&ff") {
      EXPECT_EQ(y[0], -777.0) << k.ifu;
    }
  }
}

TEST(StructureVoigtModels, ForwardScatteringValues) {
  // With these values the prefactor is 2 * 9 / (16 * 2.25) = 0.5, so the single bunch at x = 0
  // gives 0.6.
  const double a = 2, q = 3, bg = 0.1, tau = 1.5, r = 0.2;
  // One bunch at x = 0: the limit p3 + p1 p2^2 / (16 p4^2).
  EXPECT_NEAR(value_at(280, {a, q, bg, tau, r, 1, 0}, 0),
              bg + a * q * q / (16 * tau * tau), 1e-14);
  // One bunch without background, for t > 0 only, since the formula divides by t; t = 0 is covered
  // by the limit above.
  auto first = [&](double t) {
    const double j = gsl_sf_bessel_J1(std::sqrt(q * t / tau));
    return a * q * q * 0.0625 / (tau * tau) *
           (4 * std::exp(-t / tau - 2 * r * t) * (tau / (q * t)) * j * j);
  };
  // The times lie below and above the lifetime 1.5. The second bunch is simply first() at t + 2.5,
  // because the background enters once for all bunches.
  for (double t : {0.3, 1.0, 4.0}) {
    EXPECT_NEAR(value_at(280, {a, q, bg, tau, r, 1, 0}, t), bg + first(t),
                1e-12)
        << t;
    // Two bunches add the first shifted by the separation.
    EXPECT_NEAR(value_at(280, {a, q, bg, tau, r, 2, 2.5}, t),
                bg + first(t) + first(t + 2.5), 1e-12)
        << t;
  }
  // 281 with splitting 0 is 280 with twice the lifetime in a and J1.
  auto second = [&](double t) {
    // Only the Bessel argument and the quotient take 2 tau; the prefactor and the exponential keep
    // tau.
    const double j = gsl_sf_bessel_J1(std::sqrt(q * t / (2 * tau)));
    return a * q * q * 0.0625 / (tau * tau) *
           (4 * std::exp(-t / tau - 2 * r * t) * (2 * tau / (q * t)) * j * j);
  };
  // Splitting 0 makes the beat factor cos^2 equal to 1, which isolates the doubled lifetime.
  EXPECT_NEAR(value_at(281, {a, q, bg, tau, r, 1, 0, 0}, 1.0), bg + second(1.0),
              1e-12);
  const double omega = 5 / (2 * 0.658211915 * 1000);
  EXPECT_NEAR(value_at(281, {a, q, bg, tau, r, 1, 0, 5}, 100.0),
              bg + second(100.0) * std::pow(std::cos(omega * 100), 2), 1e-14);
  // A negative time adds nothing from the root term.
  EXPECT_NEAR(value_at(280, {a, q, bg, tau, r, 1, 0}, -1), bg, 1e-15);
}

TEST(StructureVoigtModels, ThreeBunchesOfFe3Si) {
  const Values p = {2, 0.5, 3, 0.2, 0.1};
  const double x = 20;
  // The period must go through float as in the model, or the two sides would differ by its
  // rounding.
  const double period = double(141.11f), shift = 176 / period;
  double expected = 0.1;
  for (int k = 0; k < 3; ++k) {
    // The time is formed directly for each bunch, whereas the model adds shift step by step; here
    // t is about 0.142, 1.389 and 2.636.
    const double t = x / period + k * shift;
    const double j = gsl_sf_bessel_J1(std::sqrt(3 * t));
    // The factors follow p: amplitude 2, weight 0.2 and rate 0.5 of the second exponential, and 3
    // both in the quotient and under the root.
    expected += 2 * (std::exp(-t) + 0.2 * std::exp(-0.5 * t)) * (3 / t) * j * j;
  }
  EXPECT_NEAR(value_at(282, p, x), expected, 1e-12);
}

}  // namespace
}  // namespace orv
