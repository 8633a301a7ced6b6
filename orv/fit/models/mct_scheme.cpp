// Model catalogue: the decimation scheme of the mode-coupling equations,
// its time tables and their Fourier integrals.
#include "fit/models/mct_scheme.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "support/numerics/interpolation.h"
#include "support/text/nice_number.h"

namespace orv {

// Rounds to the nearest integer, halves away from zero (13.5 gives 14). NaN has to be caught first
// because the clamp lets it through; the clamp keeps the result within int.
int mct_count(double v) {
  if (std::isnan(v)) return 0;
  return int(std::lround(std::clamp(v, -1e9, 1e9)));
}

void mct_not_converged(double t, Err& error) {
  error.set("MCT/ iteration does not converge at t = " + nice_text(t));
}

// The signs are tested first, so the size formulas below see only nd >= 0 and n >= 1. The first
// failure sets the error and ends the check.
void mct_check_blocks(int nd, int n, int table_limit, bool storage_line,
                      Err& error) {
  if (nd < 0) return error.set("bad parameter: #dezi < 0");
  if (n < 1) return error.set("bad parameter: blocksize/2 < 1");
  // Computed in long long, since n may be as large as 1e9 after mct_count and 4n would overflow an
  // int.
  if (4LL * n + 1 > kMctBlockPoints)
    return error.set("MCT/ too much work space required");
  // Equals the table length lt of mct_solve. With nd = 2 and a limit of 8000, n = 999 needs 7993
  // entries and passes, while n = 1000 needs 8001 and is refused.
  const long long need = (nd + 2LL) * 2 * n + 1;
  if (need <= table_limit) return;
  if (storage_line)
    std::cout << " internal storage required " << need << " available "
              << table_limit << '\n';
  error.set("MCT/ too much internal storage required");
}

// Moves a block of 4n + 1 points onto a grid of twice the step, in place: the values end up in
// points 1 to 2n + 1 and the cell means dv in 2 to 2n + 1. The upper half is left for second_half
// to recompute.
void mct_decimate(std::vector<double>& v, std::vector<double>& dv, int n) {
  for (int k = 2; k <= n + 1; ++k) dv[k] = (dv[2 * k - 2] + dv[2 * k - 1]) / 2;
  // The old upper half has no cell means yet, so Simpson's rule forms them from three old values.
  // This must precede the thinning of v below, which overwrites those values.
  for (int k = n + 2; k <= 2 * n + 1; ++k)
    dv[k] = (v[2 * k - 3] + 4 * v[2 * k - 2] + v[2 * k - 1]) / 6;
  // Ascending order is needed: entry k reads 2k - 1, which lies above k and is still old.
  for (int k = 2; k <= 2 * n + 1; ++k) v[k] = v[2 * k - 1];
}

// Integrates the straight-line interpolant of the table times sin or cos exactly, so w times the
// step need not be small. Segments 0 to last have 2n equal steps each and share their end points.
// With last = nd the final 2n points stay out; they are the ones mct_long_time_value averages.
double mct_fourier(const MctTable& table, int n, int last, double w,
                   bool sine) {
  const std::vector<double>& ot = table.ot;
  const std::vector<double>& ov = table.ov;
  double sum = 0;
  for (int s = 0; s <= last; ++s) {
    const int i1 = s * 2 * n + 1, i2 = i1 + 2 * n;
    const double step = (ot[i2] - ot[i1]) / (2 * n);
    const double th = w * step;
    double f1 = 1, f2 = 0;
    // Below this f1 and f2 keep their limits 1 and 0, which avoids 0/0 at w = 0 and leaves the
    // plain trapezoidal rule.
    if (std::fabs(th) >= 1e-40) {
      const double half = std::sin(th / 2) / (th / 2);
      f1 = half * half;
      f2 = (th - std::sin(th)) / (th * th);
    }
    const double u1 = w * ot[i1], u2 = w * ot[i2];
    double inner = 0, q;
    if (sine) {
      for (int k = i1 + 1; k < i2; ++k) inner += std::sin(w * ot[k]) * ov[k];
      q = (0.5 * (std::sin(u1) * ov[i1] + std::sin(u2) * ov[i2]) + inner) * f1 +
          (std::cos(u1) * ov[i1] - std::cos(u2) * ov[i2]) * f2;
    } else {
      for (int k = i1 + 1; k < i2; ++k) inner += std::cos(w * ot[k]) * ov[k];
      q = (0.5 * (std::cos(u1) * ov[i1] + std::cos(u2) * ov[i2]) + inner) * f1 +
          (std::sin(u2) * ov[i2] - std::sin(u1) * ov[i1]) * f2;
    }
    sum += step * q;
  }
  return sum;
}

// Averages the last 2n points, those written by the final level. The mean is returned even when
// the error is set, so callers must test the error before using it.
double mct_long_time_value(const MctTable& table, int n, Err& error) {
  const int first = table.lt - 2 * n + 1;
  double mean = 0;
  for (int k = first; k <= table.lt; ++k) mean += table.ov[k];
  mean /= 2 * n;
  double variance = 0;
  for (int k = first; k <= table.lt; ++k)
    variance += (table.ov[k] - mean) * (table.ov[k] - mean);
  variance /= 2 * n;
  // A variance of 1e-12 means a standard deviation of 1e-6 about the mean.
  if (variance > 1e-12) {
    std::cout << " Phi(infty) Phi(sigma) " << nice_text(mean) << "  "
              << nice_text(variance) << '\n';
    error.set("Phi(t) converges only within +- " + nice_text(variance));
  }
  return mean;
}

void mct_read_table(const std::vector<double>& ot, const std::vector<double>& ov,
                    int lt, const double x[], double y[], int count,
                    Err& error) {
  // Entry 0 of the tables is unused, hence the + 1. The loop stops at the first abscissa that
  // fails.
  for (int j = 0; j < count && error.ok(); ++j)
    linintpolarray(ot.data() + 1, ov.data() + 1, lt, x[j], y[j], 0.0, error);
}

namespace {

using Column = std::vector<double>;  // one quantity at the block's points

// The working arrays of all correlators, 1-based in time.
struct Block {
  // Indexed by correlator, then by time point. dphi[k] and dm[k] are means over the cell from
  // point k - 1 to k, so they start at k = 2.
  std::vector<Column> phi, m, dphi, dm;
  Column t;

