// Numeric helpers: the four-point rule for tabulated data.
#include "support/numerics/tabulated_integral.h"

#include <cmath>

#include "support/numerics/nag_failure.h"

namespace orv {

namespace {

// The cubic through the points first .. first + 3 (0-based) at t, in the
// Lagrange form.
double cubic_at(const double* x, const double* y, int first, double t) {
  double sum = 0.0;
  for (int a = first; a < first + 4; ++a) {
    double w = 1.0;
    for (int b = first; b < first + 4; ++b)
      if (b != a) w *= (t - x[b]) / (x[a] - x[b]);
    sum += w * y[a];
  }
  return sum;
}

// The integral of that cubic over the interval x[i] .. x[i + 1]: the
// two-point Gauss rule, exact for a cubic.
double cubic_integral(const double* x, const double* y, int first, int i) {
  const double mid = 0.5 * (x[i] + x[i + 1]);
  const double half = 0.5 * (x[i + 1] - x[i]);
  const double s = half / std::sqrt(3.0);
  return half *
         (cubic_at(x, y, first, mid - s) + cubic_at(x, y, first, mid + s));
}

// Failure code of the grid: 0 when strictly monotonic.
int grid_fault(const double* x, int n) {
  const bool ascending = x[1] > x[0];
  for (int i = 1; i < n; ++i) {
    if (x[i] == x[i - 1]) return 2;
    if ((x[i] > x[i - 1]) != ascending) return 3;
  }
  return 0;
}

}  // namespace

void d01gaf(const double* x, const double* y, int n, double& result,
            double& error, int& ifail) {
  result = 0.0;
  error = 0.0;
  if (n < 4) return nag_failure("D01GAF", 1, "fewer than 4 points", ifail);
  const int fault = grid_fault(x, n);
  if (fault == 2) return nag_failure("D01GAF", 2, "two equal x", ifail);
  if (fault == 3) return nag_failure("D01GAF", 3, "x not monotonic", ifail);
  for (int i = 0; i + 1 < n; ++i) {
    // The four points around the interval, shifted inward at the ends;
    // the other choice of the same interval gives the error estimate.
    int first = i - 1;
    if (first < 0) first = 0;
    if (first > n - 4) first = n - 4;
    const int other = first + 1 <= n - 4 && first + 1 <= i   ? first + 1
                      : first - 1 >= 0 && first - 1 >= i - 2 ? first - 1
                                                             : first;
    const double value = cubic_integral(x, y, first, i);
    result += value;
    error += std::fabs(value - cubic_integral(x, y, other, i));
  }
  ifail = 0;
}

}  // namespace orv
