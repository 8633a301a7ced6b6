#include "transform/slab_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>

#include "transform/absorption_reference_test.h"

namespace orv {
namespace {

struct Slab {
  double two_theta, fB, d, alpha, tC, mu_i, mu_f;
};

void coefficients(const Slab& s, double& A1, double& A2) {
  Err error;
  const double t = std::sqrt(s.tC);
  cocaslab(s.two_theta, s.fB, s.d, s.alpha, t, t, s.mu_i, s.mu_f, A1, A2, error);
  EXPECT_TRUE(error.ok());
}

TEST(SlabCoefficients, SampleAttenuationIsTheDepthMean) {
  const Slab cases[] = {
      {45, 0, 0.1, 90, 1, 1, 1},     // transmission
      {135, 0, 0.1, 30, 1, 1, 1},    // reflection
      {20, 0, 0.3, 60, 1, 2, 0.5},   // transmission, μi ≠ μf
      {150, 0, 0.2, 100, 1, 0.7, 3}, // reflection, μi ≠ μf
      {60, 0, 0.1, 120, 1, 1, 1},    // transmission, α above 90°
      // negative angles far back: alpha - 2θ beyond 180° is reflection
      {-100, 0, 0.1, 90, 1, 1, 1},
      {-170, 0, 0.2, 90, 1, 0.7, 3},
      {-60, 0, 0.1, 135, 1, 1, 1},
      {-175, 0, 0.1, 10, 1, 2, 0.5},
  };
  for (const Slab& s : cases) {
    double A1 = 0, A2 = 0;
    coefficients(s, A1, A2);
    EXPECT_NEAR(A1, slab_depth_mean(s.two_theta, s.d, s.alpha, s.mu_i, s.mu_f), 1e-9)
        << "2θ " << s.two_theta << " α " << s.alpha;
  }
}

// A slab across the beam (α 90°) is its own mirror: 2θ and -2θ give the
// same coefficients, and the sample attenuation stays at or below 1.
TEST(SlabCoefficients, MirrorAnglesAcrossTheBeam) {
  for (double two_theta : {30.0, 80.0, 100.0, 150.0, 179.0}) {
    double A1 = 0, A2 = 0, B1 = 0, B2 = 0;
    coefficients({two_theta, 0.3, 0.1, 90, 0.8, 1, 1.5}, A1, A2);
    coefficients({-two_theta, 0.3, 0.1, 90, 0.8, 1, 1.5}, B1, B2);
    EXPECT_NEAR(B1, A1, 1e-12) << two_theta;
    EXPECT_NEAR(B2, A2, 1e-12) << two_theta;
    EXPECT_LE(B1, 1.0) << two_theta;
  }
}

TEST(SlabCoefficients, PublishedValuesAndLimits) {
  struct Case {
    Slab slab;
    double A1, A2;
    double tolerance;
  };
  const Case cases[] = {
      {{45, 0, 0.1, 90, 1, 1, 1}, 0.88635, 0.88648, 5e-6},
      {{135, 0, 0.1, 30, 1, 1, 1}, 0.86249, NAN, 5e-6},
      {{45, 0, 0.1, 90, 1, 0, 0}, 1, 1, 1e-15},  // nothing absorbs
      {{45, 0, 0.1, 45, 1, 1, 1}, 0, 0, 0},      // 2θ = α: grazing exit
      {{45, 0, 0.1, 0.005, 1, 1, 1}, 0, 0, 0},   // grazing entry
      {{45, 0, 0.1, 179.995, 1, 1, 1}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    double A1 = -1, A2 = -1;
    coefficients(c.slab, A1, A2);
    EXPECT_NEAR(A1, c.A1, c.tolerance) << "2θ " << c.slab.two_theta << " α " << c.slab.alpha;
    if (!std::isnan(c.A2)) {
      EXPECT_NEAR(A2, c.A2, c.tolerance);
    }
  }
}

// Without container (tC = 1) and back-scattering, A2 is the mean of the
// sample's transmissions along the two paths (transmission), or of 1 and
// their product (reflection); fB = 0 leaves A1 at the depth mean.
TEST(SlabCoefficients, ContainerFactorWithoutWalls) {
  for (double two_theta : {30.0, 70.0, 120.0, 160.0}) {
    const double d = 0.2, alpha = 80, mu_i = 1.3, mu_f = 0.8;
    const double beta = alpha - two_theta;
    const double Ei = std::exp(-d * mu_i / std::sin(deg(alpha)));
    const double Ef = std::exp(-d * mu_f / std::fabs(std::sin(deg(beta))));
    double A1 = 0, A2 = 0;
    coefficients({two_theta, 0, d, alpha, 1, mu_i, mu_f}, A1, A2);
    EXPECT_NEAR(A2, beta > 0 ? (Ei + Ef) / 2 : (1 + Ei * Ef) / 2, 1e-14) << two_theta;
  }
}

// Container walls: one wall on each path, crossed at the path's angle.
TEST(SlabCoefficients, WallsAttenuateEachPathOnce) {
  const double d = 0.1, alpha = 70, tC = 0.81, mu = 1.1;
  const double c = -std::log(std::sqrt(tC));
  for (double two_theta : {30.0, 130.0}) {
    const double beta = alpha - two_theta;
    const double walls = std::exp(-c / std::sin(deg(alpha))) *
                         std::exp(-c / std::fabs(std::sin(deg(beta))));
    double A1 = 0, A2 = 0;
    coefficients({two_theta, 0, d, alpha, tC, mu, mu}, A1, A2);
    EXPECT_NEAR(A1, walls * slab_depth_mean(two_theta, d, alpha, mu, mu), 1e-10)
        << two_theta;
  }
}

}  // namespace
}  // namespace orv
