// Time-of-flight reduction: the NEAT raw file of one run.
#pragma once

#include "raw/tof/tof_protocol.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Reads run from dir + run in four digits + "neat.out" (else "NEAT.OUT")
// into file k: six parameter blocks, then 512 counts per spectrum. Asks
// " Temperature" afterwards (the last answer offered). Fills the record
// (E0 aside; the period in us) and the title.
void rrt_in_neat(CTxt dir, int run, int k, TofRun& r, Txt title, Err& error);

}  // namespace orv
