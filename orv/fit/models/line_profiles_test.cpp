#include "fit/models/line_profiles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fit/models/model_test_support.h"
#include "support/numerics/constants.h"

namespace orv {
namespace {

// The exact Voigt profile: the convolution of a Gaussian (standard
// deviation sigma) and a Lorentzian (half width gamma), at x.
double exact_voigt(double sigma, double gamma, double x) {
  const double pi = std::acos(-1.0);
  return model_test::axis_integral(
      [&](double t) {
        const double g = std::exp(-0.5 * t * t / (sigma * sigma)) /
                         (std::sqrt(2 * pi) * sigma);
        const double d = x - t;
        return g * gamma / (pi * (d * d + gamma * gamma));
      },
      1e-12);
}

struct Widths {
  double sigma, gamma;
};

TEST(Voigt, AgainstTheNumericalConvolution) {
  const Widths widths[] = {{1, 0.1}, {1, 1},     {0.5, 2},
                           {2, 0.5}, {0.2, 0.2}, {1, 5}};
  for (const Widths& w : widths) {
    const double peak = exact_voigt(w.sigma, w.gamma, 0);
    for (double dx : {0.0, 0.5, 1.0, 2.5, 6.0}) {
      const double x = dx * (w.sigma + w.gamma);
      EXPECT_NEAR(voigt(0, w.sigma, w.gamma, x),
                  exact_voigt(w.sigma, w.gamma, x), 2e-3 * peak)
          << w.sigma << " " << w.gamma << " " << x;
    }
    // The sign of either width does not matter, and the centre shifts.
    EXPECT_DOUBLE_EQ(voigt(1, -w.sigma, -w.gamma, 1.7),
                     voigt(0, w.sigma, w.gamma, 0.7));
    // Symmetric about the centre.
    EXPECT_NEAR(voigt(1, w.sigma, w.gamma, 1 + 0.8),
                voigt(1, w.sigma, w.gamma, 1 - 0.8), 1e-15);
    // Close to unit area.
    const double area = model_test::axis_integral(
        [&](double x) { return voigt(0.3, w.sigma, w.gamma, x); }, 1e-9);
    EXPECT_NEAR(area, 1.0, 2e-3) << w.sigma << " " << w.gamma;
  }
}

TEST(Voigt, LorentzianLimit) {
  const double pi = mathconst.twopi / 2;
  EXPECT_DOUBLE_EQ(voigt(2, 0, 0.5, 2), 1 / (pi * 0.5));
  EXPECT_DOUBLE_EQ(voigt(2, 0, -0.5, 2), 1 / (pi * 0.5));
  EXPECT_DOUBLE_EQ(voigt(2, 0, 0.5, 3), 0.5 / (pi * (1 + 0.25)));
  for (double x : {-1.0, 0.0, 3.0}) EXPECT_EQ(voigt(0, 0, 0, x), 0.0) << x;
}

TEST(AlternatingChain, LimitsAndVariants) {
  // y = 0: the free-spin value.
  for (int flag : {0, 1})
    for (double alpha : {0.0, 0.3, 0.9})
      EXPECT_DOUBLE_EQ(alterc(5, alpha, 0, flag), 0.25) << alpha;
  // The large-alpha sets agree; the small-alpha sets differ through f0 of
  // the cubic term only, whatever TN is.
  for (double t : {0.5, 2.0, 10.0}) {
    EXPECT_EQ(alters(t, 0.7, 3, 1, 0), alterc(t, 0.7, 3, 0)) << t;
    EXPECT_EQ(alters(t, 0.2, 3, 1, 1), alters(t, 0.2, 3, 99, 1)) << t;
    const double y = 3 * 0.5 / t;
    const double a = 0.2;
    const double num =
        0.25 + (double(-0.12587f) + double(0.22752f) * a) * y +
        (double(0.019111f) - double(0.13307f) * a + double(0.50967f) * a * a -
         double(1.3167f) * a * a * a + double(1.0081f) * a * a * a * a) *
            y * y;
    const double f = double(0.37754f) - double(0.067022f) * a +
                     double(6.9805f) * a * a - double(21.678f) * a * a * a +
                     double(15.838f) * a * a * a * a;
    const double den =
        1 + (double(0.10772f) + double(1.4192f) * a) * y +
        (double(-0.0028521f) - double(0.42346f) * a + double(2.1953f) * a * a -
         double(0.82412f) * a * a * a) *
            y * y +
        f * y * y * y;
    EXPECT_NEAR(alterc(t, a, 3, 1), num / den, 1e-14) << t;
    const double df = double(0.37753f) - double(0.37754f);
    EXPECT_NEAR(alters(t, a, 3, 0, 1), num / (den + df * y * y * y), 1e-14)
        << t;
  }
}

}  // namespace
}  // namespace orv
