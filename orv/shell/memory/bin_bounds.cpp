// Bin bounds of a grid: midpoints, and half the end steps beyond the ends.
#include "shell/memory/bin_bounds.h"

namespace orv {

void coordbins(int m, int n, const double* x, double* xb, Err& error) {
  if (n > m) return error.set("SEVERE PROGRAM ERROR: n>M");
  if (n == m) return error.set(" spectrum has maximum length - shorten by one");
  if (n < 1) return error.set("SEVERE PROGRAM ERROR: n<=M");
  if (n <= 2) return error.set(" Input spectrum too short");
  xb[0] = x[0] - (x[1] - x[0]) / 2;
  xb[n] = x[n - 1] + (x[n - 1] - x[n - 2]) / 2;
  for (int i = 1; i < n; ++i) {
    xb[i] = (x[i - 1] + x[i]) / 2;
    if (!(xb[i] > xb[i - 1])) return error.set(" grid not in ascending order");
  }
}

}  // namespace orv
