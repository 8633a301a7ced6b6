// Graphics commands: the words beginning with "g" (but "gs", "gp", "ga"),
// the register limits of "hd" and the closing of the display at "qui".
// The command table (commands/command_table.cpp) calls them.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// word: the command without its "g" (blank for "g" alone, "-" closes the
// display); args: the argument text. A word that is no sub-command gives
// the error text " this option not accessible".
void grachoice(CTxt word, CTxt args, Err& error);
// The logical windows in use (those with a non-empty x range).
void grawdwlist();
// The limits of the graphic register.
void gradims();

}  // namespace orv
