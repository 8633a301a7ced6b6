// Light-scattering reduction: the command rf, tandem Fabry-Perot scans in
// batches, reduced level by level: count rates on channels, minus the dark
// rate, on a frequency axis, divided by white light, the susceptibility,
// and the susceptibility cut to a window of the free spectral range.
#pragma once

#include "support/text/error_text.h"

namespace orv {

void rrawfpi(Err& error);

}  // namespace orv
