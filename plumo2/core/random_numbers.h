// Random numbers of plumo2: one GSL generator for the run.
#pragma once

namespace NRNG {

// Creates the generator of the type and seed that GSL_RNG_TYPE and
// GSL_RNG_SEED name (GSL's defaults when unset). Called once at start-up.
void init();
// A number in [0, 1); sets the generator up when init has not run.
double uniform();

}  // namespace NRNG
