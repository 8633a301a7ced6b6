// "tm": a spectrum that starts at x = 0 mirrored onto negative x, y as an
// even function of x; the channel at x = 0 occurs once.
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/interrupt.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/work_arrays.h"
#include "support/numerics/sorted_grid.h"
#include "transform/axis_transforms.h"

namespace orv {

namespace {

// The 2n - 1 channels of the mirrored spectrum of x, y, dy (n channels).
void mirror(int n, const double* x, const double* y, const double* dy,
            double* mx, double* my, double* mdy) {
  for (int i = 0; i < n - 1; ++i) {
    const int from = n - 1 - i;
    mx[i] = -x[from];
    my[i] = y[from];
    mdy[i] = dy[from];
  }
  for (int i = 0; i < n; ++i) {
    mx[n - 1 + i] = x[i];
    my[n - 1 + i] = y[i];
    mdy[n - 1 + i] = dy[i];
  }
}

void mirror_file(int jin, int in_place, Err& error) {
  int jout = 0, nK = 0, nKout = 0;
  olfheaddup(jin, in_place, jout, nK, nKout, error);
  olfcomadd(jout, "t", "spectrum doubled (mirror at x=0)", error);
  if (!error.ok()) return;
  double* x = iwrk.x(1);
  double* y = iwrk.y(1);
  double* dy = iwrk.dy(1);
  for (int K = 1; K <= nK; ++K) {
    interruption_point();
    int n = 0;
    olfgetxyd(jin, K, n, x, y, dy, error);
    if (!error.ok()) return;
    if (irsorted(x, n) < 2)
      return error.set(" x scale is not in ascending order");
    if (n < 1 || x[0] != 0.0)
      return error.set(" x scale does not start with 0");
    if (2 * n - 1 > kMaxChannels)
      return error.set(" too many points on x-scale");
    mirror(n, x, y, dy, iwrk.x(2), iwrk.y(2), iwrk.dy(2));
    olfcopz(jin, jout, K, K, error);
    zero_not_finite(K, 2 * n - 1, iwrk.x(2), iwrk.y(2), iwrk.dy(2));
    olfputxyd(jout, K, 2 * n - 1, iwrk.x(2), iwrk.y(2), iwrk.dy(2),
              error);
    if (!error.ok()) return;
  }
  olfclos(jout, nK, error);
}

}  // namespace

void tradouble(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) return error.set(" ");
  for (int f = 0; f < count && error.ok(); ++f)
    mirror_file(numbers[f], in_place, error);
}

}  // namespace orv
