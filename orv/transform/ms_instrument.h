// Multiple-scattering simulation: the instrument (distribution of the
// incident neutrons) and the time channels of the detectors.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// The instrument dialog: perfect resolution, backscattering or
// time-of-flight, the distance sample to detector (DistSD: in the default,
// out the answer) and the distribution of the incident neutrons, which it
// puts into the record ergin of the simulation context. iTof becomes 1
// for perfect resolution or backscattering, 0 for time-of-flight;
// Erg0width the largest deviation of the incident energy inside the cuts
// (0 for perfect resolution, unchanged where a table is drawn from).
void getinst(int& iTof, double& DistSD, double Erg0, double& Erg0width,
             Err& err);

// A new neutron's energy ErgN (meV) and time TimN (us, from the nominal
// passage at the sample), drawn from ergin until Elo < ErgN < Ehi; with
// perfect resolution ErgN = Erg0 and TimN = 0 at once. iTof is not used.
void impacttof(int iTof, double Erg0, double& TimN, double& ErgN,
               double Erg0width, double Elo, double Ehi);

// With a tabulated resolution: false, with a message in err, when no energy
// of the table lies strictly between Elo and Ehi (the ends of the energy
// grid), where impacttof would redraw for ever.
bool resolution_reaches_grid(double Erg0, double Elo, double Ehi, Err& err);

// A normal draw of that mean and deviation strictly inside (lo, hi); the
// mean itself when sd is 0.
void truncgauss(double& x, double mean, double sd, double lo, double hi);

// The channel i (1 .. n) whose interval TofC(i) -+ dTofC(i) / 2 holds the
// time t, or 0. TofC (channel centres, descending) and dTofC are pointers
// to element 1; nWork >= n; the fourth and fifth arguments are not used.
int indextim(int nWork, const double* TofC, const double* dTofC,
             const double* a4, const double* a5, int n, double t);

}  // namespace orv
