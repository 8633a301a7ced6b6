// Speed of the nuclear forward scattering models at the largest grid
// (N = 16384), 1000 time points, one bunch: model 307 (two lines), 317
// (the response by transform), 302 with a Gaussian comb of some 2000 lines
// and 302 with a full line list (cutoff 0: 16384 lines, the costliest
// evaluation of the family). Each is evaluated several times.
//
//   orv_nfs_bench [repetitions]   prints the seconds per evaluation
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fit/models/catalogue.h"

namespace orv {
namespace {

struct Case {
  const char* what;
  int ifu;
  std::vector<double> p;
};

double seconds_per_evaluation(const Case& c, const std::vector<double>& x,
                              int repetitions) {
  std::vector<double> p(c.p), y(x.size());
  p.resize(20, 0.0);
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < repetitions; ++r) {
    Err error;
    cufuval(c.ifu, p.data(), x.data(), y.data(), int(x.size()), error);
    if (!error.ok()) std::printf("%s: %s\n", c.what, error.used().c_str());
  }
  const std::chrono::duration<double> d =
      std::chrono::steady_clock::now() - start;
  return d.count() / repetitions;
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv) {
  using namespace orv;
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 3;
  std::vector<double> x(1000);
  for (size_t i = 0; i < x.size(); ++i) x[i] = 0.5 * i;
  // A, n/2, range, L, dL, Lwid, Lcut, cutoff, bgr, no-bunch, dt-bunch,
  // relAmp, w_sep, width or rate, second-line factor
  const Case cases[] = {
      {"307 two lines", 307,
       {1, 8192, 120, 10, 0, 0, 0, 0, 0, 1, 0, 0.5, 40, 0.002, 1}},
      {"317 by transform", 317,
       {1, 8192, 120, 10, 0, 0, 0, 0.01, 0, 1, 0, 0.5, 40, 0.002, 0.6}},
      {"302 comb to 1e-6", 302,
       {1, 8192, 120, 10, 0, 0, 0, 1e-6, 0, 1, 0, 0.5, 40, 30, 1}},
      {"302 full line list", 302,
       {1, 8192, 120, 10, 0, 0, 0, 0, 0, 1, 0, 0.5, 40, 30, 1}},
  };
  for (const Case& c : cases)
    std::printf("%-20s %10.4f s\n", c.what,
                seconds_per_evaluation(c, x, repetitions));
  return 0;
}
