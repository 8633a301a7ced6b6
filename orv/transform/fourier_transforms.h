// Fourier transforms: between time and frequency (energy), by Filon's
// rule on a chosen output grid.
//
// The transforms use the kernel exp(i F x X) for input x and output X;
// fourierunits finds F from the units of the two coordinates.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The direction (1 time to frequency, 0 frequency to time; in: the
// default of the question asked when the x name does not tell), the
// output coordinates written into file jout, and F = the SI factor of the
// input x unit times that of the output x unit.
void fourierunits(int jin, int jout, int& direction, double& F, Err& error);

// Filon's coefficients alpha, beta and gamma at theta.
void filoncoeff(double theta, double& alpha, double& beta, double& gamma);

// The cosine (mode 1) or sine (mode 0) transform of y over the blocks of
// equidistant x: block b runs from channel ends[b-1] to ends[b] (1-based,
// ends[0] = 1), nblocks blocks. result[0 .. nw-1] at the points w. A block
// of an odd number of intervals takes Filon's rule over all but its last
// interval and integrates that one as a straight line.
void intgrfilon(int mode, int nblocks, const int ends[], const double x[],
                const double y[], int direction, double F, int nw,
                const double w[], double result[]);

// a(1 .. e) transformed in place, "FAF" real to Hermitian or "FBF"
// Hermitian to real, every result times sqrt(e) x factor: the plain sums
// times factor. nsoll is 0 (every length is accepted).
void traft(double a[], int e, double factor, CTxt kind, int& nsoll,
           Err& error);

// Time to frequency of the even real signal y(1 .. n) of step dx: x, y
// and dy (room for 2n - 2) receive the n points of non-negative
// frequency, y the trapezoid form of (F / pi) times the cosine integral.
void trafouriert2f(int n, double dx, double F, const double y[],
                   const double dy[], double xo[], double yo[], double dyo[],
                   Err& error);
// Frequency to time, the even extension of y(1 .. n): n points of 2
// times the cosine integral.
void trafourierf2t(int n, double dx, double F, const double y[],
                   const double dy[], double xo[], double yo[], double dyo[],
                   Err& error);

// "tff": every spectrum transformed as a real even function, time to
// frequency or back. Always writes new files.
void trafftsingle(int count, const int numbers[], Err& error);

// Frequency to time in the plain form (e = n, no extension): n / 2 + 1
// points of y1 + i y2 = dx sum_j y(j) exp(+2 pi i j k / n), with the errors
// of both parts.
void trafourierplain(int n, double dx, double F, const double y[],
                     const double dy[], double xo[], double y1[],
                     double dy1[], double y2[], double dy2[], Err& error);

// "tfp": a pair of spectra as real and imaginary part; answer 0 (real to
// Hermitian) writes the two parts as two new files.
void trafftpair(int count, const int numbers[], Err& error);

// "tfc" (mode 1) and "tfs" (mode 0).
void trafilon(int count, const int numbers[], int in_place, int mode,
              Err& error);

}  // namespace orv
