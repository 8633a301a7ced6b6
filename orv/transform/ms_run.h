// Multiple-scattering simulation: the Monte Carlo loop over groups of
// neutron histories, the scoring of every collision to every detector and
// channel, and the simulated spectra made from the scores.
#pragma once

#include "support/text/error_text.h"
#include "transform/multiple_scattering.h"

namespace orv {

// Traces nGroup groups of nNeutr neutrons through the target, each forced
// to collide on every flight, and gathers the scores of every group. A
// consistency check that fails ends the run with its message.
void ms_main_loop(MsContext& c, Err& err);

// Adds the expected contribution of a scattering at Pos (section m, kind
// iKind, weight Wgt after the collision, cross section SigSCn of the
// section at the energy ErgN before it) into every detector and channel.
void ms_score_collision(MsContext& c, int m, int iKind, double Wgt,
                        double SigSCn);

// The bilinear interpolation of SC(., ., m) in the cell (iA - 1 .. iA,
// iB - 1 .. iB) of the grids at (alpha, beta). Inline: the scoring calls it
// once per collision, detector and channel.
inline double ms_bilinear(const MsSimulation& s, int m, int iA, int iB,
                          double alpha, double beta) {
  const double hA = s.AC[iA] - s.AC[iA - 1], hB = s.BC[iB] - s.BC[iB - 1];
  const double pA = (alpha - s.AC[iA - 1]) / hA, qA = (s.AC[iA] - alpha) / hA;
  const double pB = (beta - s.BC[iB - 1]) / hB, qB = (s.BC[iB] - beta) / hB;
  return qA * (qB * s.SC(iA - 1, iB - 1, m) + pB * s.SC(iA - 1, iB, m)) +
         pA * (qB * s.SC(iA, iB - 1, m) + pB * s.SC(iA, iB, m));
}

// Prints the statistics of the histories and stores the ideal, single,
// multiple and total spectra (and, with more than one section, the
// contributions of each section) as new on-line files.
void ms_results(MsContext& c, Err& err);

}  // namespace orv
