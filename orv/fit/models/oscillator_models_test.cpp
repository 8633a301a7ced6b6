#include <gtest/gtest.h>

#include <cmath>

#include "fit/models/line_profiles.h"
#include "fit/models/model_test_support.h"

namespace orv {
namespace {

using model_test::value_at;
using model_test::Values;
using model_test::values_at;

constexpr double kPi = 3.1415926536;

TEST(OscillatorModels, Texts) {
  const char* lf = "a*[exp(-Q**2d**2)*SUM_j=0^12 Q**2jn**2j/j!*L(wL+j*wB)]";
  const char* vf = "a*[exp(-Q**2d**2)*SUM_j=0^12 Q**2jn**2j/j!*V(wG,j*wB)]";
  model_test::expect_texts({
      {500, "Lor(Diff)(x)2Lor(int)",
       "a*[A01A02L0 +(1-A01)A02L0+1 +A01(1-A02)L0+2 +(1-A01)(1-A02)L0+1+2]",
       " a ;wL0;A01;wL1;A02;wL2; c", "0,1;1,0;0,0;1,0;0,0;1,0;1,0", 7},
      {501, "Gauss(flow)(x)2Lor(int)",
       "a*[A01A02G +(1-A01)A02V0,1 +A01(1-A02)V0,2 +(1-A01)(1-A02)V0,1+2]",
       " a ;wG ;A01;wL1;A02;wL2; c", "0,1;1,0;0,0;1,0;0,0;1,0;1,0", 7},
      {502, "Brownian Oscillator (Taylor)",
       "a*[exp(-Q**2d**2)*SUM_j=0^12 Q**2jn**2j/j!*L(j*wB)]",
       " a ; Q ; d ;wB ; c", "0,1; ? ; ? ;1,0;1,0", 5},
      {503, "Lor(diff)(x)Brownian Oscillator", lf,
       " a ; Q ; d ;wL ;wB ; c ; T ;bg", "0,1; ? ; ? ;1,0;1,0;1,0; ? ;0,1", 8},
      {504, "Gauss(flow)(x)Brownian Oscillator", vf, " a ; Q ; d ;wG ;wB ; c",
       "0,1; ? ; ? ;1,0;1,0;1,0", 6},
      {505, "Lor(diff)(x)2Brownian Oscillators", lf,
       " a ; p ; Q ;d1 ;d2 ;wL ;wB1;wB2; c",
       "0,1; ? ; ? ; ? ; ? ;1,0;1,0;1,0;1,0", 9},
      {506, "Gauss(flow)(x)2Brownian Oscillators", vf,
       " a ; p ; Q ;d1 ;d2 ;wG ;wB1;wB2; c",
       "0,1; ? ; ? ; ? ; ? ;1,0;1,0;1,0;1,0", 9},
      {507, "Lor(diff)(x)SUMBrownian Oscillators", lf,
       " a ; Q ; d ;wL ;wB ; c ; T ;bg", "0,1; ? ; ? ;1,0;1,0;1,0; ? ;0,1", 8},
      {508, "Gauss(flow)(x)SUMBrownian Oscillators", vf,
       " a ; Q ; d ;wG ;wB ; c ; T ;bg", "0,1; ? ; ? ;1,0;1,0;1,0;0,0;0,0", 8},
      {509, "Lor(diff)(x)2*SUMBrownian Oscillators", lf,
       " a ; p ; Q ;d1 ;d2 ;wL ;wB1;wB2; c ; T ;bg",
       "0,1;0,0; ? ;0,0;0,0;1,0;1,0;1,0;1,0; ? ;0,1", 11},
      {510, "Gauss(flow)(x)2*SUMBrownian Oscillators", vf,
       " a ; p ; Q ;d1 ;d2 ;wG ;wB1;wB2; c ; T ;bg",
       "0,1;0,0; ? ;0,0;0,0;1,0;1,0;1,0;1,0; ? ;0,1", 11},
  });
}

double area(int ifu, const Values& p) {
  return model_test::axis_integral(
      [&](double x) { return value_at(ifu, p, x); }, 1e-10);
}

TEST(OscillatorModels, AreasByQuadrature) {
  // Single lines of area p1.
  EXPECT_NEAR(area(500, {2.5, 0.3, 1, 0.7, 1, 0.2, 0.4}), 2.5, 1e-7);
  EXPECT_NEAR(area(501, {2.5, 0.3, 1, 0.7, 1, 0.2, 0.4}), 2.5, 1e-7);
  // The Poisson weights of (Q d)^2 = 1 up to order 12 sum to 1 - 1e-10:
  // every oscillator line shape keeps the area p1.
  EXPECT_NEAR(area(503, {2, 1, 1, 0.3, 0.5, 0.1, 10, 0}), 2, 1e-6);
  // The Voigt members carry the area of the four-term profile, 1 + 2e-5.
  EXPECT_NEAR(area(504, {2, 1, 1, 0.3, 0.5, 0.1}), 2, 1e-4);
  EXPECT_NEAR(area(509, {2, 0.3, 1, 1, 0.5, 0.3, 0.5, 0.2, 0.1, 10, 0}), 2,
              1e-6);
  EXPECT_NEAR(area(510, {2, 0.3, 1, 1, 0.5, 0.3, 0.5, 0.2, 0.1, 10, 0}), 2,
              1e-4);
}

TEST(OscillatorModels, LimitsAndReductions) {
  const double kb = 0.08617;
  auto lor_pi = [](double x, double c, double w) {
    return w / ((x - c) * (x - c) + w * w) / kPi;
  };
  for (double x : {-1.0, 0.0, 0.35, 2.0}) {
    // 503 with s = 0 and no background; with the background only.
    EXPECT_NEAR(value_at(503, {2, 0, 1, 0.3, 0.5, 0.1, 10, 0}, x),
                2 * lor_pi(x, 0.1, 0.3), 1e-12);
    const double bg =
        x == 0 ? 2 * kb * 10 : 2 * x / (std::exp(x / (kb * 10)) - 1);
    EXPECT_NEAR(value_at(503, {2, 0, 1, 0.3, 0.5, 0.1, 10, 1}, x), bg, 1e-12)
        << x;
    // 507 at Q = 0: twelve equal terms of j = 0 and no background.
    EXPECT_NEAR(value_at(507, {2, 0, 1, 0.3, 0.5, 0.1, 10, 1}, x),
                2 * lor_pi(x, 0.1, 0.3), 1e-12);
    // 505 and 506 with p = 1 are 503 and 504 with the first amplitude.
    EXPECT_NEAR(value_at(505, {2, 1, 1.2, 0.8, 3, 0.3, 0.5, 9, 0.1}, x),
                value_at(503, {2, 1.2, 0.8, 0.3, 0.5, 0.1, 10, 0}, x), 1e-12);
    EXPECT_NEAR(value_at(506, {2, 1, 1.2, 0.8, 3, 0.3, 0.5, 9, 0.1}, x),
                value_at(504, {2, 1.2, 0.8, 0.3, 0.5, 0.1}, x), 1e-12);
    // 504 with s = 0: the Gaussian resolution alone.
    EXPECT_NEAR(value_at(504, {2, 0, 1, 0.3, 0.5, 0.1}, x),
                2 * voigt(0.1, 0.3, 0, x), 1e-12);
  }
}

TEST(OscillatorModels, ElasticLineOfTheTaylorOscillator) {
  const Values x = {0, 0.5, 1, 1.5, 2};
  struct Case {
    double c;
    Values expected;
  };
  const Case cases[] = {
      {0.6, {0, 3 * 0.8 / 0.5, 3 * 0.2 / 0.5, 0, 0}},
      {1.0, {0, 0, 3 / 0.5, 0, 0}},  // on a point: all on that point
      {-0.1, {0, 0, 0, 0, 0}},
      {2.0, {0, 0, 0, 0, 0}},
      {0.6, {0, 3 * 0.8 / 0.5, 3 * 0.2 / 0.5, 0, 0}},
  };
  for (const Case& k : cases) {
    const Values y = values_at(502, {3, 0, 1, 0.4, k.c}, x);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(y[i], k.expected[i], 1e-13) << k.c;
  }
  // With s = 1 the lines j wB and the elastic line share exp(-1).
  const Values y = values_at(502, {3, 1, 1, 0.4, 0.6}, {0.6});
  double lines = 0, fact = 1;
  for (int j = 1; j <= 12; ++j) {
    fact *= j;
    lines += 1 / (fact * kPi) * (0.4 * j) / ((0.4 * j) * (0.4 * j));
  }
  EXPECT_NEAR(y[0], 3 * std::exp(-1.0) * lines, 1e-12);
}

}  // namespace
}  // namespace orv

