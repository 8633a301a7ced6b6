// Raw data import: the command rbt2, BT2 scans (Q, E or 2theta) from NIST
// scan files and, on request, PSI DMC and HRPT patterns.
#pragma once

#include "raw/nist_scan.h"
#include "support/text/error_text.h"

namespace orv {

void rrt_in_bt2(Err& error);

// The PSI branch of rbt2: one DMC or HRPT pattern file into a new file of
// intensity against 2theta. names are the name and title answers that
// rbt2 shares with it.
void rrt_in_psi(FileAnswers& names, Err& error);

}  // namespace orv
