// File commands of orv: copy, delete and move whole on-line files, and the
// clean-up that the command loop runs after every command.
//
// Each takes the command's selection (its count and numbers) and reports
// in the error text; an empty selection is a silent abort (a blank text).
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "fc": appends a copy of each listed file, in list order, status word
// included. Stops at the first failure; the copies made so far stay.
void filecopy(int count, const int numbers[], Err& error);

// "fdel": deletes each distinct listed file once, from the highest number
// down, so that the order and repetitions of the list never make it delete
// a file that was not listed. Stops at the first failure.
void filekill(int count, const int numbers[], Err& error);

// Deletes the spectra whose x block is empty and the files left without a
// complete spectrum, the last file and the last spectrum first, printing a
// line for each. An incomplete last spectrum (its blocks written only in
// part) loses just its own blocks. Failures are reported and the clean-up
// goes on.
void fileclean();

}  // namespace orv
