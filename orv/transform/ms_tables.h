// Multiple-scattering simulation: the internal energy grid, the time
// channels of the detectors and the sampling tables built from the ideal
// scattering laws before the first neutron.
#pragma once

#include "support/text/error_text.h"
#include "transform/multiple_scattering.h"

namespace orv {

// The energy range kept (wMin < 0 < wMax, meV, from the beta grid BC(1 ..
// nBC) at kT) and the internal grid EC(1 .. nEC) of the energies Erg0 +
// kT BC(j) inside it (at most kMsMEC; EC a pointer to element 1), iE0 the
// index of Erg0 in it. A spread Erg0width above half the smaller range
// limit, more than kMsMEC or fewer than 3 grid energies, or a grid that
// does not reach Erg0, end it with a message.
void getec(int nBC, const double* BC, double kT, double Erg0, double Erg0width,
           double& wMin, double& wMax, int& nEC, double* EC, int& iE0,
           Err& err);

// The times from sample to detector of the grid energies, the channel
// widths in energy and time, and the elastic channel (0 with a warning when
// none holds the elastic time); the arrays go into the log by LevArray.
void ms_time_channels(MsSimulation& s, Err& err);

// For every present section: the alpha integrals FS, the distributions of
// beta PM per grid energy and the cross sections SigSC and SigTT, with the
// diagnostic files (LevArray >= 3) and the cross-section listing
// (LevArray >= 2). A grid energy at which no scattering is allowed keeps a
// row of zeros in PM.
void ms_sampling_tables(MsSimulation& s, Err& err);

}  // namespace orv
