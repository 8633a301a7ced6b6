// Time-of-flight reduction: the DCS raw file (the ASCII form of a run).
#pragma once

#include "raw/tof/tof_protocol.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Asks how negative angles are treated (0 all, made positive; 1 excluded;
// 2 only those), then reads run (6 or 7 digits) of the year from dir +
// year + the first four digits + "_" + the last three + ".asc" into file
// k. Excluded spectra get the angle 0 and move to the front. Fills the
// record (E0 aside; the period and channel width from its P6).
void rrt_in_dcs(CTxt dir, int run, int k, int year, TofRun& r, Err& error);

}  // namespace orv
