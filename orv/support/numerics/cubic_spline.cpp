// Cubic spline interpolation in B-spline form: the collocation system is
// banded (at most four basis functions are non-zero at any point) and
// totally positive, so it is solved by band elimination without pivoting.
#include "support/numerics/cubic_spline.h"

#include <cmath>
#include <vector>

#include "support/numerics/nag_failure.h"

namespace orv {

namespace {

constexpr int kBand = 3;  // half width of the collocation matrix

// The interval l (0-based knot index, 3 <= l <= ncap7 - 5) with
// t[l] <= v < t[l+1]; the last interval also takes its right end.
int interval(const double* t, int ncap7, double v) {
  int lo = 3, hi = ncap7 - 5;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (t[mid] <= v) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// The four cubic B-splines non-zero on interval l at v (Cox-de Boor):
// b[r] belongs to basis function l - 3 + r.
void basis(const double* t, int l, double v, double b[4]) {
  b[0] = 1.0;
  double left[4], right[4];
  for (int j = 1; j <= 3; ++j) {
    left[j] = v - t[l + 1 - j];
    right[j] = t[l + j] - v;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double term = b[r] / (right[r + 1] + left[j - r]);
      b[r] = saved + right[r + 1] * term;
      saved = left[j - r] * term;
    }
    b[j] = saved;
  }
}

}  // namespace

void e01baf(int m, const double* x, const double* y, double* knots,
            double* coefficients, int lck, int& ifail) {
  if (m < 4 || lck < m + 4)
    return nag_failure("E01BAF", 1, "m < 4 or lck < m+4", ifail);
  for (int i = 1; i < m; ++i)
    if (!(x[i] > x[i - 1]))
      return nag_failure("E01BAF", 2, "x not strictly ascending", ifail);
  for (int r = 0; r < 4; ++r) {
    knots[r] = x[0];
    knots[m + r] = x[m - 1];
  }
  for (int i = 4; i < m; ++i) knots[i] = x[i - 2];
  // Row i of the band: columns i - kBand .. i + kBand.
  const int w = 2 * kBand + 1;
  std::vector<double> a(static_cast<size_t>(m) * w, 0.0);
  auto at = [&](int row, int col) -> double& {
    return a[static_cast<size_t>(row) * w + (col - row + kBand)];
  };
  for (int i = 0; i < m; ++i) {
    const int l = interval(knots, m + 4, x[i]);
    double b[4];
    basis(knots, l, x[i], b);
    for (int r = 0; r < 4; ++r) at(i, l - 3 + r) = b[r];
  }
  std::vector<double> c(y, y + m);
  for (int k = 0; k < m; ++k) {
    const double pivot = at(k, k);
    if (!(std::fabs(pivot) > 0))
      return nag_failure("E01BAF", 3, "singular system", ifail);
    for (int i = k + 1; i <= std::min(m - 1, k + kBand); ++i) {
      const double f = at(i, k) / pivot;
      if (f == 0) continue;
      for (int j = k; j <= std::min(m - 1, k + kBand); ++j)
        at(i, j) -= f * at(k, j);
      c[i] -= f * c[k];
    }
  }
  for (int k = m - 1; k >= 0; --k) {
    double s = c[k];
    for (int j = k + 1; j <= std::min(m - 1, k + kBand); ++j)
      s -= at(k, j) * c[j];
    c[k] = s / at(k, k);
  }
  for (int i = 0; i < m; ++i) coefficients[i] = c[i];
  for (int i = m; i < m + 4; ++i) coefficients[i] = 0.0;
  ifail = 0;
}

void e02bbf(int ncap7, const double* knots, const double* coefficients,
            double v, double& s, int& ifail) {
  if (ncap7 < 8)
    return nag_failure("E02BBF", 2, "ncap7 < 8", ifail);
  if (v < knots[3] || v > knots[ncap7 - 4])
    return nag_failure("E02BBF", 1, "x outside the knot range", ifail);
  const int l = interval(knots, ncap7, v);
  double b[4];
  basis(knots, l, v, b);
  s = 0.0;
  for (int r = 0; r < 4; ++r) s += b[r] * coefficients[l - 3 + r];
  ifail = 0;
}

}  // namespace orv
