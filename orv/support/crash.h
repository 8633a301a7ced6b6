// Bell and crash reports: how orv tells of a broken internal condition.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Rings the bell: one " >>> GONG <<< " line while a macro runs, else
// n / divisor lines of NUL and BEL; nothing when the bell is silenced.
void gong(int n);

// Crash report of the text and number routines and of the ML interpreter:
// prints the routine and the message, waits for RETURN and ends the
// program with exit status 1 (a crash is never reported as success).
// Writes no session dump.
[[noreturn]] void absturz1(CTxt routine, CTxt message);

// Crash report of every other routine: as absturz1, and the session stack
// is saved to "~/Dump.ml" for replay (by the ML command "\ws ~/Dump"; a
// dump that cannot be written is lost silently). The RETURN it waits for
// is read directly from the terminal, not through the line reader.
[[noreturn]] void absturz(CTxt routine, CTxt message);

}  // namespace orv
