// Frame start: the terminal set-up of a new frame and its coordinate
// frame, the scrolling text lines, and the return to the dialog.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Reads the setup keys su-gra-*, su-scroll-*, su-tekwdw-* into the
// terminal settings. A screen format outside the device windows 1 .. 9
// uses window 5 (with one warning per run); the scrolling lines of a frame
// are kept within 0 .. 25.
void grasetup();
// n scrolling text lines (0 .. 25) below the graphics; 0: none.
void setscroll(int n);
// Prepares the terminal for a new frame.
void settek();
// Starts a new frame in the current logical window: the setup keys, the
// labels, an empty register, the cleared screen, the coordinate frame and
// the axis labels.
void graplotcs(Err& error);
// Leaves graphics so that dialogs can follow; on a terminal without
// overlay or second window the frame stays until the user answers.
void graquit();

}  // namespace orv
