// Numeric helpers: linear interpolation and the trapezoid integral.
#include "support/numerics/interpolation.h"

#include <cmath>
#include <string>

#include "support/crash.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"
#include "support/text/nice_number.h"
#include "support/numerics/sorted_grid.h"

namespace orv {

void linintpol(double x, double x1, double x2, double y1, double y2,
               double dy1, double dy2, double& y, double& dy) {
  if (x1 == x2) {
    y = (y1 + y2) / 2.0;
    dy = std::sqrt(dy1 * dy1 + dy2 * dy2) / 2.0;
    return;
  }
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

namespace {

// Interval found by the last lookup: the guess of the next one.
int last_interval = 0;

// Sets the error text to what followed by the shortest form of limit.
void limit_error(Err& error, CTxt what, double limit) {
  Text<16> num;
  int used = 0;
  nicenum(limit, num, used);
  error.set(what.str() + num.sub(1, used).str());
}

// Interval b, b + 1 of the table for v, extrapolating at the ends within
// the overhang; 0 with the error text set when v lies beyond it.
int table_interval(const double* x, int n, double v, double overhang,
                   Err& error) {
  int b = irposopt(x, n, v, "r", last_interval);
  if (b == n) {
    double c = x[n - 1] + (x[n - 1] - x[n - 2]) * overhang;
    if (v > c) {
      limit_error(error, " LinIntPolArray/ x above ", c);
      return 0;
    }
    return n - 1;
  }
  if (b == 0) {
    double c = x[0] - (x[1] - x[0]) * overhang;
    if (v >= c) return 1;
    limit_error(error, " LinIntPolArray/ x below ", c);
  }
  return b;
}

}  // namespace

void linintpolarray(const double* x, const double* y, int n, double v,
                    double& result, double overhang, Err& error) {
  if (!error.ok()) return;
  if (overhang < 0.0) absturz1("LinIntPolArray", "negative overhang");
  if (n < 2) {
    error.set(" LinIntPolArray/ n<2");
    return;
  }
  if (irsorted(x, n) != 2) {
    error.set(" LinIntPolArray/ at present, data must be sorted");
    return;
  }
  int b = table_interval(x, n, v, overhang, error);
  if (b == 0) return;
  linintpol1(v, x[b - 1], x[b], y[b - 1], y[b], result);
  last_interval = b;
}

double rintegralxy(const double* x, const double* y, int n) {
  double sum = 0.0;
  for (int i = 1; i < n; ++i) sum += (x[i] - x[i - 1]) * (y[i] + y[i - 1]) / 2.0;
  return sum;
}

}  // namespace orv
