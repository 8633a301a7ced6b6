// Channel manipulations: the input spectrum, and averaging runs of
// neighbouring channels.
#include "manip/channels/channel_groups.h"

#include <cmath>

#include "shell/memory/spectra.h"
#include "support/numerics/work_arrays.h"

namespace orv {

// Loads a spectrum into column 1 of the shared work arrays, replacing what was there, and turns
// runs of channels into averaged ones: average_groups accumulates each run and store_group writes
// its means, while error_within tests a group's relative error.
int read_input(int j, int K, Err& error) {
  int n = 0;
  olfgetxyd(j, K, n, iwrk.x(1), iwrk.y(1), iwrk.dy(1), error);
  return error.ok() ? n : 0;
}

void store_group(const ChannelGroup& g, double* x, double* y, double* dy,
                 int& m) {
  x[m] = g.x.mean(g.n);
  y[m] = g.y.mean(g.n);
  dy[m] = g.dy.root_over(g.n);
  ++m;
}

bool error_within(const ChannelGroup& g, double limit, bool squared,
                  bool or_equal) {
  const double ly = limit * g.y.plain();
  const double a = std::fabs(ly);
  // the square of limit * sum y neither overflows nor loses digits
  const bool square_held = (a >= 0x1p-484 && a <= 0x1p511) || ly == 0;
  // The count n divides both sides and cancels, so plain sums suffice: dy 3 and 4, sum y 50 and
  // limit 0.1 give 25 against 25 when squared, true only with or_equal.
  if (g.y.plain_holds() && g.dy.plain_holds() && (!squared || square_held)) {
    const double e = squared ? g.dy.squares() : std::sqrt(g.dy.squares());
    const double r = squared ? ly * ly : a;
    return or_equal ? e <= r : e < r;
  }
  const double e = g.dy.root_over(g.n);
  const double r = limit * std::fabs(g.y.mean(g.n));
  return or_equal ? e <= r : e < r;
}

void average_groups(const double* x, const double* y, const double* dy, int n,
                    const bool* starts, double* gx, double* gy, double* gdy,
                    int& ng) {
  ng = 0;
  ChannelGroup g;
  for (int i = 0; i < n; ++i) {
    if (starts[i]) {
      // Flags 0,1,0,1 on x 1,2,3,4 store 2.5 here, then 4 after the loop.
      if (g.n > 0) store_group(g, gx, gy, gdy, ng);
      g = ChannelGroup{};
    }
    if (starts[i] || g.n > 0) g.add(x[i], y[i], dy[i]);
  }
  // No later start closes the last group; without any start, ng stays 0.
  if (g.n > 0) store_group(g, gx, gy, gdy, ng);
}

}  // namespace orv
