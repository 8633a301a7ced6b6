// File-name dialog of orv: asks for the name of a file and opens it.
//
// The question shows the default directory, " (dir=/data)", and offers the
// name as its default. "cd <dir>" changes the directory, "?" explains the
// dialog, a name "y" or "1" must be confirmed, and the answer of one
// backslash opens nothing. A name that cannot be opened is reported and
// the user is asked for another one. The name and the directory are the
// caller's: what the user typed stays there as the next dialog's default.
// A blank directory is the working directory; "&nod" offers none and
// disables "cd".
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// The directory marker of a dialog that offers no directory.
inline constexpr const char* kNoDirectory = "&nod";

// Asks (unless the question is "&noq": then the name is opened at once)
// until the file is open on the unit (opendatfile, file_opening.h) or the
// name is blank: a blank name afterwards means that no file was opened.
void askopendatfile(CTxt question, int unit, Txt name, Txt directory,
                    CTxt ext, CTxt status, CTxt access, CTxt carriage_control,
                    int record_length);

// askopendatfile for a text file: "seq", "lis", 0.
void askopenfile(CTxt question, int unit, Txt name, Txt directory, CTxt ext,
                 CTxt status);

}  // namespace orv
