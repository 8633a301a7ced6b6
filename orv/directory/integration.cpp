// Spectrum numerics: the integral of a spectrum over a range.
#include <cmath>
#include <vector>

#include "directory/spectrum_numerics.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/interpolation.h"
#include "support/numerics/sorted_grid.h"
#include "support/numerics/tabulated_integral.h"

namespace orv {

namespace {

struct Points {
  std::vector<double> x, y, dy;
};

// Trapezoid rule over the points l .. h (0-based) and its error.
void trapezoid(const Points& p, int l, int h, double& result, double& error) {
  double sum = 0, var = 0;
  for (int k = l; k <= h; ++k) {
    const double width =
        (k < h ? p.x[k + 1] : p.x[k]) - (k > l ? p.x[k - 1] : p.x[k]);
    sum += width * p.y[k];
    var += width * width * p.dy[k] * p.dy[k];
  }
  result = 0.5 * sum;
  error = 0.5 * std::sqrt(var);
}

// Point at becomes the point at x = v on the line through the points a
// and b.
void interpolated_end(Points& p, int at, int a, int b, double v) {
  double y = 0, dy = 0;
  linintpol(v, p.x[a], p.x[b], p.y[a], p.y[b], p.dy[a], p.dy[b], y, dy);
  p.x[at] = v;
  p.y[at] = y;
  p.dy[at] = dy;
}

}  // namespace

void integrate(const double* x, const double* y, const double* dy, int n,
               int mode, double a, double b, double& result, double& error,
               Err& errtext) {
  if (irsorted(x, n) != 2)
    return errtext.set("Integration routine/ file is not sorted");
  if (n > kMaxChannels) absturz("Integrate", "n>MC");
  Points p{{x, x + n}, {y, y + n}, {dy, dy + n}};
  int l = 0, h = n - 1;
  if (a != 0 || b != 0) {
    if (!(a < b)) return errtext.set("integration range <= 0");
    l = irpos(x, n, a, "l") - 1;  // first channel at or above a
    h = irpos(x, n, b, "r") - 1;  // last channel at or below b
    if (l < n && l > 0 && x[l] > a) {
      interpolated_end(p, l - 1, l - 1, l, a);
      --l;
    }
    if (h >= 0 && h < n - 1 && x[h] < b) {
      interpolated_end(p, h + 1, h, h + 1, b);
      ++h;
    }
  }
  if (l >= h) return errtext.set("range too small or negative");
  if (mode == 2) return trapezoid(p, l, h, result, error);
  if (mode != 4) absturz("Integrate", "mod o.o.r.");
  if (h < l + 3) return errtext.set("range too small or negative");
  int ifail = -1;
  d01gaf(p.x.data() + l, p.y.data() + l, h - l + 1, result, error, ifail);
  error = std::fabs(error);
  if (ifail != 0) errtext.set("error in NAG D01GAF");
}

}  // namespace orv
