// Time-of-flight reduction: the command that turns raw runs of a
// time-of-flight spectrometer into S(2th,w) files, one per data set.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Asks where the runs come from, then per data set the runs and the
// settings (the answers persist as next defaults), reduces it and stores
// the output, until the sample runs are answered "-". The protocol
// "inz.log" is open while the command runs. instrument: "IN4", "IN5",
// "IN6", "TOF", "FCS", "FOCUS", ...
void rrawtof(CTxt instrument, Err& error);

}  // namespace orv
