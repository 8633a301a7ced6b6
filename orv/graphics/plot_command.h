// Plot command: "p" (new 2-D frame), "pp" (new 3-D frame along z1) and "a"
// (add to the frame on the screen) draw data spectra and the model curves
// of curve files on the terminal and into the graphic register.
// The command table (commands/command_table.cpp) calls it.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// word "p", "pp" or "a"; the nj files of list; args a spectrum list or
// blank. "a" while the current window has no x or y range is refused.
void orvplot(CTxt word, int nj, const int* list, CTxt args, Err& error);

}  // namespace orv
