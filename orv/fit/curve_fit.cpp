// Curve commands: "cf", the least-squares fit of curve spectra to the data
// spectra of the same number, with the errors of the free parameters and
// the reduced sum of squares stored in the curve.
//
// The points, weights and fixed parameters of the spectrum in hand travel
// to the residual routine in one record (cufico); the model's error text
// comes back in another (cufife).
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "directory/spectrum_correspondence.h"
#include "fit/convolution.h"
#include "fit/curve_commands.h"
#include "fit/fit_checks.h"
#include "fit/fit_settings.h"
#include "fit/minimiser/least_squares.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/interrupt.h"
#include "support/numerics/bit_set.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/text/fortran_format.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

constexpr int kMaxPar = 20;
constexpr int kLj = kMaxChannels;       // leading dimension of the Jacobian
constexpr int kMaxWork = 163916;        // the work space of the minimiser
constexpr int kStopByModel = -1685;     // iflag of a model error

using Points = std::vector<double>;

// The spectrum being fitted, for the residual routine.
struct Cufico {
  int M = 0;                          // fit points
  Points x = Points(kMaxChannels);    // their abscissae
  Points y = Points(kMaxChannels);    // data
  Points w = Points(kMaxChannels);    // weights
  int ifu = 0;                        // model number
  int log_y = 0;                      // fit log10 of the data
  int monitor_kind = 1;
  int nP = 0;
  int N = 0;                          // free parameters
  bool fixed[kMaxPar] = {};
  double value[kMaxPar] = {};         // fixed values
  double scale[kMaxPar] = {};         // scale of free parameter l
  Points f = Points(kMaxChannels);    // model values
};

Cufico cufico;
Err cufife;                    // the model's error text during a fit

// Kept for the run.
int maxcal = 0;
Text<80> spectra_list("*");

// Work arrays of the minimiser.
struct Work {
  Points fvec = Points(kMaxChannels);
  Points fjac = Points(static_cast<size_t>(kLj) * kMaxPar);
  double s[kMaxPar] = {};
  double v[kMaxPar * kMaxPar] = {};
  double cj[kMaxPar] = {};
};

Work& work() {
  static Work w;
  return w;
}

void print(const char* format, std::initializer_list<OutItem> items) {
  for (const std::string& line : FortranFormat::fixed(format).write(items))
    std::cout << line << '\n';
}

void print(const char* format, const std::vector<OutItem>& items) {
  for (const std::string& line :
       FortranFormat::fixed(format).write(std::span<const OutItem>(items)))
    std::cout << line << '\n';
}

// The full parameter vector from the free values xc.
void full_parameters(const double xc[], int n, double p[]) {
  int l = 0;
  for (int k = 0; k < cufico.nP; ++k) {
    if (cufico.fixed[k]) {
      p[k] = cufico.value[k];
    } else {
      if (l < n) p[k] = cufico.scale[l] * xc[l];
      ++l;
    }
  }
  if (l != n) absturz("CuFitFunction", "nFitP not reproducable");
}

void cufitfunction(int& iflag, int m, int n, const double xc[],
                   double fvec[]) {
  double p[kMaxPar] = {};
  full_parameters(xc, n, p);
  cufife.clear();
  cuconvval(cufico.ifu, p, cufico.f.data(), cufife);
  if (!cufife.ok()) {
    iflag = kStopByModel;
    return;
  }
  const double* f = cufico.f.data();
  for (int i = 0; i < m; ++i) {
    const double wi = cufico.w[i], yi = cufico.y[i];
    if (cufico.log_y) {
      if (f[i] > -1e-15 && f[i] < 1e-15) fvec[i] = 1e15;
      else if (f[i] < 0) fvec[i] = 1e18;
      else if (yi < 1e-15) fvec[i] = 0;
      else fvec[i] = wi * std::log10(yi / f[i]);
    } else {
      fvec[i] = std::clamp(wi * (f[i] - yi), -1e15, 1e15);
    }
  }
  if (!residuals_finite(m, fvec)) {
    cufife.set(kResidualNotFinite);
    iflag = kStopByModel;
    return;
  }
  if (cufico.monitor_kind < 3) return;
  double sum = 0.0;
  for (int i = 0; i < m; ++i) sum += fvec[i];
  std::vector<OutItem> items = {" >>>>     (", sum / n, ")"};
  for (int k = 0; k < cufico.nP; ++k) items.emplace_back(p[k]);
  print("(a,g9.2,a,10(g15.8))", items);
  if (cufico.monitor_kind < 4) return;
  print("(a,5a15)", {" >>>>>   ", "i", "X", "Y", "Y2", "W", "Res"});
  for (int i = 0; i < m; ++i)
    print("(i5,5(g15.8))", {i + 1, cufico.x[i], cufico.y[i], f[i],
                            cufico.w[i], fvec[i]});
}

