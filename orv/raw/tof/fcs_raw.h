// Time-of-flight reduction: the FCS raw file and the rotation of its time
// channels onto the elastic flight time.
#pragma once

#include "raw/tof/tof_protocol.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Reads run (1 .. 99999) from "f<run>.orv" in the working directory (dir
// is not used) into the 63 spectra of file k: one frame of channels (at
// most 1024), one z value 0, the counts as y. Fills the record (E0 aside)
// and the title (80 characters).
void rrt_in_fcs(CTxt dir, int run, int k, TofRun& r, Txt title, Err& error);

// Rotates channels 1 .. nfr (the channels of one frame) of y and dy of
// spectra 1 .. nspec of file k to the left, so that the elastic peak at
// peak(s) moves to the channel of its flight time modulo the frame.
void rrt_epeak_fcs(int k, int nspec, const double* flight, const double* peak,
                   double lambda, double cw, double period, Err& error);

}  // namespace orv
