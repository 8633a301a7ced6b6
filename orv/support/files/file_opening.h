// File opening of orv: every disk file is opened here, on a unit number.
//
// The name gets a default extension (file_names.h); the status says what
// must be true of the file:
//   "a", "l"   an existing file, to be read
//   "n"        a new file: it must not exist
//   "n?", "n!" a new file; an existing one is overwritten only when the
//              user says yes ("&rifusato" when not)
//   "e"        either: an existing file is overwritten after a warning
// The access is "seq", "app" (writing continues at the end) or "dir"; the
// carriage control "-cc", "for" or "lis" is checked and has no effect; the
// record length is -1 for an unformatted (byte) file, 0 for a text file,
// 1 to 2499 for a formatted file with that record length. Any other
// keyword, status or record length is a program error.
//
// The caller passes an error text that holds "&ff", returns at once when
// it holds anything else afterwards, and otherwise reads or writes the
// unit's stream (file_units.h) and closes the unit before its command
// ends. Units in use: 11, 12 raw instrument files; 31 files read by "fl"
// and IED files; 32 files written by "fs"; 35 the reduction protocol; 37
// help files and line-oriented raw files; 52 PostScript plots; 53 the
// PostScript definition file; 61 ML files.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The marker of an overwrite the user refused: the caller stops without a
// message.
inline constexpr const char* kOverwriteRefused = "&rifusato";

// The beginning of the error text for an existing name that is a FIFO, a
// device or a socket: it is never opened to be read, nor replaced by a file
// written from its start.
inline constexpr const char* kNotRegular = "not a regular file: ";

// A text file for sequential access: opendatfile with "seq", "lis", 0.
void openfile(int unit, CTxt name, CTxt ext, CTxt status, Err& error);

void opendatfile(int unit, CTxt name, CTxt ext, CTxt status, CTxt access,
                 CTxt carriage_control, int record_length, Err& error);

}  // namespace orv
