// Terminal control of orv: VT100 sequences that set and clear the screen.
#pragma once

namespace orv {

void scrollon();     // device control string "PMK1"
void scrolloff();    // device control string "PMK0"
void purgesc();      // clears the screen
// Resets the scroll region before the program ends; sends nothing under the
// implementation tag "X11 ", whose terminal keeps no scroll region.
void clearscroll();
// The scroll-region reset of a crash report: a line of a blank, ESC "[0;25r"
// (lines 0 to 25) and ESC "[25;1H" (cursor to line 25).
void reset_scroll_region();

}  // namespace orv
