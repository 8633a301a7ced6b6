// Readers of line-oriented text files: IN11 spin-echo files ("r11"), IN10
// fixed-window scans ("r10e"), the light-scattering controller's history
// tables ("rh"), Kerr-effect decay curves ("ro"), and the test command
// "__".
//
// Each handler asks for its files itself and leaves the file selection
// alone; its remembered answers live for the whole run.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "r11": echo amplitude against Fourier time, one spectrum per raw file,
// into one new file.
void rrawin11(Err& error);
// "r10e": counts per monitor against temperature, one new file per raw
// file with one spectrum per detector.
void rrawin10e(Err& error);
// "rh": nine new files, one per logged quantity, with one spectrum per
// history file.
void rrawhistory(Err& error);
// "ro": Kerr-effect curves, one spectrum per file, into one new file.
void rrawoke(Err& error);
// "__": does nothing.
void orvtest(int count, const int numbers[], Err& error);

}  // namespace orv
