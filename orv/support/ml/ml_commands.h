// ML interpreter of orv: the backslash commands and the variable assignment.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Executes the ML command line (a line that begins with a backslash, or
// "$d=text") and leaves its reply:
//   blank                   done (or nothing to report)
//   "\ML-err: " + message   the command failed
//   "\ML-noc"               a "$" line that is no assignment: ordinary input
//   any other text          the answer of the command (printed while the
//                           echo is on)
// A line that begins with one of the escapes "\..", "\%", "\$" or a doubled
// backslash is not executed: its first backslash is deleted from the line
// and the reply stays blank. A line that begins with anything else is a
// program error (crash report).
void exeml(Txt line, Txt reply);

}  // namespace orv
