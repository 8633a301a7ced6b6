// Monte-Carlo convolution: spectra convolved with a resolution by sampling
// both as histograms and counting the sums on an output grid.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "_mcc": for each spectrum N sums x_R + x_S, x_R drawn from the paired
// resolution spectrum and x_S from the spectrum, counted on the grid of
// the output-grid dialog; y = counts / N, dy = sqrt(counts) / N. Always
// writes new files.
void mc_conv(int count, const int numbers[], Err& error);

}  // namespace orv
