// Uniform random numbers: one generator for the run, drawn by rejection of
// the value 0 so that every number lies strictly inside (0, 1).
#include "support/numerics/random_numbers.h"

#include <random>

namespace orv {

namespace {

std::mt19937_64& generator() {
  static std::mt19937_64 g;
  return g;
}

}  // namespace

void g05cbf(int seed) { generator().seed(static_cast<unsigned long>(seed)); }

void g05ccf() {
  std::random_device device;
  generator().seed((static_cast<unsigned long>(device()) << 32) ^ device());
}

double g05caf() {
  for (;;) {
    const double u = std::generate_canonical<double, 53>(generator());
    if (u > 0.0 && u < 1.0) return u;
  }
}

}  // namespace orv
