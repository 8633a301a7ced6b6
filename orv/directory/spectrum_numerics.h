// Spectrum numerics shared by the operations: common x scales, sorting of
// channels, extremes, integrals and the momentum transfer of channels.
//
// Arrays are passed as a pointer to element 1 and hold up to kMaxChannels
// channels; failures go to the error text.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Whether the spectra of file k share one x scale. same_length: every
// spectrum has N1 channels (those of spectrum 1); common: each spectrum's
// x values are a contiguous run of one ordered scale xc(1 .. nc), where
// channel i of spectrum K lies at place i + offsets(K) (all 0 when not
// common). Values are equal within the relative tolerance 1e-5. verbose
// not 0 prints what it finds and a summary line. A common scale longer
// than kMaxChannels is refused.
void commonscale(int k, int verbose, bool& same_length, int& N1, bool& common,
                 int& nc, double* xc, int* offsets, Err& error);

// Sorts the n channels by ascending x, y and dy moved along; mode 1 also
// merges channels of equal x (relative 1e-11) into their mean, dy =
// sqrt(sum dy^2) / m, so that n may decrease.
void sortchannels(double* x, double* y, double* dy, int& n, int mode);

// The maximum (minimum not 0: the minimum) of y by mode 1 the largest
// value, 2 the mean over the group largest values, 3 the barycentre of the
// peak above half its height. position is its channel (0 for mode 2), xm
// and its spread sx, ym and its error dym.
void orvminmax(int minimum, int mode, int group, const double* x,
               const double* y, const double* dy, int n, int& position,
               double& xm, double& sx, double& ym, double& dym, Err& error);

// The integral of y over x from a to b (a = b = 0: over all channels) by
// mode 2 the trapezoid rule or 4 the four-point rule, and its error from
// dy. x must be strictly ascending; bounds inside the data are reached by
// interpolated end points.
void integrate(const double* x, const double* y, const double* dy, int n,
               int mode, double a, double b, double& result, double& error,
               Err& errtext);

// q(1 .. n) of every channel of spectrum j of file k, from the quantity
// "q" (in "A-1") or from "2th" (blank unit) with "E0" (in "meV") and, when
// it exists, the energy transfer "w".
void calcqq(int k, int j, double* q, int& n, Err& error);

}  // namespace orv
