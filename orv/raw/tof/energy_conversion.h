// Time-of-flight reduction: time channels turned into energy transfer (or
// flight time per metre), with the frame-overlap rearrangement.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// The settings of one conversion.
struct EnergySettings {
  bool convert = true;         // to energy; else flight time per metre
  bool cross_section = false;  // leave out k_i/k_f: sig(2th,w)
  int sign = -1;               // x is -sign times the neutron energy gain
  int option = 0;              // frame overlap: 0 (and 1) none, 2, 4 TOFTOF
  double gain = 1.0e19;        // largest energy gain kept in the frame (meV)
  double loss = -0.99;         // minus the largest loss kept (unit E0)
};

// Converts spectra 1 .. nspec of file k in place. position: elastic peak
// channel per spectrum; trouble: its code (blank: good); flight: flight
// path (m); lambda (A), E0 (meV), cw and period (us) of the sample run.
// With conversion the counts are multiplied by the Jacobian per meV;
// channels at or before time 0 are dropped.
void rrt_energ(const EnergySettings& settings, const double* position,
               const char* trouble, const double* flight, double lambda,
               double E0, double cw, double period, int k, int nspec,
               Err& error);

}  // namespace orv
