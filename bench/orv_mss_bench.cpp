// Speed of the multiple-scattering simulation "_mss": a solid rod with its
// container (two sections, two ideal scattering laws of 30 q values and 201
// energy transfers), 32 detectors, 200 channels, Russian roulette, perfect
// resolution; histories and scores (one collision into one detector and one
// channel) per second. Beside it, in the same process, a plain loop does the
// arithmetic of one score (a hunted grid lookup in alpha and in beta, a
// bilinear interpolation, one exp) as many times as the run scored.
//
//   orv_mss_bench [repetitions [neutrons per group]]
//   prints both rates of each repetition and the ratio of the best
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "support/console.h"
#include "transform/ms_law_test.h"
#include "transform/multiple_scattering.h"

namespace orv {
namespace {

constexpr int kDetectors = 32;

// The answers of one run: no log levels, seed, 2 groups, roulette at 0.03,
// perfect resolution at 300 cm, a 2 x 3 cm beam on one rod of radius 0.5 cm
// in a 0.1 cm container, sample 5 barns and container 3 barns (2 absorbing)
// at 3e22 per cm3, normalised to the sample, 32 equidistant detectors, and
// the default names and titles of the seven output files.
std::string answers(int neutrons) {
  return "0\n0\n4711\n" + std::to_string(neutrons) +
         "\n2\n0\n0.03\nn\n"
         "0\n300\n"
         "2\n0\n3\ny\ny\nn\n1\n1\n4\n0.5\n0.1\n"
         "5\n0\n0\n3e22\n3\n2\n0\n3e22\n1\n"
         "1\n" + std::to_string(kDetectors) + "\nn\n" + std::string(14, '\n');
}

struct Run {
  double seconds = 0;
  long long histories = 0, scores = 0;
};

Run simulation(int law, int neutrons) {
  std::istringstream typed(answers(neutrons));
  set_console_input(typed);
  const int files_before = memblockinq("nF");
  const int numbers[] = {law, law};
  Err error;
  const auto t0 = std::chrono::steady_clock::now();
  mscat(2, numbers, error);
  const auto t1 = std::chrono::steady_clock::now();
  if (!error.ok()) std::printf("_mss: %s\n", error.used().c_str());
  const MsSimulation& s = ms_context().sim;
  Run r;
  r.seconds = std::chrono::duration<double>(t1 - t0).count();
  r.histories = 1LL * s.nGroup * s.nNeutr;
  r.scores = s.nCollisions * s.nDet * s.nEC;
  Err e;
  for (int j = memblockinq("nF"); j > files_before; --j) memfiledel(j, e);
  return r;
}

// The arithmetic of n scores on the tables of the last run: the channels of
// one detector after another, each a hunted lookup of alpha and beta, a
// bilinear interpolation of the law and one exp.
double reference(long long n) {
  const MsSimulation& s = ms_context().sim;
  const double kT = ms_context().convert.kT, E = s.Erg0, kin = std::sqrt(E);
  const double* AC = s.AC;
  const double* BC = s.BC;
  const auto t0 = std::chrono::steady_clock::now();
  double sum = 0;
  long long done = 0;
  for (int d = 0; done < n; d = (d + 1) % kDetectors) {
    const double cosd = std::cos((d + 0.5) * M_PI / kDetectors);
    const double mu = 0.3 + 0.01 * d;
    int iA = 2, iB = 2;
    for (int k = 1; k <= s.nEC && done < n; ++k, ++done) {
      const double kf = std::sqrt(s.EC[k]);
      const double alpha = std::max((s.EC[k] + E - 2 * kin * kf * cosd) / kT, 0.0);
      const double beta = std::min(std::max((s.EC[k] - E) / kT, BC[1]), BC[s.nBC]);
      if (alpha > AC[s.nAC]) continue;
      while (iA < s.nAC && AC[iA] < alpha) ++iA;
      while (iA > 2 && AC[iA - 1] >= alpha) --iA;
      while (iB < s.nBC && BC[iB] < beta) ++iB;
      while (iB > 2 && BC[iB - 1] >= beta) --iB;
      const double pA = (alpha - AC[iA - 1]) / (AC[iA] - AC[iA - 1]);
      const double pB = (beta - BC[iB - 1]) / (BC[iB] - BC[iB - 1]);
      const double S = (1 - pA) * ((1 - pB) * s.SC(iA - 1, iB - 1, 1) + pB * s.SC(iA - 1, iB, 1)) +
                       pA * ((1 - pB) * s.SC(iA, iB - 1, 1) + pB * s.SC(iA, iB, 1));
      sum += S * kf * std::exp(-mu * (0.2 + 0.001 * k));
    }
  }
  const auto t1 = std::chrono::steady_clock::now();
  if (sum == 12345.678) std::printf("%g\n", sum);
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv) {
  using namespace orv;
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 5;
  const int neutrons = argc > 2 ? std::atoi(argv[2]) : 2000;
  std::istringstream none("");
  set_console_input(none);
  const int law = ms_make_law(ms_law1());
  double best_sim = 0, best_ref = 0;
  for (int r = 0; r < repetitions; ++r) {
    const Run run = simulation(law, neutrons);
    const double ref = reference(run.scores);
    const double sim_rate = run.scores / run.seconds, ref_rate = run.scores / ref;
    std::printf("repetition %d: %lld histories in %.3f s (%.0f per s), %.3g scores "
                "(%.3g per s); reference loop %.3f s (%.3g per s)\n",
                r + 1, run.histories, run.seconds, run.histories / run.seconds,
                double(run.scores), sim_rate, ref, ref_rate);
    best_sim = std::max(best_sim, sim_rate);
    best_ref = std::max(best_ref, ref_rate);
  }
  std::printf("best: simulation %.3g scores per s, reference loop %.3g per s, "
              "ratio %.2f\n", best_sim, best_ref, best_ref / best_sim);
  return 0;
}
