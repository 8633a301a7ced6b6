// File organisation: lookups over all spectra of a file, the channels
// around an x value and the values at given channels.
#include <vector>

#include "manip/organisation.h"
#include "shell/memory/spectra.h"
#include "support/numerics/sorted_grid.h"

namespace orv {

// Fills, for each spectrum, the channel numbers on both sides of x, counted from 1, and whether
// both lie within 1 to n.
void xfindpos(int j, int nK, double x, int* below, int* above, bool* inside,
              Err& error) {
  std::vector<double> xs(kMaxChannels);
  for (int K = 1; K <= nK && error.ok(); ++K) {
    int n = 0;
    olfgetx(j, K, n, xs.data(), error);
    // An empty spectrum leaves its three entries as the caller set them, so they should be
    // initialised before the call.
    if (!error.ok() || n < 1) continue;
    below[K - 1] = irpos(xs.data(), n, x, "r");
    above[K - 1] = irpos(xs.data(), n, x, "l");
    inside[K - 1] = below[K - 1] >= 1 && above[K - 1] <= n;
  }
}

// Entries of spectra not marked in use stay unchanged, n included.
void olfgetdatofk(int j, int nK, const int* channel, const bool* use, int* n,
                  double* x, double* y, double* dy, Err& error) {
  std::vector<double> xs(kMaxChannels), ys(kMaxChannels), ds(kMaxChannels);
  for (int K = 1; K <= nK && error.ok(); ++K) {
    if (!use[K - 1]) continue;
    olfgetxyd(j, K, n[K - 1], xs.data(), ys.data(), ds.data(), error);
    if (!error.ok()) return;
    const int c = channel[K - 1];
    // Channels count from 1; this test keeps c - 1 within the n values just read.
    if (c < 1 || c > n[K - 1]) return error.set("GetDatOfK/ IKin o.o.r.");
    x[K - 1] = xs[c - 1];
    y[K - 1] = ys[c - 1];
    dy[K - 1] = ds[c - 1];
  }
}

}  // namespace orv
