// Text files of orv: a file open on a unit read into an array of lines.
#pragma once

#include <span>

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The end marker that means: read to the end of the file.
inline constexpr const char* kEndOfFile = "&eof";

// Reads the lines of the file open on the unit into lines[0], lines[1], ...
// (each cut or blank-padded to 80 characters) until a line that begins
// with the marker (as many characters as the marker's declared length) or,
// with the marker "&eof", the end of the file. count is the number of
// lines before the end; the marker line is not counted. The error text
// says why reading stopped otherwise:
//   "error while reading line <i>"
//   "reached end-of-file without finding <marker>"
//   "line <i> contains reserved string &eof"  (a line "&eof..." when
//                                               reading to the end)
//   "file too long: <capacity+1> lines read"  (no end within the lines'
//                                               capacity)
// count is set only when the end was reached. With an error pending on
// entry, that error is reported and nothing is read.
void readfile(int unit, std::span<Text<80>> lines, int& count, CTxt marker,
              Err& error);

}  // namespace orv
