// Raw-data toolkit: counted lines, fixed and free format, raw file names.
#include "raw/raw_file.h"

#include <iomanip>
#include <sstream>
#include <vector>

#include "support/files/file_names.h"
#include "support/files/file_opening.h"
#include "support/files/file_units.h"
#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

Text<80> last_opened;  // the raw file opened last

}  // namespace

const Text<80>& last_raw_file() { return last_opened; }
void forget_raw_file() { last_opened.blank(); }

ReadStatus RawFile::Counter::next(std::string& line) {
  const ReadStatus status = lines->next(line);
  failed = status != ReadStatus::kOk;
  if (!failed) ++count;
  return status;
}

RawFile::RawFile(int unit, CTxt routine, CTxt name, CTxt ext)
    : unit_(unit), routine_(routine) {
  filenamemake(name_, name, ext);
}

RawFile::~RawFile() {
  if (stream_ != nullptr) close_unit(unit_);
}

bool RawFile::open(Err& error) {
  openfile(unit_, name_, kNoExtension, "a", error);
  if (!error.ok()) return false;
  stream_ = unit_stream(unit_);
  if (stream_ == nullptr) {
    error.set("cannot open old file " + name_.used());
    return false;
  }
  records_ = std::make_unique<StreamRecords>(*stream_);
  counter_.lines = records_.get();
  last_opened = name_;
  return true;
}

void RawFile::read_error(int n, Err& error) const {
  error.set(routine_.used() + "/ read error in line " + std::to_string(n) +
            " of " + name_.used());
}

bool RawFile::read(const FortranFormat& format, std::span<const InItem> items,
                   Err& error) {
  const ReadStatus status = format.read(counter_, items);
  if (status == ReadStatus::kOk) return true;
  // A line that could not be read (or was due at the end) is the one after
  // the last given; a field that did not decode stands in the last given.
  read_error(counter_.failed ? counter_.count + 1 : counter_.count, error);
  return false;
}

bool RawFile::next_line(std::string& text) {
  return counter_.next(text) == ReadStatus::kOk;
}

bool RawFile::line(std::string& text, Err& error) {
  if (next_line(text)) return true;
  read_error(counter_.count + 1, error);
  return false;
}

bool RawFile::skip(int n, Err& error) {
  std::string text;
  for (int i = 0; i < n; ++i)
    if (!line(text, error)) return false;
  return true;
}

void RawFile::free_numbers(const std::string& text, int capacity, int& count,
                           double values[]) {
  // The extractor marks what it took with "#"; a "#" of the file is only
  // a separator here.
  std::string copy = text;
  for (char& c : copy)
    if (c == '#') c = ' ';
  count = 0;
  if (capacity < 1 || copy.empty()) return;
  findr(Txt(copy), capacity, count, values, 0);
}

std::string free_number(double v) {
  std::ostringstream s;
  s << std::setprecision(10) << v;
  return s.str();
}

int truncated(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

void raw_file_name(CTxt dir, std::initializer_list<Replacement> replacements,
                   CTxt tail, Txt path, CTxt routine, Err& error) {
  // Room beyond any path, so that an overlong result shows as such instead
  // of being cut to the length of path.
  Text<512> wide(dir);
  for (const Replacement& r : replacements)
    if (lenu(r.old) > 0) replacet(wide, r.old, r.new_);
  const int head = lenu(wide);
  const int tail_length = lenu(tail);
  path.blank();
  if (head + tail_length > path.len() || head + tail_length >= wide.len()) {
    error.set(CTxt(routine).used() + "/ file name too long");
    return;
  }
  append(wide, tail);
  path.set(wide.sub(1, head + tail_length));
}

}  // namespace orv
