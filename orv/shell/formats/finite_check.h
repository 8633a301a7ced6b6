// Disk formats: the check before a save that an on-line file holds only
// finite numbers, since a file with a number that is not finite would not
// load back.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// True when every real parameter, z value and channel of on-line file j is
// a finite number. Else the error text names the first that is not:
// "cannot save file <j>: parameter <label> is not finite",
// "cannot save file <j>: <z label> of spectrum <K> is not finite" or
// "cannot save file <j>: <x, y or dy> of channel <i> in spectrum <K> is not
// finite". An error of the on-line layer is passed on.
bool all_finite(int j, Err& error);

}  // namespace orv
