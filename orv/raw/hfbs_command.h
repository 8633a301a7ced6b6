// Raw data import: the commands rhfbs (HFBS runs into a detector file and
// a monitor file each) and rhfbso (energy-converted HFBS files).
#pragma once

#include "support/text/error_text.h"

namespace orv {

void rrt_in_hfbs(Err& error);
void rrt_in_hfbso(Err& error);

}  // namespace orv
