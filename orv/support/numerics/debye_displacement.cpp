// Function library: the Debye mean square displacement by the midpoint rule.
#include "support/numerics/debye_displacement.h"

#include <climits>
#include <cmath>

namespace orv {

namespace {

// 3 hbar^2 / (k_B u) in square angstrom kelvin, as single precision.
const double kHbar2OverKbAmu = double(145.532f);
const double kInvalid = double(-0.777777f);

// S for t >= 0.001 theta_d: the midpoint rule with m midpoints of width
// r / m, covering the whole range 0 to r.
double midpoint_integral(double r, int m) {
  double h = r / m;
  double sum = 0.0;
  for (int i = 1; i <= m; ++i) sum += debyeint((i - 0.5) * h) * h;
  return sum / (2.0 * r * r);
}

}  // namespace

double debyeint(double x) { return x >= 1e-8 ? x / std::tanh(x / 2.0) : 2.0; }

double u2debye(double t, double theta_d, double mass, double step) {
  if (!(theta_d > 0.0) || !(mass > 0.0) || !(step > 0.0) || !(step < 1.0))
    return kInvalid;
  // A count of intervals beyond the integer range is no usable step.
  double intervals = 1.0 / step;
  if (!(intervals <= double(INT_MAX))) return kInvalid;
  double s;
  if (t < 0.0)
    s = 0.0;
  else if (t < 0.001 * theta_d)
    s = 0.25;
  else
    s = midpoint_integral(theta_d / t, static_cast<int>(intervals));
  return kHbar2OverKbAmu * s / (mass * theta_d);
}

}  // namespace orv
