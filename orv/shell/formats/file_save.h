// Loading and saving: the command "fs", which saves on-line files as
// ASCII-96 files.
//
// Each file is offered under its "fil" and "dir" (a single selected file
// under the name given with the command); saving under another name or
// into another directory gives the on-line file that name. The saved file
// is no longer modified; every other on-line file of the same "fil" and
// "dir" now differs from the disk file of its name and is marked modified.
// A file is written under a temporary name in its directory and then
// renamed, so a failed write leaves no partly written file; Ctrl-C during
// the write abandons it, and the file of that name stays as it was. A
// save that fails leaves the on-line file's name, directory and modified
// mark as they were. A name given beyond its 40 characters is cut, and a
// line says the name written. A selection with a number that is not
// finite is refused before anything is written.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The handler of "fs" (N, L, A, E): saves the count selected files
// numbers[0 .. count-1]. No selected file, or an empty name in the dialog,
// ends silently (error text blank).
void filesave(int count, const int numbers[], Txt argument, Err& error);

}  // namespace orv
