// Multiple-scattering simulation: grid searches by bisection and hunting,
// and the trapezoid band of allowed alpha across one beta cell.
#include "transform/ms_grids.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "support/crash.h"
#include "support/text/fortran_format.h"

namespace orv {

namespace {

void print_formatted(const char* format, std::initializer_list<OutItem> items) {
  for (const std::string& line : FortranFormat::fixed(format).write(items))
    std::cout << line << '\n';
}

}  // namespace

int index1(const double* X, int N, double xi) {
  const double* x = X - 1;  // x[i] is X(i)
  if (xi < x[1]) {
    print_formatted("(a,i3,3(1x,g10.4),3x,g10.4)",
                    {" N X(1,2,N) x : ", N, x[1], x[2], x[N], xi});
    absturz("Index1", "xi<X(1)");
  }
  if (xi > x[N]) {
    print_formatted("(a,i3,5g12.4)", {" N X(1,2,N-1,N) x : ", N, x[1], x[2],
                                      x[N - 1], x[N], xi});
    absturz("Index1", "xi>X(N)");
  }
  // Index 0 stands for minus infinity and is never read; x[lo] < xi <= x[hi] holds throughout, so
  // hi is the answer once the two are adjacent. On 1, 2, 3, 4 with xi = 2.5, mid 2 raises lo, mid
  // 3 lowers hi, and 3 is returned.
  int lo = 0, hi = N;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (xi > x[mid]) lo = mid;
    else hi = mid;
  }
  return hi;
}

int index2(const double* X, int N, double x, int ilast) {
  const double* g = X - 1;
  if (g[ilast] < x) {
    for (int j = ilast + 1; j <= N; ++j)
      if (x <= g[j]) return j;
    if (x < g[N] * 1.00000001) {
      std::cout << "WARNING/ Index2 above limits\n";
      return N;
    }
    print_formatted("(a,2i3,4g10.4)", {" N ilast X(1,N) X(ilast) x0 = ", N,
                                       ilast, g[1], g[N], g[ilast], x});
    absturz("Index2", "xind>XN");
  }
  // Here x <= g[ilast], so the first smaller point going down closes the interval from below.
  for (int j = ilast - 1; j >= 1; --j)
    if (x > g[j]) return j + 1;
  // The first point has no interval below it, so it joins the first cell and j - 1 stays a valid
  // index.
  if (x == g[1]) return 2;
  print_formatted("(a,2i3,4g10.4)",
                  {" N ilast X(1,2,N) x = ", N, ilast, g[1], g[2], g[N], x});
  absturz("Index2", "xind<X(1)");
}

double alpha_bec(double beta, double betaE, double c) {
  const double final_energy = betaE * (betaE + beta);
  if (betaE + beta < 0) absturz("Alpha_BEC", "arg(sqrt)<0");
  // Rounding can leave a tiny negative value near forward scattering, hence the clamp.
  return std::max(2 * betaE + beta - 2 * c * std::sqrt(final_energy), 0.0);
}

double alpha_base(double rL, double rH, double gL1, double gL2, double gH1,
                  double gH2, Err& err) {
  // The negated comparisons also refuse NaN.
  if (!(rH > rL)) {
    err.set("FracMS: rH < rL");
    return 0;
  }
  if (!(gH1 >= gL1)) {
    err.set("FracMS: gH1 < gL1");
    return 0;
  }
  if (!(gH2 >= gL2)) {
    err.set("FracMS: gH2 < gL2");
    return 0;
  }
  // Sorting the limits makes the result independent of which end of the beta cell comes first.
  const double L1 = std::min(gL1, gL2), gLi = std::max(gL1, gL2);
  const double gHi = std::min(gH1, gH2), H2 = std::max(gH1, gH2);
  const double dL = gLi - L1, dH = H2 - gHi;
  // A cell that misses the band returns before the overlap check, so it sets no error.
  if (L1 > rH || H2 < rL) return 0;
  if (gLi > gHi) {
    std::cout << "gLi gHi :  " << gLi << ' ' << gHi << '\n';
    err.set("Alpha_Base: gLi>gHi not forseen");
    return 0;
  }
  // The ramps as areas under the trapezoid from its foot.
  auto rising = [&](double r) { return (r - L1) * (r - L1) / (2 * dL); };
  // Each ramp is evaluated only strictly between its ends, so a vertical edge, dL or dH of 0,
  // never divides.
  auto falling = [&](double r) { return (H2 - r) * (H2 - r) / (2 * dH); };
  if (rH < gLi) return rising(rH) - (rL > L1 ? rising(rL) : 0);
  if (rL > gHi) return falling(rL) - (rH < H2 ? falling(rH) : 0);
  // The flat part has height 1 and whole ramps add half their width. For 0.5 .. 2 with ramps 0 ..
  // 1 and 3 .. 4: 1 + 0.5 - 0.125 = 1.375.
  double area = std::min(gHi, rH) - std::max(gLi, rL);
  if (rL < gLi) area += rL <= L1 ? dL / 2 : dL / 2 - rising(rL);
  if (rH > gHi) area += rH >= H2 ? dH / 2 : dH / 2 - falling(rH);
  return area;
}

}  // namespace orv
