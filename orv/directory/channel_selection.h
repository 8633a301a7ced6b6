// Channel selection: which channels of each spectrum an operation acts on.
//
// One dialog with remembered state for all commands that use it: for each
// file of a command selectchset asks (or takes over) how channels are
// selected, then selectchget gives the flags of one spectrum at a time.
// Modes: 1 a channel list, 2 the list counted from the last channel, 3
// x ranges, 4 y ranges, 5 the boundaries taken from a second ("integral")
// file at the spectrum's z, 6 the x-range of the matching spectrum of a
// second file, 7 local maxima, 8 local minima of y.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Establishes the selection for file k, the position-th file of the
// command (1 for the first, which asks the mode). prefix is the caller's
// word for the action ("Operate on"; its first 20 characters are used);
// description receives a short text of the selection. A blank error text
// is the user's escape.
void selectchset(CTxt prefix, int k, int position, Txt description, Err& error);
// flags[0 .. n-1] of spectrum j (x, y of its n channels): 1 selected, 0
// not, by what the last selectchset established.
void selectchget(int j, int n, const double* x, const double* y,
                 const double* dy, int* flags, Err& error);

}  // namespace orv
