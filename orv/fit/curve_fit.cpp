// Curve commands: "cf", the least-squares fit of curve spectra to the data
// spectra of the same number, with the errors of the free parameters and
// the reduced sum of squares stored in the curve.
//
// The points, weights and fixed parameters of the spectrum in hand travel
// to the residual routine in one record (cufico); the model's error text
// comes back in another (cufife). Both belong to the thread that fits the
// spectrum: the spectra of one command may be fitted on several threads
// (fit_spectra), each fit printing into its own text, which is printed in
// the order of the spectra.
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "directory/spectrum_correspondence.h"
#include "fit/call_limit.h"
#include "fit/convolution.h"
#include "fit/curve_commands.h"
#include "fit/fit_checks.h"
#include "fit/fit_settings.h"
#include "fit/minimiser/least_squares.h"
#include "fit/models/catalogue.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/interrupt.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/bit_set.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/text/fortran_format.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

constexpr int kMaxPar = 20;
constexpr int kMaxWork = 163916;        // the work space of the minimiser
constexpr int kStopByModel = -1685;     // iflag of a model error

using Points = std::vector<double>;

// The spectrum being fitted, for the residual routine.
struct Cufico {
  int M = 0;                          // fit points
  Points x, y, w;                     // abscissae, data, weights (M each)
  int ifu = 0;                        // model number
  int log_y = 0;                      // fit log10 of the data
  int monitor_kind = 1;
  int nP = 0;
  int N = 0;                          // free parameters
  bool fixed[kMaxPar] = {};
  double value[kMaxPar] = {};         // fixed values
  double scale[kMaxPar] = {};         // scale of free parameter l
  Points f;                           // model values (M)
};

// One spectrum's fit: what its preparation read, what its fit printed and
// found. The preparation runs on the command's thread; the fit on any one.
struct SpectrumFit {
  int j = 0;                          // the spectrum
  Cufico fico;
  PreparedConvolution convolution;
  int nc = 0;                         // the curve spectrum: its points
  Points cx, cy, cdy;
  Text<80> range;                     // the description of the fit
  int Z = 0, dof = 0, calls_dof = 0;
  double X0[kMaxPar] = {};            // the start of the free parameters
  int ifu = 0;                        // the model
  std::string prepared;               // printed while preparing
  // The fit.
  std::ostringstream printed;         // printed while fitting
  Err error;
  int first_ifail = 0, first_nf = 0;  // of the first minimisation
  bool unfinished = false;            // the call limit ended it, unasked
};

// The fit of this thread and the stream its lines go to.
thread_local Cufico* cufico_now = nullptr;
thread_local Err cufife;       // the model's error text during a fit
thread_local std::ostream* screen = &std::cout;

// Kept for the run.
int maxcal = 0;
Text<80> spectra_list("*");

// Work arrays of the minimiser, one set per thread; the Jacobian has the
// leading dimension of the fit points, and both arrays grow as fits need.
struct Work {
  Points fvec, fjac;
  double s[kMaxPar] = {};
  double v[kMaxPar * kMaxPar] = {};
  double cj[kMaxPar] = {};
};

Work& work() {
  thread_local Work w;
  return w;
}

void print(const char* format, std::initializer_list<OutItem> items) {
  for (const std::string& line : FortranFormat::fixed(format).write(items))
    *screen << line << '\n';
}

void print(const char* format, const std::vector<OutItem>& items) {
  for (const std::string& line :
       FortranFormat::fixed(format).write(std::span<const OutItem>(items)))
    *screen << line << '\n';
}

// The full parameter vector from the free values xc.
void full_parameters(const Cufico& c, const double xc[], int n, double p[]) {
  int l = 0;
  for (int k = 0; k < c.nP; ++k) {
    if (c.fixed[k]) {
      p[k] = c.value[k];
    } else {
      if (l < n) p[k] = c.scale[l] * xc[l];
      ++l;
    }
  }
  if (l != n) absturz("CuFitFunction", "nFitP not reproducable");
}