void cufitmonit(int m, int n, const double xc[], const double fvec[],
                const double fjac[], int lj, const double*, int, int niter,
                int nf) {
  double sum = 0.0;
  for (int i = 0; i < m; ++i) sum += fvec[i];
  std::vector<OutItem> items = {" >>> ", niter, "/", nf, "(", sum / n, ")"};
  for (int l = 0; l < n; ++l) items.emplace_back(xc[l]);
  print("(a,i3,a,i3,a,g9.2,a,10(g10.2))", items);
  if (cufico.monitor_kind >= 2) {
    print("(a7,6a10)", {"i", "X", "Y", "R", "dR/dP1", "dR/dP2", ".."});
    for (int i = 0; i < m; ++i) {
      std::vector<OutItem> row = {i + 1, cufico.x[i], cufico.y[i], fvec[i]};
      for (int l = 0; l < n; ++l) row.emplace_back(fjac[l * lj + i]);
      print("(i7,13(g10.2))", row);
    }
  }
  std::cout << '\n';
}

// The settings of curve C that one spectrum's fit reads.
struct CurveSettings {
  int ifu = 0, nP = 0, fixed = 0;
  int log_y = 0, err_y = 0, stp_x = 0;
  double fit_i = 0.0, fit_f = 0.0;
  Text<40> fil;
};

CurveSettings settings_of(int C, Err& error) {
  CurveSettings c;
  Text<kUnitChars> unit;
  c.ifu = iolfg(C, "fu#", error);
  c.nP = iolfg(C, "#fit-par", error);
  c.fixed = iolfg(C, "@fixed", error);
  c.log_y = iolfgdef(C, "?weight-log-y", 0, error);
  c.err_y = iolfgdef(C, "?weight-err-y", 0, error);
  c.stp_x = iolfgdef(C, "?weight-stp-x", 0, error);
  c.fit_i = rolfgdef(C, "fit-i", unit, 0.0, error);
  c.fit_f = rolfgdef(C, "fit-f", unit, 0.0, error);
  tolfg(C, "fil", c.fil, error);
  return c;
}

void describe_range(const CurveSettings& c, Txt range) {
  range.set("fit to " + c.fil.used() + " over " + nice_text(c.fit_i) + ".." +
            nice_text(c.fit_f));
  if (c.err_y) insert(range, 1, "E");
  if (c.stp_x) insert(range, 1, "S");
  if (c.log_y) insert(range, 1, "L");
}

// The fit points and their weights into cufico; Z counts the points of
// weight 0.
void select_points(const CurveSettings& c, int n, const Points& x,
                   const Points& y, const Points& dy, Points& dyf, int& Z,
                   Err& error) {
  int M = 0;
  const bool whole = c.fit_i == 0.0 && c.fit_f == 0.0;
  for (int i = 0; i < n; ++i) {
    if (!whole && !(c.fit_i <= x[i] && x[i] <= c.fit_f)) continue;
    cufico.x[M] = x[i];
    cufico.y[M] = y[i];
    dyf[M] = dy[i];
    ++M;
  }
  M = leave_out_nonfinite_points(M, cufico.x.data(), cufico.y.data(),
                                 dyf.data(), c.err_y);
  cufico.M = M;
  if (M == 0)
    return error.set(" No points in fitrange " + nice_text(c.fit_i) + " .. " +
                     nice_text(c.fit_f));
  if (!whole && M <= 3)
    std::cout << " WARNING/ fitting only " << M << " points\n";
  Points& w = cufico.w;
  const Points& xf = cufico.x;
  for (int i = 0; i < M; ++i) w[i] = 1.0;
  if (c.stp_x && M > 1) {
    w[0] = 0.5 * (xf[1] - xf[0]);
    for (int i = 1; i < M - 1; ++i) w[i] = 0.5 * (xf[i + 1] - xf[i - 1]);
    w[M - 1] = 0.5 * (xf[M - 1] - xf[M - 2]);
    for (int i = 0; i < M; ++i)
      if (w[i] < 0) return error.set(" weighting/ data not sorted");
    for (int i = 0; i < M; ++i) w[i] = std::sqrt(w[i]);
  }
  Z = 0;
  if (!c.err_y) return;
  for (int i = 0; i < M; ++i) {
    if (dyf[i] < 0) {
      std::cout << " There are entries with error<0.\n";
      return error.set(" Weighting with y-error not possible");
    }
    if (dyf[i] < 1e-10) {
      w[i] = 0.0;
      ++Z;
    } else {
      w[i] /= dyf[i];
    }
  }
  if (Z >= M / 3)
    std::cout << " WARNING/ there are " << cr6(Z).str()
              << " channels with error = 0\n";
}

