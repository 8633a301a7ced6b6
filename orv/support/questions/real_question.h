// Real questions: one real number asked with an optional default and limits.
//
// The member names say what is passed and what the prompt shows: "d" a
// default (an empty answer takes it), "m" closed limits min <= answer <=
// max, "l" open limits min < answer < max, "u" behind a letter: used but
// not shown. Arguments come in the order of the letters; the answer is the
// result. An answer outside the limits rings the bell and asks again with
// the limits shown from then on. "?" prints help. The question repeats
// until the answer is acceptable; closed limits with min > max, or open
// limits with min >= max, are a program error.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// The core. Each mode: 0 not used, 1 used but not shown, 2 used and shown.
double raskgen(CTxt prompt, double def, double min, double max,
               int default_mode, int closed_mode, int open_mode);

double rask(CTxt prompt);
double raskd(CTxt prompt, double def);
double raskdu(CTxt prompt, double def);
double raskm(CTxt prompt, double min, double max);
double raskmu(CTxt prompt, double min, double max);
double raskl(CTxt prompt, double min, double max);
double rasklu(CTxt prompt, double min, double max);
double raskdm(CTxt prompt, double def, double min, double max);
double raskdmu(CTxt prompt, double def, double min, double max);
double raskdum(CTxt prompt, double def, double min, double max);
double raskdumu(CTxt prompt, double def, double min, double max);
double raskdl(CTxt prompt, double def, double min, double max);
double raskdlu(CTxt prompt, double def, double min, double max);
double raskdul(CTxt prompt, double def, double min, double max);
double raskdulu(CTxt prompt, double def, double min, double max);

}  // namespace orv
