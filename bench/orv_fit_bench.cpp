// Fit speed of orv: 1000 spectra of 1000 points fitted through "cf" with
// model 6 as the Lorentzian p1 / (p5 + p6 x + x^2), plain and convolved
// with a 101-point resolution centred on 0 on the same x step. The spectra
// are those of plumo2's fit benchmark: amplitude, half width and centre
// vary from spectrum to spectrum, with a little deterministic noise.
//
//   orv_fit_bench plain|convolved   prints "<case> <spectra per second>
//                                   <spectra per processor second>"
//
// The fit runs on a thread per core, or on ORV_FIT_THREADS threads; the
// processor seconds are those of all its threads.
//
// bench/orv_fit_vs_scipy.py runs it beside scipy's least_squares on the
// same spectra and model, alternating, several times.
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fit/convolution.h"
#include "fit/curve_commands.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/console.h"

namespace orv {
namespace {

constexpr int kSpectra = 1000;  // in two files: a file holds at most 920
constexpr int kFiles = 2;
constexpr int kPerFile = kSpectra / kFiles;
constexpr int kPoints = 1000;
constexpr int kResolution = 101;
constexpr double kStep = 0.01;
const double kPi = std::acos(-1.0);

std::vector<double> grid(int n) {
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) x[i] = (i - 0.5 * (n - 1)) * kStep;
  return x;
}

// Amplitude, half width and centre of spectrum j (0-based).
void truth(int j, double& a, double& s, double& c) {
  a = 1 + 0.001 * j;
  s = 0.2 + 0.0002 * j;
  c = 0.3 * std::sin(0.01 * j);
}

double lorentzian(double a, double s, double c, double x) {
  return a * s / kPi / ((x - c) * (x - c) + s * s);
}

std::vector<double> resolution(const std::vector<double>& u) {
  std::vector<double> r;
  for (double v : u) r.push_back(std::exp(-v * v / (2 * 0.05 * 0.05)) * (1 + v));
  return r;
}

int new_file(Err& error) {
  int j = 0, count = 0;
  olfcreate(j, count, "&noask", "&noask", error);
  olfcnup(j, "x", "x", "", error);
  olfcnup(j, "y", "y", "", error);
  olfcnup(j, "z1", "j", "", error);
  return j;
}

// The data file; with convolution each spectrum is the discrete sum of
// the resolution over the Lorentzian, as the fit forms it.
int data_file(int file, bool convolved, Err& error) {
  const std::vector<double> x = grid(kPoints), u = grid(kResolution);
  std::vector<double> r = resolution(u);
  double sum = 0;
  for (double v : r) sum += v;
  for (double& v : r) v /= sum;
  const int k = new_file(error);
  std::vector<double> y(kPoints), dy(kPoints, 0.0);
  for (int K = 1; K <= kPerFile; ++K) {
    const int j = file * kPerFile + K - 1;
    double a, s, c;
    truth(j, a, s, c);
    for (int i = 0; i < kPoints; ++i) {
      double v = 0;
      if (convolved) {
        for (int m = 0; m < kResolution; ++m) v += r[m] * lorentzian(a, s, c, x[i] - u[m]);
      } else {
        v = lorentzian(a, s, c, x[i]);
      }
      y[i] = v + 1e-3 * std::sin(7.3 * i + j);
    }
    const double z = K;
    olfputspe(k, K, 1, &z, kPoints, x.data(), y.data(), dy.data(), error);
  }
  olfclos(k, 0, error);
  return k;
}

int resolution_file(Err& error) {
  const std::vector<double> u = grid(kResolution), r = resolution(u);
  const int k = new_file(error);
  const std::vector<double> dy(kResolution, 0.0);
  const double z = 0;
  olfputspe(k, 1, 0, &z, kResolution, u.data(), r.data(), dy.data(), error);
  olfclos(k, 0, error);
  return k;
}

// The curve file of the data file: start values from amplitude 0.7, half
// width 0.3 and centre 0.05; p1, p5 and p6 free.
int curve_file(int data, bool convolved, Err& error) {
  const double a = 0.7, s = 0.3, c = 0.05;
  std::ostringstream typed;
  typed.precision(17);
  typed << "6\n" << a * s / kPi << "\n0\n0\n0\n" << c * c + s * s << "\n"
        << -2 * c << "\n1\n0\n\n\n\n\n\n" << (convolved ? "y" : "n") << "\n";
  std::istringstream in(typed.str());
  set_console_input(in);
  int numbers[1] = {data};
  cucreate(1, numbers, error);
  int nK = 0;
  olfopen(numbers[0], 1, nK, error);
  iolfp(numbers[0], "@fixed", 4 + 8 + 16 + 128 + 256, error);
  olfclos(numbers[0], 0, error);
  return numbers[0];
}

// The processor seconds of the whole process, all its threads.
double processor_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + 1e-9 * t.tv_nsec;
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv) {
  using namespace orv;
  const std::string which = argc > 1 ? argv[1] : "plain";
  const bool convolved = which == "convolved";
  std::ostringstream sink;
  std::streambuf* screen = std::cout.rdbuf(sink.rdbuf());
  Err error;
  const int R = convolved ? resolution_file(error) : 0;
  int numbers[kFiles];
  std::string typed;
  for (int f = 0; f < kFiles; ++f) {
    numbers[f] = curve_file(data_file(f, convolved, error), convolved, error);
    typed += "\n" + (convolved ? std::to_string(R) + "\n" : "") + "\n";
  }
  std::istringstream answers(typed);
  set_console_input(answers);
  const auto t0 = std::chrono::steady_clock::now();
  const double cpu0 = processor_seconds();
  cufitcall(kFiles, numbers, error);
  const double cpu = processor_seconds() - cpu0;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::cout.rdbuf(screen);
  if (!error.ok()) {
    std::fprintf(stderr, "fit failed: %s\n", error.used().c_str());
    return 1;
  }
  const std::string out = sink.str();
  int successes = 0;
  for (size_t at = out.find("success"); at != std::string::npos;
       at = out.find("success", at + 1))
    ++successes;
  std::printf("%s %.1f %.1f spectra/s on the clock and per processor second"
              " (%d of %d converged)\n",
              which.c_str(), kSpectra / seconds, kSpectra / cpu, successes,
              kSpectra);
  return 0;
}