// The minimisation with its follow-up questions; the status of the fit or
// an error text.
std::string minimise(int j, int M, int N, int dof, double X[], double& fsumsq,
                     Err& error) {
  Work& wk = work();
  const int calls_dof = fitset.calls * dof;
  maxcal = std::max(maxcal, calls_dof);
  const double eta = N == 1 ? fitset.eta_single : fitset.eta;
  cufico.monitor_kind = fitset.monitor_kind;
  for (;;) {
    if (fitset.monitor_frequency > 1) std::cout << '\n';
    int niter = 0, nf = 0, ifail = 1;
    e04fcf(M, N, cufitfunction, cufitmonit, fitset.monitor_frequency, maxcal,
           eta, fitset.tolerance, fitset.max_variation, X, fsumsq,
           wk.fvec.data(), wk.fjac.data(), kLj, wk.s, wk.v, kMaxPar, niter,
           nf, ifail);
    interruption_point();  // Ctrl-C stopped the run
    switch (ifail) {
      case 0:
        maxcal = std::max(std::max(maxcal * 86 / 100, maxcal - 20), calls_dof);
        return "success";
      case 1:
        error.set(cr3(j).str() + " : very bad error in E04FCF: ifail = 1");
        return "";
      case 2: {
        std::cout << cr3(j).str() << " : fit not yet converged\n";
        const int more = iaskd(" How many more calls", calls_dof);
        if (more <= 0) return "tired";
        maxcal += more;
        continue;
      }
      case 3: return "no conv";
      case 4: return "trapped";
      case kStopByModel:
        error.set("fit stopped/ " + cufife.used());
        return "";
      default:
        error.set("unforeseen ifail =" + cr3(ifail).str());
        return "";
    }
  }
}

void print_result(int j, double reduced, const std::string& status,
                  const double X[], int N) {
  const Text<8> shown_status(status);
  std::vector<OutItem> items = {j, "(", reduced, ") ", shown_status};
  std::vector<double> values(N);
  for (int l = 0; l < N; ++l) values[l] = cufico.scale[l] * X[l];
  const int shown = N <= 4 ? N : 5;
  for (int l = 0; l < shown; ++l) items.emplace_back(values[l]);
  print(N <= 4 ? "(i3,a,g9.2,a,a8,3(g14.6))" : "(i3,a,g9.2,a,a8,5(g11.3))",
        items);
}

// The diagonal of the variance-covariance matrix into the work record;
// false for bad parameters. Degenerate singular values are reported and
// the variances kept.
bool variances(int M, int N, double fsumsq) {
  Work& wk = work();
  int ifail = 1;
  e04ycf(0, M, N, fsumsq, wk.s, wk.v, kMaxPar, wk.cj, ifail);
  if (ifail == 1) return false;
  if (ifail >= 2) {
    if (ifail == N + 1)
      std::cout << " One singular value of the Jacobian is degenerate\n";
    else
      std::cout << cr3(N + 2 - ifail).str()
                << " singular values of the Jacobian are degenerate\n";
  }
  return true;
}

}  // namespace

