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

#include <memory>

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

// True when the preparation with spectrum jR of file kR would ask for a
// larger tolerance of the zero point, as cuconvprep does when the point
// of the resolution nearest 0 lies off 0 by more than the tolerance.
bool cuconvprep_asks(int kR, int jR);

// A preparation kept apart from the thread that made it, so that the fits
// of several spectra may each evaluate with their own on other threads.
struct Cufuco;
using PreparedConvolution = std::shared_ptr<Cufuco>;

// A copy of the calling thread's last preparation, of its own size.
PreparedConvolution take_convolution();

// cuconvval of the calling thread evaluates with p from now on (nullptr:
// with the thread's own last preparation). One thread at a time may use p.
void use_convolution(Cufuco* p);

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
