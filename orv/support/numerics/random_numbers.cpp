// Uniform random numbers: one generator for the run, drawn by rejection of
// the value 0 so that every number lies strictly inside (0, 1).
#include "support/numerics/random_numbers.h"

#include <cmath>
#include <numbers>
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

double g05daf(double a, double b) { return a + (b - a) * g05caf(); }

// Box-Muller on two uniform numbers of the one stream; the second normal
// number of each pair is dropped, so that every draw depends only on the
// stream's position and not on an earlier call's leftover.
double g05ddf(double mean, double sd) {
  const double u1 = g05caf();
  const double u2 = g05caf();
  const double z = std::sqrt(-2.0 * std::log(u1)) *
                   std::cos(2.0 * std::numbers::pi * u2);
  return mean + sd * z;
}

}  // namespace orv
