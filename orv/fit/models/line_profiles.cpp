// Model catalogue: alternating-chain susceptibility and Voigt profile.
#include "fit/models/line_profiles.h"

#include <cmath>

#include "support/numerics/constants.h"
#include "support/numerics/safe_math.h"
#include "support/numerics/sorted_grid.h"

namespace orv {

namespace {

// Polynomial coefficients of the chain susceptibility, single-precision
// constants as fitted: b0 b1, c0 .. c4, d0 d1, e0 .. e3, f0 .. f4.
struct ChainSet {
  // Index k holds the coefficient of alpha^k. The signs in front of the terms are applied in
  // chain, so the numbers here are not the signed coefficients.
  float b[2], c[5], d[2], e[4], f[5];
};

constexpr ChainSet kSmallAlpha = {
    {-0.12587f, 0.22752f},
    {0.019111f, 0.13307f, 0.50967f, 1.3167f, 1.0081f},
    {0.10772f, 1.4192f},
    {-0.0028521f, 0.42346f, 2.1953f, 0.82412f},
    {0.37754f, 0.067022f, 6.9805f, 21.678f, 15.838f}};
constexpr ChainSet kLargeAlpha = {
    {-0.13695f, 0.26387f},
    {0.017025f, 0.12668f, 0.49113f, 1.1977f, 0.87257f},
    {0.070509f, 1.3042f},
    {-0.0035767f, 0.40837f, 3.4862f, 0.73888f},
    {0.36184f, 0.065528f, 6.65875f, 20.945f, 15.425f}};

// Each float is widened to double before any arithmetic, so the rounding of the single-precision
// constants stays in the result; double literals would shift it slightly. In C, E and F the odd
// powers of alpha are subtracted, while B and D add their linear term.
double chain(const ChainSet& s, double t, double a, double j) {
  const double a2 = a * a, a3 = a2 * a, a4 = a2 * a2;
  const double B = double(s.b[0]) + double(s.b[1]) * a;
  const double C = double(s.c[0]) - double(s.c[1]) * a + double(s.c[2]) * a2 -
                   double(s.c[3]) * a3 + double(s.c[4]) * a4;
  const double D = double(s.d[0]) + double(s.d[1]) * a;
  const double E = double(s.e[0]) - double(s.e[1]) * a + double(s.e[2]) * a2 -
                   double(s.e[3]) * a3;
  const double F = double(s.f[0]) - double(s.f[1]) * a + double(s.f[2]) * a2 -
                   double(s.f[3]) * a3 + double(s.f[4]) * a4;
  // For j = 3 and t = 2, y = 0.75, y2 = 0.5625 and y3 = 0.421875. With j = 0 all three vanish and
  // the quotient is 0.25 for either set.
  const double y = j * 0.5 / t;
  const double y2 = j * j * 0.25 / (t * t);
  const double y3 = j * j * j * 0.125 / (t * t * t);
  return (0.25 + B * y + C * y2) / (1 + D * y + E * y2 + F * y3);
}

}  // namespace

double alterc(double t, double alpha, double j, int flag) {
  return chain(flag != 0 ? kSmallAlpha : kLargeAlpha, t, alpha, j);
}

double alters(double t, double alpha, double j, double, int flag) {
  if (flag == 0) return chain(kLargeAlpha, t, alpha, j);
  // The shared set is constant, so a copy takes the changed value. f[0] is the alpha-free part of
  // F, hence only the y^3 term of the denominator moves.
  ChainSet s = kSmallAlpha;
  s.f[0] = 0.37753f;
  return chain(s, t, alpha, j);
}

double voigt(double c, double wg, double wl, double x) {
  const double twopi = mathconst.twopi;
  // The general branch scales by 1/wg, so zero Gaussian width needs its own form; 2 / twopi is 1 /
  // pi.
  if (wg == 0.0)
    return (2.0 / twopi) * dquot0(std::fabs(wl), (x - c) * (x - c) + wl * wl);
  // Poles A + iB and residues C, D of the four-term approximation.
  static constexpr double A[4] = {-1.2150, -1.3509, -1.2150, -1.3509};
  static constexpr double B[4] = {1.2359, 0.3786, -1.2359, -0.3786};
  static constexpr double C[4] = {-0.3085, 0.5906, -0.3085, 0.5906};
  static constexpr double D[4] = {0.0210, -1.1858, -0.0210, 1.1858};
  // X and Y are the offset and the Lorentzian width in units of sqrt(2) |wg|. Since Y >= 0 and
  // every A[i] is negative, dy is at least 1.2150 and no denominator below can reach zero.
  const double s = std::fabs(wg) * 1.4142135623730951;
  const double X = dquot0(x - c, s), Y = dquot0(std::fabs(wl), s);
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    const double dy = Y - A[i], dx = X - B[i];
    sum += dquot0(C[i] * dy + D[i] * dx, dy * dy + dx * dx);
  }
  return dquot0(1.0, std::sqrt(twopi) * std::fabs(wg)) * sum;
}

void add_grid_delta(const double x[], double y[], int n, double c, double w,
                    int& guess) {
  // j is the 1-based index of the point left of c, so x[j - 1] and x[j] enclose it. guess is
  // stored before the range check and so changes even when nothing is added.
  const int j = irposopt(x, n, c, "r", guess);
  guess = j;
  if (j < 1 || j >= n) return;
  const double dx = x[j] - x[j - 1];
  // The negated comparison also turns away a NaN step.
  if (!(dx >= 1e-20)) return;
  // On the grid 0, 1, 2, 3 with c = 1.25 and w = 1, j is 2 and f is 0.25: y[1] gains 0.75 and y[2]
  // gains 0.25.
  const double f = (c - x[j - 1]) / dx;
  y[j - 1] += (1 - f) * w / dx;
  y[j] += f * w / dx;
}

double sinc0(double a, double x) { return dquot0(std::sin(a * x), a * x); }

double chain_structure(double x, double d, double alpha, double b) {
  return 1 - sinc0(d, x) + (alpha / 2) * sinc0(b, x) -
         (alpha / 4) * sinc0(d + b, x) - (alpha / 4) * sinc0(b - d, x);
}

}  // namespace orv
