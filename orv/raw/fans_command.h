// Raw data import: the command rfans, FANS runs of NIST scan files: the
// counts of the 128 detector channels per energy point, and the counting
// times.
#pragma once

#include "support/text/error_text.h"

namespace orv {

void rrt_in_fans(Err& error);

}  // namespace orv
