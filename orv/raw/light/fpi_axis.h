// Light-scattering reduction: Fabry-Perot spectra on channels put on a
// frequency axis from their mirror spacing and free spectral range (the
// command _af), and a centroid locator of a peak among channels.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "_af": each of the n files (or a copy of its header under in_place 0)
// gets x "f" in "GHz", channel N first, optionally without the channels
// outside the two windows of the setup's cut bounds.
void normfpi(int n, const int files[], int in_place, Err& error);

// The centroid of y(1 .. n) near channel centre: first over centre +-
// search, then about the nearest channel of that centroid over +- average.
// Both windows stop at channels 1 and n. No command calls it.
void locpeak(const double y[], int n, int centre, int search, int average,
             double& position, Err& error);

}  // namespace orv
