// Model catalogue: models 411 to 416, the beta-scaling equation of the
// mode-coupling theory with a hopping term,
//   sigma - delta t + lambda g(t)^2 = d/dt int_0^t g(t - t') g(t') dt',
// g(t) -> (t / t0)^-a for short times, solved afresh at every call on the
// decimated time grid of the schematic models.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "directory/beta_scaling.h"
#include "fit/models/mct_scheme.h"
#include "fit/models/model_families.h"
#include "support/numerics/constants.h"
#include "support/numerics/range_tests.h"
#include "support/numerics/safe_math.h"
#include "support/platform.h"

namespace orv {

namespace {

// The longest table the beta-scaling models keep.
constexpr int kTableLimit = 18000;

// The inputs of one call after range limiting. nd is the number of decimations, n half the block
// size, tau the first time step, alg the root finder 1 to 3 and sel the output 1 to 6.
struct Parameters {
  int nd, n;
  double tol, tau, t0, lambda, sigma, delta, h, f;
  int alg, sel;
};

// Physical parameters are held inside their ranges rather than refused; the counts and the
// selectors are checked later in mct_skafu.
Parameters read(int member, const double p[]) {
  Parameters q;
  q.nd = mct_count(p[0]);
  q.n = mct_count(p[1]);
  q.tol = p[2];
  q.tau = dinside(p[3], 1e-24, 1e12);
  q.t0 = dinside(p[4], 1e-12, 1e24);
  q.lambda = dinside(p[5], 0.5, 1.0);
  q.sigma = dinside(p[6], -100, 100);
  q.delta = dinside(p[7], 0, 1000);
  q.h = dinside(p[8], 0, 1000);
  q.f = dinside(p[9], 0, 1000);
  q.alg = mct_count(p[10]);
  const int deb = mct_count(p[11]);
  // A deb of 1 or more overrides the member number. Otherwise member 13 gives sel 3.
  q.sel = deb >= 1 ? deb : member - 10;
  return q;
}

// These outputs are functions of time; the others go through the Fourier transform.
bool time_output(int sel) { return sel == 1 || sel == 5 || sel == 6; }

// The root of b z^2 - z - a = 0 that continues g from its last value.
bool new_point(const Parameters& q, double a, double b, double c, double dg2,
               double last, double tau, double t, double& z, Err& error) {
  if (q.alg == 3) {
    // The smaller root in closed form: with a = c / (2 dg2) and b = lambda / (2 dg2), 1 / (2b) is
    // dg2 / lambda and a / b is c / lambda.
    z = dg2 / q.lambda - dsqrt0((dg2 / q.lambda) * (dg2 / q.lambda) +
                                c / q.lambda);
    return true;
  }
  const auto F = [a, b](double v) { return b * v * v - a - v; };
  double z0 = last - tau / t, z1 = last;
  for (int round = 1; round <= kMctRounds; ++round) {
    double z2;
    if (q.alg == 1) {
      const double slope = F(z1) - F(z0);
      // Equal function values give no secant; z2 then stays at z1 instead of dividing by zero.
      z2 = slope == 0 ? z1 : z1 - (z1 - z0) * F(z1) / slope;
    } else {
      // The equation rewritten as z = b z^2 - a and iterated directly.
      z2 = b * z1 * z1 - a;
    }
    if (std::fabs(z2 - z1) <= q.tol) {  // a NaN never settles
      z = z2;
      return true;
    }
    z0 = z1;
    z1 = z2;
  }
  mct_not_converged(t, error);
  return false;
}

// The table value at point j of the block, for the step tau of its level.
double table_value(const Parameters& q, double a, double tau,
                   const std::vector<double>& t, const std::vector<double>& g,
                   int j) {
  // Output 5 is the deviation from the critical law (t0/t)^a. The default is the central
  // derivative of g minus that of the critical law, which is -a/t (t0/t)^a, hence the plus sign.
  // It reads g[j + 1], so j must stay below the block's end.
  switch (q.sel) {
    case 1:
      return g[j];
    case 5:
      return g[j] - dpow0(q.t0 / t[j], a);
    default:
      return (g[j + 1] - g[j - 1]) * 0.5 / tau +
             dpow0(q.t0 / t[j], a) * a / t[j];
  }
}

// Solves the equation into the table; false with the error text set. The
// table's used length lt follows the decimations done.
bool solve(const Parameters& q, double a, MctTable& table, Err& error) {
  // Indices run from 1, with t[1] = 0. For n = 64 the known half ends at 129 and the block at 257.
  const int n = q.n, n2 = 2 * n + 1, n4 = 4 * n + 1;
  std::vector<double> t(n4 + 2), g(n4 + 2), dg(n4 + 2);
  double tau = q.tau;
  for (int i = 1; i <= n4; ++i) t[i] = (i - 1) * tau;
  // Starts at 2 because the critical law diverges at t = 0.
  for (int i = 2; i <= n2; ++i) {
    g[i] = dpow0(q.t0 / t[i], a);
    // The mean of the critical law over one step, integrated exactly so that the divergence at
    // zero stays finite for a < 1.
    dg[i] = (q.t0 / tau) / (1 - a) *
            (std::pow(t[i] / q.t0, 1 - a) - std::pow(t[i - 1] / q.t0, 1 - a));
  }
  // Two half blocks for the first level and one for each decimation: nd = 200 and n = 64 need 202
  // * 128 + 1 = 25857 entries.
  const int size = (q.nd + 2) * 2 * n + 1;
  table.ot.assign(size + 1, 0.0);
  table.ov.assign(size + 1, 0.0);
  for (int i = 1; i < n2; ++i) {
    table.ot[i] = t[i];
    table.ov[i] = q.sel == 1 ? g[i] : 0.0;
  }
  int level = 1;
  for (;; ++level) {
    const double dg2 = dg[2];
    for (int i = n2 + 1; i <= n4; ++i) {
      // Splitting the convolution at the middle keeps the sums from reading dg beyond n2: at i =
      // 257 with n = 64, both end at k = 129. The unknown g[i] is left out of c and enters only
      // through the factor 2 dg2.
      const int ib = i / 2;
      double s = 0;
      for (int k = 3; k <= ib + 1; ++k) s += (g[i + 2 - k] - g[i + 1 - k]) * dg[k];
      for (int k = 3; k <= i - ib; ++k) s += (g[i + 2 - k] - g[i + 1 - k]) * dg[k];
      const double c = g[i - ib] * g[ib + 1] + s - 2 * g[i - 1] * dg2 -
                       q.sigma + q.delta * t[i];
      if (!new_point(q, c / (2 * dg2), q.lambda / (2 * dg2), c, dg2, g[i - 1],
                     tau, t[i], g[i], error))
        return false;
    }
    for (int j = n2; j < n4; ++j) {
      // Levels join without gaps: for n = 64 the first fills 129 to 256 and the second, shifted by
      // 128, fills 257 to 384.
      table.ot[(level - 1) * 2 * n + j] = t[j];
      table.ov[(level - 1) * 2 * n + j] = table_value(q, a, tau, t, g, j);
    }
    // Tested after solving, so nd = 0 still yields one level.
    if (level > q.nd) break;
    tau *= 2;
    for (int i = 2; i <= n4; ++i) t[i] = (i - 1) * tau;
    // Must follow the doubling of tau, so that g, dg and t describe the same coarser grid when the
    // upper half is solved again.
    mct_decimate(g, dg, n);
  }
  table.lt = 2 * n * (level - 1) + 4 * n - 1;
  return true;
}

}  // namespace

void mct_sft(int i, Txt label, Txt formula, Txt parnames, Txt units,
             int& nP) {
  parnames.set("#dezi;blocksize/2;tol;ht;t0;lambda;sigma;delta;h;f;alg;deb");
  units.set("0,0;0,0;0,0;1,0;1,0;0,0;0,0;1,0;0,1;0,1;0,0;0,0");
  nP = 12;
  static const char* const kTexts[] = {"Phi(t,sig,del)", "Chi'(w,sig,del)",
                                       "Chi''(w,sig,del)", "S(w,sig,del)"};
  // 415 and 416 have no texts, although mct_skafu computes them as outputs 5 and 6.
  if (i < 11 || i > 14) return label.set("&undefined");
  label.set("MCT/");
  append(label, kTexts[i - 11]);
  formula.set(kTexts[i - 11]);
}

void mct_skafu(int i, const double p[], int n, const double x[], double y[],
               Err& error) {
  if (!error.ok()) return;
  const Parameters q = read(i, p);
  mct_check_blocks(q.nd, q.n, kTableLimit, true, error);
  if (!error.ok()) return;
  if (q.alg < 1 || q.alg > 3)
    return error.set("Algorithm must be reg.falsi(1) simple iter(2) sqrt(3)");
  if (q.sel < 1 || q.sel > 6) {
    std::cout << " function no. " << q.sel << " < " << i << "  deb = "
              << mct_count(p[11]) << '\n';
    return error.set("MCT/ SkaFu/ funtion not implemented");
  }
  // For nd = 20, n = 64 and tau = 1e-6 this is about 268. Only the last x is compared, so the
  // times must ascend.
  const double tmax = (2.0 * q.n * std::ldexp(1.0, q.nd + 1) - 2) * q.tau;
  if (time_output(q.sel) && n > 0 && x[n - 1] > tmax) {
    std::cout << " longest time " << tmax << '\n';
    return error.set(" iteration does not extend far enough");
  }
  double a, b;
  goetzeexp(q.lambda, a, b);
  MctTable table;
  if (!solve(q, a, table, error)) return;

  if (time_output(q.sel)) {
    mct_read_table(table.ot, table.ov, table.lt, x, y, n, error);
    if (!error.ok()) return;
    for (int j = 0; j < n; ++j) y[j] = q.f + q.h * y[j];
    return;
  }
  const double twopi = mathconst.twopi;
  // The table holds the derivative without the critical law; its transform is known in closed form
  // and is added back with the factor c.
  const double scale = twopi * 0.25 / dgamma1(a);
  const double c = q.sel == 2 ? scale / std::sin(twopi * a * 0.25)
                              : -scale / std::cos(twopi * a * 0.25);
  // Recovers the number of decimations from lt: (2815 - 256 + 1) / 128 = 20 for nd = 20 and n =
  // 64.
  const int levels = (table.lt - 4 * q.n + 1) / (2 * q.n);
  for (int j = 0; j < n; ++j)
    y[j] = mct_fourier(table, q.n, levels, x[j], q.sel != 2) +
           dpow0(x[j] * q.t0, a) * c;
  if (q.sel == 4) return error.set(" riskiere div / 0");
  // The transforms are scaled by -h; the offset f enters only the time outputs.
  for (int j = 0; j < n; ++j) y[j] = -q.h * y[j];
}

}  // namespace orv
