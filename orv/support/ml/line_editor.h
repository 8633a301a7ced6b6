// Line editor of orv: a one-line text editor and the RETURN pause.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Edits the text: it is shown, and a command line typed below it marks the
// characters to change ("d" delete, "i" insert before, "r" replace by a
// text asked for). A blank command line ends the editor, "?" shows help.
void linedi(Txt text);

// Asks " .. to continue, press RETURN"; any other answer rings the bell.
void warte();

}  // namespace orv
