// Operations: commands that compute new spectra or numbers from the
// selected files.
//
// Each handler takes the count and numbers of the selected files, the
// in-place flag (honoured where said) and the error text, and leaves "&ff",
// a blank (silent abort) or a message in it. The command table
// (commands/command_table.cpp) calls them.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// "oi": one number per spectrum (a z value, a value at a channel or at x,
// an integral, an extreme, a match, a width, a sum or a mean), stored as a
// new file over the z values, as a new z coordinate (a real parameter for
// a file of one spectrum) or printed. Always writes new files.
void oprintegral(int count, const int numbers[], int in_place, Err& error);

// "of": each spectrum mapped to its x steps, y differences, derivative,
// running integral, or y times or divided by a function of x, as a new
// file per input file.
void oprdifferential(int count, const int numbers[], int in_place, Err& error);

// "ox", "oy", "oz" and "oz#" (label "x", "y", "z1", "z<n>"): x, y with its
// error, or z<n> of every spectrum replaced by a numbered function of it
// and of a second operand; subrange 1 ("oxs", "oys") only on the channels
// chosen in the channel selection. args may hold the function and the
// kind of the second operand. In place the selected files change, else
// each gives a new file.
void oprpointwise(CTxt label, int count, const int numbers[], int subrange,
                  int in_place, Txt args, Err& error);

}  // namespace orv
