// Raw data import: the ILL backscattering numor file.
//
// Layout: line 2 the numor (i8); lines 8-23 the 156 integers (10i8); the
// marker lines 24 "AAA", 33 "FFF", 61 "FFF"; lines 35-60 and 63-88 the two
// parameter blocks of 128 reals (5(2x,e14.8)); then the spectrum blocks:
// a marker "SSS", two lines, the count c (i8) and c counts (10i8).
#include "raw/ill_numor.h"

#include <iostream>
#include <string>
#include <vector>

#include "raw/ill_numor_formats.h"
#include "raw/raw_file.h"
#include "support/ml/parameter_register.h"
#include "support/text/error_text.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

void say(const std::string& line) { std::cout << line << '\n'; }

std::string used(const std::string& line) {
  return CTxt(line).used();
}

// The instrument part of the path, blank for an unknown instrument.
const char* instrument_directory(CTxt instrument) {
  if (instrument == "IN10") return "in10";
  if (instrument == "IN16") return "in16";
  if (instrument == "IN13") return "in13";
  return "";
}

bool read_integers(RawFile& file, int* values, int count, Err& error) {
  std::vector<InItem> items;
  items.reserve(count);
  for (int i = 0; i < count; ++i) items.emplace_back(values[i]);
  return file.read(ill_integer_lines(), items, error);
}

bool read_reals(RawFile& file, std::array<float, 128>& values, Err& error) {
  std::array<double, 128> wide{};
  std::vector<InItem> items(wide.begin(), wide.end());
  if (!file.read(ill_real_lines(), items, error)) return false;
  for (size_t k = 0; k < wide.size(); ++k)
    values[k] = static_cast<float>(wide[k]);
  return true;
}

// Reads a marker line; false, with the line printed, when it does not
// begin with the marker.
bool marker(RawFile& file, const char* mark, bool& bad, Err& error) {
  std::string text;
  if (!file.line(text, error)) return false;
  bad = text.compare(0, 3, mark) != 0;
  if (bad) say(used(text));
  return !bad;
}

// Reads spectrum block b into counts; c is the number of counts it held.
bool read_block(RawFile& file, int b, NumorCounts& counts, int& c,
                Err& error) {
  counts.fill(0);
  c = 0;
  std::string text;
  if (!file.line(text, error)) return false;
  if (text.compare(0, 3, "SSS") != 0) {
    say("ILL_In/ spectrum " + cl3(b).used());
    say(used(text));
    say("expected SSSSSSS");
    return false;
  }
  if (!file.skip(2, error) || !file.read(ill_integer_field(), {c}, error))
    return false;
  if (c > kNumorCounts) {
    say("ILL_In/ #channels > MCin in spectrum " + cl3(b).used());
    return false;
  }
  return c <= 0 || read_integers(file, counts.data(), c, error);
}

// The header lines 1-88; the numor field of line 2 into numor_read.
bool read_header(RawFile& file, NumorHeader& h, int& numor_read,
                 Err& error) {
  bool bad = false;
  if (!file.skip(1, error) ||
      !file.read(ill_integer_field(), {numor_read}, error) ||
      !file.skip(5, error) ||
      !read_integers(file, h.Int.data(), static_cast<int>(h.Int.size()),
                     error))
    return false;
  if (!marker(file, "AAA", bad, error)) {
    if (bad) say("ILL_In/ Block 4/ expected AAAAAA");
    return false;
  }
  if (!file.skip(8, error)) return false;  // lines 25-32, the text among them
  if (!marker(file, "FFF", bad, error)) {
    if (bad) say("ILL_In/ Par1/ expected FFFFFF");
    return false;
  }
  if (!file.skip(1, error) || !read_reals(file, h.par1, error)) return false;
  if (!marker(file, "FFF", bad, error)) {
    if (bad) say("ILL_In/ Par2/ expected FFFFFF");
    return false;
  }
  return file.skip(1, error) && read_reals(file, h.par2, error);
}

}  // namespace

const char* numor_directory_key(int cycle) {
  switch (cycle) {
    case -1:
      return "dir-raw-n-lst";
    case 0:
      return "dir-raw-n-new";
    case 1:
      return "dir-raw-n-dac";
    default:
      return "dir-raw-n-old";
  }
}

bool medir(CTxt instrument, int cycle, int numor, int block,
           NumorHeader& header, NumorCounts& counts, int* found) {
  if (numor < 1 || numor > 99999) {
    say(" ILL_In/ Bad number of run : " + std::to_string(numor));
    return false;
  }
  Text<80> dir;
  texemlp(numor_directory_key(cycle), dir);
  if (dir.sub(1, 4) == "&err") {
    say("This cycle is not accessible with the present setup");
    return false;
  }
  const char* inst = instrument_directory(instrument);
  if (*inst == '\0') {
    say("Invalid instrument : " + CTxt(instrument).str());
    return false;
  }
  Text<80> name;
  Err error;
  const Text<4> cycle_text(cycle < 1000 ? CTxt(cv3(cycle)) : CTxt(cv4(cycle)));
  raw_file_name(dir, {{"&inst", inst}, {"&cycle", cycle_text}},
                cv6(numor), name, "ILL_In", error);
  if (!error.ok()) {
    say(error.used());
    return false;
  }
  RawFile file(kRawUnit, "ILL_In", name);
  if (!file.open(error)) {
    say("ILL_In/ Could not open file " + name.used());
    return false;
  }
  int numor_read = 0;
  bool read = read_header(file, header, numor_read, error);
  int c = 0;
  for (int b = 1; read && b <= block; ++b)
    read = read_block(file, b, counts, c, error);
  if (found != nullptr) *found = c;
  if (!read) {
    if (!error.ok()) say(error.used());
    return false;
  }
  if (numor_read != numor) {
    say("ILL_In/ #run : given/read " + std::to_string(numor) + " " +
        std::to_string(numor_read));
    say(" Bad number of run");
    return false;
  }
  return true;
}

}  // namespace orv
