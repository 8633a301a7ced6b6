// Numeric helpers: comparisons, range tests and clamps.
#include "support/numerics/range_tests.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace orv {

bool qeqeps(double a, double b) { return qeqtol(a, b, 1e-11); }

// The tolerance scales with the sum of both sizes: for 100 and 101 at tol 0.01 the difference 1 is
// within 2.01, for 100 and 103 the difference 3 exceeds 2.03.
bool qeqtol(double a, double b, double tol) {
  return std::fabs(a - b) <= (std::fabs(a) + std::fabs(b)) * tol;
}

bool qiinside(int i, int lo, int hi) { return lo <= i && i <= hi; }

bool qioutside(int i, int lo, int hi) { return i < lo || i > hi; }

bool qrinside(double x, double a, double b) {
  return (a <= x && x <= b) || (b <= x && x <= a);
}

bool qrinclos(double x, double a, double b) { return qrinside(x, a, b); }

bool qrinopen(double x, double a, double b) {
  return (a < x && x < b) || (b < x && x < a);
}

bool qroutside(double x, double lo, double hi) { return x < lo || !(x <= hi); }

bool qrinrange(double x, double lo, double hi) {
  if (lo == 0.0 && hi == 0.0) return true;
  return lo <= x && x <= hi;
}

// Taking the minimum first and the maximum last is what lets lo win: i = 5 with lo = 7, hi = 3
// becomes 3, then 7.
int iinside(int i, int lo, int hi) { return std::max(lo, std::min(i, hi)); }

// The argument order matters for NaN: min passes it on and max then returns lo.
double dinside(double x, double lo, double hi) {
  return std::max(lo, std::min(x, hi));
}

int intq(bool q) { return q ? 1 : 0; }

bool qintr(int i) { return i != 0; }

int ipint(double x) {
  // A value beyond the int range would make the conversion undefined.
  if (std::isnan(x)) return 0;
  // Floor before the cast, which alone would truncate -1.5 to -1 instead of -2.
  double f = std::floor(x);
  if (f <= double(INT_MIN)) return INT_MIN;
  if (f >= double(INT_MAX)) return INT_MAX;
  return static_cast<int>(f);
}

}  // namespace orv
