// On-line file layer: the bin bounds around the points of a grid, for the
// operations that treat spectra as histograms.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// xb[0 .. n] becomes the n + 1 bounds of the grid x[0 .. n-1]: the
// midpoints between neighbours and half a step beyond each end. m is the
// room of xb; n must lie within 3 .. m - 1 and the bounds must ascend (a
// failure leaves the bounds computed so far).
void coordbins(int m, int n, const double* x, double* xb, Err& error);

}  // namespace orv
