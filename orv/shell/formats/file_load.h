// Loading and saving: the command "fl", which loads data files from disk
// into new on-line files.
//
// A name is tried with the extension "i96" (an ASCII-96 file, known by its
// first line), then "dat" (binary92, or a text file: ASCII-92 or IED),
// then "asc" (ASCII-92 or IED); so a name given with its extension must be
// an ASCII-96 file. The loaded file's "fil" and "dir" are the name and
// directory it was found under. The directory of the last load is the
// default of the next one; "cd <dir>" in the question changes it.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The handler of "fl" (argument text A, error text E). A blank argument
// asks " Load file" until the answer is empty; "&int " followed by a path
// loads that file protected (status 4) and without questions; any other
// argument is the name of the file (its first 40 characters). A name that
// is not found leads into the question. A file that cannot be read in full
// leaves nothing: the load ends with the reader's error and the on-line
// memory as before that file (files loaded before it stay).
void fileload(Txt argument, Err& error);

// The format codes of a data file on disk.
enum FileFormatCode {
  kFormatAscii96 = 960,
  kFormatBinary92 = 921,
  kFormatAscii92 = 922,
  kFormatIed = 890,  // any other text file
};

// Opens the data file of full_path on unit 31 and recognises its format.
// ASCII-96, binary92 and ASCII-92 stay open behind their first line or
// record; an IED file is closed. "&fnf" when none of the names exists.
void openorvfile(CTxt full_path, int& code, Err& error);

}  // namespace orv