void cufitfunction(int& iflag, int m, int n, const double xc[],
                   double fvec[]) {
  const Cufico& cufico = *cufico_now;
  double p[kMaxPar] = {};
  full_parameters(cufico, xc, n, p);
  cufife.clear();
  double* f = cufico_now->f.data();
  cuconvval(cufico.ifu, p, f, cufife);
  if (!cufife.ok()) {
    iflag = kStopByModel;
    return;
  }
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
  const Cufico& cufico = *cufico_now;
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
  *screen << '\n';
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
                   const Points& y, const Points& dy, Cufico& cufico, int& Z,
                   Err& error) {
  Points dyf;
  Points& xf = cufico.x;
  xf.clear();
  cufico.y.clear();
  for (Points* p : {&dyf, &xf, &cufico.y}) p->reserve(n);
  const bool whole = c.fit_i == 0.0 && c.fit_f == 0.0;
  for (int i = 0; i < n; ++i) {
    if (!whole && !(c.fit_i <= x[i] && x[i] <= c.fit_f)) continue;
    xf.push_back(x[i]);
    cufico.y.push_back(y[i]);
    dyf.push_back(dy[i]);
  }
  const int M = leave_out_nonfinite_points(static_cast<int>(xf.size()),
                                           xf.data(), cufico.y.data(),
                                           dyf.data(), c.err_y);
  xf.resize(M);
  cufico.y.resize(M);
  cufico.M = M;
  if (M == 0)
    return error.set(" No points in fitrange " + nice_text(c.fit_i) + " .. " +
                     nice_text(c.fit_f));
  if (!whole && M <= 3)
    std::cout << " WARNING/ fitting only " << M << " points\n";
  Points& w = cufico.w;
  w.assign(M, 1.0);
  cufico.f.assign(M, 0.0);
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

// Everything of spectrum j's fit that reads the on-line memory or may ask,
// up to the minimisation: the points, the convolution, the parameters.
// Prints on std::cout; false with the error text set when the fit ends.
// The settings of C are read unless `known` gives them.
bool prepare(int D, int C, int j, int R, int jR, int P, int jP,
             const CurveSettings* known, SpectrumFit& s, Err& error) {
  static Points x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  static Points cx(kMaxChannels), cy(kMaxChannels), cdy(kMaxChannels);
  Cufico& cufico = s.fico;
  s.j = j;
  int n = 0;
  olfgetxyd(D, j, n, x.data(), y.data(), dy.data(), error);
  olfgetxyd(C, j, s.nc, cx.data(), cy.data(), cdy.data(), error);
  s.cx.assign(cx.begin(), cx.begin() + std::max(s.nc, 0));
  s.cy.assign(cy.begin(), cy.begin() + std::max(s.nc, 0));
  s.cdy.assign(cdy.begin(), cdy.begin() + std::max(s.nc, 0));
  const CurveSettings c = known ? *known : settings_of(C, error);
  if (!error.ok()) return false;
  describe_range(c, s.range);
  select_points(c, n, x, y, dy, cufico, s.Z, error);
  if (!error.ok()) return false;
  const int M = cufico.M;
  cuconvprep(cufico.x.data(), M, R, jR, error);
  if (!error.ok()) return false;
  s.convolution = take_convolution();
  cufpfprep(P, jP, error);
  if (!error.ok()) return false;
  if (c.nP < 1 || c.nP > kMaxPar || c.nP > s.nc) {
    error.set(" nCuP o.o.r. : = " + cr3(c.nP).str());
    return false;
  }
  cufico.ifu = c.ifu;
  cufico.log_y = c.log_y;
  cufico.nP = c.nP;
  int N = 0;
  for (int k = 1; k <= c.nP; ++k) {
    const double v = s.cy[k - 1];
    cufico.fixed[k - 1] = qbitget(c.fixed, k);
    cufico.value[k - 1] = v;
    if (cufico.fixed[k - 1]) continue;
    if (fitset.reduce && std::fabs(v) >= 1e-8) {
      cufico.scale[N] = v;
      s.X0[N] = 1.0;
    } else if (fitset.reduce) {
      cufico.scale[N] = 1e-4;
      s.X0[N] = v / 1e-4;
    } else {
      cufico.scale[N] = 1.0;
      s.X0[N] = v;
    }
    ++N;
  }
  cufico.N = N;
  if (N == 0) {
    error.set(" All parameters are fixed");
    return false;
  }
  s.dof = M - N - s.Z;
  if (s.dof <= 0) {
    error.set(" There are not more datapoints than free parameters");
    return false;
  }
  const long lw = N == 1 ? 3L * M + 7 : long(N) * (N / 2 + 6) + long(M) * (N + 2);
  if (lw > kMaxWork) {
    std::cout << "nFitPP nCFit nRwork MRwork\n";
    print("(4i10)", {N, M, static_cast<int>(lw), kMaxWork});
    error.set("Preparing for E04FCF : nRwork too large");
    return false;
  }
  s.calls_dof = calls_for_fit(fitset.calls, s.dof);
  s.ifu = c.ifu;
  return true;
}

// The minimisation with its follow-up questions; the status of the fit or
// an error text. Without may_ask a fit that the call limit ends stops
// unfinished instead of asking for more calls.
std::string minimise(SpectrumFit& s, int& limit, bool may_ask, double X[],
                     double& fsumsq, Err& error) {
  Work& wk = work();
  const Cufico& cufico = s.fico;
  const int j = s.j, M = cufico.M, N = cufico.N;
  if (wk.fvec.size() < size_t(M)) wk.fvec.resize(M);
  if (wk.fjac.size() < size_t(M) * N) wk.fjac.resize(size_t(M) * N);
  limit = std::max(limit, s.calls_dof);
  const double eta = N == 1 ? fitset.eta_single : fitset.eta;
  for (bool first = true;; first = false) {
    if (fitset.monitor_frequency > 1) *screen << '\n';
    int niter = 0, nf = 0, ifail = 1;
    e04fcf(M, N, cufitfunction, cufitmonit, fitset.monitor_frequency, limit,
           eta, fitset.tolerance, fitset.max_variation, X, fsumsq,
           wk.fvec.data(), wk.fjac.data(), M, wk.s, wk.v, kMaxPar, niter,
           nf, ifail);
    if (may_ask) interruption_point();  // Ctrl-C stopped the run
    if (first) {
      s.first_ifail = ifail;
      s.first_nf = nf;
    }
    switch (ifail) {
      case 0:
        limit = limit_after_success(limit, s.calls_dof);
        return "success";
      case 1:
        error.set(cr3(j).str() + " : very bad error in E04FCF: ifail = 1");
        return "";
      case 2: {
        if (!may_ask) {
          s.unfinished = true;
          return "";
        }
        *screen << cr3(j).str() << " : fit not yet converged\n";
        const int more = iaskd(" How many more calls", s.calls_dof);
        if (more <= 0) return "tired";
        limit = limit_with_more(limit, more);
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

void print_result(const SpectrumFit& s, double reduced,
                  const std::string& status, const double X[], int N) {
  const Text<8> shown_status(status);
  std::vector<OutItem> items = {s.j, "(", reduced, ") ", shown_status};
  std::vector<double> values(N);
  for (int l = 0; l < N; ++l) values[l] = s.fico.scale[l] * X[l];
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
      *screen << " One singular value of the Jacobian is degenerate\n";
    else
      *screen << cr3(N + 2 - ifail).str()
              << " singular values of the Jacobian are degenerate\n";
  }
  return true;
}

// The fit of a prepared spectrum from its start, printing on the thread's
// screen: the minimisation under the call limit, the result line, the
// variances and the new values and errors in s.cy, s.cdy and s.cx(1).
void fit(SpectrumFit& s, int& limit, bool may_ask, Err& error) {
  cufico_now = &s.fico;
  use_convolution(s.convolution.get());
  const int M = s.fico.M, N = s.fico.N;
  double X[kMaxPar] = {};
  std::copy(s.X0, s.X0 + N, X);
  s.fico.monitor_kind = 1;  // the check before the fit prints no monitor lines
  warn_parameters_without_effect(
      cufitfunction, M, N, X,
      free_parameter_names(s.ifu, s.fico.nP, s.fico.fixed), *screen);
  s.fico.monitor_kind = fitset.monitor_kind;
  double fsumsq = 0.0;
  const std::string status = minimise(s, limit, may_ask, X, fsumsq, error);
  use_convolution(nullptr);
  if (s.unfinished) return;
  check_sum_of_squares(fsumsq, error);
  if (!error.ok()) return;
  const double reduced = fsumsq / s.dof;
  print_result(s, reduced, status, X, N);
  if (!variances(M, N, fsumsq)) return error.set(" Bad parameters in E04YCF");
  Work& wk = work();
  if (fitset.display_matrices == 1) {
    *screen << "  >  Singular values of the Jacobian :\n";
    std::vector<OutItem> items = {"  >> "};
    for (int l = 0; l < N; ++l) items.emplace_back(wk.s[l]);
    print("(a,7g10.2)", items);
  }
  int l = 0;
  for (int k = 1; k <= s.fico.nP; ++k) {
    if (s.fico.fixed[k - 1]) {
      s.cdy[k - 1] = 0.0;
      continue;
    }
    s.cy[k - 1] = s.fico.scale[l] * X[l];
    s.cdy[k - 1] =
        std::fabs(s.fico.scale[l]) * std::sqrt(2 * reduced * wk.cj[l]);
    ++l;
  }
  s.cx[0] = reduced;
}

void store(SpectrumFit& s, int C, Err& error) {
  zero_not_finite(s.j, s.nc, s.cx.data(), s.cy.data(), s.cdy.data());
  olfputxyd(C, s.j, s.nc, s.cx.data(), s.cy.data(), s.cdy.data(), error);
}

// Threads for the fits of one command: as many as the machine runs, or
// ORV_FIT_THREADS when that is set (the tests compare one with many).
unsigned fit_threads() {
  if (const char* text = std::getenv("ORV_FIT_THREADS")) {
    const long n = std::strtol(text, nullptr, 10);
    if (n >= 1 && n <= 1024) return static_cast<unsigned>(n);
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

// Whether the fits of the listed spectra may run on several threads and
// give what one thread gives. They may not when the parameter file or the
// resolution is the curve itself (a fit reads what an earlier one wrote),
// when the model keeps state, reads the memory or prints (its rows run on
// one thread), when a resolution spectrum would ask for its tolerance, or
// when a data spectrum's abscissae descend anywhere: the elastic line's
// search of rows 63, 500-514 and 151-197 starts where the previous call
// ended, which then decides where it stops.
bool fits_apart(int D, int C, int R, int P, const std::vector<int>& spectra,
                int nj, const std::vector<int>& mapR) {
  Err error;
  if (P != 0 || R == C || !cufuval_on_any_thread(iolfg(C, "fu#", error)) ||
      !error.ok())
    return false;
  static Points x(kMaxChannels);
  std::vector<int> asked;
  for (int i = 0; i < nj; ++i) {
    const int j = spectra[i];
    int n = 0;
    olfgetx(D, j, n, x.data(), error);
    if (!error.ok()) return false;
    for (int k = 1; k < n; ++k)
      if (x[k] < x[k - 1]) return false;
    if (R == 0) continue;
    const int jR = mapR[j - 1];
    if (std::find(asked.begin(), asked.end(), jR) != asked.end()) continue;
    if (cuconvprep_asks(R, jR)) return false;
    asked.push_back(jR);
  }
  return true;
}

// Fits taken from a queue in the order of the spectra, on a pool of
// threads; each fit prints into its own record and is marked done.
class FitPool {
 public:
  // The threads end when the pool does, leaving the fits still queued.
  explicit FitPool(unsigned threads) {
    for (unsigned t = 0; t < threads; ++t)
      threads_.emplace_back([this] { work(); });
  }
  ~FitPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
      queue_.clear();
    }
    more_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  // Fits s under the call limit `limit` without asking.
  void add(SpectrumFit* s, int limit) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back({s, limit});
    }
    more_.notify_one();
  }
  void wait_for(const SpectrumFit* s) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_cv_.wait(lock, [&] {
      return std::find(done_.begin(), done_.end(), s) != done_.end();
    });
    done_.erase(std::find(done_.begin(), done_.end(), s));
  }

 private:
  struct Task {
    SpectrumFit* s;
    int limit;
  };
  void work() {
    for (;;) {
      Task task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        more_.wait(lock, [&] { return closing_ || !queue_.empty(); });
        if (queue_.empty()) return;
        task = queue_.front();
        queue_.erase(queue_.begin());
      }
      screen = &task.s->printed;
      if (interrupt_requested()) task.s->unfinished = true;  // Ctrl-C
      else fit(*task.s, task.limit, false, task.s->error);
      screen = &std::cout;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(task.s);
      }
      done_cv_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable more_, done_cv_;
  std::vector<Task> queue_;
  std::vector<const SpectrumFit*> done_;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

// The listed spectra fitted on `threads` threads, printing and storing as
// one thread does, spectrum after spectrum. The command's thread prepares
// each spectrum (printing into the spectrum's record) a few spectra ahead
// of the one it stores; the pool fits them under a call limit that no
// fit before can have raised above. A fit is taken as it is when it ended
// below the call limit that one thread would have had; otherwise (or when
// that limit would have ended it with a question) it is fitted again on
// the command's thread, in its turn, with that limit.
void fit_on_threads(int D, int C, int R, const std::vector<int>& mapR,
                    const std::vector<int>& spectra, int nj, unsigned threads,
                    const CurveSettings& settings, Txt range, Err& error) {
  const int ahead = static_cast<int>(4 * threads);
  std::vector<std::unique_ptr<SpectrumFit>> fits(nj);
  std::vector<Err> prepare_errors(nj);
  FitPool pool(threads);
  int bound = maxcal, prepared = 0;
  bool stopped = false;
  for (int i = 0; i < nj; ++i) {
    interruption_point();
    for (; !stopped && prepared < nj && prepared < i + ahead; ++prepared) {
      const int j = spectra[prepared];
      auto s = std::make_unique<SpectrumFit>();
      std::ostringstream printed;
      std::streambuf* kept = std::cout.rdbuf(printed.rdbuf());
      const bool ok = prepare(D, C, j, R, mapR[j - 1], 0, 0, &settings, *s,
                              prepare_errors[prepared]);
      std::cout.rdbuf(kept);
      s->prepared = printed.str();
      if (ok) {
        bound = std::max(bound, s->calls_dof);
        pool.add(s.get(), bound);
      }
      stopped = !ok;
      fits[prepared] = std::move(s);
    }
    SpectrumFit& s = *fits[i];
    std::cout << s.prepared;
    if (!prepare_errors[i].ok()) {
      error = prepare_errors[i];
    } else {
      pool.wait_for(&s);
      interruption_point();  // a fit that Ctrl-C stopped is not taken
      const int limit = std::max(maxcal, s.calls_dof);
      if (!s.unfinished && s.first_nf < limit) {
        std::cout << s.printed.str();
        maxcal = s.first_ifail == 0 ? limit_after_success(limit, s.calls_dof)
                                    : limit;
        error = s.error;
      } else {
        interruption_point();
        s.unfinished = false;
        s.error.clear();
        fit(s, maxcal, true, error);
      }
      if (error.ok()) {
        range.set(s.range.used());
        store(s, C, error);
      }
    }
    if (!error.ok()) {
      std::cout << " Error during fit of spectrum " << cr6(s.j).str() << '\n';
      return;
    }
    fits[i].reset();
  }
}

// The listed spectra of curve C fitted to data file D, one after another
// or on threads where the fits are apart.
void fit_spectra(int D, int C, int R, const std::vector<int>& mapR, int P,
                 const std::vector<int>& mapP, const std::vector<int>& spectra,
                 int nj, Txt range, Err& error) {
  const unsigned threads = std::min<unsigned>(fit_threads(), nj);
  if (threads > 1 && fits_apart(D, C, R, P, spectra, nj, mapR)) {
    // The settings of C stay as they are during the command.
    Err unread;
    const CurveSettings settings = settings_of(C, unread);
    if (unread.ok())
      return fit_on_threads(D, C, R, mapR, spectra, nj, threads, settings,
                            range, error);
  }
  for (int i = 0; i < nj; ++i) {
    interruption_point();
    const int j = spectra[i];
    cufitexe(D, C, j, R, mapR[j - 1], P, mapP[j - 1], range, error);
    if (!error.ok()) {
      std::cout << " Error during fit of spectrum " << cr6(j).str() << '\n';
      return;
    }
  }
}

}  // namespace

void cufitexe(int D, int C, int j, int R, int jR, int P, int jP, Txt range,
              Err& error) {
  SpectrumFit s;
  const bool ok = prepare(D, C, j, R, jR, P, jP, nullptr, s, error);
  range.set(s.range.used());
  if (!ok) return;
  fit(s, maxcal, true, error);
  if (!error.ok()) return;
  store(s, C, error);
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
    fit_spectra(D, C, R, mapR, P, mapP, spectra, nj, range, error);
    if (!error.ok()) return;
    tolfp(C, "fit-range&weight", range, error);
    olfclos(C, ns, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
