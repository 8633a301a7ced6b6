// Light-scattering raw files: the reader of one scan and the Fabry-Perot
// scan parameters.
#include "raw/light/format98.h"

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <string>

#include "raw/raw_file.h"
#include "shell/memory/spectra.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr int kKeyColumns = 20;
constexpr int kValueColumn = 22;
constexpr int kValueColumns = 60;
constexpr int kCountsPerGroup = 8;

// Line 1 as a whole 80-column field: one of the two format lines.
bool format_line(std::string line) {
  line.resize(80, ' ');
  const Text<80> field(line);
  return field == "Tandem raw data format 98" ||
         field == "Raman raw data format 98";
}

// The key of a header line with the dots at its end read as blanks.
HeaderKey key_of(const std::string& line) {
  HeaderKey key(line.substr(0, kKeyColumns));
  for (int c = kKeyColumns; c >= 1 && key(c) == '.'; --c) key(c) = ' ';
  return key;
}

HeaderValue value_of(const std::string& line) {
  if (line.size() < kValueColumn) return HeaderValue();
  return HeaderValue(line.substr(kValueColumn - 1, kValueColumns));
}

// One count of the data block in free format; an exponent may be written
// with "D".
bool count_of(std::string token, double& v) {
  for (char& c : token)
    if (c == 'd' || c == 'D') c = 'E';
  char* end = nullptr;
  v = std::strtod(token.c_str(), &end);
  return end != token.c_str() && *end == '\0';
}

// Channels 1 .. n in groups of eight, each group from a new line: a group
// goes on to the next line when a line holds too few numbers, numbers
// beyond the group on its last line are passed over.
bool read_counts(RawFile& file, int n, double counts[]) {
  std::string line;
  int channel = 0;
  while (channel < n) {
    const int group_end = std::min(channel + kCountsPerGroup, n);
    while (channel < group_end) {
      if (!file.next_line(line)) return false;
      size_t at = 0;
      while (channel < group_end) {
        at = line.find_first_not_of(" \t,\r", at);
        if (at == std::string::npos) break;
        const size_t stop = line.find_first_of(" \t,\r", at);
        if (!count_of(line.substr(at, stop - at), counts[channel]))
          return false;
        ++channel;
        at = stop;
      }
    }
  }
  return true;
}

// The checks of the "file" entry against the number asked for.
void check_file_number(CTxt value, int number, Err& error) {
  int found = 0;
  const std::string quoted = "\"" + CTxt(value).used() + "\"";
  if (!first_integer(value, found) || found < 1) {
    error.set("no file number in input file name " + quoted);
  } else if (found != number) {
    error.set("input file name " + quoted + " has other number than " +
              cl6(number).str());
  }
}

// What stands after the marker: the counts, or why they cannot be read.
void read_data_block(RawFile& file, int n, double counts[], Err& error) {
  if (n <= 0) return error.set("n not found or <= 0");
  // A spectrum holds at most this many channels; refusing before reading
  // keeps the counts within the caller's room.
  if (n > kMaxChannels) return error.set("too many points: " + std::to_string(n));
  if (!read_counts(file, n, counts)) error.set("Read error in data block");
}

}  // namespace

bool first_integer(CTxt value, int& n) {
  const std::string s = CTxt(value).str();
  const size_t at = s.find_first_of("0123456789");
  if (at == std::string::npos) return false;
  const bool negative = at > 0 && s[at - 1] == '-';
  long long v = 0;
  for (size_t i = at; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
    if (v <= 2147483648LL) v = 10 * v + (s[i] - '0');
  if (negative) v = -v;
  n = v > 2147483647LL ? 2147483647 : v < -2147483648LL ? -2147483647 - 1
                                                          : static_cast<int>(v);
  return true;
}

bool first_real(CTxt value, double& v) {
  int count = 0;
  double values[1];
  RawFile::free_numbers(CTxt(value).str(), 1, count, values);
  if (count < 1) return false;
  v = values[0];
  return true;
}

void rrawrt98(CTxt prefix, CTxt ext, int number, int& count, int capacity,
              HeaderKey keys[], HeaderValue values[], CTxt expected,
              Txt sample, int& n, double counts[], Err& error) {
  if (!error.ok()) {
    std::cout << "Error on entry in RRawRT98\n\"" << error.used() << "\"\n";
    return;
  }
  count = 0;
  n = -1;
  RawFile file(kRawUnit, "RRawRT98", CTxt(prefix).used() + cv6(number).str(),
               ext);
  if (!file.open(error)) return;
  std::string line;
  if (!file.next_line(line)) return error.set("Read error in first line");
  if (!format_line(line))
    return error.set("bad data format: " + (line + std::string(30, ' ')).substr(0, 30));
  for (int i = 0; i < capacity; ++i) {
    if (!file.next_line(line)) return error.set("Read error in header block");
    if (line.compare(0, 3, "---") == 0)
      return read_data_block(file, n, counts, error);
    const HeaderKey key = key_of(line);
    const HeaderValue value = value_of(line);
    if (key == "file") {
      check_file_number(value, number, error);
      if (!error.ok()) return;
    } else if (key == "no. points") {
      first_integer(value, n);
    } else if (key == "sample") {
      sample.set(value);
      if (lenu(expected) > 0 && !(CTxt(sample) == expected))
        return error.set("&sam2");
    }
    keys[count] = key;
    values[count] = value;
    ++count;
  }
  error.set("too many header lines");
}

void decparfpi(int capacity, int count, const HeaderKey keys[],
               const HeaderValue values[], FpiScan& scan, Err& error) {
  if (!error.ok()) return;
  const double power = scan.power, speed = scan.speed, spacing = scan.spacing;
  scan = FpiScan{};
  scan.power = power;
  scan.speed = speed;
  scan.spacing = spacing;
  double start = 0.0, end = 0.0;
  for (int i = 0; i < count && i < capacity; ++i) {
    const HeaderKey& key = keys[i];
    const HeaderValue& value = values[i];
    if (key == "set temperature") first_real(value, scan.set_temperature);
    else if (key == "start temperature") first_real(value, start);
    else if (key == "end temperature") first_real(value, end);
    else if (key == "sample temperature") first_real(value, scan.sample_temperature);
    else if (key == "scattering angle") first_real(value, scan.angle);
    else if (key == "laser wavelength") first_real(value, scan.wavelength);
    else if (key == "laser power") first_real(value, scan.power);
    else if (key == "no. sweeps" || key == "no. scans") first_integer(value, scan.sweeps);
    else if (key == "speed [msec/ch]") first_real(value, scan.speed);
    else if (key == "mirror spacing") first_real(value, scan.spacing);
    else if (key == "fsr [chs]") first_real(value, scan.fsr);
    else if (key == "band filter") scan.band_filter.set(value);
    else if (key == "polarization") scan.polarisation.set(value);
    else if (key == "comment") {
      scan.comment.set(value);
      std::cout << " comment / " << value.used() << '\n';
    }
  }
  if (start != 0.0) {
    scan.sample_temperature = end != 0.0 ? (start + end) / 2.0 : start;
  } else if (end != 0.0) {
    scan.sample_temperature = end;
  }
}

}  // namespace orv
