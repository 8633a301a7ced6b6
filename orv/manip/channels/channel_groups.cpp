// Channel manipulations: the input spectrum, and averaging runs of
// neighbouring channels.
#include "manip/channels/channel_groups.h"

#include <cmath>

#include "shell/memory/spectra.h"
#include "support/numerics/work_arrays.h"

namespace orv {

int read_input(int j, int K, Err& error) {
  int n = 0;
  olfgetxyd(j, K, n, iwrk.x(1), iwrk.y(1), iwrk.dy(1), error);
  return error.ok() ? n : 0;
}

void store_group(const ChannelGroup& g, double* x, double* y, double* dy,
                 int& m) {
  x[m] = g.x / g.n;
  y[m] = g.y / g.n;
  dy[m] = std::sqrt(g.dy2) / g.n;
  ++m;
}

void average_groups(const double* x, const double* y, const double* dy, int n,
                    const bool* starts, double* gx, double* gy, double* gdy,
                    int& ng) {
  ng = 0;
  ChannelGroup g;
  for (int i = 0; i < n; ++i) {
    if (starts[i]) {
      if (g.n > 0) store_group(g, gx, gy, gdy, ng);
      g = ChannelGroup{};
    }
    if (starts[i] || g.n > 0) g.add(x[i], y[i], dy[i]);
  }
  if (g.n > 0) store_group(g, gx, gy, gdy, ng);
}

}  // namespace orv
