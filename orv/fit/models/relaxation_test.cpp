#include "fit/models/relaxation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <iostream>
#include <sstream>
#include <string>

#include "fit/models/kww_quadrature_test.h"

namespace orv {
namespace {

// What the code under test prints on std::cout while the capture lives.
class CoutCapture {
 public:
  CoutCapture() : saved_(std::cout.rdbuf(text_.rdbuf())) {}
  ~CoutCapture() { std::cout.rdbuf(saved_); }
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* saved_;
};

TEST(Havneg, AgainstTheComplexFormIncludingDebye) {
  struct Case {
    double omega, tau, eps0, epsinf, alpha, gamma;
  };
  const Case cases[] = {
      {0.5, 2.0, 3.0, 1.0, 1.0, 1.0},  {7.0, 0.3, 2.0, 0.5, 1.0, 1.0},
      {0.5, 2.0, 3.0, 1.0, 0.6, 0.4},  {40.0, 0.1, 1.0, 0.0, 0.8, 0.5},
      {1e-3, 5.0, 4.0, 2.0, 0.3, 0.9},
  };
  for (const Case& c : cases) {
    double re = 0, im = 0;
    havneg(1, c.omega, c.tau, c.eps0, c.epsinf, c.alpha, c.gamma, re, im);
    const std::complex<double> iwt(0.0, c.omega * c.tau);
    const std::complex<double> hn =
        c.epsinf +
        (c.eps0 - c.epsinf) / std::pow(1.0 + std::pow(iwt, c.alpha), c.gamma);
    // The angle is formed from single-precision pi.
    EXPECT_NEAR(re, hn.real(), 1e-6) << c.omega << ' ' << c.alpha;
    EXPECT_NEAR(im, -hn.imag(), 1e-6) << c.omega << ' ' << c.alpha;
    if (c.alpha == 1.0 && c.gamma == 1.0) {
      const double wt2 = c.omega * c.omega * c.tau * c.tau;
      EXPECT_NEAR(re, c.epsinf + (c.eps0 - c.epsinf) / (1 + wt2), 1e-12);
      EXPECT_NEAR(im, (c.eps0 - c.epsinf) * c.omega * c.tau / (1 + wt2),
                  1e-12);
    }
  }
}

TEST(Havneg, KeepsTheAnglePairOfTheFirstPoint) {
  double re = 0, im = 0;
  havneg(1, 2.0, 1.0, 1.0, 0.0, 0.5, 1.0, re, im);
  // alpha = 1 at a later point still uses the angles of alpha = 0.5.
  havneg(2, 2.0, 1.0, 1.0, 0.0, 1.0, 1.0, re, im);
  const double cs = std::cos(std::acos(-1.0) / 4), u = 2.0;
  const double phi = std::atan(u * cs / (1 + u * cs));
  const double modulus = std::sqrt(1 + 2 * u * cs + u * u);
  EXPECT_NEAR(re, std::cos(phi) / modulus, 1e-6);
  EXPECT_NEAR(im, std::sin(phi) / modulus, 1e-6);
}

TEST(Rauschkohl, AgainstClosedFormsAndGslQuadrature) {
  CoutCapture capture;
  const double omegas[] = {1e-4, 0.003, 0.05, 0.3, 1.0, 2.5, 8.0, 60.0};
  for (double w : omegas) {
    const double d = 1 + w * w;
    EXPECT_NEAR(rauschkohl(1, w, 1.0), 1 / d, 2e-4 / d) << w;
    EXPECT_NEAR(rauschkohl(0, w, 1.0), w / d, 2e-4 * w / d) << w;
    const double sqrt_pi_half = std::sqrt(std::acos(-1.0)) / 2;
    EXPECT_NEAR(rauschkohl(1, w, 2.0), sqrt_pi_half * std::exp(-w * w / 4),
                2e-4 * sqrt_pi_half + 1e-12)
        << w;
    // Between about 0.03 and 0.5 the band table picks a series whose
    // partial sums turn negative: the value is still the transform, from
    // the quadrature, and the series that was not used says nothing.
    for (double beta : {0.5, 0.75}) {
      for (int kind : {0, 1}) {
        const std::complex<double> t = qawf_transform(w, beta);
        const double ref = kind == 0 ? t.imag() : t.real();
        EXPECT_NEAR(rauschkohl(kind, w, beta), ref, 1e-3 * std::fabs(ref))
            << "kind " << kind << " w " << w << " beta " << beta;
      }
    }
  }
  EXPECT_EQ(capture.text().find("SEVERE"), std::string::npos) << capture.text();
}

TEST(Rauschkohl, NoTransformAtTheEdgesAndTheMethodLines) {
  {
    CoutCapture capture;
    EXPECT_EQ(rauschkohl(0, 1.0, 0.2), 0.0);
    EXPECT_EQ(rauschkohl(1, 1.0, 0.2), 0.0);
    EXPECT_EQ(rauschkohl(0, 0.0, 0.5), 0.0);
    EXPECT_EQ(rauschkohl(1, -1.0, 0.5), 0.0);
    EXPECT_EQ(capture.text(), "");
  }
  struct Case {
    double omega, beta;
    const char* line;
  };
  // beta = 1: scaled frequency w = omega; series 7 from 2, the integral
  // from 1, else series 8.
  const Case cases[] = {
      {3.0, 1.0, "sin trafo (7) of 3\n"},
      {1.5, 1.0, "sin trafo (1) of 1.5\n"},
      {0.5, 1.0, "sin trafo (8) of 0.5\n"},
      {0.5, 1.5, "sin trafo (1) of "},
  };
  for (const Case& c : cases) {
    CoutCapture capture;
    rauschkohl(0, c.omega, c.beta);
    EXPECT_EQ(capture.text().rfind(c.line, 0), 0u) << capture.text();
  }
  CoutCapture capture;
  rauschkohl(1, 0.5, 1.0);
  EXPECT_EQ(capture.text(), "");
}

TEST(Rauschreihe, NonPositiveSumIsSevere) {
  CoutCapture capture;
  // The large-frequency cosine series at a small frequency: 19.8 - 50 < 0.
  EXPECT_EQ(rauschreihe(0.1, 0.5, 5), 0.0);
  const std::string out = capture.text();
  EXPECT_NE(out.find("\nSEVERE : result <= 0\n"), std::string::npos) << out;
  EXPECT_EQ(out.rfind(" 0.1 0.5 5 ", 0), 0u) << out;
}

TEST(Rauschinteg, MidpointSumWithinItsStop) {
  // beta = 1: the cosine transform 1/(1 + w^2), the sine w/(1 + w^2); the
  // sums stop when two agree to 1e-4.
  for (double w : {0.1, 0.7, 2.0}) {
    const double d = 1 + w * w;
    EXPECT_NEAR(rauschinteg(w, 1.0, 0), 1 / d, 1e-4 / d) << w;
    EXPECT_NEAR(rauschinteg(w, 1.0, 1), w / d, 1e-4 * w / d) << w;
  }
}

TEST(Rauschfunc, IntegrandAtZeroAndInside) {
  EXPECT_DOUBLE_EQ(rauschfunc(0, 0.0, 0.5, 3.0), 1.0);
  EXPECT_DOUBLE_EQ(rauschfunc(1, 0.0, 0.5, 3.0), 0.0);
  const double theta = 0.7, t = std::tan(theta), c = std::cos(theta);
  EXPECT_NEAR(rauschfunc(0, theta, 0.5, 3.0),
              std::cos(3 * t) * std::exp(-std::sqrt(t)) / (c * c), 1e-14);
  EXPECT_NEAR(rauschfunc(1, theta, 0.5, 3.0),
              std::sin(3 * t) * std::exp(-std::sqrt(t)) / (c * c), 1e-14);
}

}  // namespace
}  // namespace orv
