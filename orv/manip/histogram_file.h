// Making files from events: "fmh", normalised histograms of an event log
// on an output grid.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "fmh": one event per typed line (x, a weight and a z from the columns
// asked), summed into the grid channel nearest to x and the spectrum of
// its z, all spectra divided by the one total weight. Its answers are the
// defaults of the next "fmh".
void filemakehist(Err& error);

}  // namespace orv
