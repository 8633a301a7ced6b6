// Text lines of a raw file and the numbers of one line.
#include "raw/text_scans/text_lines.h"

#include <algorithm>
#include <string>

#include "raw/raw_file.h"
#include "support/ml/text_files.h"

namespace orv {

// Loads a raw file into fixed-width lines, using a buffer sized to capacity and cut afterwards to
// the count read, and picks the numbers out of one such line.
bool read_text_lines(CTxt name, CTxt ext, int capacity,
                     std::vector<Text<80>>& lines, Err& error) {
  RawFile file(kRawUnit, "RRaw", name, ext);
  if (!file.open(error)) return false;
  lines.assign(capacity, Text<80>());
  int count = 0;
  readfile(kRawUnit, lines, count, kEndOfFile, error);
  if (!error.ok()) return false;
  lines.resize(count);
  return true;
}

int line_numbers(CTxt line, int capacity, double values[]) {
  // Clears capacity entries whatever the line holds, so values needs room for all of them.
  std::fill(values, values + capacity, 0.0);
  int count = 0;
  RawFile::free_numbers(line.str(), capacity, count, values);
  return count;
}

}  // namespace orv