  Block(int nc, int points)
      : phi(nc, Column(points + 1)),
        m(nc, Column(points + 1)),
        dphi(nc, Column(points + 1)),
        dm(nc, Column(points + 1)),
        t(points + 1) {}
};

// m(c, i) of every correlator from the values phi(c, i).
void kernels_at(const MctProblem& p, Block& b, int i, Column& point,
                Column& kernel) {
  const int nc = int(b.phi.size());
  for (int c = 0; c < nc; ++c) point[c] = b.phi[c][i];
  p.kernels(point.data(), kernel.data(), 0, nc);
  for (int c = 0; c < nc; ++c) b.m[c][i] = kernel[c];
}

// The first half of the first block by explicit steps, with the memory
// integral of the previous step.
void explicit_start(const MctProblem& p, Block& b, Column& point,
                    Column& kernel) {
  const int nc = int(b.phi.size()), n2 = 2 * p.n + 1;
  const double h = p.h;
  std::vector<Column> v(nc, Column(n2 + 1));
  Column memory(nc, 0.0);
  // Start at Phi = 1 with zero velocity, v being zero-filled. For gamma = 0.5, omega2 = 1, h =
  // 0.005 and no memory, the first step gives v = -0.005 and Phi = 0.999975.
  for (int c = 0; c < nc; ++c) b.phi[c][1] = 1;
  kernels_at(p, b, 1, point, kernel);
  for (int i = 2; i <= n2; ++i) {
    for (int c = 0; c < nc; ++c) {
      // The velocity factor a must stay above -1, so gamma h below 2, or the steps grow; gamma =
      // 100 with h = 0.019 gives -0.9.
      const double a = 1 - p.gamma[c] * h, s = p.omega2[c] * h;
      v[c][i] = a * v[c][i - 1] - s * b.phi[c][i - 1] - s * memory[c];
      b.phi[c][i] = b.phi[c][i - 1] + h * v[c][i];
    }
    kernels_at(p, b, i, point, kernel);
    for (int c = 0; c < nc; ++c) {
      const Column& m = b.m[c];
      double sum = 0;
      // Trapezoidal rule for the convolution of m with the velocity. It needs m at point i, so it
      // follows kernels_at and serves the next step.
      for (int k = 0; k <= i - 2; ++k)
        sum += m[i - k] * v[c][1 + k] + m[i - 1 - k] * v[c][2 + k];
      memory[c] = h / 2 * sum;
    }
  }
  for (int c = 0; c < nc; ++c)
    for (int k = 2; k <= n2; ++k) {
      b.dphi[c][k] = (b.phi[c][k - 1] + b.phi[c][k]) / 2;
      b.dm[c][k] = (b.m[c][k - 1] + b.m[c][k]) / 2;
    }
}

// The known part of the implicit step at point i, divided by the pivot.
double known_part(const Block& b, int c, int i, double cc, double ec,
                  double pivot) {
  const Column &phi = b.phi[c], &m = b.m[c], &dphi = b.dphi[c], &dm = b.dm[c];
  // The convolution is split at its middle, so cell means are needed only up to point 2n + 1, as
  // far as mct_decimate supplies them.
  const int ib = (i + 1) / 2;
  double r = m[ib] * phi[i + 1 - ib];
  for (int k = 2; k <= ib; ++k)
    r += dm[k] * (phi[i + 2 - k] - phi[i + 1 - k]) +
         dphi[k] * (m[i + 2 - k] - m[i + 1 - k]);
  // Runs once for even i and not at all for odd i: i = 6 has ib = 3 and adds k = 4, i = 7 has ib =
  // 4 and adds nothing.
  for (int k = ib + 1; k <= i - ib + 1; ++k)
    r += dphi[k] * (m[i + 2 - k] - m[i + 1 - k]);
  // Earlier points of the second-order backward differences for Phi'' and Phi'; their shares of
  // point i, 2 ec and 3 cc, are in the pivot.
  r += ec * (4 * phi[i - 2] - 5 * phi[i - 1] - phi[i - 3]) +
       cc * (phi[i - 2] - 4 * phi[i - 1]);
  return r / pivot;
}

// The second half of the block at the present step; false with the error
// text set.
bool second_half(const MctProblem& p, Block& b, double h, Column& point,
                 Column& kernel, Err& error) {
  const int nc = int(b.phi.size()), n2 = 2 * p.n + 1, n4 = 4 * p.n + 1;
  Column cc(nc), ec(nc), pivot(nc), gain(nc), known(nc);
  for (int c = 0; c < nc; ++c) {
    cc[c] = (0.5 * p.gamma[c] / h) / p.omega2[c];
    ec[c] = (1 / (h * h)) / p.omega2[c];
    pivot[c] = 1 + b.dm[c][2] + 3 * cc[c] + 2 * ec[c];
    if (p.check_pivot && pivot[c] == 0) {
      error.set("unexpectedly AuxA=0 --> division by 0 imminent");
      return false;
    }
    gain[c] = (1 - b.dphi[c][2]) / pivot[c];
  }
  for (int i = n2 + 1; i <= n4; ++i) {
    // known_part reads point i at k = 2. Zero there keeps the unknowns out of the sum, as pivot
    // and gain already carry their coefficients.
    for (int c = 0; c < nc; ++c) b.phi[c][i] = b.m[c][i] = 0;
    for (int c = 0; c < nc; ++c)
      known[c] = known_part(b, c, i, cc[c], ec[c], pivot[c]);
    std::fill(point.begin(), point.end(), 0.0);
    // Groups are solved in order, and a later one sees the settled values of those before it,
    // while correlators of later groups still read 0. A kernel may therefore depend only on its
    // own and earlier groups.
    for (auto [first, count] : p.groups) {
      for (int c = first; c < first + count; ++c) point[c] = b.phi[c][i - 1];
      for (int round = 1;; ++round) {
        if (round > kMctRounds) {
          mct_not_converged(b.t[i], error);
          return false;
        }
        p.kernels(point.data(), kernel.data(), first, count);
        // A change that is not a number never counts as settled.
        bool settled = true;
        for (int c = first; c < first + count; ++c) {
          const double z = gain[c] * kernel[c] - known[c];
          if (!(std::fabs(z - point[c]) <= p.tol)) settled = false;
          point[c] = z;
        }
        if (settled) break;
      }
    }
    for (int c = 0; c < nc; ++c) b.phi[c][i] = point[c];
    // The last round's kernel belonged to the values before the final update, so m is computed
    // again from the stored ones.
    kernels_at(p, b, i, point, kernel);
  }
  return true;
}

}  // namespace

// Fills one table per saved correlator: explicit_start gives the first 2n + 1 points, then each of
// nd + 1 levels adds 2n more. On an error the rest of a table stays zero. The last time is 4n h
// 2^nd, 1.28 for n = 64, h = 0.005, nd = 0.
void mct_solve(const MctProblem& p, std::vector<MctTable>& tables,
               Err& error) {
  const int nc = int(p.omega2.size());
  const int n = p.n, n2 = 2 * n + 1, n4 = 4 * n + 1;
  const int lt = 2 * n * p.nd + 4 * n + 1;
  Block b(nc, n4 + 1);
  Column point(nc), kernel(nc);
  double h = p.h;
  for (int i = 1; i <= n4; ++i) b.t[i] = (i - 1) * h;
  if (p.report) std::cout << " set first block\n";
  explicit_start(p, b, point, kernel);
  tables.assign(p.saved.size(), MctTable{});
  for (size_t s = 0; s < p.saved.size(); ++s) {
    MctTable& table = tables[s];
    table.ot.assign(lt + 1, 0.0);
    table.ov.assign(lt + 1, 0.0);
    table.lt = lt;
    for (int k = 1; k <= n2; ++k) {
      table.ot[k] = b.t[k];
      table.ov[k] = b.phi[p.saved[s]][k];
    }
  }
  if (p.report) std::cout << " main loop\n";
  for (int level = 1;; ++level) {
    if (p.report) std::cout << "  id = " << level << '\n';
    if (!second_half(p, b, h, point, kernel, error)) return;
    for (size_t s = 0; s < p.saved.size(); ++s)
      for (int i = n2 + 1; i <= n4; ++i) {
        // Level 1 writes entries 2n + 2 to 4n + 1 and each further level continues 2n later, so
        // level nd + 1 ends exactly at lt.
        tables[s].ot[(level - 1) * 2 * n + i] = b.t[i];
        tables[s].ov[(level - 1) * 2 * n + i] = b.phi[p.saved[s]][i];
      }
    if (level > p.nd) {
      if (p.report) std::cout << " end of iterations " << level << '\n';
      return;
    }
    h *= 2;
    for (int i = 2; i <= n4; ++i) b.t[i] = (i - 1) * h;
    for (int c = 0; c < nc; ++c) {
      // Comes after the points have been saved, since every second one is dropped here. Values and
      // kernels must be thinned together to stay on the same grid.
      mct_decimate(b.phi[c], b.dphi[c], n);
      mct_decimate(b.m[c], b.dm[c], n);
    }
  }
}

}  // namespace orv
