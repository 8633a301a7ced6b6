// Rewriting the spectra of a file channel by channel in the work arrays.
#include "transform/spectrum_rewrite.h"

#include <cmath>
#include <iostream>

#include "shell/memory/spectra.h"
#include "support/interrupt.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/work_arrays.h"

namespace orv {

void rewrite_spectra(int jin, int jout, int nK, const ChannelChange& change,
                     Err& error) {
  double* x = iwrk.x(1);
  double* y = iwrk.y(1);
  double* dy = iwrk.dy(1);
  for (int K = 1; K <= nK && error.ok(); ++K) {
    interruption_point();
    int n = 0;
    olfgetxyd(jin, K, n, x, y, dy, error);
    if (!error.ok()) return;
    // The callback works in place and may lower n, so everything after it uses the new n. When it
    // sets an error this spectrum is not stored in jout, though those before it already are.
    change(n, x, y, dy, error);
    if (!error.ok()) return;
    olfcopz(jin, jout, K, K, error);
    zero_not_finite(K, n, x, y, dy);
    olfputxyd(jout, K, n, x, y, dy, error);
  }
}

void leave_out_unless_finite_x(int& n, double* x, double* y, double* dy) {
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(x[i])) continue;
    // kept never passes i, so packing forwards overwrites only channels already read: x of 1, inf,
    // 3 becomes 1, 3 with kept = 2.
    x[kept] = x[i];
    y[kept] = y[i];
    dy[kept] = dy[i];
    ++kept;
  }
  if (kept < n)
    std::cout << " left out " << n - kept << " channels with x not finite\n";
  n = kept;
}

}  // namespace orv
