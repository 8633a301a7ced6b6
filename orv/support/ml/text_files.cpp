// Text files of orv: reading lines up to the end marker.
#include "support/ml/text_files.h"

#include <istream>
#include <string>

#include "support/error_report.h"
#include "support/files/file_units.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

enum class Got { line, end, failure };

// The next line of the stream, without its newline (and a carriage return
// before it); a line past the line limit of files is a failure.
Got next_line(std::istream* in, std::string& line) {
  if (in == nullptr) return Got::failure;
  switch (read_file_line(*in, line)) {
    case LineRead::ok: return Got::line;
    case LineRead::end: return Got::end;
    default: return Got::failure;
  }
}

}  // namespace

void readfile(int unit, std::span<Text<80>> lines, int& count, CTxt marker,
              Err& error) {
  if (qerrentry("ReadFile", error)) return;
  bool to_end = marker == kEndOfFile;
  std::istream* in = unit_stream(unit);
  int capacity = static_cast<int>(lines.size());
  for (int i = 1; i <= capacity; ++i) {
    std::string text;
    Got got = next_line(in, text);
    if (got == Got::failure) {
      error.set("error while reading line " + cl7(i).str());
      return;
    }
    if (got == Got::end) {
      if (to_end) {
        count = i - 1;
      } else {
        error.set("reached end-of-file without finding " + marker.str());
      }
      return;
    }
    Text<80>& line = lines[i - 1];
    line.set(text);
    if (CTxt(line).sub(1, marker.len()) == marker) {
      count = i - 1;
      if (to_end) {
        compose2(error, "line " + cl7(i).str(), " contains reserved string &eof");
      }
      return;
    }
  }
  compose2(error, "file too long: " + cl7(capacity + 1).str(), " lines read");
}

}  // namespace orv
