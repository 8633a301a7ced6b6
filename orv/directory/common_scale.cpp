// Spectrum numerics: the common x scale of the spectra of a file.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "directory/spectrum_numerics.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/range_tests.h"

namespace orv {

namespace {

// Tries to lay all spectra of a file on one x scale. commonscale starts the scale from spectrum 1
// and hands each further spectrum to fit_spectrum, which may lengthen the scale at either end and
// records an offset: channel i of spectrum K sits at place i + offsets[K - 1], counted from 1. A
// mismatch ends the fitting, but the lengths are still compared. xc, nc and offsets belong to the
// caller and describe the whole file only when common comes back true.
constexpr double kScaleTolerance = 1e-5;

bool same_x(double a, double b) { return qeqtol(a, b, kScaleTolerance); }

std::string num(int i) { return std::to_string(i); }

// The place m (2 .. nc) of the scale that holds v; 0 when none does.
int place_of(const double* xc, int nc, double v) {
  // Starts at 2 because fit_spectrum has already compared place 1.
  for (int m = 2; m <= nc; ++m)
    if (same_x(xc[m - 1], v)) return m;
  return 0;
}

struct Scale {
  double* xc;
  // A reference, so that growth reaches the caller's count.
  int& nc;
  int* offsets;
};

// Fits spectrum K with channels x(1 .. n) into the scale; false when it
// does not fit. Channels below the scale's start are put in front of it.
bool fit_spectrum(Scale& s, int K, const double* x, int n, int verbose,
                  Err& error) {
  if (same_x(x[0], s.xc[0])) {
    s.offsets[K - 1] = 0;
  } else if (x[0] > s.xc[0]) {
    const int m = place_of(s.xc, s.nc, x[0]);
    if (m == 0) {
      if (verbose)
        std::cout << " spectrum " << num(K)
                  << " does not match common x scale\n";
      return false;
    }
    // On the scale 1, 2, 3 a spectrum 3, 4 starts at m = 3 and gets offset 2; the loop below then
    // appends 4.
    s.offsets[K - 1] = m - 1;
  } else {
    int m = 0;
    for (int i = 2; i <= n && m == 0; ++i)
      if (same_x(x[i - 1], s.xc[0])) m = i;
    if (m == 0) {
      if (verbose)
        std::cout << " spectrum " << num(K)
                  << " does not match common x scale\n";
      return false;
    }
    if (s.nc + m - 1 > kMaxChannels) {
      error.set(" checking x scales: common scale longer than " +
                num(kMaxChannels) + " channels");
      return false;
    }
    // Copying backward is needed as the ranges can overlap. For scale 1, 2, 3 and spectrum 0, 1,
    // 2, m is 2: the scale moves up by one and becomes 0, 1, 2, 3.
    std::copy_backward(s.xc, s.xc + s.nc, s.xc + s.nc + m - 1);
    std::copy(x, x + m - 1, s.xc);
    s.nc += m - 1;
    // The spectra already placed moved with the scale.
    for (int k = 1; k < K; ++k) s.offsets[k - 1] += m - 1;
    s.offsets[K - 1] = 0;
  }
  for (int i = 2; i <= n; ++i) {
    const int p = i + s.offsets[K - 1];
    if (p > s.nc) {
      // p grows by one per step and starts at nc + 1 at most, so the scale is extended without
      // gaps.
      if (p != s.nc + 1) {
        error.set(" inconsistency while extending XCom");
        return false;
      }
      if (p > kMaxChannels) {
        error.set(" checking x scales: common scale longer than " +
                  num(kMaxChannels) + " channels");
        return false;
      }
      s.xc[p - 1] = x[i - 1];
      s.nc = p;
    } else if (!same_x(x[i - 1], s.xc[p - 1])) {
      if (verbose)
        std::cout << " x scales do not match at channel " << num(p)
                  << " of spectrum " << num(K) << '\n';
      return false;
    }
  }
  return true;
}

void print_summary(bool same_length, bool common, int nc, int N1) {
  std::cout << " x-scale/";
  // Equal lengths alone do not make a grid: 1, 2, 3 and 2, 3, 4 share a scale with nc = 4 but N1 =
  // 3.
  if (same_length && common && nc == N1)
    std::cout << " file has a rectangular grid (" << num(N1) << " channels)";
  else if (same_length && common)
    std::cout << " common scale, constant number of channels (" << num(N1)
              << "), but no rectangular grid";
  else if (same_length)
    std::cout << " spectra have constant length (" << num(N1)
              << ") but different scales";
  else if (common)
    std::cout << " spectra have different length but common scale";
  else
    std::cout << " file has unregular scales";
  std::cout << '\n';
}

}  // namespace

void commonscale(int k, int verbose, bool& same_length, int& N1, bool& common,
                 int& nc, double* xc, int* offsets, Err& error) {
  if (!error.ok()) {
    std::cout << " Error on entry in CommonScale\n";
    return;
  }
  const int nK = iolfg(k, "#spectra", error);
  if (!error.ok()) return;
  olfgetx(k, 1, N1, xc, error);
  if (!error.ok()) return;
  if (N1 <= 0) return error.set(" checking x scales: first spectrum is empty");
  nc = N1;
  offsets[0] = 0;
  same_length = true;
  common = true;
  Scale scale{xc, nc, offsets};
  std::vector<double> x(kMaxChannels);
  for (int K = 2; K <= nK; ++K) {
    int n = 0;
    olfgetx(k, K, n, x.data(), error);
    if (!error.ok()) return;
    if (same_length && n != N1) {
      same_length = false;
      if (verbose)
        std::cout << " spectra 1 and " << num(K)
                  << " have different number of channels\n";
    }
    if (common) common = fit_spectrum(scale, K, x.data(), n, verbose, error);
    if (!error.ok()) return;
  }
  // Offsets gathered before the mismatch are void.
  if (!common)
    for (int K = 1; K <= nK; ++K) offsets[K - 1] = 0;
  if (verbose) print_summary(same_length, common, nc, N1);
}

}  // namespace orv
