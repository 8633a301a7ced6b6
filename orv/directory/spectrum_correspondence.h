// Spectrum correspondence: which entry of one list of numbers belongs to
// which entry of another, and which spectrum of one file to which of
// another (by their first z values).
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// For each f1[i] (n1 values) the number (1-based) of its partner in f2
// (n2 values, strictly ascending or descending): the nearest entry, the
// higher number at equal distance. A match that is not clear within the
// tolerance leads to a listing and the menu "Escape(0) Accept(1) Set
// tol(2) By hand(3) One-to-one(4) ?"; the menu may change the tolerance
// (negative: one-to-one). Escape leaves a blank error text.
void getindex(CTxt label, const double f1[], int n1, const double f2[],
              int n2, int index[], double& tolerance, Err& error);

// nk receives the number of spectra of file k1, map[0..nk-1] for each the
// number of the spectrum of k2 that belongs to it: 1 when k2 has one
// spectrum, else by the first z values.
void getk2k(int k1, int k2, int& nk, int map[], Err& error);

}  // namespace orv
