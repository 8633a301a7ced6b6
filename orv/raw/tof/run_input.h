// Time-of-flight reduction: one raw run read into a new on-line file by
// the reader of its instrument.
//
// A reader puts spectra 1 .. nspec into the file it is given, each with
// one z value and one channel per time channel (the raw counts as y), and
// fills the run record: monitor, temperature, wavelength, channel width,
// period (us), spectra, and per spectrum the angle (0 or less for a
// monitor or special block), flight path and efficiency constants. On
// failure the error text tells; what it stored stays in the file.
#pragma once

#include "raw/tof/tof_protocol.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Reads run of the instrument ("IN4", "IN5", "IN6", "TOF", "FCS", ...)
// and cycle into the new last file k: the record with E0, the protocol
// line, two documentation lines and the parameters of a raw run. The
// directory comes from the setup key of the cycle ("dir-raw-n-dac" for
// -1, "dir-raw-n-new" for 0, else "dir-raw-n-old").
void rrt_input(CTxt instrument, int cycle, int run, int& k, TofRun& r,
               Err& error);

// The setup key of the raw directory for a cycle code.
const char* tof_directory_key(int cycle);

}  // namespace orv
