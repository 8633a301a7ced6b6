// Discrete Fourier transforms over FFTW: one plan per length and kind,
// made once on a buffer of its own and kept for the run; the data are
// copied through the buffer, so the caller's arrays need no alignment.
#include "support/numerics/discrete_fourier.h"

#include <fftw3.h>

#include <cmath>
#include <map>
#include <utility>

namespace orv {

namespace {

// The complex forward transform, kept beside the real-to-real kinds.
constexpr int kComplexForward = -1;

struct Plan {
  fftw_plan plan = nullptr;
  double* buffer = nullptr;  // e reals, or e complex numbers (re, im)
};

// The plans of the run, given back to FFTW when the program ends.
class Plans {
 public:
  ~Plans() {
    for (auto& [key, p] : plans_) {
      fftw_destroy_plan(p.plan);
      fftw_free(p.buffer);
    }
    fftw_cleanup();
  }
  Plan& real(int e, fftw_r2r_kind kind) {
    Plan& p = plans_[{e, static_cast<int>(kind)}];
    if (!p.plan) {
      p.buffer = fftw_alloc_real(static_cast<size_t>(e));
      p.plan = fftw_plan_r2r_1d(e, p.buffer, p.buffer, kind, FFTW_ESTIMATE);
    }
    return p;
  }
  Plan& complex(int e) {
    Plan& p = plans_[{e, kComplexForward}];
    if (!p.plan) {
      fftw_complex* c = fftw_alloc_complex(static_cast<size_t>(e));
      p.buffer = reinterpret_cast<double*>(c);
      p.plan = fftw_plan_dft_1d(e, c, c, FFTW_FORWARD, FFTW_ESTIMATE);
    }
    return p;
  }

 private:
  std::map<std::pair<int, int>, Plan> plans_;
};

Plans& plans() {
  static Plans all;
  return all;
}

double scale_of(int e) { return 1.0 / std::sqrt(static_cast<double>(e)); }

void transform(double a[], int e, fftw_r2r_kind kind, int& ifail) {
  if (e < 1) {
    ifail = 3;
    return;
  }
  Plan& p = plans().real(e, kind);
  for (int i = 0; i < e; ++i) p.buffer[i] = a[i];
  fftw_execute(p.plan);
  const double scale = scale_of(e);
  for (int i = 0; i < e; ++i) a[i] = p.buffer[i] * scale;
  ifail = 0;
}

}  // namespace

void c06faf(double a[], int e, int& ifail) {
  transform(a, e, FFTW_R2HC, ifail);
}

void c06fbf(double a[], int e, int& ifail) {
  transform(a, e, FFTW_HC2R, ifail);
}

void c06fcf(double x[], double y[], int e, int& ifail) {
  if (e < 1) {
    ifail = 3;
    return;
  }
  Plan& p = plans().complex(e);
  for (int i = 0; i < e; ++i) {
    p.buffer[2 * i] = x[i];
    p.buffer[2 * i + 1] = y[i];
  }
  fftw_execute(p.plan);
  const double scale = scale_of(e);
  for (int i = 0; i < e; ++i) {
    x[i] = p.buffer[2 * i] * scale;
    y[i] = p.buffer[2 * i + 1] * scale;
  }
  ifail = 0;
}

void c06gcf(double y[], int e, int& ifail) {
  if (e < 1) {
    ifail = 3;
    return;
  }
  for (int i = 0; i < e; ++i) y[i] = -y[i];
  ifail = 0;
}

}  // namespace orv
