// Numeric helpers: rounding and plot-range rounding.
#include "support/numerics/rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <utility>

#include "support/crash.h"

namespace orv {

namespace {

// Number of decimals that keeps n significant digits of a > 0.
int decimals_for(double a, int n) {
  int t = static_cast<int>(std::trunc(std::log10(a)));
  return a >= 1.0 ? n - t - 1 : n - t;
}

// a * 10^e and k / 10^e; a negative e divides by the exact power 10^-e
// rather than multiplying by an inexact 10^e. The power of a subnormal a
// is taken in two steps so that it does not overflow.
double scale_up(double a, int e) {
  if (e > 300) return scale_up(a * 1e300, e - 300);
  double p = std::pow(10.0, std::abs(e));
  return e >= 0 ? a * p : a / p;
}
double scale_down(double k, int e) {
  if (e > 300) return scale_down(k / 1e300, e - 300);
  double p = std::pow(10.0, std::abs(e));
  return e >= 0 ? k / p : k * p;
}

bool rounding_applies(double x, int n) {
  return n <= 8 && std::isfinite(x);
}

}  // namespace

double roundn(double x, int n) {
  if (x == 0.0 || n < 1) return 0.0;
  if (!rounding_applies(x, n)) return x;
  double a = std::fabs(x);
  int e = decimals_for(a, n);
  double r = scale_down(std::round(scale_up(a, e)), e);
  return x < 0.0 ? -r : r;
}

double roundud(double x, int n, bool up) {
  if (x == 0.0 || n < 1) return 0.0;
  if (!rounding_applies(x, n)) return x;
  double a = std::fabs(x);
  int e = decimals_for(a, n);
  double k = std::round(scale_up(a, e));
  // Away from zero for up on a positive and for down on a negative value.
  bool away = up == (x >= 0.0);
  double r = scale_down(away ? k + 1.0 : k - 1.0, e);
  return x < 0.0 ? -r : r;
}

// ---- Linear axis ----

namespace {

struct Range {
  double lo, hi;
};

// The largest double: a margin or a rounding of a linear range that would
// go beyond it stops there, so that the range of finite data is finite.
constexpr double kLargest = std::numeric_limits<double>::max();

double within_doubles(double v) { return std::clamp(v, -kLargest, kLargest); }

// r times the width of xmin .. xmax, taken from half the bounds when the
// width itself is beyond the doubles.
double margin(double xmin, double xmax, double w, double r) {
  return std::isfinite(w) ? r * w : 2.0 * (r * (xmax / 2.0 - xmin / 2.0));
}

// One pass of roundlin: margin r, d digits (0: unrounded).
Range linear_pass(double xmin, double xmax, double w, double r, int d) {
  const double m = margin(xmin, xmax, w, r);
  Range p{within_doubles(xmin - m), within_doubles(xmax + m)};
  if (xmin >= 0.0 && xmin - 2.0 * w < 0.0) p.lo = 0.0;
  if (xmax < 0.0 && xmax + 2.0 * w >= 0.0) p.hi = 0.0;
  if (d > 0)
    p = {within_doubles(roundn(p.lo, d)), within_doubles(roundn(p.hi, d))};
  return p;
}

}  // namespace

void roundlin(double& xmin, double& xmax, double rel, int digits) {
  if (rel < 0.0) absturz1("RoundLin", "rel o.o.r.");
  if (digits < 0) absturz1("RoundLin", "idig o.o.r.");
  if (xmin == xmax) {
    xmax = within_doubles(roundud(xmax, digits, true));
    xmin = within_doubles(roundud(xmin, digits, false));
    return;
  }
  if (xmax < xmin) std::swap(xmin, xmax);
  double w = xmax - xmin;
  double r = rel;
  int d = digits;
  Range p = linear_pass(xmin, xmax, w, r, d);
  // Fewer rounding, smaller margin, until the rounded range encloses.
  while (!(p.lo < xmin && p.hi > xmax) && d < 10) {
    r /= 10.0;
    ++d;
    p = linear_pass(xmin, xmax, w, r, d);
  }
  if (p.lo == p.hi) {
    p.lo = within_doubles(roundn(-(1.5 * std::fabs(xmax)), 3));
    p.hi = -p.lo;
  }
  xmin = p.lo;
  xmax = p.hi;
}

// ---- Logarithmic axis ----

namespace {

// A number as the diagnostic lines show it: the shortest text that reads
// back as the same double.
std::string free_number(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Makes 0 <= xmin <= xmax, telling of each repair. Stops when no repair
// applies, so that a NaN cannot keep it going.
void repair_log_bounds(double& xmin, double& xmax) {
  while (!(xmin >= 0.0 && xmin <= xmax)) {
    bool repaired = false;
    if (xmin < 0.0) {
      std::cout << "SEVERE/ PROGRAM ERROR/ RoundLog/ min<0 : "
                << free_number(xmin) << std::endl;
      gong(19);
      xmin = std::fabs(xmin);
      repaired = true;
    }
    if (xmin > xmax) {
      std::cout << "SCHOENHEITSFEHLER/ RoundLog/ max<min" << std::endl;
      gong(3);
      std::swap(xmin, xmax);
      repaired = true;
    }
    if (!repaired) return;
  }
}

// The margin factor (xmax / xmin)^rel, taken through the logarithms when
// the ratio itself is beyond the doubles (1e-300 .. 1e300).
double log_margin(double xmin, double xmax, double rel) {
  const double f = std::pow(xmax / xmin, rel);
  if (std::isfinite(f) || !(xmin > 0.0)) return f;
  return std::exp(rel * (std::log(xmax) - std::log(xmin)));
}

// Where the margin of a log range would leave the doubles (to 0 or to
// infinity), it stops at these decades inside them instead.
constexpr double kLowestBound = 1e-307;
constexpr double kHighestBound = 1e308;

// Equal bounds: the decade around them, kept within the doubles.
void decade_around(double v, double& xmin, double& xmax) {
  xmax = roundn(3.1622776601683795 * std::fabs(v), 2);
  if (!std::isfinite(xmax)) xmax = std::fabs(v);
  xmin = xmax / 10.0;
  if (xmin == 0.0 && xmax > 0.0)
    xmin = std::numeric_limits<double>::denorm_min();
}

}  // namespace

void roundlog(double& xmin, double& xmax, double rel, int digits) {
  if (rel < 0.0) absturz1("RoundLog", "rel o.o.r.");
  if (digits < 0) absturz1("RoundLog", "idig o.o.r.");
  repair_log_bounds(xmin, xmax);
  const double f = log_margin(xmin, xmax, rel);
  double lo0 = xmin / f;
  double hi0 = f * xmax;
  if (xmin > 0.0 && std::isfinite(xmax)) {
    if (!(lo0 > 0.0)) lo0 = std::min(xmin, kLowestBound);
    if (!std::isfinite(hi0)) hi0 = std::max(xmax, kHighestBound);
  }
  // The rounded range must hold the data, and lie beyond it wherever the
  // margin could reach beyond it.
  auto encloses = [&](double lo, double hi) {
    return (lo0 < xmin ? lo < xmin : lo <= xmin) &&
           (hi0 > xmax ? hi > xmax : hi >= xmax) && std::isfinite(hi);
  };
  double lo = lo0;
  double hi = hi0;
  // Rounding to the nearest value can cut into the data (0.9 .. 1.4 would
  // round to 0.9 .. 1) or leave the doubles: one more digit at a time
  // until the range holds the data.
  for (int d = digits; d > 0 && d <= 10; ++d) {
    lo = roundn(lo0, d);
    hi = roundn(hi0, d);
    if (encloses(lo, hi)) break;
  }
  xmin = lo;
  xmax = hi;
  if (xmin == xmax) decade_around(hi, xmin, xmax);
  if (!(xmin < xmax && xmin > 0.0)) {
    std::cout << "SEVERE/ PROGRAM ERROR/ RoundLog/ must overwrite:\n"
              << " xmi = " << free_number(xmin) << ", xma = "
              << free_number(xmax) << std::endl;
    gong(19);
    xmin = double(0.1f);
    xmax = 10.0;
  }
}

}  // namespace orv
