// Speed of "tff": 920 spectra of 8193 channels in the on-line memory,
// transformed from time to frequency by the command (as two files of 460
// spectra, one after the other: a file and its output of 920 such spectra
// would pass the 30,777,216 cells of the on-line memory), against FFTW's r2r
// transform alone on the same data (two transforms of length 16384 per
// spectrum, data and variances, plans made once), in the same process,
// alternating, several repetitions.
//
//   orv_fft_bench [repetitions]   prints the seconds of each and the ratio
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/console.h"
#include "transform/fourier_transforms.h"

namespace orv {
namespace {

constexpr int kSpectra = 920;
constexpr int kPerFile = kSpectra / 2;
constexpr int kChannels = 8193;
constexpr int kLength = 2 * kChannels - 2;

std::vector<double> signals() {
  std::vector<double> y(static_cast<size_t>(kSpectra) * kChannels);
  for (int K = 0; K < kSpectra; ++K)
    for (int i = 0; i < kChannels; ++i) {
      const double t = 0.01 * i;
      y[static_cast<size_t>(K) * kChannels + i] =
          std::exp(-t * (1 + 0.001 * K)) * std::cos(0.1 * K * t);
    }
  return y;
}

// Spectra first .. first + kPerFile - 1 of y as a new file.
int make_file(const std::vector<double>& y, int first) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", "t", "sec", error);
  olfcnup(j, "y", "I", "", error);
  std::vector<double> x(kChannels), dy(kChannels, 0.01);
  for (int i = 0; i < kChannels; ++i) x[i] = 0.01 * i;
  for (int K = 1; K <= kPerFile; ++K)
    olfputspe(j, K, 0, nullptr, kChannels, x.data(),
              y.data() + static_cast<size_t>(first + K - 1) * kChannels,
              dy.data(), error);
  olfclos(j, kPerFile, error);
  if (!error.ok()) std::printf("setup: %s\n", error.used().c_str());
  return j;
}

// "tff" on the 920 spectra, two files in turn; only the command is timed.
double seconds_of_tff(const std::vector<double>& y) {
  double total = 0;
  for (int half = 0; half < 2; ++half) {
    const int k = make_file(y, half * kPerFile);
    std::istringstream answers("w\nsec-1\n\n\n");
    set_console_input(answers);
    const auto t0 = std::chrono::steady_clock::now();
    Err error;
    const int numbers[] = {k};
    trafftsingle(1, numbers, error);
    const auto t1 = std::chrono::steady_clock::now();
    if (!error.ok()) std::printf("tff: %s\n", error.used().c_str());
    total += std::chrono::duration<double>(t1 - t0).count();
    Err e;
    memfiledel(k + 1, e);
    memfiledel(k, e);
  }
  return total;
}

double seconds_of_fftw(const std::vector<double>& y, fftw_plan plan,
                       double* in, double* out) {
  const auto t0 = std::chrono::steady_clock::now();
  double check = 0;
  for (int K = 0; K < kSpectra; ++K) {
    for (int pass = 0; pass < 2; ++pass) {
      const double* v = y.data() + static_cast<size_t>(K) * kChannels;
      for (int i = 0; i < kChannels; ++i) in[i] = v[i];
      for (int i = kChannels; i < kLength; ++i) in[i] = 0.0;
      fftw_execute_r2r(plan, in, out);
      check += out[0];
    }
  }
  const auto t1 = std::chrono::steady_clock::now();
  if (check == 12345.678) std::printf("%g\n", check);
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv) {
  using namespace orv;
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 5;
  const std::vector<double> y = signals();
  double* in = fftw_alloc_real(kLength);
  double* out = fftw_alloc_real(kLength);
  fftw_plan plan = fftw_plan_r2r_1d(kLength, in, out, FFTW_HC2R, FFTW_ESTIMATE);
  double best_tff = 1e30, best_fftw = 1e30;
  for (int r = 0; r < repetitions; ++r) {
    const double a = seconds_of_tff(y);
    const double b = seconds_of_fftw(y, plan, in, out);
    std::printf("repetition %d: tff %.3f s, fftw alone %.3f s\n", r + 1, a, b);
    best_tff = std::min(best_tff, a);
    best_fftw = std::min(best_fftw, b);
  }
  std::printf("best: tff %.3f s, fftw alone %.3f s, ratio %.2f\n", best_tff,
              best_fftw, best_tff / best_fftw);
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
  return 0;
}
