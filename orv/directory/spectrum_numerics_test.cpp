/*
 * Checks the spectrum numerics on small inputs whose results can be worked out by hand. Sorting,
 * extremes and integrals take plain vectors, while the tests of the common scale and the momentum
 * transfer first build a file in online memory with file_of and pass its number on. Larger sets of
 * cases stand in tables walked by one loop. Refusals are compared by their whole error text; "&ff"
 * is what an Err without a failure reads.
 */
#include "directory/spectrum_numerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// Half a step is added to last so that rounding in the repeated addition cannot drop the end
// point: range(1, 9, 2) gives 1, 3, 5, 7, 9. The step must be positive, or a loop once entered
// does not end.
Values range(double first, double last, double step = 1.0) {
  Values x;
  for (double v = first; v <= last + step / 2; v += step) x.push_back(v);
  return x;
}

// A closed file whose spectra have these x grids, y = 1 and dy = 0.
int file_of(const std::vector<Values>& grids) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  int K = 0;
  for (const Values& x : grids) {
    const Values y(x.size(), 1.0), dy(x.size(), 0.0);
    // K is raised before its use, so the first grid becomes spectrum 1; the 0 and the null pointer
    // pass no z values.
    olfputspe(j, ++K, 0, nullptr, static_cast<int>(x.size()), x.data(),
              y.data(), dy.data(), error);
  }
  olfclos(j, 0, error);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not compile
  // in a function that returns int.
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

class SpectrumNumerics : public OnlineMemoryTest {};

TEST_F(SpectrumNumerics, CommonScale) {
  struct Case {
    const char* what;
    std::vector<Values> grids;
    bool same_length, common;
    Values scale;  // when common
    // One entry per spectrum, added to a channel number to give its place in scale: with {0, 2, 0}
    // channel 1 of spectrum 2 (x = 3) lies at place 3 of 1 .. 7.
    std::vector<int> offsets;
    std::string summary;
  };
  // In the second case the scale grows downwards after spectrum 1, whose offset must therefore
  // become 2. In the last case both spectra have five channels, but 1, 3, 5, 7, 9 skips the 2 and
  // 4 of the first, so neither fits as a contiguous run into one scale.
  const Case cases[] = {
      {"shifted runs",
       {range(1, 5), range(3, 7), range(1, 5)},
       true,
       true,
       range(1, 7),
       {0, 2, 0},
       " x-scale/ common scale, constant number of channels (5), but no "
       "rectangular grid"},
      {"a later spectrum begins lower",
       {range(3, 7), range(1, 5)},
       true,
       true,
       range(1, 7),
       {2, 0},
       " x-scale/ common scale, constant number of channels (5), but no "
       "rectangular grid"},
      {"rectangular",
       {range(1, 4), range(1, 4)},
       true,
       true,
       range(1, 4),
       {0, 0},
       " x-scale/ file has a rectangular grid (4 channels)"},
      {"one channel longer",
       {range(1, 100), range(1, 101)},
       false,
       true,
       range(1, 101),
       {0, 0},
       " x-scale/ spectra have different length but common scale"},
      {"other steps",
       {range(1, 5), range(1, 9, 2)},
       true,
       false,
       {},
       {0, 0},
       " x-scale/ spectra have constant length (5) but different scales"},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    const int j = file_of(c.grids);
    bool same_length = false, common = false;
    int N1 = 0, nc = 0;
    Values xc(kMaxChannels);
    // No case expects -1, so an offset left unwritten shows up, also where the scales differ and
    // zeros are required.
    std::vector<int> offsets(c.grids.size(), -1);
    Err error;
    // Called for its effect alone, with the value dropped; the text that is searched comes from
    // the second call, after commonscale.
    output();
    commonscale(j, 1, same_length, N1, common, nc, xc.data(), offsets.data(),
                error);
    EXPECT_TRUE(error.ok()) << c.what << error.used();
    EXPECT_EQ(same_length, c.same_length) << c.what;
    EXPECT_EQ(common, c.common) << c.what;
    EXPECT_EQ(offsets, c.offsets) << c.what;
    if (c.common) {
      EXPECT_EQ(Values(xc.begin(), xc.begin() + nc), c.scale) << c.what;
    }
    const std::string printed = output();
    // The line end belongs to the searched text, so a summary that goes on after the expected
    // words fails; other printed lines do not matter.
    EXPECT_NE(printed.find(c.summary + "\n"), std::string::npos)
        << c.what << "\n"
        << printed;
  }
}