#include <gsl/gsl_sf_bessel.h>

namespace orv {
namespace {

TEST(RotationModels, Texts) {
  const char* lf = "a*[exp(-Q**2d**2)*SUM_j=0^12 Q**2jn**2j/j!*L(wL+j*wB)]";
  const char* vf = "a*[exp(-Q**2d**2)*SUM_j=0^12 Q**2jn**2j/j!*V(wG,j*wB)]";
  const char* u11 = "0,1;0,0;0,0;0,0;0,0;1,0;1,0;1,0;1,0;0,0;0,1";
  const char* u14 = "0,1;0,0;0,0;0,0;0,0;0,0;0,0;1,0;1,0;0,0;1,0;1,0;0,0;0,1";
  model_test::expect_texts({
      {511, "Lor(diff)(x)[SUMBrownian Oscillators+rot]", lf,
       " a ; p ; Q ; d ; r ;wL ;wB ;wR ; c ; T ;bg", u11, 11},
      {512, "Gauss(flow)(x)[SUMBrownian Oscillators+rot]", vf,
       " a ; p ; Q ; d ; r ;wG ;wB ;wR ; c ; T ;bg", u11, 11},
      {513, "Lor(diff)(x)[SUMBrownian Oscillators+rot]", lf,
       " a ;pH ;pT ; Q ; d ;rH ;rT ;wL ;wB ;Dr ;wR ; c ; T ;bg", u14, 14},
      {514, "Gauss(flow)(x)[SUMBrownian Oscillators+rot]", vf,
       " a ;pH ;pT ; Q ; d ;rH ;rT ;wG ;wB ;Dr ;wR ; c ; T ;bg", u14, 14},
  });
}

TEST(RotationModels, Limits) {
  auto lor_pi = [](double x, double c, double w) {
    return w / ((x - c) * (x - c) + w * w) / kPi;
  };
  for (double x : {-0.5, 0.1, 0.8}) {
    // 511 with r = 0: R = 1/3; with p = 0 no oscillator term.
    const double w = 0.3 + 0.2;
    EXPECT_NEAR(value_at(511, {2, 0, 1, 1, 0, 0.3, 0.5, 0.2, 0.1, 10, 0}, x),
                2 * lor_pi(x, 0.1, w) / 3, 1e-12)
        << x;
    // 513 at Q = 0: no rotational diffusion, A = 1/3, no background.
    const Values p513 = {2, 0.3, 0.5, 0, 1, 1, 1, 0.3, 0.5, 4, 0.2, 0.1, 10, 1};
    EXPECT_NEAR(
        value_at(513, p513, x),
        2 * 0.2 * lor_pi(x, 0.1, 0.3) +
            2 * 0.5 * (lor_pi(x, 0.1, 0.3) + 2 * lor_pi(x, 0.1, 0.5)) / 3,
        1e-12)
        << x;
  }
  // Rotational diffusion at Q rH = 0.1 is dominated by l = 0, j0(0.1)^2.
  const double j0 = gsl_sf_bessel_j0(0.1);
  EXPECT_NEAR(j0 * j0, 0.99667, 1e-5);
  const Values p = {2, 1, 0, 1, 0, 0.1, 0, 0.3, 0.5, 1e6, 0.2, 0.1, 10, 0};
  EXPECT_NEAR(value_at(513, p, 0.1), 2 * j0 * j0 / (kPi * 0.3), 1e-5);
  // 514 likewise through the Gaussian resolution.
  EXPECT_NEAR(value_at(514, p, 0.1), 2 * j0 * j0 * voigt(0.1, 0.3, 0, 0.1),
              1e-5);
}

TEST(RotationModels, JumpsAndDiffusionOfTheOnePopulationRows) {
  // 511 without oscillators and background: p1 (1 + 2 j0(z)) / 3 times a
  // Lorentzian of area 1 and width wL + wR, z = sqrt(3) Q r; its site factor
  // is that of 513's jumps where Q, r, wL and wR agree (513 with pT = 1 at
  // the centre: A L0 + (1 - A) Lt).
  const double wl = 0.3, wr = 0.2, c = 0.1, w = wl + wr;
  for (double r : {0.05, 0.4, 1.0, 2.5}) {
    const double z = std::sqrt(3.0) * 1.2 * r;
    const double site = (1 + 2 * std::sin(z) / z) / 3;
    for (double x : {-0.5, 0.1, 0.8}) {
      const double lor = w / ((x - c) * (x - c) + w * w) / kPi;
      EXPECT_NEAR(value_at(511, {2, 0, 1.2, 1, r, wl, 0.5, wr, c, 10, 0}, x),
                  2 * site * lor, 1e-10 * site * lor)
          << "r " << r << " x " << x;
    }
    const double y513 = value_at(
        513, {2, 0, 1, 1.2, 1, 0.7, r, wl, 0.5, 4, wr, c, 10, 0}, c);
    const double l0 = 1 / (kPi * wl), lt = 1 / (kPi * w);
    EXPECT_NEAR((y513 / 2 - lt) / (l0 - lt), site, 1e-10) << "r " << r;
  }
  // 512 without oscillators (p2 = 0), d = 0 and background: isotropic
  // rotational diffusion with the rate wR, as 514's population pH with
  // Dr = wR; a change of wR changes the line.
  for (double wrot : {0.2, 5.0}) {
    for (double x : {0.1, 0.6, 3.0}) {
      const double y512 =
          value_at(512, {2, 0, 1.5, 0, 0.8, 0.3, 0.5, wrot, c, 10, 0}, x);
      const double y514 = value_at(
          514, {2, 1, 0, 1.5, 0, 0.8, 1, 0.3, 0.5, wrot, 0.2, c, 10, 0}, x);
      EXPECT_NEAR(y512, y514, 1e-12 * std::fabs(y514))
          << "wR " << wrot << " x " << x;
    }
  }
  const Values p02 = {2, 0, 1.5, 0, 0.8, 0.3, 0.5, 0.2, c, 10, 0};
  Values p5 = p02;
  p5[7] = 5;
  EXPECT_GT(std::fabs(value_at(512, p02, 0.6) - value_at(512, p5, 0.6)),
            0.01 * value_at(512, p02, 0.6));
}

TEST(RotationModels, AreasByQuadrature) {
  // Without background every population keeps its share of p1 (not so in
  // 511, whose jump line carries only the site factor).
  EXPECT_NEAR(
      area(513, {2, 0.3, 0.5, 1, 1, 1, 1, 0.3, 0.5, 4, 0.2, 0.1, 10, 0}), 2,
      1e-5);
  EXPECT_NEAR(
      area(514, {2, 0.3, 0.5, 1, 1, 1, 1, 0.3, 0.5, 4, 0.2, 0.1, 10, 0}), 2,
      1e-4);
}

}  // namespace
}  // namespace orv
