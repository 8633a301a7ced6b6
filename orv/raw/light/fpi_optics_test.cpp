/*
 * Checks the computed interferometer transmission against a closed form and checks the refusal of
 * unusable optics. Each case turns a Setting into a one-spectrum file whose optics are stored as
 * named parameters, runs optikfpi on it and reads the result or the error text. With one step per
 * integration the sums reduce to a single term, which one_step evaluates independently. Further
 * cases cover zero phase, zero reflectivity and step counts that round to 0.
 */
#include "raw/light/fpi_optics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "raw/stored_files_test.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

// The defaults give one pass and one step per integration, the case one_step describes. The counts
// are doubles so that fractional values can test the rounding.
struct Setting {
  double k0 = 20000, f = 50, r_in = 0.5, r_out = 0.25, d = 0.3, R = 0.5,
         passes = 1, angles = 1, rings_in = 1, rings_out = 1;
};

// Zero stands first, so y[0] is the transmission at zero offset.
const std::vector<double> kOffsets = {0.0, 0.7, 1.3, 2.9, 5.0, -3.3};

int optics_file(const Setting& s) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", "dk", "cm-1", error);
  olfcnup(j, "z1", "run", " ", error);
  rolfp(j, "k0", "cm-1", s.k0, error);
  rolfp(j, "f-in", "cm", s.f, error);
  rolfp(j, "R-in", "cm", s.r_in, error);
  rolfp(j, "R-out", "cm", s.r_out, error);
  rolfp(j, "d-mirr", "cm", s.d, error);
  rolfp(j, "refl", " ", s.R, error);
  rolfp(j, "#-pass", " ", s.passes, error);
  rolfp(j, "#-th", " ", s.angles, error);
  rolfp(j, "#-ri", " ", s.rings_in, error);
  rolfp(j, "#-ro", " ", s.rings_out, error);
  // y and dy start at 7, so the values and zeros expected later cannot be left over from the
  // input.
  const std::vector<double> y(kOffsets.size(), 7.0);
  const double z = 4;
  olfputspe(j, 1, 1, &z, static_cast<int>(kOffsets.size()), kOffsets.data(),
            y.data(), y.data(), error);
  olfclos(j, 1, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// One step of each integration: [R^2 / (4 (1 - 2 R^2 cos 2 phi + R^4))]^P.
double one_step(const Setting& s, int passes, double x) {
  // The single steps sit at half the radii, a / 2 and b / 2, and at the angle pi / 2, where the
  // cosine term of the path length vanishes.
  const double a = s.r_in / s.f, b = s.r_out / s.f;
  const double L = std::sqrt(1 + a * a / 4 + b * b / 4);
  const double phi = s.d * (L * x + (L - 1) * s.k0);
  const double R2 = s.R * s.R;
  return std::pow(R2 / (4 * (1 - 2 * R2 * std::cos(2 * phi) + R2 * R2)),
                  passes);
}

class FpiOptics : public OnlineMemoryTest {
 protected:
  std::string run(int j, int in_place) {
    Err error;
    optikfpi(1, &j, in_place, error);
    return error.used();
  }
};

TEST_F(FpiOptics, OneStepAgainstTheClosedForm) {
  struct Case {
    // Pass counts round to the nearest whole number, with halves going up: 2.4 counts as 2 and 2.5
    // as 3.
    double passes;
    int counted;
  } cases[] = {{1, 1}, {3, 3}, {2.4, 2}, {2.5, 3}};
  for (const Case& c : cases) {
    empty_online_memory();
    Setting s;
    s.passes = c.passes;
    const int j = optics_file(s);
    ASSERT_EQ(run(j, 0), "&ff");
    ASSERT_EQ(memblockinq("nF"), 2);
    const Stored t = spectrum(2, 1);
    // The z value must have been carried over to the new file.
    EXPECT_EQ(t.z, (Values{4}));
    EXPECT_EQ(t.x, kOffsets);
    for (size_t i = 0; i < kOffsets.size(); ++i) {
      const double want = one_step(s, c.counted, kOffsets[i]);
      // The tolerance is relative, since higher pass counts make the values much smaller.
      EXPECT_NEAR(t.y[i], want, 1e-9 * want) << c.passes << " " << kOffsets[i];
      EXPECT_EQ(t.dy[i], 0.0);
    }
  }
  // At x = 0 and k0 = 0 the transmission is 1/9 to the power of the passes.
  for (const int P : {1, 3}) {
    empty_online_memory();
    Setting s;
    // With k0 and x both 0 the phase is 0 and z = R = 0.5. Then z / (1 - z^2) = 2/3, halved by the
    // ring radius a / 2 to 1/3, and squared to 1/9.
    s.k0 = 0;
    s.passes = P;
    run(optics_file(s), 1);
    EXPECT_NEAR(spectrum(1, 1).y[0], std::pow(1.0 / 9, P), 1e-15);
  }
  // No reflection, no transmission.
  empty_online_memory();
  Setting dark;
  dark.R = 0;
  // Four steps each run the full sums, and as z = 0 makes each term 0, the result is exactly 0.
  dark.angles = dark.rings_in = dark.rings_out = 4;
  ASSERT_EQ(run(optics_file(dark), 1), "&ff");
  EXPECT_EQ(spectrum(1, 1).y, Values(kOffsets.size(), 0.0));
}

TEST_F(FpiOptics, Refusals) {
  struct Case {
    Setting s;
    const char* error;
  } cases[] = {
      {[] { Setting s; s.f = 0; return s; }(), "focus fi <= 0"},
      {[] { Setting s; s.r_in = 0; return s; }(), "radii must be > 0"},
      {[] { Setting s; s.r_out = -1; return s; }(), "radii must be > 0"},
      {[] { Setting s; s.passes = 0.4; return s; }(), "np < 1"},
      {[] { Setting s; s.angles = 0; return s; }(), "# steps < 1"},
      {[] { Setting s; s.rings_out = 0.2; return s; }(), "# steps < 1"},
  };
  // Each case spoils one quantity of an otherwise valid setting, so the message names that one.
  // Passes of 0.4 and rings of 0.2 are refused because they round to 0.
  for (const Case& c : cases) {
    empty_online_memory();
    EXPECT_EQ(run(optics_file(c.s), 1), c.error);
  }
}

}  // namespace
}  // namespace orv
