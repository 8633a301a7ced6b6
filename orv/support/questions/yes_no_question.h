// Yes/no questions: one logical answer, 1 for yes and 0 for no.
//
// Yes is one of "1", "y", "Y", "j", "J", "+", no one of "0", "n", "N", "-"
// (blanks around it do not count). With a default (non-zero means yes) an
// empty answer takes it; "?" prints help; anything else rings the bell and
// the question is asked again.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// The core. mode 0: no default; 1: the default is used but not shown;
// 2: shown as " [y] ?" or " [n] ?"; 3: shown as a digit, " [1] ?".
int qaskgen(CTxt prompt, int def, int mode);

int qask(CTxt prompt);
int qaskdu(CTxt prompt, int def);
int qaskd(CTxt prompt, int def);
int qaskdi(CTxt prompt, int def);

}  // namespace orv
