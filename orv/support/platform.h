// Platform layer: what orv asks of the machine (clock, date, bell records,
// CPU accounting, powers that never fail).
//
// The clock routines return fixed values, not the machine's, so every date
// and time text of orv is the same on every run.
#pragma once

#include "support/fixed_text.h"

namespace orv {

// Bell settings, preset before start and never changed.
struct Terminal {
  int bell_mode = 0;     // 0: each ring is one line of NUL and BEL
  int bell_divisor = 1;  // rings = count / divisor; <= 0 silences the bell
};
extern Terminal terminal;

// Implementation tag; "X11 " makes a crash report pause for RETURN and
// makes clearscroll send nothing.
extern Text<4> impltn;

double cpuseconds();                               // always 0
void sysdat(int& day, int& month, int& year);      // always 12, 12, 2000
void systim(Txt hour, Txt minute, Txt second);     // "0 ", "0 ", "12"

}  // namespace orv
