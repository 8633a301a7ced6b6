// Curve fitting of plumo2: "cf" and "cfs" fit curve files to their data files, scan by scan.
#pragma once

#include "ops/lm_layer.h"

namespace NCurveFile {

// "cf" (false: slow convolution refused) and "cfs" (true): fits every
// unprotected scan of each selected curve file to the same scan of its
// data file and prints one line per scan.
void Fit(bool _allow_slow_conv);

// The control record of a fit: the minimiser's defaults with the epsilon,
// stepbound and maxcall of NFitTune.
lm_control_type FitControl();

// Fits the free parameters of scan j of curve file k (in the on-line
// memory; its data file checked by the caller) to data scan j. Stores the
// minimiser's solution and the quality values in the curve scan; control
// returns fnorm, nfev and info. Nothing is done when no parameter is free.
// When an evaluation fails, the scan gets its start values back and
// "exception in fit function" is thrown.
void FitScan(unsigned k, unsigned j, lm_control_type* control);

}  // namespace NCurveFile
