// Resolution convolution and parameter files: the model of a curve
// evaluated on a set of abscissae, plain or convolved with a resolution
// spectrum, and the spectrum of a tabulated parameter file that some
// models read.
//
// Callers ask for the resolution file once per command (jcuconvask), then
// per spectrum prepare (cuconvprep, cufpfprep) and evaluate (cuconvval)
// as often as they need: a preparation serves any number of evaluations
// with different parameters.
#pragma once

#include "support/text/error_text.h"

namespace orv {

constexpr int kMaxConvolutionPoints = 16384;

// 0 when either flag is 0; otherwise the answer to " Convolute with file
// (0=no convolution)", the previous answer as default.
int jcuconvask(int curve_flag, int conv_flag);

// Prepares the evaluation at x[0..n-1] (1 <= n <= 16384, else a program
// error). kR = 0: the plain model. Otherwise spectrum jR of file kR is the
// resolution, normalised to unit sum (equidistant) or unit integral; when
// x and the resolution are equidistant with the same step the model is
// evaluated once on an extended grid and summed. Errors are prefixed
// "Convolution impossible/ "; a refused zero-point tolerance leaves a
// blank text.
void cuconvprep(const double x[], int n, int kR, int jR, Err& error);

// y[0..n-1] = model ifu with parameters p at the prepared abscissae,
// convolved when a resolution was prepared.
void cuconvval(int ifu, const double p[], double y[], Err& error);

// kP = 0 does nothing; else spectrum jP of file kP becomes the table of
// tabulated parameters.
void cufpfprep(int kP, int jP, Err& error);

// The table that cufpfprep loaded: abscissae, values and their number.
struct ParameterTable {
  const double* x;
  const double* y;
  int n;
};
ParameterTable fitparfil();

}  // namespace orv
