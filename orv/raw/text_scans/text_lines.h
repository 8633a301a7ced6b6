// Text lines of a raw file: all lines of a file read at once, and the
// numbers of one line.
#pragma once

#include <string>
#include <vector>

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Reads every line of the existing file name (default extension ext) into
// lines, at most capacity of them (80 characters each). False with the
// message of the opener or of the line reader (a longer file among them).
bool read_text_lines(CTxt name, CTxt ext, int capacity,
                     std::vector<Text<80>>& lines, Err& error);

// The real numbers of line, at most capacity of them, into values (all
// of them 0 first, so that a number not found reads as 0); returns how
// many there are, capacity + 1 when more stand there.
int line_numbers(CTxt line, int capacity, double values[]);

// Sets the message and gives false, for the readers' checks.
inline bool refuse(Err& error, const std::string& message) {
  error.set(message);
  return false;
}

}  // namespace orv
