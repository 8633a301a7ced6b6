// Tektronix text lines: the axis labels and legend lines of a frame.
//
// A text may begin with "&cent " (centred on its position) or "&right "
// (ending at it); otherwise it starts at its position but does not pass
// the window's right edge. "&sy=NN" and "&li=NN" inside a text draw a
// sample of symbol or line style NN in blank cells.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Draws text line `line` (1 .. 200) of the device window; nothing for a
// line outside or without a position. Only the first 256 characters count.
void tektext(int line, CTxt text);

}  // namespace orv
