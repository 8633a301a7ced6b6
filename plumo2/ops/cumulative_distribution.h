// Cumulative distribution of curve files: the arguments at which the integral of a curve reaches given fractions.
#pragma once

#include <vector>

#include "core/online_objects.h"
#include "core/utilities.h"

namespace NCurveFile {

// The curve scan and the interval that DivideInterval halves.
struct CumDisDatTyp {
    const COlc* fc;  // the curve file
    unsigned k;      // its index in the on-line memory
    unsigned j;      // the scan
    double low = 0;  // lower end of the current interval
    double hig = 0;  // upper end of the current interval
    mystd::IntegrationWorkspace* ws = nullptr;  // workspace of its integrals, or none
};

// Fills Y[ilow+1] .. Y[ihig-1] from Y[ilow] and Y[ihig]: Y[(ilow+ihig)/2]
// splits the integral of the curve over [Y[ilow], Y[ihig]] into equal
// halves (Brent's method, relative tolerance 1e-10, at most 20 iterations,
// the last estimate also when not converged); then both halves in turn.
// An interval whose integral is 0, infinite or not a number holds no such
// point: that is an error. SIGINT stops it before the next halving.
void DivideInterval(std::vector<double>& Y, int ilow, int ihig, CumDisDatTyp& data);
// "c_cd": asks the number of twofold divisions nb and the bounds; makes per
// selected curve file a data file "Phi_" + name whose scan j holds, at
// r = i / 2^nb, the argument where the integral of curve scan j from the
// lower bound reaches the fraction r of the integral between the bounds.
void CumulativeDistribution();

}  // namespace NCurveFile
