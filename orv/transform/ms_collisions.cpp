// Multiple-scattering simulation: new flight directions after a collision.
#include <cmath>

#include "support/numerics/random_numbers.h"
#include "transform/ms_geometry.h"  // declares randang and newdir

namespace orv {

// The point (a, b) drawn in the upper half of the unit disc; its doubled
// angle is uniform over the full circle. Points too near the centre are
// redrawn, where the quotients lose their precision.
void randang(double& sphi, double& cphi) {
  const double r2_min = static_cast<double>(1e-6f);
  for (;;) {
    const double a = g05daf(-1, 1);
    const double b = g05caf();
    const double r2 = a * a + b * b;
    if (r2 >= r2_min && r2 < 1) {
      cphi = (a * a - b * b) / r2;
      sphi = 2 * a * b / r2;
      return;
    }
  }
}

// Two unit vectors p1, p2 perpendicular to dir and to each other carry the
// azimuth; a flight along the z axis takes x and y instead.
void newdir(double dir[4], double cth, double sth, double cphi, double sphi) {
  const double u = dir[1], v = dir[2], w = dir[3];
  const double l2 = u * u + v * v;
  if (l2 > static_cast<double>(1e-12f)) {
    const double l = std::sqrt(l2);
    const double p1[4] = {0, v / l, -u / l, 0};
    const double p2[4] = {0, u * w / l, v * w / l, -l2 / l};
    for (int k = 1; k <= 3; ++k)
      dir[k] = cth * dir[k] + sth * (cphi * p1[k] + sphi * p2[k]);
  } else {
    dir[1] = sth * cphi;
    dir[2] = sth * sphi;
    dir[3] = cth * w;
  }
}

}  // namespace orv