void cufitexe(int D, int C, int j, int R, int jR, int P, int jP, Txt range,
              Err& error) {
  static Points x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  static Points cx(kMaxChannels), cy(kMaxChannels), cdy(kMaxChannels);
  static Points dyf(kMaxChannels);
  int n = 0, nc = 0;
  olfgetxyd(D, j, n, x.data(), y.data(), dy.data(), error);
  olfgetxyd(C, j, nc, cx.data(), cy.data(), cdy.data(), error);
  const CurveSettings c = settings_of(C, error);
  if (!error.ok()) return;
  describe_range(c, range);
  int Z = 0;
  select_points(c, n, x, y, dy, dyf, Z, error);
  if (!error.ok()) return;
  const int M = cufico.M;
  cuconvprep(cufico.x.data(), M, R, jR, error);
  if (!error.ok()) return;
  cufpfprep(P, jP, error);
  if (!error.ok()) return;
  if (c.nP < 1 || c.nP > kMaxPar || c.nP > nc)
    return error.set(" nCuP o.o.r. : = " + cr3(c.nP).str());
  cufico.ifu = c.ifu;
  cufico.log_y = c.log_y;
  cufico.nP = c.nP;
  double X[kMaxPar] = {};
  int N = 0;
  for (int k = 1; k <= c.nP; ++k) {
    const double v = cy[k - 1];
    cufico.fixed[k - 1] = qbitget(c.fixed, k);
    cufico.value[k - 1] = v;
    if (cufico.fixed[k - 1]) continue;
    if (fitset.reduce && std::fabs(v) >= 1e-8) {
      cufico.scale[N] = v;
      X[N] = 1.0;
    } else if (fitset.reduce) {
      cufico.scale[N] = 1e-4;
      X[N] = v / 1e-4;
    } else {
      cufico.scale[N] = 1.0;
      X[N] = v;
    }
    ++N;
  }
  cufico.N = N;
  if (N == 0) return error.set(" All parameters are fixed");
  const int dof = M - N - Z;
  if (dof <= 0)
    return error.set(" There are not more datapoints than free parameters");
  const long lw = N == 1 ? 3L * M + 7 : long(N) * (N / 2 + 6) + long(M) * (N + 2);
  if (lw > kMaxWork) {
    std::cout << "nFitPP nCFit nRwork MRwork\n";
    print("(4i10)", {N, M, static_cast<int>(lw), kMaxWork});
    return error.set("Preparing for E04FCF : nRwork too large");
  }
  cufico.monitor_kind = 1;  // the check before the fit prints no monitor lines
  warn_parameters_without_effect(cufitfunction, M, N, X,
                                 free_parameter_names(c.ifu, c.nP, cufico.fixed));
  double fsumsq = 0.0;
  const std::string status = minimise(j, M, N, dof, X, fsumsq, error);
  check_sum_of_squares(fsumsq, error);
  if (!error.ok()) return;
  const double reduced = fsumsq / dof;
  print_result(j, reduced, status, X, N);
  if (!variances(M, N, fsumsq)) return error.set(" Bad parameters in E04YCF");
  Work& wk = work();
  if (fitset.display_matrices == 1) {
    std::cout << "  >  Singular values of the Jacobian :\n";
    std::vector<OutItem> items = {"  >> "};
    for (int l = 0; l < N; ++l) items.emplace_back(wk.s[l]);
    print("(a,7g10.2)", items);
  }
  int l = 0;
  for (int k = 1; k <= c.nP; ++k) {
    if (cufico.fixed[k - 1]) {
      cdy[k - 1] = 0.0;
      continue;
    }
    cy[k - 1] = cufico.scale[l] * X[l];
    cdy[k - 1] = std::fabs(cufico.scale[l]) * std::sqrt(2 * reduced * wk.cj[l]);
    ++l;
  }
  cx[0] = reduced;
  olfputxyd(C, j, nc, cx.data(), cy.data(), cdy.data(), error);
}

void cufitcall(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  for (int f = 0; f < count; ++f) {
    const int C = numbers[f];
    int nKout = 0;
    olfopen(C, 1, nKout, error);
    if (!error.ok()) return;
    const int cu = qolfgdef(C, "?cu", 0, error) ? 1 : 0;
    if (!error.ok()) return;
    if (!cu) return error.set(" file " + cl2(C).str() + " is no curve");
    const int ns = iolfg(C, "#spectra", error);
    const int jdat = iolfg(C, "fit-dat-file#", error);
    int P = iolfgdef(C, "fit-par-file#", 0, error);
    const int conv = iolfgdef(C, "?conv", 0, error);
    if (!error.ok()) return;
    const int D = iaskd(" Fit curve " + cl2(C).str() + " to data file", jdat);
    if (D == 0) return error.set(" ");
    if (qolfgdef(D, "?cu", 0, error) && error.ok())
      return error.set(" file " + cl2(D).str() + " is a curve");
    if (!error.ok()) return;
    if (iolfg(D, "#spectra", error) != ns && error.ok())
      return error.set(" Data and curve file inconsistent - # spectra different");
    iolfp(C, "fit-dat-file#", D, error);
    if (!error.ok()) return;
    std::vector<int> mapR(kMaxSpectra, 0), mapP(kMaxSpectra, 0);
    int nk = 0;
    const int R = jcuconvask(cu, conv);
    if (R != 0) getk2k(C, R, nk, mapR.data(), error);
    if (!error.ok()) return;
    if (P != 0) {
      P = iaskdmu("Parameter file", P, 1, 99);
      getk2k(C, P, nk, mapP.data(), error);
      iolfp(C, "fit-par-file#", P, error);
      if (!error.ok()) return;
    }
    std::vector<int> spectra(kMaxSpectra, 1);
    int nj = 1;
    if (ns > 1) {
      getjlist(" Fit which spectra", spectra_list, kMaxSpectra, nj,
               spectra.data(), 1, ns);
      if (nj == 0) return error.set(" ");
    }
    Text<80> range;
    for (int i = 0; i < nj; ++i) {
      interruption_point();
      const int j = spectra[i];
      cufitexe(D, C, j, R, mapR[j - 1], P, mapP[j - 1], range, error);
      if (!error.ok()) {
        std::cout << " Error during fit of spectrum " << cr6(j).str() << '\n';
        return;
      }
    }
    tolfp(C, "fit-range&weight", range, error);
    olfclos(C, ns, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
