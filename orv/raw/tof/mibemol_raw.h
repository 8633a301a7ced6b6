// Time-of-flight reduction: the MIBEMOL header (".ust") and data (".asc",
// ".pro<part>") files of one run.
#pragma once

#include "raw/tof/tof_protocol.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Reads run (1 .. 9998, or 100000 .. 999999 for part run mod 100 of run
// div 100, which is written back into run) from dir + "d" + run, "&cycle"
// in dir replaced by the cycle in four digits: the header in the layout of
// runs below 4000 or from 4000 on, then 508 channels per detector into
// file k. Fills the record (E0 aside; the period in us) and the title.
void rrt_in_mib(CTxt dir, int cycle, int& run, int k, TofRun& r, Txt title,
                Err& error);

}  // namespace orv
