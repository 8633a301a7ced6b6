// Fast Fourier transforms: a spectrum on an equidistant grid treated as a
// real even function, its cosine transform summed by the discrete
// transform of its even extension (length e = 2n - 2), with the errors
// propagated by one more transform of the variances.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "directory/spectrum_correspondence.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/interrupt.h"
#include "support/numerics/discrete_fourier.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/sorted_grid.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/integer_fields.h"
#include "transform/fourier_transforms.h"

namespace orv {

namespace {

constexpr int kMaxLength = WorkArrays::kChannels;
const double kTwoPi = 8 * std::atan(1.0);

// The answers of the last use, the defaults of the next.
struct Memory {
  int direction = 1;
  int pair = 0;  // "tfp": 0 real to Hermitian, 1 Hermitian to real
};
Memory mem;

void prefixed(const char* prefix, Err& error) {
  const std::string text = prefix + error.used();
  error.set(text);
}

// a(0 .. e-1) := the even extension of v(0 .. n-1): a(j) = v(j) and
// a(e - j) = v(j). In Hermitian storage the same array is the sequence
// with real parts v and imaginary parts 0.
void even_extension(const double* v, int n, double* a) {
  const int e = 2 * n - 2;
  for (int j = 0; j < n; ++j) a[j] = v[j];
  for (int j = 1; j <= n - 2; ++j) a[e - j] = v[j];
}

// The real sequence for "FBF": real parts v, imaginary parts 0.
void hermitian_of_real(const double* v, int n, double* a) {
  const int e = 2 * n - 2;
  for (int j = 0; j < n; ++j) a[j] = v[j];
  for (int j = n; j < e; ++j) a[j] = 0.0;
}

// The n sums c^2 (v1 + vn) + 2 c^2 sum v_j (1 + cos 2 theta) of the
// variances v, read from their transform T at 0 and at the doubled
// frequency.
void variance_sums(const double* v, int n, double cc, CTxt kind, double* sums,
                   Err& error) {
  const int e = 2 * n - 2;
  std::vector<double> a(e);
  if (kind == "FAF") even_extension(v, n, a.data());
  else hermitian_of_real(v, n, a.data());
  int nsoll = 0;
  traft(a.data(), e, cc, kind, nsoll, error);
  if (!error.ok()) return prefixed("error transform/ ", error);
  const double ends = cc * (v[0] + v[n - 1]);
  const bool hermitian = kind == "FAF";
  for (int k = 0; k < n; ++k) {
    // Hermitian storage holds the real part of term m > e/2 at e - m.
    int m = (2 * k) % e;
    if (hermitian && 2 * m > e) m = e - m;
    sums[k] = a[0] + a[m] - ends;
  }
}

// The variances (dy / scale)^2 of the n errors into v; returns the largest
// error |dy|, by which the variances are scaled where their squares would
// leave the doubles.
double variances(const double* dy, int n, double scale,
                 std::vector<double>& v) {
  double d = 0.0;
  for (int j = 0; j < n; ++j) {
    const double e = dy[j] / scale;
    v[j] = e * e;
    d = std::max(d, std::fabs(dy[j]));
  }
  return d;
}

// True when the squares of c and of the errors, and the sums made of
// them, keep their size within the doubles.
bool squares_hold(double c, double dmax, const std::vector<double>& v,
                  const double* sums, int n) {
  const double cc = c * c;
  double vmax = 0.0;
  for (double x : v) vmax = std::max(vmax, x);
  if (!std::isfinite(cc) || !std::isfinite(vmax)) return false;
  if (c != 0 && dmax > 0 && !(cc * vmax >= std::numeric_limits<double>::min()))
    return false;
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(sums[k])) return false;
  return true;
}

// The errors of the n outputs of weights c, 2c cos, c (-1)^k on the
// variances dy^2: the square roots of the variance sums. Where the squares
// would leave the doubles, the errors are scaled by the largest one and c
// is applied after the root, so that every error that is a double is kept
// (one that is not stays infinite, and is counted where it is stored).
void propagate(const double* dy, int n, double c, CTxt kind, double* dyo,
               Err& error) {
  std::vector<double> v(n), sums(n);
  const double d = variances(dy, n, 1.0, v);
  variance_sums(v.data(), n, c * c, kind, sums.data(), error);
  if (!error.ok()) return;
  if (d == 0.0 || squares_hold(c, d, v, sums.data(), n)) {
    for (int k = 0; k < n; ++k)
      dyo[k] = sums[k] > 0 ? std::sqrt(sums[k]) : 0.0;
    return;
  }
  variances(dy, n, d, v);
  variance_sums(v.data(), n, 1.0, kind, sums.data(), error);
  if (!error.ok()) return;
  for (int k = 0; k < n; ++k)
    dyo[k] = sums[k] > 0 ? std::sqrt(sums[k]) * d * std::fabs(c) : 0.0;
}

// The variance sums of the nout outputs of the plain form, of the weights
// dx cos and dx sin: their squares are dx^2 (1 +- cos 2 theta) / 2, read
// from the transform of the variances v (scaled by cc = dx^2).
void plain_sums(std::vector<double> v, int nout, double cc, double* re,
                double* im, Err& error) {
  const int e = static_cast<int>(v.size());
  int nsoll = 0;
  traft(v.data(), e, cc, "FAF", nsoll, error);
  if (!error.ok()) return prefixed("error transform/ ", error);
  for (int k = 0; k < nout; ++k) {
    int m = (2 * k) % e;
    if (2 * m > e) m = e - m;
    re[k] = (v[0] + v[m]) / 2;
    im[k] = (v[0] - v[m]) / 2;
  }
}

// The errors of the plain form, kept where the squares would leave the
// doubles as propagate keeps them.
void plain_errors(const double* dy, int n, double dx, int nout, double* dy1,
                  double* dy2, Err& error) {
  std::vector<double> v(n), re(nout), im(nout);
  const double d = variances(dy, n, 1.0, v);
  plain_sums(v, nout, dx * dx, re.data(), im.data(), error);
  if (!error.ok()) return;
  double scale = 1.0;
  if (d > 0.0 && !(squares_hold(dx, d, v, re.data(), nout) &&
                   squares_hold(dx, d, v, im.data(), nout))) {
    variances(dy, n, d, v);
    plain_sums(v, nout, 1.0, re.data(), im.data(), error);
    if (!error.ok()) return;
    scale = d * std::fabs(dx);
  }
  for (int k = 0; k < nout; ++k) {
    // times 1 when nothing was scaled: the same bits
    dy1[k] = re[k] > 0 ? std::sqrt(re[k]) * scale : 0.0;
    dy2[k] = im[k] > 0 ? std::sqrt(im[k]) * scale : 0.0;
  }
}

// The step of an equidistant x, or 0 with the error text set.
double equidistant_step(const double* x, int n, Err& error) {
  bool equidistant = false;
  double step = 0.0;
  checkscale(n, x, 0.1, equidistant, step);
  if (!equidistant || step == 0.0) {
    error.set(" x-scales not equidistant");
    return 0.0;
  }
  return step;
}

// A grid listed with x decreasing has a negative step: its channels are
// put in ascending order, so that the transform is that of the same
// channels listed ascending (the first channel the origin, the step
// positive).
void ascending(int n, double& step, std::initializer_list<double*> columns) {
  if (step > 0) return;
  for (double* c : columns) std::reverse(c, c + n);
  step = -step;
}

// The file of the imaginary parts: the header of k with the coordinates
// and the documentation line of the first output jout.
void second_output(int k, int jout, int& jim, Err& error) {
  int nK = 0, nKout = 0;
  olfheaddup(k, 0, jim, nK, nKout, error);
  for (const char* label : {"x", "y"}) {
    Text<40> name, unit;
    olfcnug(jout, label, name, unit, error);
    olfcnup(jim, label, name, unit, error);
  }
  olfcomadd(jim, "F", "F-trafo R->H", error);
}

bool length_ok(int n, Err& error) {
  if (2 * n - 2 > kMaxLength) {
    error.set(" Wo kommen soviele Kanaele her ?");
    return false;
  }
  return true;
}

}  // namespace

