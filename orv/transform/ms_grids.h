// Multiple-scattering simulation: searches of ascending grids and the
// kinematically allowed band of the momentum transfer.
//
// Grids are double lists passed as a pointer to element 1, X(1) .. X(N),
// N >= 2, ascending. alpha and beta are the dimensionless momentum and
// energy transfers (units of kT), betaE the incident energy over kT.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Bisection: the i with X(i - 1) < xi <= X(i), 1 when xi = X(1). A value
// outside X(1) .. X(N) ends the program (crash report "Index1").
int index1(const double* X, int N, double xi);

// Hunting outward from ilast (1 .. N): the j with X(j - 1) < x <= X(j),
// 2 <= j <= N; x = X(1) gives 2. x slightly above X(N) (below
// X(N) * 1.00000001) gives N with a warning line; further outside ends the
// program (crash report "Index2").
int index2(const double* X, int N, double x, int ilast);
// index2 after a walk of the common case, when x lies in the interval at
// ilast or a neighbouring one: the scoring calls it for every channel.
inline int index2_near(const double* X, int N, double x, int ilast) {
  const double* g = X - 1;
  if (ilast >= 2 && ilast <= N && g[ilast - 1] < x && x <= g[ilast]) return ilast;
  if (ilast >= 1 && ilast < N && g[ilast] < x && x <= g[ilast + 1]) return ilast + 1;
  return index2(X, N, x, ilast);
}

// alpha of a neutron of incident energy betaE that changes its energy by
// beta under a scattering angle of cosine c, clamped at 0. A final energy
// below 0 ends the program (crash report "Alpha_BEC").
double alpha_bec(double beta, double betaE, double c);

// The integral over the alpha cell [rL, rH] of the fraction of the beta
// cell in which alpha lies inside the band whose lower limit moves from gL1
// to gL2 and upper limit from gH1 to gH2; 0 when the cell misses the band.
// Bad limits set the error text (result 0).
double alpha_base(double rL, double rH, double gL1, double gL2, double gH1,
                  double gH2, Err& err);

}  // namespace orv
