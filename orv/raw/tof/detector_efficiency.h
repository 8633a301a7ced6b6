// Time-of-flight reduction: the energy dependence of the detector
// efficiency, corrected relative to the incident energy.
//
// Also used by the density-of-states conversion, which calls it outside
// the reduction: its protocol lines then go to the terminal.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// The efficiency exp(C1/sqrt(E)) (1 - exp(C2/sqrt(E))) at the final
// energy E (meV), with the exponential clamped to -40 .. 40.
double detector_efficiency(double E, double C1, double C2);

// Multiplies every channel of spectra 1 .. nspec of file k (x the energy
// gain in meV) by eps(E0) / eps(E0 + x), by eps(E0) alone where E0 + x is
// at or below 1e-8 meV. A spectrum whose C1 or C2 is not negative stays
// as it is.
void rrt_deteff(int k, int nspec, double E0, const double* C1, const double* C2,
                Err& error);

}  // namespace orv