void traft(double a[], int e, double factor, CTxt kind, int& nsoll,
           Err& error) {
  if (e <= 0) absturz("TraFT", "n.le.0");
  const bool faf = kind == "FAF";
  if (!faf && !(kind == "FBF")) absturz("TraFT", "parameter NAG o.o.r.");
  int ifail = 1;
  if (faf) c06faf(a, e, ifail);
  else c06fbf(a, e, ifail);
  nsoll = 0;
  if (ifail != 0)
    return error.set(" Failure in Fourier transform C06" + CTxt(kind).used() +
                     " : ifail = " + cl4(ifail).str());
  const double scale = std::sqrt(static_cast<double>(e)) * factor;
  for (int i = 0; i < e; ++i) a[i] *= scale;
}

void trafouriert2f(int n, double dx, double F, const double y[],
                   const double dy[], double xo[], double yo[], double dyo[],
                   Err& error) {
  if (!length_ok(n, error)) return;
  const int e = 2 * n - 2;
  const double h = 6.2831854820251465 / (F * dx * e);
  for (int k = 0; k < n; ++k) xo[k] = k * h;
  std::vector<double> a(e);
  hermitian_of_real(y, n, a.data());
  const double c = 1.0 / (e * h);
  int nsoll = 0;
  traft(a.data(), e, c, "FBF", nsoll, error);
  if (!error.ok()) return prefixed("data transform/ ", error);
  for (int k = 0; k < n; ++k) yo[k] = a[k];
  propagate(dy, n, c, "FBF", dyo, error);
}

