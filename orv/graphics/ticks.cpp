// Ticks of an axis: linear and logarithmic tick choice.
#include "graphics/ticks.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace orv {

namespace {

void report_room(const char* what, int n, int room) {
  std::cout << what << n << " " << room << '\n';
}

void choose_linear(double gmin, double gmax, double* tick, int mtick,
                   int& ntick, double* tack, int mtack, int& ntack,
                   double range[2], int& nsub, Err& error) {
  const double l = std::log10(gmax - gmin);
  const double e = l < 0 ? std::trunc(l - 1) : std::trunc(l);
  const double m = std::pow(10.0, l - e);
  const double unit = std::pow(10.0, e);
  double d;
  if (m > 9.99999) {
    d = 2.5 * unit, nsub = 5;
  } else if (m > 5.00001) {
    d = 2 * unit, nsub = 4;
  } else if (m > 2.50001) {
    d = unit, nsub = 5;
  } else if (m > 1.60001) {
    d = 0.5 * unit, nsub = 5;
  } else if (m > 1.25001) {
    d = 0.4 * unit, nsub = 4;
  } else {
    d = 0.25 * unit, nsub = 5;
  }
  double first = std::floor(gmin / d) * d;
  if (std::abs(gmin - first) >= 1e-6 * d) first += d;
  int n = static_cast<int>(std::trunc((gmax - first) / d + 0.1)) + 1;
  if (n > mtack) {
    report_room(" nTack, Mtack : ", n, mtack);
    return error.set("PROGRAM ERROR/ Ticks/ not enough tacks foreseen");
  }
  for (int j = 0; j < n; ++j) tack[j] = first + j * d;
  if (n > 0 && tack[n - 1] > gmax + 1e-6 * d) --n;
  ntack = n;
  range[0] = first - d;
  range[1] = (n > 0 ? tack[n - 1] : first) + d;
  const double D = d / nsub;
  const double first_tick = first - D * std::trunc((first - gmin) / D);
  const int nt = static_cast<int>(std::trunc((gmax - first_tick) / D)) + 1;
  if (nt > mtick) {
    report_room(" nTick, Mtick : ", nt, mtick);
    return error.set("PROGRAM ERROR/ Ticks/ not enough ticks foreseen");
  }
  for (int j = 0; j < nt; ++j) tick[j] = first_tick + j * D;
  ntick = nt;
}

// The decimal exponent by which a linear axis is chosen in scaled units: 0
// for ordinary limits; downwards for limits beyond 1e300, where the span or
// a tack beyond a limit would leave the doubles (as between -1e308 and
// 1e308), and upwards for a span so small that its tack distance would
// fall below the normal doubles.
int linear_scale(double gmin, double gmax) {
  if (std::max(std::abs(gmin), std::abs(gmax)) > 1e300) return -10;
  if (gmax - gmin < 1e-280) return 300;
  return 0;
}

// v times 10 to the power k, dividing by the exact power for k < 0.
double times_power_of_ten(double v, int k) {
  return k >= 0 ? v * std::pow(10.0, k) : v / std::pow(10.0, -k);
}

// A value of the scaled axis back in its own units, within the doubles.
double unscaled(double v, int k) {
  const double largest = std::numeric_limits<double>::max();
  if (k != 0) v = times_power_of_ten(v, -k);
  return std::clamp(v, -largest, largest);
}

// Tacks and ticks of a linear axis, chosen where the arithmetic of the
// choice stays inside the doubles and shown in the axis units: the tack
// distance stays a round number, and no range beyond the doubles results.
void linear_ticks(double gmin, double gmax, double* tick, int mtick,
                  int& ntick, double* tack, int mtack, int& ntack,
                  double range[2], int& nsub, Err& error) {
  const int k = linear_scale(gmin, gmax);
  choose_linear(times_power_of_ten(gmin, k), times_power_of_ten(gmax, k),
                tick, mtick, ntick, tack, mtack, ntack, range, nsub, error);
  if (!error.ok()) return;
  for (int j = 0; j < ntick; ++j) tick[j] = unscaled(tick[j], k);
  for (int j = 0; j < ntack; ++j) tack[j] = unscaled(tack[j], k);
  range[0] = unscaled(range[0], k);
  range[1] = unscaled(range[1], k);
}

// The decade of a limit: the nearest integer when the limit lies on one,
// else the next decade inwards.
int tack_decade(double lg, bool lower) {
  const double nearest = std::round(lg);
  if (std::abs(lg - nearest) < 1e-6) return static_cast<int>(nearest);
  return static_cast<int>(std::floor(lg)) + (lower ? 1 : 0);
}

void add_tick(double v, double gmin, double gmax, double* tick, int mtick,
              int& ntick) {
  if (v >= gmin && v <= gmax && ntick < mtick) tick[ntick++] = v;
}

void log_ticks(double gmin, double gmax, double* tick, int mtick, int& ntick,
               double* tack, int mtack, int& ntack, double range[2],
               int& nsub, Err& error) {
  if (gmin <= 0) return error.set("PROGRAM ERROR/ Ticks/ negative Log");
  const double lmin = std::log10(gmin), lmax = std::log10(gmax);
  const double span = lmax - lmin;
  if (span > 40) return error.set("Ticks/ Range exceeded in LOG_TICKS");
  int low = tack_decade(lmin, true);
  int high = tack_decade(lmax, false);
  const int s = static_cast<int>(std::trunc(span / 7 + 1));
  if (s > 1) {
    low -= low % s;
    high -= high % s;
  }
  for (int i = low; i <= high && ntack < mtack; i += s) {
    const double v = std::pow(10.0, i);
    if (v >= gmin / 1.000001 && v <= gmax * 1.000001) tack[ntack++] = v;
  }
  if (ntack > 0) {
    range[0] = tack[0] / std::pow(10.0, s);
    range[1] = tack[ntack - 1] * std::pow(10.0, s);
  }
  if (s == 1 && span <= 12) {
    const bool nine = span <= 6;
    nsub = nine ? 9 : 3;
    for (int i = low - 1; i <= high + 1; ++i) {
      const double decade = std::pow(10.0, i);
      if (nine) {
        for (int f = 2; f <= 9; ++f)
          add_tick(f * decade, gmin, gmax, tick, mtick, ntick);
      } else {
        for (int f : {1, 2, 5})
          add_tick(f * decade, gmin, gmax, tick, mtick, ntick);
      }
    }
    return;
  }
  nsub = -s;
  for (int i = low - s; i <= high + s; ++i)
    add_tick(std::pow(10.0, i), gmin, gmax, tick, mtick, ntick);
}

}  // namespace

void ticks(int qlog, double gmin, double gmax, double* tick, int mtick,
           int& ntick, double* tack, int mtack, int& ntack, double range[2],
           int& nsub, Err& error) {
  if (!(gmin < gmax) || !std::isfinite(gmin) || !std::isfinite(gmax))
    return error.set("PROGRAM ERROR/ Ticks/ Bad Limits");
  ntick = 0;
  ntack = 0;
  if (qlog) {
    log_ticks(gmin, gmax, tick, mtick, ntick, tack, mtack, ntack, range, nsub,
              error);
  } else {
    linear_ticks(gmin, gmax, tick, mtick, ntick, tack, mtack, ntack, range,
                 nsub, error);
  }
}

}  // namespace orv
