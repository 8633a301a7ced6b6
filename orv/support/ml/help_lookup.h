// Help lookup of orv: the text of a topic from a help file.
//
// A help file "<name>.hlp" lies in the directory that the setup parameter
// "dir-hlp" names (its value ends in "/"; blank: the working directory). A
// topic starts at a line "*<topic>" (blanks behind it only) and its text
// runs to the next line that begins with "*" or to the end of the file.
// Each file is read once per run and kept: up to 20 files of together 2000
// lines.
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// Prints the text of the topic from the help file (up to 40 characters of
// name), or says why it cannot.
void erstehilfe(CTxt file, CTxt topic);

}  // namespace orv
