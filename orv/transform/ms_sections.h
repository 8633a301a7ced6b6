// Multiple-scattering simulation: the cross sections of a target section
// and the reading of its ideal scattering law.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Asks the cross sections (barns) and the density of section imat (1 to 3,
// called name) and logs them. sigs and siga hold the previous macroscopic
// values (1/cm) on entry and the new ones on return: the bound scattering
// cross section and the absorption cross section at 2200 m/s. Entered with
// an error pending it only says so.
void getmprop(int imat, CTxt name, double& sigs, double& siga, Err& err);

// Reads the ideal scattering law S~(q,w) of on-line file k (x "w/2pi" in an
// energy unit, y "S~(q,w)" per that unit, z1 "q" in "A-1", one spectrum per
// q) into the grids alpha = (1.4391844 q)^2 / kT and beta = w / kT: AC(1 ..
// nAC), BC(1 .. nBC) (pointers to element 1, capacities MAC and MBC) and
// the plane SC(alpha, beta) (alpha fastest, leading dimension MAC) holding
// kT S~ e^(-beta/2), with a first row for alpha = 0 that holds a unit
// spike at the beta nearest to 0. UnitX is the x unit of the file. The
// first violation of the file's form or physics ends it with its message.
void getie(int k, int MAC, int& nAC, double* AC, int MBC, int& nBC,
           double* BC, double* SC, Txt UnitX, Err& err);

}  // namespace orv