void trafourierf2t(int n, double dx, double F, const double y[],
                   const double dy[], double xo[], double yo[], double dyo[],
                   Err& error) {
  if (!length_ok(n, error)) return;
  const int e = 2 * n - 2;
  for (int k = 0; k < n; ++k) xo[k] = k * kTwoPi / (dx * F * e);
  std::vector<double> a(e);
  even_extension(y, n, a.data());
  int nsoll = 0;
  traft(a.data(), e, dx, "FAF", nsoll, error);
  if (!error.ok()) return prefixed("data transform/ ", error);
  for (int k = 0; k < n; ++k) yo[k] = a[k];
  propagate(dy, n, dx, "FAF", dyo, error);
}

void trafourierplain(int n, double dx, double F, const double y[],
                     const double dy[], double xo[], double y1[],
                     double dy1[], double y2[], double dy2[], Err& error) {
  const int e = n;
  const int nout = n / 2 + 1;
  for (int k = 0; k < nout; ++k) xo[k] = k * kTwoPi / (dx * F * e);
  std::vector<double> a(y, y + n);
  int nsoll = 0;
  traft(a.data(), e, dx, "FAF", nsoll, error);
  if (!error.ok()) return prefixed("data transform/ ", error);
  for (int k = 0; k < nout; ++k) {
    y1[k] = a[k];
    y2[k] = k == 0 || 2 * k == e ? 0.0 : -a[e - k];
  }
  plain_errors(dy, n, dx, nout, dy1, dy2, error);
}

