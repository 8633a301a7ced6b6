// Fourier transforms: between time and frequency (energy), by Filon's
// rule on a chosen output grid.
//
// The transforms use the kernel exp(i F x X) for input x and output X;
// fourierunits finds F from the units of the two coordinates.
#pragma once

#include "support/text/error_text.h"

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
// ends[0] = 1), nblocks blocks. result[0 .. nw-1] at the points w.
void intgrfilon(int mode, int nblocks, const int ends[], const double x[],
                const double y[], int direction, double F, int nw,
                const double w[], double result[]);

// "tfc" (mode 1) and "tfs" (mode 0).
void trafilon(int count, const int numbers[], int in_place, int mode,
              Err& error);

}  // namespace orv
