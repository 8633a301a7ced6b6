#include "transform/self_absorption.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "transform/absorption_reference_test.h"

namespace orv {
namespace {

using Values = std::vector<double>;

const Values kW = {-1, 0, 1};            // x: energy transfer (meV)
const Values kAngles = {45, 135};        // z1: 2θ of the two spectra
constexpr double kE0 = 3.27;             // incident energy (meV)

// Typed answers of the slab of the examples: fully illuminated, case 1, d
// 0.1 cm, α 90, tC 1, fB 0, n 10, σs 100 barn, σa 5 barn, all right.
const char* const kSlab = "0\n1\n0.1\n90\n1\n0\n10\n100\n5\ny\n";

class SelfAbsorption : public OnlineMemoryTest {
 protected:
  SelfAbsorption() { sac_geometry = SacGeometry{}; }
  ~SelfAbsorption() override { sac_geometry = SacGeometry{}; }

  // A file "sample0": x "w" in meV, spectra at "2th" 45 and 135, "E0"
  // 3.27 meV unless with_energy is false.
  int add_sample(bool with_energy = true, double E0 = kE0,
                 const Values& angles = kAngles) {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    tolfp(j, "fil", "sample0", error);
    olfcnup(j, "x", "w", "meV", error);
    olfcnup(j, "y", "S(q,w)", "1/meV", error);
    olfcnup(j, "z1", "2th", " ", error);
    if (with_energy) rolfp(j, "E0", "meV", E0, error);
    const Values y = {1, 2, 1.5}, dy = {0.1, 0.1, 0.1};
    for (int K = 1; K <= 2; ++K)
      olfputspe(j, K, 1, &angles[K - 1], 3, kW.data(), y.data(), dy.data(), error);
    olfclos(j, 2, error);
    EXPECT_TRUE(error.ok()) << error.used();
    return j;
  }

  // Runs "_sac" on the files with the typed answers; the error text.
  std::string run(const std::vector<int>& files, const std::string& typed) {
    ScriptedConsole console(typed);
    Err error;
    abscoeffs(static_cast<int>(files.size()), files.data(), error);
    printed_ = console.output();
    return error.used();
  }

  Values y_of(int j, int K) {
    Values x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
    int n = 0;
    Err error;
    olfgetxyd(j, K, n, x.data(), y.data(), dy.data(), error);
    EXPECT_EQ(Values(x.begin(), x.begin() + n), kW);
    EXPECT_EQ(Values(dy.begin(), dy.begin() + n), Values(n, 0.0));
    return Values(y.begin(), y.begin() + n);
  }
  std::string text_of(int j, const char* label) {
    Text<80> value;
    Err error;
    tolfg(j, label, value, error);
    return value.used();
  }
  std::string y_name(int j) {
    Text<24> name, unit;
    Err error;
    olfcnug(j, "y", name, unit, error);
    return name.used();
  }
  int files() { return memblockinq("nF"); }

