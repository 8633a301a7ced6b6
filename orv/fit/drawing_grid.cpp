// Curve drawing grid: a start grid in the plotted coordinate, refined where
// the drawn polygon would jump.
#include "fit/drawing_grid.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "fit/convolution.h"
#include "support/numerics/function_library.h"

namespace orv {

namespace {

struct Steps {
  // On a logarithmic axis these are ratios of neighbouring values, on a linear one differences.
  double dX = 0, dY = 0;  // the x and value steps that count as large
  int xlog = 0, ylog = 0;
};

// The tolerances of the ranges; false with the error text for a bad range.
bool tolerances(double xfrom, double xto, int xlog, double yfrom, double yto,
                int ylog, double f, Steps& s, Err& error) {
  s.xlog = xlog;
  s.ylog = ylog;
  // The conditions are written negated so that a NaN bound is refused too. For y from 1 to 100 and
  // f 0.5, dY is the ratio 10 on a logarithmic axis and the difference 49.5 on a linear one.
  if (ylog == 1) {
    if (!(yfrom > 0 && yfrom < yto)) return error.set("CuNice/ log y-range is bad"), false;
    s.dY = std::pow(yto / yfrom, f);
  } else {
    if (yto < yfrom) return error.set("CuNice/ lin y-range is bad"), false;
    s.dY = (yto - yfrom) * f;
  }
  if (xlog == 1) {
    if (!(xfrom >= 0 && xfrom < xto)) return error.set("CuNice/ log x-range is bad"), false;
    s.dX = std::pow(xto / xfrom, f) / 1024;
  } else {
    if (xto < xfrom) return error.set("CuNice/ lin x-range is bad"), false;
    // Intervals narrower than this are not split again, which ends the refinement at a jump. For 0
    // to 10 and f 0.01 it is about 0.0001.
    s.dX = (xto - xfrom) * f / 1024;
  }
  return true;
}

bool value_step_large(const Steps& s, double a, double b) {
  return s.ylog == 1 ? std::fabs(b / a) > s.dY : std::fabs(b - a) > s.dY;
}

bool x_step_large(const Steps& s, double a, double b) {
  return s.xlog == 1 ? std::fabs(b / a) >= s.dX : std::fabs(b - a) >= s.dX;
}

// The refined grid into w; false when the improvement must stop (the grid
// would grow past L, or oscillates densely).
bool refine(const Steps& s, const double x[], const double y[], int n, int L,
            double w[], int& m) {
  m = 0;
  auto put = [&](double v) {
    if (m >= L) return false;
    w[m++] = v;
    return true;
  };
  // A steep interval gets points at its thirds and one point in each neighbouring interval. With x
  // = 0, 3, 6, 9 and only 3 to 6 steep, w becomes 0, 2, 3, 4, 5, 6, 7, 9.
  for (int i = 0; i < n - 1; ++i) {
    if (!put(x[i])) return false;
    if (!(value_step_large(s, y[i], y[i + 1]) &&
          x_step_large(s, x[i], x[i + 1])))
      continue;
    // One steep interval can append five more points, so the pass stops here while they would
    // still fit.
    if (m > L - 5) {
      std::cout << " .. dense oscillations ?\n";
      return false;
    }
    const double d = x[i + 1] - x[i];
    if (i > 0) {
      // The slot that just took x[i] is reused for the point before it, and x[i] is appended
      // again.
      w[m - 1] = x[i] - d / 3;
      if (!put(x[i])) return false;
    }
    if (!put(x[i] + d / 3) || !put(x[i] + 2 * d / 3)) return false;
    if (i < n - 2) {
      if (!put(x[i + 1]) || !put(x[i + 1] + d / 3)) return false;
      // x[i + 1] and a point beyond it are already written, so the next interval is skipped in
      // this pass.
      ++i;
    }
  }
  return put(x[n - 1]);
}

bool evaluate(int ifu, const double p[], int kR, int jR, int kP, int jP,
              const double x[], int n, double y[], Err& error) {
  // cuconvval takes no points itself, so each new grid must go through cuconvprep first.
  cufpfprep(kP, jP, error);
  if (error.ok()) cuconvprep(x, n, kR, jR, error);
  if (error.ok()) cuconvval(ifu, p, y, error);
  return error.ok();
}

}  // namespace

void cunice(int ifu, const double p[], int kR, int jR, int kP, int jP,
            double xfrom, double xto, int xfun, double xarg, int xlog,
            double yfrom, double yto, int, double, int ylog, int nS,
            double f, int L, int& n, double x[], double y[], double w[],
            Err& error) {
  Steps s;
  if (!tolerances(xfrom, xto, xlog, yfrom, yto, ylog, f, s, error)) return;
  if (nS < 2)
    return error.set(
        "Calculate curve/ less than 2 interpolation points demanded");
  if (nS > L) nS = L;
  // tolerances lets xfrom 0 pass on a logarithmic axis; it is refused here, before the ratio is
  // formed.
  if (xlog == 1 && !(xfrom > 0 && xfrom < xto))
    return error.set("Negative plotrange <-> log mode");
  // The exponent is rounded to float, so the last point may miss xto slightly.
  const double q = xlog == 1 ? std::pow(xto / xfrom,
                                        double(1.0f / float(nS - 1)))
                             : 0.0;
  for (int i = 0; i < nS; ++i) {
    const double t = xlog == 1 ? xfrom * std::pow(q, i)
                               : xfrom + i * (xto - xfrom) / (nS - 1);
    double dx = 0.0;
    fuinv(xfun, x[i], dx, t, 0.0, xarg, 0.0);
  }
  n = nS;
  for (int c = 0;; ++c) {
    // Evaluating first in each pass keeps y matched to x on every normal exit: a refined grid
    // replaces x only when another evaluation follows.
    if (!evaluate(ifu, p, kR, jR, kP, jP, x, n, y, error)) break;
    int m = 0;
    if (!refine(s, x, y, n, L, w, m) || m <= n || m > L) break;
    // After ten improvements the grid last evaluated stands.
    if (c == 10) {
      std::cout << " .. escape from improvements\n";
      break;
    }
    std::cout << " .. improving grid for curve\n";
    std::copy(w, w + m, x);
    n = m;
  }
  // w served as scratch space for the refined grid and is cleared over its full length L, also
  // after a failed evaluation.
  std::fill(w, w + L, 0.0);
}

}  // namespace orv
