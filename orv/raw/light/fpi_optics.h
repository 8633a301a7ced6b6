// Light-scattering reduction: the transmission of a multi-pass
// Fabry-Perot interferometer from its optics (the command _of).
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "_of": y of every spectrum of the n files (or of a copy of each header
// under in_place 0) becomes the transmission at the wave-number offsets x,
// from the named quantities k0, f-in, R-in, R-out, d-mirr, refl, #-pass,
// #-th, #-ri and #-ro of the spectrum; dy becomes 0.
void optikfpi(int n, const int files[], int in_place, Err& error);

}  // namespace orv
