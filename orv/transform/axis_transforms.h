// Unit and axis transforms: the commands that rescale, replace, split or
// mirror the x axis of every spectrum of the selected files, and the
// command that settles the energy sign convention.
//
// Each takes the number of selected files, their numbers, the in-place
// flag where it honours it, and the error text. No selected file ends the
// command silently (the error text a single blank).
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "tu": new unit of x (time, frequency/energy or anything else); y and dy
// scale with a power of the x factor.
void traunits(int count, const int numbers[], int in_place, Err& error);
// "_tx": S(q,w) [meV-1] against energy transfer to dsig/dQdw against
// flight time per metre (option 1) and back (option -1).
void traachsex(int count, const int numbers[], int in_place, Err& error);
// "ts": the parts symmetric and antisymmetric in x about x = 0, each in a
// new file.
void trasymm(int count, const int numbers[], Err& error);
// "tm": a spectrum starting at x = 0 mirrored onto negative x, y even.
void tradouble(int count, const int numbers[], int in_place, Err& error);
// "_pm": "@sam-erg-gain" and "?det-bal-sym" of each file, in place,
// optionally inverting the energy axis.
void segconv(int count, const int numbers[], Err& error);

}  // namespace orv
