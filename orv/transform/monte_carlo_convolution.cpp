// Monte-Carlo convolution: inverse-transform sampling of two histograms
// (the bins around the channels, piecewise constant density).
#include "transform/monte_carlo_convolution.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "directory/spectrum_correspondence.h"
#include "manip/grid_dialog.h"
#include "shell/memory/bin_bounds.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/random_numbers.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"

namespace orv {

namespace {

constexpr int kChannels = WorkArrays::kChannels;

// The answers of the last use, the defaults of the next.
struct Memory {
  int runs = -1;
  int resolution = -1;
  int seed = 0;
};
Memory mem;

// The cumulative distribution of a histogram over its bins.
struct Histogram {
  // After build, bounds holds the n + 1 bin edges and cumulative[i] the share of the area up to
  // the upper edge of bin i, so it never falls and ends at 1.
  std::vector<double> bounds, cumulative;

  // false with the error text set.
  bool build(const double* x, const double* y, int n, const char* negative,
             const char* vanishing, Err& error) {
    bounds.assign(n + 1, 0.0);
    coordbins(kChannels, n, x, bounds.data(), error);
    if (!error.ok()) return false;
    cumulative.assign(n, 0.0);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
      if (y[i] < 0) {
        error.set(negative);
        return false;
      }
      // The weight of a bin is its area, height times width, so on an uneven grid a wide bin is
      // drawn more often than a narrow one of equal height.
      sum += y[i] * (bounds[i + 1] - bounds[i]);
      cumulative[i] = sum;
    }
    // Written as a negation so that a sum that is not a number is refused too; the division below
    // needs a positive sum.
    if (!(sum > 0)) {
      error.set(vanishing);
      return false;
    }
    for (double& c : cumulative) c /= sum;
    return true;
  }

  // An x distributed as the histogram: the bin by u1, the place in it by u2.
  double draw() const {
    const double u1 = g05caf();
    // Takes the first bin whose cumulative value reaches u1. With heights 0, 1, 0 on equal bins
    // the values are 0, 1, 1, and u1 = 0.4 selects bin 1. The min keeps the index inside the list
    // if u1 lies above the last value.
    auto it = std::lower_bound(cumulative.begin(), cumulative.end(), u1);
    const size_t i = std::min<size_t>(it - cumulative.begin(),
                                      cumulative.size() - 1);
    const double u2 = g05caf();
    return bounds[i] + u2 * (bounds[i + 1] - bounds[i]);
  }
};

// Convolves spectrum j of file k with spectrum rj of file res. Work array set 1 holds the
// spectrum, set 2 the output grid and result, set 3 the resolution; setgridk must run first
// because nout and the grid are used from there on.
void one_spectrum(int k, int jout, int j, int res, int rj, Err& error) {
  int nout = 0;
  setgridk(j, nout, error);
  int n = 0, nr = 0;
  olfgetxyd(k, j, n, iwrk.x(1), iwrk.y(1), iwrk.dy(1), error);
  olfgetxyd(res, rj, nr, iwrk.x(3), iwrk.y(3), iwrk.dy(3), error);
  if (!error.ok()) return;
  std::vector<double> out(nout + 1);
  coordbins(kChannels, nout, iwrk.x(2), out.data(), error);
  Histogram r, s;
  if (!error.ok() ||
      !r.build(iwrk.x(3), iwrk.y(3), nr, " negative entries in the resolution",
               "vanishing resolution", error) ||
      !s.build(iwrk.x(1), iwrk.y(1), n, " negative entries in the scattering law",
               "vanishing scattering law", error))
    return;
  double* counts = iwrk.y(2);
  double* dy = iwrk.dy(2);
  std::fill(counts, counts + nout, 0.0);
  for (int run = 0; run < mem.runs; ++run) {
    const double xr = r.draw();
    const double x = xr + s.draw();
    // Sums off the grid are dropped but still count in N, so y adds up to less than 1 when the
    // grid is too short. The upper edge is excluded, which keeps the index below nout: with edges
    // 0, 1, 2 the sum x = 1 goes to bin 1.
    if (x < out.front() || x >= out.back()) continue;
    const auto it = std::upper_bound(out.begin(), out.end(), x);
    counts[it - out.begin() - 1] += 1.0;
  }
  for (int i = 0; i < nout; ++i) {
    // The error needs the raw count, so it is taken before the count is scaled: 25 hits in 1000
    // runs give dy = 0.005 and y = 0.025.
    dy[i] = std::sqrt(counts[i]) / mem.runs;
    counts[i] /= mem.runs;
  }
  olfcopz(k, jout, j, j, error);
  zero_not_finite(j, nout, iwrk.x(2), counts, dy);
  olfputxyd(jout, j, nout, iwrk.x(2), counts, dy, error);
}

}  // namespace

void mc_conv(int count, const int numbers[], Err& error) {
  mem.runs = iaskdmu(" Number of Monte-Carlo runs", mem.runs, 0, 32768);
  if (mem.runs <= 0) return error.set(" ");
  mem.seed = iaskd(" Initialize random generator with (0=clock)", mem.seed);
  // Seeded once per call, so the files of one call share a single random sequence and a file's
  // result depends on those before it.
  if (mem.seed == 0) g05ccf();
  else g05cbf(mem.seed);
  std::cout << " choose output grid :\n";
  Text<80> doc;
  setgridchoice(1, doc, error);
  if (!error.ok()) return;
  for (int f = 0; f < count; ++f) {
    const int k = numbers[f];
    int jout = 0, nK = 0, nKout = 0;
    olfheaddup(k, 0, jout, nK, nKout, error);
    if (!error.ok()) return;
    mem.resolution = iaskdmu(" Resolution from file", mem.resolution, 0, 99);
    int map[WorkArrays::kFileSpectra] = {};
    int nk = 0;
    // map[j - 1] receives the resolution spectrum paired with spectrum j. If an error is set here,
    // the loop below does not start.
    getk2k(k, mem.resolution, nk, map, error);
    olfcomadd(jout, "*", "MC convolution", error);
    setgridj(k, error);
    for (int j = 1; j <= nK && error.ok(); ++j)
      one_spectrum(k, jout, j, mem.resolution, map[j - 1], error);
    if (!error.ok()) return;
    olfclos(jout, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
