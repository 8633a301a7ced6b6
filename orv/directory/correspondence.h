// Spectrum and file correspondence: which entry of one list, or which
// spectrum of one file, goes with which of another.
//
// Failures go to the error text; a blank text is the user's escape.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// index(i) = the number of the entry of f2 (N2 values, ascending or
// descending) nearest to f1(i), i = 1 .. N1. A match that is not clear
// within the relative tolerance is shown and settled in a dialog, which
// may change the caller's tolerance; a negative tolerance matches one to
// one. label names the match in messages.
void getindex(CTxt label, const double* f1, int N1, const double* f2, int N2,
              int* index, double& tolerance, Err& error);

// Pairs every spectrum of file k1 (nk of them) with a spectrum map(K) of
// file k2 by their first z values.
void getk2k(int k1, int k2, int& nk, int* map, Err& error);

}  // namespace orv