TEST_F(SpectrumNumerics, CommonScaleRefusesMoreThanTheArrayHolds) {
  // Each grid has 10000 channels and fits by itself. They overlap in 8001 .. 10000, so the joined
  // scale would run from 1 to 18000, beyond the 16384 places of xc.
  const int j = file_of({range(1, 10000), range(8001, 18000)});
  bool same_length = false, common = false;
  int N1 = 0, nc = 0;
  Values xc(kMaxChannels);
  std::vector<int> offsets(2);
  Err error;
  commonscale(j, 0, same_length, N1, common, nc, xc.data(), offsets.data(),
              error);
  EXPECT_EQ(error.used(),
            " checking x scales: common scale longer than 16384 channels");
}

TEST_F(SpectrumNumerics, SortChannelsMergesEqualX) {
  // The two channels at x = 1 have y = 10 and 12, mean 11, and dy = 0.1 and 0.4, which gives
  // sqrt(0.17) / 2, about 0.206.
  Values x = {3, 1, 2, 1}, y = {30, 10, 20, 12}, dy = {0.3, 0.1, 0.2, 0.4};
  int n = 4;
  sortchannels(x.data(), y.data(), dy.data(), n, 1);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(Values(x.begin(), x.begin() + 3), (Values{1, 2, 3}));
  EXPECT_EQ(Values(y.begin(), y.begin() + 3), (Values{11, 20, 30}));
  EXPECT_NEAR(dy[0], std::sqrt(0.01 + 0.16) / 2, 1e-15);
  EXPECT_EQ(dy[2], 0.3);
  // Only x and n are set back; y and dy still hold what the merge left, so just x and n are
  // compared. Mode 0 keeps both channels at x = 1.
  x = {3, 1, 2, 1};
  n = 4;
  sortchannels(x.data(), y.data(), dy.data(), n, 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(x, (Values{1, 1, 2, 3}));
}

// Merged channels near the largest double: the mean of y and the error
// sqrt(sum dy^2) / n are finite (1e307 / sqrt(3) from 60-digit decimals).
TEST_F(SpectrumNumerics, SortChannelsMergesLargeValues) {
  // The y values add up to 4.8e308 and a squared dy would be 1e614, both beyond the largest double
  // of about 1.8e308, so plain sums would overflow although the results fit.
  Values x = {1, 1, 1}, y = {1.5e308, 1.6e308, 1.7e308};
  Values dy = {1e307, 1e307, 1e307};
  int n = 3;
  sortchannels(x.data(), y.data(), dy.data(), n, 1);
  ASSERT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(y[0], 1.6e308);
  EXPECT_DOUBLE_EQ(dy[0], 5.773502691896258e306);
}

TEST_F(SpectrumNumerics, Extremes) {
  const Values x = {1, 2, 3, 4, 5}, dy = {0.1, 0.2, 0.3, 0.4, 0.5};
  struct Case {
    Values y;
    int minimum, mode, group;
    int position;
    double xm, sx, ym, dym;
    const char* error;
  };
  // The maximum 5 stands in channels 2 and 3: mode 1 takes the first of them, mode 2 with a group
  // of 2 takes both, so xm = 2.5 with spread 0.5. For mode 3 only channel 3 exceeds half the
  // height, 2, so the barycentre is x = 3 with no spread.
  const Case cases[] = {
      {{1, 5, 5, 2, 0}, 0, 1, 0, 2, 2, 0, 5, 0.2, "&ff"},
      {{1, 5, 5, 2, 0}, 1, 1, 0, 5, 5, 0, 0, 0.5, "&ff"},
      {{1, 5, 5, 2, 0},
       0,
       2,
       2,
       0,
       2.5,
       0.5,
       5,
       std::sqrt(0.04 + 0.09) / 2,
       "&ff"},
      {{1, 5, 5, 2, 0},
       0,
       2,
       5,
       0,
       0,
       0,
       0,
       0,
       "spectrum contains less data points than your group"},
      {{0, 1, 4, 1, 0}, 0, 3, 0, 3, 3, 0, 4, 0, "&ff"},
  };
  for (const Case& c : cases) {
    int position = -1;
    double xm = 0, sx = 0, ym = 0, dym = 0;
    Err error;
    orvminmax(c.minimum, c.mode, c.group, x.data(), c.y.data(), dy.data(), 5,
              position, xm, sx, ym, dym, error);
    EXPECT_EQ(error.used(), c.error);
    if (!error.ok()) continue;
    EXPECT_EQ(position, c.position);
    EXPECT_DOUBLE_EQ(xm, c.xm);
    EXPECT_DOUBLE_EQ(sx, c.sx);
    EXPECT_DOUBLE_EQ(ym, c.ym);
    EXPECT_DOUBLE_EQ(dym, c.dym);
  }
}

TEST_F(SpectrumNumerics, Integrals) {
  // x^2 on 0 .. 1 in steps of 0.1: the trapezoid rule gives 0.335, the
  // four-point rule the exact 1/3.
  Values x, y, dy;
  for (int i = 0; i <= 10; ++i) {
    x.push_back(i / 10.0);
    y.push_back(x.back() * x.back());
    dy.push_back(0.1);
  }
  double result = 0, error = 0;
  Err e;
  integrate(x.data(), y.data(), dy.data(), 11, 2, 0, 0, result, error, e);
  EXPECT_NEAR(result, 0.335, 1e-12);
  integrate(x.data(), y.data(), dy.data(), 11, 4, 0, 0, result, error, e);
  EXPECT_NEAR(result, 1.0 / 3.0, 1e-12);
  EXPECT_TRUE(e.ok());

  const Values x3 = {0, 1, 2}, y3 = {1, 1, 1}, d3 = {1, 2, 3};
  integrate(x3.data(), y3.data(), d3.data(), 3, 2, 0, 0, result, error, e);
  EXPECT_DOUBLE_EQ(result, 2);
  // The trapezoid weights are 0.5, 1, 0.5, so the error is the root of 0.5^2 * 1 + 1^2 * 4 + 0.5^2
  // * 9 = 6.5, about 2.55.
  EXPECT_DOUBLE_EQ(error, 0.5 * std::sqrt(1 * 1 + 4 * 4 + 1 * 9));
  // Both bounds lie halfway between channels, so the end points have to be interpolated; a width
  // of 1 at y = 1 gives 1.
  integrate(x3.data(), y3.data(), d3.data(), 3, 2, 0.5, 1.5, result, error, e);
  EXPECT_DOUBLE_EQ(result, 1);
  EXPECT_TRUE(e.ok());

  struct Refusal {
    Values x;
    int mode;
    double a, b;
    const char* error;
  };
  // Equal bounds mean the whole range only when both are 0, so 1 and 1 is refused. Three channels
  // are too few for the four-point rule, 10 .. 20 lies outside the data, and a single channel
  // counts as not sorted.
  const Refusal refusals[] = {
      {{0, 1, 2}, 2, 1, 1, "integration range <= 0"},
      {{0, 1, 2}, 4, 0, 0, "range too small or negative"},
      {{0, 1, 2, 3, 4, 5}, 2, 10, 20, "range too small or negative"},
      {{0}, 2, 0, 0, "Integration routine/ file is not sorted"},
      {{0, 2, 1}, 2, 0, 0, "Integration routine/ file is not sorted"},
  };
  for (const Refusal& r : refusals) {
    const Values ones(r.x.size(), 1.0);
    Err refused;
    integrate(r.x.data(), ones.data(), ones.data(),
              static_cast<int>(r.x.size()), r.mode, r.a, r.b, result, error,
              refused);
    EXPECT_EQ(refused.used(), r.error);
  }
}

TEST_F(SpectrumNumerics, MomentumTransferOfScatteringAngles) {
  const Values th2 = {10, 40, 90};
  const int j = file_of({th2});
  Err error;
  int nK = 0;
  olfopen(j, 1, nK, error);
  // Renaming the x coordinate turns the grid into scattering angles in degrees, from which calcqq
  // needs E0 as well to obtain q.
  olfcnup(j, "x", "2th", " ", error);
  rolfp(j, "E0", "meV", 3.27, error);
  olfclos(j, 0, error);
  Values q(3);
  int n = 0;
  calcqq(j, 1, q.data(), n, error);
  ASSERT_TRUE(error.ok()) << error.used();
  ASSERT_EQ(n, 3);
  // The constant is a float widened to double; its rounding would show at the tolerance 1e-12 if a
  // double literal stood here. At 90 degrees q is 2 * 1.256 * sin(45 degrees), about 1.776.
  const double k0 = std::sqrt(3.27 / double(2.0723f));
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(q[i], 2 * k0 * std::sin(th2[i] / 2 * M_PI / 180), 1e-12);

  olfopen(j, 1, nK, error);
  olfcnup(j, "x", "q", "A-1", error);
  // The x coordinate is now q, so a real parameter 2th gives a second, competing source, which
  // calcqq must refuse.
  rolfp(j, "2th", " ", 45.0, error);
  olfclos(j, 0, error);
  calcqq(j, 1, q.data(), n, error);
  EXPECT_EQ(error.used(), " Both q and 2th are defined");
}

}  // namespace
}  // namespace orv
