// Filon Fourier transforms: the cosine or sine integral of each spectrum,
// block by block of equidistant x, by Filon's rule (quadratic pieces
// integrated exactly against the oscillating kernel).
#include <cmath>
#include <complex>
#include <iostream>
#include <string>
#include <vector>

#include "manip/grid_dialog.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/error_report.h"
#include "support/interrupt.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/range_tests.h"
#include "support/numerics/sorted_grid.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/general_form.h"
#include "support/text/integer_fields.h"
#include "support/text/messages.h"
#include "transform/fourier_transforms.h"

namespace orv {

namespace {

using Complex = std::complex<double>;

constexpr int kMaxBlocks = 128;
const double kTwoPi = 8 * std::atan(1.0);

// The answers of the last use, the defaults of the next.
struct Memory {
  int choice = 4;
  double a = 0, b = 0;
  int p = 0;
  int direction = 1;
  int nw = 0;  // points of the regular grid
};
Memory mem;

// exp(i a) with the negligible damping -1e-16 a of the original.
Complex phase(double a) { return std::exp(Complex(-1e-16, 1.0) * a); }

std::string spectrum_error(int k, int j, const std::string& message) {
  return "file " + cl3(k).used() + ", spectrum " + cl3(j).used() + ": " +
         message;
}

// Splits x(1 .. n) into equidistant blocks; false with the error text set.
// A step continues the block when it differs from the block's step by at
// most a hundredth of that step, whatever the size of x itself.
bool find_blocks(const double* x, int n, std::vector<int>& ends,
                 std::string& message) {
  ends.assign(1, 1);
  double h = x[1] - x[0];
  for (int i = 3; i <= n; ++i) {
    if (std::fabs((x[i - 1] - x[i - 2]) - h) <= std::fabs(h) / 100) continue;
    if (i - 1 - ends.back() < 2) {
      for (int c = std::max(i - 4, 1); c <= i; ++c)
        std::cout << " i X : " << cr3(c).str() << "  "
                  << general_form(x[c - 1], 12, 5) << '\n';
      message = " block too short";
      return false;
    }
    ends.push_back(i - 1);
    h = x[i - 1] - x[i - 2];
  }
  ends.push_back(n);
  return true;
}

bool ask_grid(Text<40>& doc, Err& error) {
  for (;;) {
    mem.choice = iaskdumu(
        " Choose output grid: lin(1) 1/2-log(2) log(3) lin-blocks(4) "
        "lin-FFT(5)",
        mem.choice, 0, 5);
    if (mem.choice == 0) {
      error.set(" ");
      return false;
    }
    if (mem.choice == 5) return true;
    int n = 0;
    Err e;
    setgridreg(mem.choice, mem.a, mem.b, mem.p, iwrk.x(2),
               WorkArrays::kChannels, n, doc, e);
    if (e.ok()) {
      mem.nw = n;
      return true;
    }
    fehlergong(e, 1);
  }
}

// One spectrum of file k into spectrum j of jout; false with the error
// text set.
bool one_spectrum(int k, int jout, int j, int mode, double F, bool& agreed,
                  Err& error) {
  int n = 0;
  double* x = iwrk.x(1);
  double* y = iwrk.y(1);
  olfgetxyd(k, j, n, x, y, iwrk.dy(1), error);
  if (!error.ok()) return false;
  std::string message;
  if (n < 3) message = " # channels <= 3";
  else if (irsorted(x, n) != 2) message = " input grid not in ascending order";
  else if (x[0] < 0) message = " input grid starts with negative value";
  else if (!agreed && !qeqtol(x[0], 0.0, x[1] / 100)) {
    if (qask(" input grid doesn't start with 0 -- continue ?")) agreed = true;
    else message = " agreed on exit";
  }
  std::vector<int> ends;
  if (message.empty()) find_blocks(x, n, ends, message);
  if (!message.empty()) {
    error.set(spectrum_error(k, j, message));
    return false;
  }
  if (static_cast<int>(ends.size()) - 1 > kMaxBlocks) {
    error.set(" too many blocks");
    return false;
  }
  int nw = mem.nw;
  double* w = iwrk.x(2);
  if (mem.choice == 5) {
    nw = n;
    w = iwrk.x(3);
    for (int i = 0; i < n; ++i) w[i] = i * kTwoPi / (F * (x[n - 1] - x[0]));
  }
  double* result = iwrk.y(2);
  double* dy = iwrk.dy(2);
  intgrfilon(mode, static_cast<int>(ends.size()) - 1, ends.data(), x, y,
             mem.direction, F, nw, w, result);
  for (int i = 0; i < nw; ++i) dy[i] = 0.0;
  olfcopz(k, jout, j, j, error);
  zero_not_finite(j, nw, w, result, dy);
  olfputxyd(jout, j, nw, w, result, dy, error);
  return error.ok();
}

// Filon's rule for the integral of y exp(i k x) over the block of m (even)
// intervals of step h from x0, with y0 at x0 and v[1 .. m] after it.
Complex filon_block(double y0, const double* v, int m, double h, double x0,
                    double k) {
  const double phi = k * h;
  double alpha, beta, gamma;
  filoncoeff(phi, alpha, beta, gamma);
  const Complex z1 = phase(k * x0);
  const Complex z = phase(phi);
  const Complex z2 = z * z;
  const Complex zm = phase(m * phi);
  Complex even = v[m] / 2;
  for (int i = m - 2; i >= 2; i -= 2) even = even * z2 + v[i];
  even = even * z2 + y0 / 2;
  Complex odd = v[m - 1];
  for (int i = m - 3; i >= 1; i -= 2) odd = odd * z2 + v[i];
  odd *= z;
  const Complex block =
      beta * even + gamma * odd - Complex(0, alpha) * (v[m] * zm - y0);
  return h * block * z1;
}

// The integral of the straight line through (a, ya) and (b, yb) times
// exp(i k x) over a .. b, exact. With theta = k (b - a) it is
// (b - a) exp(i k a) (ya (I0 - I1) + yb I1), I0 and I1 the integrals of
// exp(i theta u) and u exp(i theta u) over 0 .. 1; their series serve for a
// small theta, where the closed forms would cancel.
Complex linear_interval(double ya, double yb, double a, double b, double k) {
  const double h = b - a;
  const double theta = k * h;
  Complex I0, I1;
  if (std::fabs(theta) < 0.1) {
    Complex power(1, 0);  // (i theta)^n / n!
    for (int n = 0; n <= 10; ++n) {
      I0 += power / double(n + 1);
      I1 += power / double(n + 2);
      power *= Complex(0, theta) / double(n + 1);
    }
  } else {
    const Complex e = std::exp(Complex(0, theta));
    const Complex it(0, theta);
    I0 = (e - 1.0) / it;
    I1 = e / it - (e - 1.0) / (it * it);
  }
  return h * phase(k * a) * (ya * (I0 - I1) + yb * I1);
}

}  // namespace

void trafilon(int count, const int numbers[], int in_place, int mode,
              Err& error) {
  if (count <= 0) return error.set(" ");
  Text<40> doc;
  if (!ask_grid(doc, error)) return;
  for (int f = 0; f < count; ++f) {
    const int k = numbers[f];
    int jout = 0, nK = 0, nKout = 0;
    olfheaddup(k, in_place, jout, nK, nKout, error);
    if (!error.ok()) return;
    double F = 1.0;
    fourierunits(k, jout, mem.direction, F, error);
    if (!error.ok()) return;
    olfcomadd(jout, "F", mode == 1 ? "Filon-Cos-FT" : "Filon-Sin-FT", error);
    bool agreed = false;
    for (int j = 1; j <= nK; ++j) {
      interruption_point();
      counter(j, 1, nK, "... working hard");
      if (!one_spectrum(k, jout, j, mode, F, agreed, error)) return;
    }
    olfclos(jout, nK, error);
    if (!error.ok()) return;
  }
}

void filoncoeff(double theta, double& alpha, double& beta, double& gamma) {
  if (theta > double(0.01f)) {
    const double s = std::sin(theta), c = std::cos(theta);
    const double t2 = theta * theta;
    alpha = (1 + s * c / theta - 2 * s * s / t2) / theta;
    beta = 2 * (1 + c * c - 2 * s * c / theta) / t2;
    gamma = 4 * (s / theta - c) / t2;
    return;
  }
  const double t2 = theta * theta, t4 = t2 * t2, t6 = t4 * t2;
  alpha = theta * t2 * (2.0 / 45 - 2.0 / 315 * t2 + 2.0 / 4725 * t4);
  beta = 2.0 / 3 + 2.0 / 15 * t2 - 4.0 / 105 * t4 + 2.0 / 567 * t6;
  gamma = 4.0 / 3 - 2.0 / 15 * t2 + 1.0 / 210 * t4 - 1.0 / 11340 * t6;
}

void intgrfilon(int mode, int nblocks, const int ends[], const double x[],
                const double y[], int direction, double F, int nw,
                const double w[], double result[]) {
  std::vector<Complex> acc(nw, Complex(0, 0));
  for (int b = 1; b <= nblocks; ++b) {
    const int i0 = ends[b - 1];
    const int m = ends[b] - i0;
    const double y0 = y[i0 - 1];
    const double* v = y + i0 - 1;  // v[k] = value k of the block, k >= 1
    const double x0 = x[i0 - 1];
    const double h = x[i0] - x0;
    if (std::fabs(v[1]) <= 1e-10) break;
    // Filon's rule needs an even number of intervals: an odd block takes
    // it over all but its last interval, and that one linearly.
    const int even = m - m % 2;
    for (int iw = 0; iw < nw; ++iw) {
      if (even > 0) acc[iw] += filon_block(y0, v, even, h, x0, F * w[iw]);
      if (even < m)
        acc[iw] += linear_interval(v[m - 1], v[m], x[ends[b] - 2],
                                   x[ends[b] - 1], F * w[iw]);
    }
  }
  for (int iw = 0; iw < nw; ++iw) {
    double r = mode == 1 ? 2 * acc[iw].real() : 2 * acc[iw].imag();
    if (direction == 1) r *= F / kTwoPi;
    else if (mode == 0) r = -r;
    result[iw] = r;
  }
}

}  // namespace orv
