// Time-of-flight reduction: ILL numor files of IN4, IN5, IN6 and TOFTOF.
#pragma once

#include "raw/tof/tof_protocol.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Reads run (as directory dir, "&cycle" and "&inst" replaced, then the run
// in six digits) of "IN4", "IN5" or "IN6" into the spectra of file k:
// nch - 1 channels per spectrum, one z value 0, the counts as y. Fills the
// record (E0 aside) and the title (80 characters).
void rrt_in_ill(CTxt instrument, CTxt dir, int cycle, int run, int k, TofRun& r,
                Txt title, Err& error);
// The same for TOFTOF ("TOF"): one period of channels per spectrum.
void rrt_in_frm(CTxt instrument, CTxt dir, int cycle, int run, int k, TofRun& r,
                Txt title, Err& error);

}  // namespace orv