  std::string printed_;
};

// μ = Σs + Σa·√(25.305 / E): Σs = 0.001·10·100, Σa = 0.001·10·5 per cm.
double mu_at(double E) { return 1.0 + 0.05 * std::sqrt(double(25.305f) / E); }

TEST_F(SelfAbsorption, SlabFilesHoldTheCoefficientsOfEveryChannel) {
  add_sample();
  add_sample();
  // the second file answered with RETURN throughout takes the same geometry
  EXPECT_EQ(run({1, 2}, std::string(kSlab) + std::string(10, '\n')), "&ff");
  ASSERT_EQ(files(), 6);
  for (int j : {3, 5}) {
    EXPECT_EQ(text_of(j, "fil"), "sample0_A1");
    EXPECT_EQ(y_name(j), "Assc");
    EXPECT_EQ(text_of(j + 1, "fil"), "sample0_A2");
    EXPECT_EQ(y_name(j + 1), "Arel");
  }
  const double d = 0.1, alpha = 90, mu_i = mu_at(kE0);
  for (int K = 1; K <= 2; ++K) {
    const double two_theta = kAngles[K - 1];
    const double beta = alpha - two_theta;
    const Values A1 = y_of(3, K), A2 = y_of(4, K);
    for (size_t i = 0; i < kW.size(); ++i) {
      const double mu_f = mu_at(kE0 + kW[i]);
      const double Ei = std::exp(-d * mu_i / std::sin(deg(alpha)));
      const double Ef = std::exp(-d * mu_f / std::fabs(std::sin(deg(beta))));
      EXPECT_NEAR(A1[i], slab_depth_mean(two_theta, d, alpha, mu_i, mu_f), 1e-9);
      // no container: the mean of the two transmissions, or in reflection
      // (135°) of 1 and their product
      EXPECT_NEAR(A2[i], beta > 0 ? (Ei + Ef) / 2 : (1 + Ei * Ef) / 2, 1e-12);
    }
    EXPECT_EQ(y_of(5, K), A1);
    EXPECT_EQ(y_of(6, K), A2);
  }
  Err error;
  double z = 0;
  olfget1z(4, 2, 1, z, error);
  EXPECT_EQ(z, 135);
}

TEST_F(SelfAbsorption, SolidCylinderWithoutContainerFactor) {
  add_sample();
  // R 0.5, container transmission 1; no absorption, so E0 is not needed
  EXPECT_EQ(run({1}, "0\n2\n0.5\n1\n0\n10\n100\n0\ny\n400\n200\n"), "&ff");
  ASSERT_EQ(files(), 3);
  const Assembly disc{{0, 0.5, 1, 1}};
  for (int K = 1; K <= 2; ++K) {
    const double A1 = attenuated_area(disc, disc[0], kAngles[K - 1]) / annulus_area(disc[0]);
    for (double a : y_of(2, K)) EXPECT_NEAR(a, A1, 1e-4);
    EXPECT_EQ(y_of(3, K), Values(3, 1.0));
  }
}

TEST_F(SelfAbsorption, HollowCylinderWithoutWallsWritesNoContainerFile) {
  add_sample();
  // R 1, layer 0.2, no walls; σa 5 barn with E0
  EXPECT_EQ(run({1}, "0\n3\n1\n0.2\n1\n1\n0\n10\n100\n5\ny\n40\n20\n"), "&ff");
  EXPECT_EQ(files(), 2);
  EXPECT_EQ(text_of(2, "fil"), "sample0_A1");
}

TEST_F(SelfAbsorption, EndsOfTheCommand) {
  struct Case {
    const char* typed;
    const char* error;
    int files_after;  // the input file included
  };
  const Case cases[] = {
      {"0\n0\n", "", 1},  // case 0: a silent abort
      {"0\n1\n0.1\n90\n1\n0\n10\n0\n0\n", "no scattering, no absorption -> no coefficients", 1},
      // a beam 0.1 cm wide beside the cylinder, and no radial mesh
      {"0.1\n2\n2\n0.5\n1\n0\n10\n100\n0\ny\n40\n20\n", "area .le. 0", 3},
      {"0\n2\n0.5\n1\n0\n10\n100\n0\ny\n40\n0\n", "area .le. 0", 3},
      // an inner wall thicker than R - d: nothing is made
      {"0\n3\n0.5\n0.4\n0.9\n0.2\n1\n0\n10\n100\n0\ny\n", "inner container wall thicker than R-d", 1},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    sac_geometry = SacGeometry{};
    add_sample();
    EXPECT_EQ(run({1}, c.typed), c.error) << c.typed;
    EXPECT_EQ(files(), c.files_after) << c.typed;
  }
  empty_online_memory();
  EXPECT_EQ(run({}, ""), "");  // no file selected: a silent abort
}

// Cross sections that were refused are not offered next time: RETURN then
// takes the last accepted ones.
TEST_F(SelfAbsorption, RefusedCrossSectionsAreNoDefaults) {
  sac_geometry = SacGeometry{};
  add_sample();
  ASSERT_EQ(run({1}, kSlab), "&ff");
  EXPECT_EQ(run({1}, "0\n1\n0.1\n90\n1\n0\n10\n0\n0\n"),
            "no scattering, no absorption -> no coefficients");
  EXPECT_EQ(run({1}, "0\n1\n0.1\n90\n1\n0\n10\n\n\ny\n"), "&ff");
  for (const char* offered :
       {"Scattering cross section (coh+incoh) (barn) [100] ?",
        "Absorption cross section at 2200 m/sec (barn) [5] ?"})
    EXPECT_NE(printed_.find(offered), std::string::npos) << printed_;
}

TEST_F(SelfAbsorption, AbsorptionNeedsTheIncidentEnergy) {
  add_sample(false);
  const std::string error = run({1}, kSlab);
  EXPECT_NE(error, "&ff");
  EXPECT_NE(error.find("E0"), std::string::npos) << error;
  EXPECT_EQ(files(), 1);
}

// An incident energy that is not positive, or a scattering angle beyond
// -180 .. 180, is refused before any file is made; without absorption E0
// is not needed and not tested.
TEST_F(SelfAbsorption, RefusedEnergiesAndAngles) {
  const char* const kCylinder = "0\n2\n0.5\n1\n0\n10\n100\n5\ny\n40\n20\n";
  struct Case {
    double E0;
    Values angles;
    const char* typed;
    const char* error;
    int files_after;
  };
  const Case cases[] = {
      {0, kAngles, kSlab, "E0 <= 0.", 1},
      {-3, kAngles, kSlab, "E0 <= 0.", 1},
      {-3, kAngles, kCylinder, "E0 <= 0.", 1},
      {kE0, {45, 400}, kSlab, "2th outside -180 .. 180 in spectrum 2", 1},
      {kE0, {-320, 45}, kSlab, "2th outside -180 .. 180 in spectrum 1", 1},
      {kE0, {1e300, 45}, kCylinder, "2th outside -180 .. 180 in spectrum 1", 1},
      {kE0, {-180, 180}, kSlab, "&ff", 3},
      {0, kAngles, "0\n1\n0.1\n90\n1\n0\n10\n100\n0\ny\n", "&ff", 3},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    sac_geometry = SacGeometry{};
    add_sample(true, c.E0, c.angles);
    EXPECT_EQ(run({1}, c.typed), c.error) << c.E0 << " " << c.angles[0];
    EXPECT_EQ(files(), c.files_after) << c.E0 << " " << c.angles[0];
    EXPECT_EQ(printed_.find("not finite"), std::string::npos) << printed_;
  }
}

}  // namespace
}  // namespace orv
