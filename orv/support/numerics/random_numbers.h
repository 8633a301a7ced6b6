// Numeric helpers: the uniform pseudo-random numbers of the library's
// G05CBF, G05CCF and G05CAF, over the standard 64-bit Mersenne twister.
#pragma once

namespace orv {

// Starts the generator at the repeatable point of seed.
void g05cbf(int seed);
// Starts it at a point that differs from run to run.
void g05ccf();
// The next number, uniform and strictly inside (0, 1).
double g05caf();

}  // namespace orv
