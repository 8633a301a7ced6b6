// Detector efficiency: its energy dependence, and the correction of
// spectra relative to the incident energy.
//
// The time-of-flight reduction corrects with it and writes its lines into
// the reduction's protocol; the scattering-law conversion "_sg" calls it
// outside the reduction, and its lines then go to the terminal.
#pragma once

#include <string>

#include "support/text/error_text.h"

namespace orv {

// The efficiency exp(C1/sqrt(E)) (1 - exp(C2/sqrt(E))) at the final
// energy E (meV), with the exponential clamped to -40 .. 40.
double detector_efficiency(double E, double C1, double C2);

// Multiplies every channel of spectra 1 .. nspec of file k (x the energy
// gain in meV) by eps(E0) / eps(E0 + x), by eps(E0) alone where E0 + x is
// at or below 1e-8 meV. A spectrum whose C1 or C2 is not negative stays
// as it is. Every line of the table it reports goes to protocol.
using ProtocolLine = void (*)(const std::string& line);
void rrt_deteff(int k, int nspec, double E0, const double* C1, const double* C2,
                ProtocolLine protocol, Err& error);

// The same where gain_sign x is the neutron's energy gain (gain_sign -1:
// x is the sample's energy gain), so that the final energy is
// E0 + gain_sign x.
void rrt_deteff(int k, int nspec, double E0, const double* C1, const double* C2,
                int gain_sign, ProtocolLine protocol, Err& error);

}  // namespace orv
