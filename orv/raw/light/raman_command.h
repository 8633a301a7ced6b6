// Light-scattering reduction: the command rr, Raman scans in batches,
// each batch one on-line file of count rates against wavelength or
// frequency shift, or of the susceptibility.
#pragma once

#include "support/text/error_text.h"

namespace orv {

void rrawram(Err& error);

}  // namespace orv
