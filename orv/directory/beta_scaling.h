// Beta-scaling functions of the mode-coupling theory: the coefficients of
// the scaling law tabulated by the exponent parameter lambda.
//
// The table holds rows at lambda = 0.50, 0.52, ..., 0.90, 0.91, 0.92,
// 0.93; between rows the coefficients are interpolated linearly (the
// minimum frequency c17 logarithmically). lambda outside the table is held
// at its ends.
#pragma once

namespace orv {

// c[k - 1] = coefficient ck for k = 2 .. 18 (c2 = a and c3 = b the
// exponents); c[0] is lambda itself.
void goetzecoeff(double lambda, double c[18]);
// The exponents a and b of the scaling law at lambda.
void goetzeexp(double lambda, double& a, double& b);

// The scaling function G at the scaled time t: full != 0 the series with
// its corrections, full = 0 the leading terms only. The critical law holds
// up to the crossover time c9, the von Schweidler law beyond it; the two
// branches do not join continuously.
double goetzeg(double t, double lambda, int full);
// The susceptibility at the scaled frequency w, full as for goetzeg; with
// minscale != 0, w is measured in units of the minimum frequency and the
// result in units of the minimum value.
double goetzex(double w, double lambda, int full, int minscale);

}  // namespace orv