void trafftpair(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  mem.pair = qaskdi(" Real->Hermitian(0) or Hermitian->Real(1)", mem.pair);
  for (int f = 0; f < count; ++f) {
    const int k = numbers[f];
    int im = 0;
    if (mem.pair == 1)
      im = iask(" Imaginary part for real file " + cl3(k).str());
    int jout = 0, jim = 0, nK = 0, nKout = 0;
    olfheaddup(k, 0, jout, nK, nKout, error);
    if (!error.ok()) return;
    double F = 1.0;
    fourierunits(k, jout, mem.direction, F, error);
    if (!error.ok()) return;
    if (mem.direction != mem.pair) {
      gong(2);
      std::cout << "WARNING/ qH2R <> qT2F\n";
    }
    olfcomadd(jout, "F", mem.pair == 1 ? "F-trafo H->R" : "F-trafo R->H", error);
    if (mem.pair == 0) second_output(k, jout, jim, error);
    for (int j = 1; j <= nK && error.ok(); ++j) {
      interruption_point();
      int nz = 0, n = 0;
      double z[kMaxZ];
      double* x = iwrk.x(1);
      taketwospectra(k, im, j, j, nz, z, n, x, iwrk.y(1), iwrk.y(3),
                     iwrk.dy(1), iwrk.dy(3), 0.1, error);
      if (!error.ok()) return;
      double step = equidistant_step(x, n, error);
      if (!error.ok()) return;
      if (mem.pair == 1) return error.set("split output/ unfertich");
      ascending(n, step, {x, iwrk.y(1), iwrk.y(3), iwrk.dy(1), iwrk.dy(3)});
      trafourierplain(n, step, F, iwrk.y(1), iwrk.dy(1), iwrk.x(2), iwrk.y(2),
                      iwrk.dy(2), iwrk.y(4), iwrk.dy(4), error);
      const int nout = n / 2 + 1;
      zero_not_finite(j, nout, iwrk.x(2), iwrk.y(2), iwrk.dy(2));
      zero_not_finite(j, nout, nullptr, iwrk.y(4), iwrk.dy(4));
      olfputspe(jout, j, nz, z, nout, iwrk.x(2), iwrk.y(2), iwrk.dy(2), error);
      olfputspe(jim, j, nz, z, nout, iwrk.x(2), iwrk.y(4), iwrk.dy(4), error);
    }
    if (!error.ok()) return;
    olfclos(jout, nK, error);
    if (jim) olfclos(jim, nK, error);
    if (!error.ok()) return;
  }
}

void trafftsingle(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  for (int f = 0; f < count; ++f) {
    const int k = numbers[f];
    int jout = 0, nK = 0, nKout = 0;
    olfheaddup(k, 0, jout, nK, nKout, error);
    if (!error.ok()) return;
    double F = 1.0;
    fourierunits(k, jout, mem.direction, F, error);
    if (!error.ok()) return;
    olfcomadd(jout, "F",
              mem.direction == 1 ? "F-trafo H(t)->R(w)" : "F-trafo R(w)->H(t)",
              error);
    for (int j = 1; j <= nK && error.ok(); ++j) {
      interruption_point();
      int n = 0;
      double* x = iwrk.x(1);
      olfgetxyd(k, j, n, x, iwrk.y(1), iwrk.dy(1), error);
      if (!error.ok()) return;
      double step = equidistant_step(x, n, error);
      if (!error.ok()) return;
      ascending(n, step, {x, iwrk.y(1), iwrk.dy(1)});
      if (mem.direction == 1)
        trafouriert2f(n, step, F, iwrk.y(1), iwrk.dy(1), iwrk.x(2), iwrk.y(2),
                      iwrk.dy(2), error);
      else
        trafourierf2t(n, step, F, iwrk.y(1), iwrk.dy(1), iwrk.x(2), iwrk.y(2),
                      iwrk.dy(2), error);
      olfcopz(k, jout, j, j, error);
      zero_not_finite(j, n, iwrk.x(2), iwrk.y(2), iwrk.dy(2));
      olfputxyd(jout, j, n, iwrk.x(2), iwrk.y(2), iwrk.dy(2), error);
    }
    if (!error.ok()) return;
    olfclos(jout, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
