/*
 * Compares the polar-grid absorption coefficients with reference integrals and known limits. The
 * reference helpers are first held against tabulated numbers, then serve as the yardstick for the
 * code under test, so a failure shows which side moved. A wrapper runs the full calculation and
 * gathers its outputs and error text; the strip transmission is also called directly.
 */
#include "transform/cylinder_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "transform/absorption_reference_test.h"

namespace orv {
namespace {

constexpr double kPi = std::numbers::pi;

// One annulus from the axis to R, with the same attenuation on the way in and out.
Assembly solid(double R, double mu) { return {{0, R, mu, mu}}; }

struct Result {
  double A1 = 0, A2 = 0, T = 0, area = 0;
  std::string error;
};

// Takes R before d, while cocacyl takes d before R. The back-scattered fraction is fixed at 0, so
// A1 carries no transmission term; the default wB of 0 illuminates the whole cross section.
Result coefficients(double two_theta, double R, double d, double ti, double di,
                    double ta, double da, double mu, int n_phi, int n_r,
                    double wB = 0, double yB = 0) {
  Result r;
  Err error;
  cocacyl(two_theta, wB, yB, 0, d, R, ti, di, ta, da, mu, mu, r.A1, r.A2, r.T,
          n_phi, n_r, r.area, error);
  r.error = error.used();
  return r;
}

TEST(CylinderCoefficients, SolidCylinderAgainstTheDiscIntegral) {
  struct Case {
    double two_theta, mu, published;
  };
  const Case cases[] = {
      {0, 0.1, 0.84437}, {45, 0.5, 0.44150}, {90, 1, 0.24377}, {150, 2, 0.14763}};
  for (const Case& c : cases) {
    const Assembly a = solid(1, c.mu);
    const double reference = attenuated_area(a, a[0], c.two_theta) / annulus_area(a[0]);
    EXPECT_NEAR(reference, c.published, 5e-6) << c.two_theta;
    // With d = R there is no core, and walls of zero thickness are dropped, so their transmissions
    // of 1 are not used.
    const Result fine = coefficients(c.two_theta, 1, 1, 1, 0, 1, 0, c.mu, 400, 200);
    EXPECT_EQ(fine.error, "&ff");
    EXPECT_NEAR(fine.A1, reference, 1e-4) << c.two_theta;
    EXPECT_EQ(fine.A2, 1);  // no container wall
    const Result coarse = coefficients(c.two_theta, 1, 1, 1, 0, 1, 0, c.mu, 40, 20);
    EXPECT_NEAR(coarse.A1, reference, 0.01 * reference) << c.two_theta;
  }
  // Pins the coarse mesh itself: 0.84429 differs from the exact 0.84437 by more than the
  // tolerance, so a changed integration rule shows up even if it is more accurate.
  EXPECT_NEAR(coefficients(0, 1, 1, 1, 0, 1, 0, 0.1, 40, 20).A1, 0.84429, 5e-6);
}

TEST(CylinderCoefficients, WeakAbsorptionAndNone) {
  // μR → 0: A1 → 1 - μ·(mean of the chord 2·√(R² - y²) over the disc);
  // the next term is 1.5·(μR)²
  const double mu = 1e-5, R = 2;
  // At angle 0 the paths in and out add up to the full chord, whose mean is 16R/(3π), about 3.395
  // for R = 2. The neglected term is about 6e-10, below the tolerance.
  EXPECT_NEAR(coefficients(0, R, R, 1, 0, 1, 0, mu, 400, 200).A1,
              1 - 16 * mu * R / (3 * kPi), 1e-9);
  // Without attenuation each element adds the same amount to C and W, so their ratio is 1 on any
  // mesh that has elements.
  const Result none = coefficients(70, R, R, 1, 0, 1, 0, 0, 40, 20);
  EXPECT_DOUBLE_EQ(none.A1, 1);
  EXPECT_DOUBLE_EQ(none.A2, 1);
  EXPECT_DOUBLE_EQ(none.T, 1);
  // the area of the disc, with the program's π of 3.14159
  EXPECT_NEAR(none.area, 3.14159 * R * R, 1e-12);
}

TEST(CylinderCoefficients, TransmissionAgainstTheStripIntegral) {
  for (double mu : {0.3, 1.0, 3.0}) {
    const double R = 0.7;
    LayerValues b{0, 0, 0, R, R};
    // Only layer 3 absorbs. Its inner radius b(2) is 0, so the path is the full chord of the disc.
    LayerValues m{0, 0, 0, mu, 0};
    double T = 0;
    tracyl(3, 3, b, m, R, T);
    const double reference =
        integral([&](double y) { return std::exp(-2 * mu * std::sqrt(R * R - y * y)); },
                 0, R) / R;
    EXPECT_NEAR(T, reference, 1e-3) << mu;
  }
}

TEST(CylinderCoefficients, HollowCylinderWithBothWalls) {
  // R 0.5, sample layer 0.1, inner wall 0.05 with transmission 0.9 (1.0536
  // per cm), outer wall 0.1 with 0.8
  const double R = 0.5, d = 0.1, ti = 0.9, di = 0.05, ta = 0.8, da = 0.1, mu = 1;
  const double mu_inner = -std::log(ti) / (2 * di), mu_outer = -std::log(ta) / (2 * da);
  EXPECT_NEAR(mu_inner, 1.0536, 5e-5);
  const Annulus inner{R - d - di, R - d, mu_inner, mu_inner};
  const Annulus sample{R - d, R, mu, mu};
  const Annulus outer{R, R + da, mu_outer, mu_outer};
  const Assembly with{inner, sample, outer};
  // The sample keeps its annulus but loses its attenuation, so the walls stay at their radii, as
  // in cocacyl's second container integral.
  const Assembly without{inner, {R - d, R, 0, 0}, outer};
  struct Case {
    double two_theta, A1, A2;
  };
  for (const Case& c : {Case{45, 0.48691, 0.80704}, Case{135, 0.49644, 0.83761}}) {
    const double A1 = attenuated_area(with, sample, c.two_theta) / annulus_area(sample);
    const double A2 = (attenuated_area(with, inner, c.two_theta) +
                       attenuated_area(with, outer, c.two_theta)) /
                      (attenuated_area(without, inner, c.two_theta) +
                       attenuated_area(without, outer, c.two_theta));
    EXPECT_NEAR(A1, c.A1, 5e-6) << c.two_theta;
    EXPECT_NEAR(A2, c.A2, 5e-6) << c.two_theta;
    // The looser 2e-4 below allows for the mesh error; the 5e-6 above only for the rounding of the
    // tabulated values.
    const Result r = coefficients(c.two_theta, R, d, ti, di, ta, da, mu, 400, 200);
    EXPECT_EQ(r.error, "&ff");
    EXPECT_NEAR(r.A1, A1, 2e-4) << c.two_theta;
    EXPECT_NEAR(r.A2, A2, 2e-4) << c.two_theta;
    // the area of the last layer integrated: the outer wall
    EXPECT_NEAR(r.area, 3.14159 * ((R + da) * (R + da) - R * R), 1e-9);
  }
}

TEST(CylinderCoefficients, NoElementInTheBeam) {
  struct Case {
    double wB, yB;
    int n_phi, n_r;
  };
  // The first beam covers y from 1.95 to 2.05, beyond the radius of 1, so every element is skipped
  // and the area stays 0. Zero mesh counts are refused before they are divided by.
  const Case cases[] = {
      {0.1, 2, 40, 20},  // a beam beside the sample
      {0, 0, 40, 0},     // no radial mesh
      {0, 0, 0, 20},     // no angular mesh
  };
  for (const Case& c : cases) {
    EXPECT_EQ(coefficients(45, 1, 1, 1, 0, 1, 0, 0.5, c.n_phi, c.n_r, c.wB, c.yB).error,
              "area .le. 0");
  }
}

}  // namespace
}  // namespace orv
