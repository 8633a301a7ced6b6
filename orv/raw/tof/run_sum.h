// Time-of-flight reduction: the runs of one list summed into one working
// file, spectra of equal angle merged, the background subtracted, and the
// consistency check of two run records.
#pragma once

#include "raw/tof/tof_protocol.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Reads the runs (the first even when count is 0) into the new working
// file k and adds the others into it; the monitor sum, corrected by
// sqrt(25.305 / E0), is stored as "cts[mon]"; with normalise the counts
// become counts per monitor. dy is the square root of the counts (per
// monitor). With sum_equal spectra of equal angle are merged.
void rrt_insum(bool normalise, CTxt instrument, int cycle, int count,
               const int* runs, int& k, TofRun& r, bool sum_equal, Err& error);

// rrt_insum of the runs, the trouble codes ("x" excluded, " " good, "a"
// for an angle of 0 or less), then the background runs summed alike and
// subtracted. excluded: one flag per spectrum.
void rrt_insub(bool normalise, CTxt instrument, int cycle, const bool* excluded,
               int count, const int* runs, int background_count,
               const int* background, int& k, TofRun& r, bool sum_equal,
               char* trouble, Err& error);

// Merges each run of consecutive spectra of file k whose angles lie
// within a thousandth of the first's: the mean goes into the first, the
// others get the angle 0.
void rrt_add(int k, int nspec, double* angle, Err& error);

// Spectrum counts, angles (within 1 degree) and E0 (within 5 %) of a and
// b agree; else the error text is label + what differs.
void rrt_check(CTxt label, const TofRun& a, const TofRun& b, Err& error);

}  // namespace orv
