// Model catalogue: models 401 to 409, the schematic mode-coupling models.
//
// A collective correlator Phi1 with the kernel v1 Phi1 + v2 Phi1^2 (the F12
// model) and a tagged correlator Phi2 with the kernel vs Phi1 Phi2 are
// solved afresh at every call by the decimation scheme; a model value is
// one of them in time, the time derivative of Phi2, or a susceptibility or
// spectrum from the Fourier integral of a correlator.
#include <algorithm>
#include <cmath>

#include "fit/models/mct_scheme.h"
#include "fit/models/model_families.h"
#include "support/numerics/constants.h"

namespace orv {

namespace {

// The longest table the schematic models keep.
constexpr int kTableLimit = 8000;

struct Member {
  const char* label;    // appended to "MCT/"
  const char* formula;
};

constexpr Member kMembers[10] = {
    {nullptr, nullptr},
    {"F12/ PhiM", "Phi_m(t)"},
    {"F12/ PhiS", "Phi_s(t)"},
    {"F12/ ChiM'", "X_m'(w)"},
    {"F12/ ChiS'", "X_s'(w)"},
    {"F12/ ChiM''", "X_m''(w)"},
    {"F12/ ChiS''", "X_s''(w)"},
    {"F12/ S_M''", "S_m''(w)"},
    {"F12/ S_S''", "S_s''(w)"},
    {"F12/ dPhiS_dt", "dPhi_s(t)_dt"},
};

// The output: correlator 1 or 2 and what is made of it.
enum class Output { time, chi_real, chi_imag, spectrum, derivative };

Output output_of(int sel) {
  switch (sel) {
    case 1: case 2: return Output::time;
    case 3: case 4: return Output::chi_real;
    case 5: case 6: return Output::chi_imag;
    case 7: case 8: return Output::spectrum;
    default: return Output::derivative;
  }
}

// -amp dPhi/dt between the table's points, read at x.
void derivative_values(const MctTable& table, double amp, const double x[],
                       double y[], int n, Err& error) {
  const int lt = table.lt - 1;
  std::vector<double> t(lt + 1), d(lt + 1);
  for (int k = 1; k <= lt; ++k) {
    t[k] = (table.ot[k] + table.ot[k + 1]) / 2;
    d[k] = -amp * (table.ov[k + 1] - table.ov[k]) /
           (table.ot[k + 1] - table.ot[k]);
  }
  mct_read_table(t, d, lt, x, y, n, error);
}

// Susceptibilities and spectra: the Fourier integral of Phi - Phi(inf)
// over the segments of all levels.
void spectral_values(MctTable& table, Output out, int nd, int nb, double amp,
                     double gauss_width, const double x[], double y[], int n,
                     Err& error) {
  const double finf = mct_long_time_value(table, nb, error);
  if (!error.ok()) return;
  for (int k = 1; k <= (nd + 1) * 2 * nb + 1; ++k) table.ov[k] -= finf;
  const double twopi = mathconst.twopi;
  for (int j = 0; j < n; ++j) {
    const double w = x[j];
    y[j] = mct_fourier(table, nb, nd, w, out == Output::chi_real);
    if (out != Output::spectrum) {
      y[j] = amp * y[j] * w;
      continue;
    }
    y[j] = 2 * amp * y[j] / twopi;
    if (gauss_width > 0)
      y[j] += (amp / std::sqrt(twopi * 0.5) / gauss_width) * finf *
              std::exp(-(w / gauss_width) * (w / gauss_width));
  }
}

}  // namespace

void mct_fut(int i, Txt label, Txt formula, Txt parnames, Txt units,
             int& nP) {
  parnames.set(
      "#dezi;blocksize/2;tol;ht;W1;W2;F1;F2;v1;v2;vs;debug;amp;gaussW;time");
  units.set(
      "0,0;0,0;0,0;1,0;-1,0;-1,0;-1,0;-1,0;0,0;0,0;0,0;0,0;0,1;1,0;0,0");
  nP = 15;
  if (i < 1 || i > 9) return label.set("&undefined");
  label.set("MCT/");
  append(label, kMembers[i].label);
  formula.set(kMembers[i].formula);
}

void mct_fit(int i, const double p[], int n, const double x[], double y[],
             Err& error) {
  if (!error.ok()) return;
  const int debug = mct_count(p[11]);
  const int sel = debug >= 1 ? debug : i;
  if (sel < 1 || sel > 9)
    return error.set("MCT/ few-corr-models/ funtion not implemented");
  const int nd = mct_count(p[0]), nb = mct_count(p[1]);
  mct_check_blocks(nd, nb, kTableLimit, false, error);
  if (!error.ok()) return;
  const double w1 = p[4], w2 = p[5];
  if (!(w1 > 0) || !(w2 > 0)) return error.set("Invalid Omega .le. 0");
  const double v1 = std::max(p[8], 0.0), v2 = std::max(p[9], 0.0),
               vs = std::max(p[10], 0.0);

  MctProblem problem;
  problem.nd = nd;
  problem.n = nb;
  problem.tol = p[2];
  problem.h = p[3];
  problem.omega2 = {w1 * w1, w2 * w2};
  problem.gamma = {p[6], p[7]};
  problem.groups = {{0, 1}, {1, 1}};
  problem.kernels = [v1, v2, vs](const double* phi, double* m, int first,
                                 int count) {
    for (int c = first; c < first + count; ++c)
      m[c] = c == 0 ? v1 * phi[0] + v2 * phi[0] * phi[0] : vs * phi[0] * phi[1];
  };
  // Odd outputs belong to Phi1, even ones and the derivative to Phi2.
  problem.saved = {sel == 9 || sel % 2 == 0 ? 1 : 0};
  std::vector<MctTable> tables;
  mct_solve(problem, tables, error);
  if (!error.ok()) return;
  MctTable& table = tables[0];

  const double amp = p[12];
  switch (const Output out = output_of(sel)) {
    case Output::time:
      return mct_read_table(table.ot, table.ov, table.lt, x, y, n, error);
    case Output::derivative:
      return derivative_values(table, amp, x, y, n, error);
    default:
      return spectral_values(table, out, nd, nb, amp, p[13], x, y, n, error);
  }
}

}  // namespace orv
