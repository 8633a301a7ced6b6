// Spectrum numerics: the maximum or minimum of a spectrum.
#include <cmath>
#include <vector>

#include "directory/spectrum_numerics.h"
#include "support/crash.h"
#include "support/numerics/ranking.h"

namespace orv {

namespace {

// Returns a channel number counted from 1. The strict comparison keeps the first of equal maxima:
// 3, 7, 7 gives 2. y must hold at least one value.
int largest(const std::vector<double>& y) {
  int p = 0;
  for (int i = 1; i < static_cast<int>(y.size()); ++i)
    if (y[i] > y[p]) p = i;
  return p + 1;
}

// Mean of x and y over the group largest values of y.
void group_mean(int group, const double* x, const std::vector<double>& y,
                const double* dy, double& xm, double& sx, double& ym,
                double& dym) {
  const int n = static_cast<int>(y.size());
  std::vector<int> order(n);
  int ifail = 0;
  // m01daf yields the rank of each value in descending order; m01zaf inverts that permutation, so
  // that order[g] becomes the channel holding rank g + 1.
  m01daf(y.data(), 1, n, "d", order.data(), ifail);
  ifail = 0;
  m01zaf(order.data(), 1, n, ifail);
  double sumx = 0, sumx2 = 0, sumy = 0, var = 0;
  for (int g = 0; g < group; ++g) {
    const int i = order[g] - 1;
    sumx += x[i];
    sumx2 += x[i] * x[i];
    sumy += y[i];
    var += dy[i] * dy[i];
  }
  xm = sumx / group;
  // Rounding can push the variance of nearly equal x just below zero, hence the test before the
  // root.
  const double radicand = sumx2 / group - xm * xm;
  sx = radicand > 0 ? std::sqrt(radicand) : 0.0;
  ym = sumy / group;
  // Error of a mean of independent values: errors 3 and 4 give 5 / 2 = 2.5.
  dym = std::sqrt(var) / group;
}

// Barycentre of the peak at p over the channels down to and including the
// first ones below half its height.
double barycentre(int p, const double* x, const std::vector<double>& y) {
  const int n = static_cast<int>(y.size());
  const double half = 0.5 * y[p - 1];
  // For y = 1, 4, 10, 6, 2 and p = 3, half is 5 and the range becomes 2 to 5. A negative peak lies
  // below its own half, so only channel p is summed.
  int lo = p, hi = p;
  while (lo > 1 && y[lo - 1] >= half) --lo;
  while (hi < n && y[hi - 1] >= half) ++hi;
  double sy = 0, syx = 0;
  for (int i = lo; i <= hi; ++i) {
    sy += y[i - 1];
    syx += y[i - 1] * x[i - 1];
  }
  return sy == 0 ? 0.0 : syx / sy;
}

}  // namespace

void orvminmax(int minimum, int mode, int group, const double* x,
               const double* y, const double* dy, int n, int& position,
               double& xm, double& sx, double& ym, double& dym, Err& error) {
  const double sign = minimum != 0 ? -1.0 : 1.0;
  std::vector<double> v(y, y + n);
  // A minimum is sought as the maximum of the negated copy; ym is turned back at the end.
  for (double& e : v) e *= sign;
  switch (mode) {
    case 1:
      position = largest(v);
      xm = x[position - 1];
      sx = 0;
      ym = v[position - 1];
      dym = dy[position - 1];
      break;
    case 2:
      if (group <= 0 || group >= n)
        return error.set("spectrum contains less data points than your group");
      group_mean(group, x, v, dy, xm, sx, ym, dym);
      // A group has no single channel, so 0 is returned.
      position = 0;
      break;
    case 3:
      position = largest(v);
      xm = barycentre(position, x, v);
      sx = 0;
      ym = v[position - 1];
      dym = 0;
      break;
    default:
      absturz("OrvMinMax", "Mod o.o.r.");
  }
  ym *= sign;
}

}  // namespace orv
