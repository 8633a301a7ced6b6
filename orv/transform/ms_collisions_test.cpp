/*
 * Tests the two routines that give a neutron its new flight direction: randang, which draws the
 * sine and cosine of an azimuth, and newdir, which turns a direction in place by a polar angle and
 * that azimuth. The first is judged statistically with a chi-square sum over azimuth bins, the
 * second against fixed turns and then against random ones. Vectors carry x, y, z in elements 1 to
 * 3, and element 0 is a filler.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "support/numerics/random_numbers.h"
#include "transform/ms_geometry.h"

namespace orv {
namespace {

TEST(RandAng, UniformInAzimuth) {
  // The fixed seed makes the chi-square value the same in each run.
  g05cbf(2024);
  constexpr int kDraws = 100000, kBins = 36;
  std::vector<int> count(kBins, 0);
  for (int i = 0; i < kDraws; ++i) {
    double s = 0, c = 0;
    randang(s, c);
    ASSERT_NEAR(s * s + c * c, 1, 1e-12);
    double phi = std::atan2(s, c);
    if (phi < 0) phi += 2 * std::numbers::pi;
    // A phi just below 2 pi can round up to index 36; min puts it in the last bin, 35.
    ++count[std::min(kBins - 1, static_cast<int>(phi / (2 * std::numbers::pi) * kBins))];
  }
  const double expected = static_cast<double>(kDraws) / kBins;
  double chi2 = 0;
  for (int n : count) chi2 += (n - expected) * (n - expected) / expected;
  // The upper 0.1 % point of chi-square with 35 degrees of freedom.
  EXPECT_LT(chi2, 66.62);
}

TEST(NewDir, TurnsByThePolarAngleAndTheAzimuth) {
  const double s60 = std::sqrt(3.0) / 2;
  struct Case {
    const char* what;
    double dir[4];
    double cth, sth, cphi, sphi;
    double expected[4];
  } cases[] = {
      {"along z, 90 degrees, phi 0", {0, 0, 0, 1}, 0, 1, 1, 0, {0, 1, 0, 0}},
      {"along y, 90 degrees, phi 0: p1 = x", {0, 0, 1, 0}, 0, 1, 1, 0, {0, 1, 0, 0}},
      {"along y, 90 degrees, phi 90: p2 = -z", {0, 0, 1, 0}, 0, 1, 0, 1, {0, 0, 0, -1}},
      {"along -z, 60 degrees, phi 90", {0, 0, 0, -1}, 0.5, s60, 0, 1, {0, 0, s60, -0.5}},
      {"along x, 0 degrees", {0, 1, 0, 0}, 1, 0, 1, 0, {0, 1, 0, 0}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    newdir(c.dir, c.cth, c.sth, c.cphi, c.sphi);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(c.dir[k], c.expected[k], 1e-15);
  }

  // Any direction: the new one is a unit vector at the angle theta to it.
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> unit(-1, 1), angle(0, std::numbers::pi);
  for (int i = 0; i < 1000; ++i) {
    double d[4] = {0, unit(rng), unit(rng), unit(rng)};
    const double n = std::sqrt(d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
    for (int k = 1; k <= 3; ++k) d[k] /= n;
    // newdir overwrites d, so the old direction is kept for the scalar product.
    const double old[4] = {0, d[1], d[2], d[3]};
    const double th = angle(rng), phi = 2 * angle(rng);
    newdir(d, std::cos(th), std::sin(th), std::cos(phi), std::sin(phi));
    EXPECT_NEAR(d[1] * d[1] + d[2] * d[2] + d[3] * d[3], 1, 1e-12);
    EXPECT_NEAR(d[1] * old[1] + d[2] * old[2] + d[3] * old[3], std::cos(th), 1e-12);
  }
}

}  // namespace
}  // namespace orv
