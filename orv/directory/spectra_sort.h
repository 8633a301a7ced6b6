// Spectra sorted by their z values: "mso", and the "s" option of "ez".
//
// The command table (commands/command_table.cpp) and the z editor call it.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "mso": the spectra of each selected file sorted by their z values;
// honours the in-place flag. The count and numbers of the selected files
// are given; the error text receives "&ff", a blank (silent abort) or a
// message.
void orgspectrasort(int count, const int numbers[], int in_place, Err& error);

}  // namespace orv
