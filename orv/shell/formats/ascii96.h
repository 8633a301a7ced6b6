// Disk formats: ASCII-96, the text file that holds one on-line file.
//
// The file describes itself: every block of header lines, and the spectra,
// are preceded by a format line (a record format of 24 characters, see
// support/fortran_format.h) that lays out the lines behind it. The writer
// writes fixed format lines; the reader takes them from the file and reads
// with them, so a malformed file gives a read error.
//   "ASCII-96"
//   block 2 "(a24,a56)"         text parameters: label, first 56 characters
//   block 3 "(a24,i16)"         integer parameters
//   block 4 "(a24,a24,g20.10)"  real parameters: label, unit, value
//   block 5 "(a4,a24,a24)"      coordinates "x", "y", "z1", ...: name, unit
//   block 6 "(a80)"             documentation lines
//   each block ends with "&eob 2 (end of block)  ------------------------"
//   "(2i8)" "(i16,4g16.8/5g16.8)" "(3(2x,g16.8))", the counts line (number
//   of spectra and of z values), then per spectrum "&spectrum   1", the
//   channel count with the z values, and one line x, y, dy per channel.
// Spectra with more than nine z values continue five z values on each
// further header line, in the layout of the header's last line.
#pragma once

#include <ostream>

#include "support/text/error_text.h"
#include "support/text/fortran_format.h"

namespace orv {

// Writes on-line file j to out, from the line "ASCII-96" to its last
// channel line. A failed write gives "write error in 1st line (disk full
// or something worse ??)" or "write error (disk full ?)"; an error of the
// on-line layer is passed on. Ctrl-C throws Interrupted before the next
// line (support/interrupt.h).
void filewrite96(std::ostream& out, int j, Err& error);

// Reads the lines behind "ASCII-96" into on-line file j, which the caller
// has created and opened; nK becomes the number of spectra of the counts
// line. Read failures give "read err 921" ... "read err 976" and the texts
// of the spectra; what was stored before an error stays in j ("fl"
// removes the file then).
void fileread96(RecordSource& in, int j, int& nK, Err& error);

}  // namespace orv
