// Channel manipulations: commands that regroup, cut, sort, map and bin the
// channels of every spectrum of the selected files, one output per input.
//
// Each handler takes the count and numbers of the selected files, the
// in-place flag (honoured where said) and the error text, and leaves "&ff",
// a blank (silent abort) or a message in it. The command table
// (commands/command_table.cpp) calls them.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "mca": groups opened at the retained channels, each summed into one
// channel; honours the in-place flag.
void orgchsum(int count, const int numbers[], int in_place, Err& error);
// "mcaa": groups formed under a dy/y limit, an x ratio, an x increment and
// a group size, each summed into one channel; honours the in-place flag.
void orgchsauto(int count, const int numbers[], int in_place, Err& error);
// "mcg": groups formed under a relative-error limit; y becomes the group
// number or marks the first channel of each group. Honours the in-place
// flag.
void orgchgroup(int count, const int numbers[], int in_place, Err& error);
// "mcd": only the selected channels kept; honours the in-place flag.
void orgchcut(int count, const int numbers[], int in_place, Err& error);
// "mco": channels sorted by x, equal x merged on request; honours the
// in-place flag.
void orgchsort(int count, const int numbers[], int in_place, Err& error);
// "mcm": y replaced by f(y), f tabulated by a spectrum of another file;
// honours the in-place flag.
void orgchsubs(int count, const int numbers[], int in_place, Err& error);
// "mcx": x and y exchanged, always into a new file.
void orgchexch(int count, const int numbers[], int in_place, Err& error);
// "mcs": every spectrum broken at the selected channels into spectra
// numbered by a new z; honours the in-place flag.
void orgchspectra(int count, const int numbers[], int in_place, Err& error);
// "mch": histogram of the y values of every spectrum, always into a new
// file.
void orghistmake(int count, const int numbers[], int in_place, Err& error);

}  // namespace orv
