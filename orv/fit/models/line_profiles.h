// Model catalogue: the line profiles and susceptibilities that several rows
// call per point.
#pragma once

namespace orv {

// Reduced susceptibility of the alternating Heisenberg chain at temperature
// t for alternation alpha and exchange j (same units as t): a rational
// function of y = j / (2 t). flag != 0 selects the coefficient set fitted
// for small alpha (0 .. 0.4), flag = 0 the set for larger alpha. Plain
// divisions: t = 0 passes an infinite or undefined value on.
double alterc(double t, double alpha, double j, int flag);
// As alterc with the constant of the denominator's cubic term of the
// small-alpha set lowered in its last digit; tn does not enter the result.
double alters(double t, double alpha, double j, double tn, int flag);

// Voigt profile at x with centre c, Gaussian standard deviation |wg| and
// Lorentzian half width |wl|, normalised to unit area (a four-term
// rational approximation of the complex error function; the Lorentzian
// limit wg = 0 is exact).
double voigt(double c, double wg, double wl, double x);

// Adds a discrete delta of weight w at c to y on the ascending grid
// x[0..n-1]: shared between the two neighbouring points in linear
// proportion and divided by their step, so that its integral over the grid
// is w. Nothing is added for c left of the first point, at or right of the
// last, or a step below 1e-20. guess is the 1-based start of the search,
// and receives the position found.
void add_grid_delta(const double x[], double y[], int n, double c, double w,
                    int& guess);

// sin(a x) / (a x); 0 where a x = 0.
double sinc0(double a, double x);
// The structure factor of a magnetic chain of dimers at momentum transfer
// x, without form factor: 1 - S(d) + alpha/2 S(b) - alpha/4 S(d + b)
// - alpha/4 S(b - d), with S(a) = sinc0(a, x).
double chain_structure(double x, double d, double alpha, double b);

}  // namespace orv
