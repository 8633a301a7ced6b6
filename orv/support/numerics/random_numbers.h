// Numeric helpers: the uniform pseudo-random numbers of the library's
// G05CBF, G05CCF, G05CAF, G05DAF and G05DDF, over the standard 64-bit
// Mersenne twister. One generator serves every draw of the run.
#pragma once

namespace orv {

// Starts the generator at the repeatable point of seed.
void g05cbf(int seed);
// Starts it at a point that differs from run to run.
void g05ccf();
// The next number, uniform and strictly inside (0, 1).
double g05caf();
// The next number, uniform between the bounds a and b (either order).
double g05daf(double a, double b);
// The next number of the normal distribution of that mean and standard
// deviation (the mean itself when sd is 0).
double g05ddf(double mean, double sd);

}  // namespace orv
