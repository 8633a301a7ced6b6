// Text and number routines: the date and the time of day as short texts,
// from the clock of the platform layer.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// "Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt",
// "Nov", "Dez" for m = 1 .. 12; "***" for any other m.
Text<3> month(int m);

// Today: form above 7 the long date " 5.Mrz 97", else the short " 5Mrz97"
// (day in 2 columns, month name, year modulo 100 in 2 digits).
Text<10> datum(int form);
// The same for a given day, month and year.
Text<10> date_text(int form, int day, int mon, int year);

// Now: form above 7 "hh:mm:ss", else "hh:mm" (two characters each).
Text<8> zeit(int form);

}  // namespace orv
