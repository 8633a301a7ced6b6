// Numeric helpers: linear interpolation and the trapezoid integral.
#include "support/interpolation.h"

#include <cmath>

namespace orv {

void linintpol(double x, double x1, double x2, double y1, double y2,
               double dy1, double dy2, double& y, double& dy) {
  // Exact equality guards the divisions below against a zero width; x then plays no part.
  if (x1 == x2) {
    y = (y1 + y2) / 2.0;
    dy = std::sqrt(dy1 * dy1 + dy2 * dy2) / 2.0;
    return;
  }
  // h and g sum to 1: x = 1.5 between 1 and 3 gives 0.25 and 0.75. Beyond the ends one turns
  // negative, but squaring keeps its error contribution positive.
  double h = (x - x1) / (x2 - x1);
  double g = (x2 - x) / (x2 - x1);
  y = y1 + (y2 - y1) * h;
  dy = std::sqrt(g * g * dy1 * dy1 + h * h * dy2 * dy2);
}

void linintpol1(double x, double x1, double x2, double y1, double y2,
                double& y) {
  if (x1 == x2) {
    y = (y1 + y2) / 2.0;
    return;
  }
  y = y1 + (y2 - y1) * ((x - x1) / (x2 - x1));
}

double rintegralxy(const double* x, const double* y, int n) {
  double sum = 0.0;
  for (int i = 1; i < n; ++i) sum += (x[i] - x[i - 1]) * (y[i] + y[i - 1]) / 2.0;
  return sum;
}

}  // namespace orv
