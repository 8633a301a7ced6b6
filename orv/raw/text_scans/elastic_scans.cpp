// "r10e": IN10 fixed-window scans, counts per monitor against
// temperature, one new file per raw file and one spectrum per detector.
//
// A raw file "nnnn.col" has four header lines, then per scan point a
// point number, the temperature, the monitor and the counts of each
// detector.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "raw/text_scans/text_lines.h"
#include "raw/text_scans/text_scan_commands.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/numerics/safe_math.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr int kMaxDetectors = 8;
constexpr int kHeaderLines = 4;
constexpr int kMaxLines = 16384;
constexpr int kLineNumbers = 11;

// The setup, asked once per run, and the last file number.
struct Memory {
  bool set_up = false;
  int detectors = 0;
  double angle[kMaxDetectors] = {};  // 2theta of each detector (degrees)
  int last = 0;
};
Memory mem;

void ask_setup() {
  if (mem.set_up) {
    std::cout << "Re-using previous setup (for other setup, restart ORV)\n";
    return;
  }
  std::cout << " Setup for IN10 elastic scan:\n";
  rask("Wavelength (A) ?");  // asked, not used
  mem.detectors = iaskmu("Number of detectors used ?", 1, kMaxDetectors);
  for (int d = 0; d < mem.detectors; ++d)
    mem.angle[d] = rask("Enter detector angle");
  mem.set_up = true;
}

// Every field of the line (separated by blanks, tabs or commas) is a
// finite number. A field that is not would be passed over by the number
// picker and shift the counts of the next detectors.
bool all_numbers(CTxt line) {
  const std::string text = line.used();
  size_t at = 0;
  for (;;) {
    at = text.find_first_not_of(" \t,", at);
    if (at == std::string::npos) return true;
    const size_t end = std::min(text.find_first_of(" \t,", at), text.size());
    const std::string field = text.substr(at, end - at);
    char* stop = nullptr;
    const double v = std::strtod(field.c_str(), &stop);
    if (*stop != '\0' || !std::isfinite(v)) return false;
    at = end;
  }
}

// The scan lines hold numbers only, the counts of every detector and a
// positive monitor; a line that does not is refused with its number and
// the file's name. A short line would give the detectors it lacks 0
// counts without a word.
bool check_scan_lines(const std::vector<Text<80>>& lines, CTxt file,
                      Err& error) {
  double a[kLineNumbers + 1];
  for (size_t i = kHeaderLines; i < lines.size(); ++i) {
    const std::string where = " in line " + std::to_string(i + 1) + " of " +
                              CTxt(file).used();
    if (!all_numbers(lines[i]))
      return refuse(error, "RR IN10e/ not a number" + where);
    if (line_numbers(lines[i], kLineNumbers, a) < 3 + mem.detectors)
      return refuse(error, "RR IN10e/ too few numbers" + where);
    if (!(a[2] > 0.0)) return refuse(error, "RR IN10e/ monitor <= 0" + where);
  }
  return true;
}

// Spectrum of detector d (0-based) from the scan lines.
void detector_spectrum(const std::vector<Text<80>>& lines, int d,
                       std::vector<double>& x, std::vector<double>& y,
                       std::vector<double>& dy) {
  x.clear();
  y.clear();
  dy.clear();
  double a[kLineNumbers + 1];
  for (size_t i = kHeaderLines; i < lines.size(); ++i) {
    line_numbers(lines[i], kLineNumbers, a);
    const double monitor = a[2], counts = a[3 + d];
    x.push_back(a[1]);
    y.push_back(counts / monitor);
    dy.push_back(dsqrt0(counts) / monitor);
  }
}

bool is_empty_line(CTxt line) {
  return line.used().find_first_not_of(" \t\r") == std::string::npos;
}

// Empty lines at the end of the file, as many files end, are no scan
// lines; an empty line between scan lines stays one (and is refused).
void drop_trailing_empty_lines(std::vector<Text<80>>& lines) {
  while (lines.size() > kHeaderLines && is_empty_line(lines.back()))
    lines.pop_back();
}

// One raw file into one new file; false when the command ends.
bool read_scan(int number, Err& error) {
  std::vector<Text<80>> lines;
  if (!read_text_lines(cv4(number), "col", kMaxLines, lines, error))
    return false;
  drop_trailing_empty_lines(lines);
  if (!check_scan_lines(lines, cv4(number).str() + ".col", error))
    return false;
  int j = 0, nK = 0;
  olfcreate(j, nK, "r" + cv4(number).str(), "&olddef", error);
  olfcnup(j, "x", "T", "K", error);
  olfcnup(j, "y", "Cts", " ", error);
  olfcnup(j, "z1", "2th", " ", error);
  if (!error.ok()) return false;
  std::vector<double> x, y, dy;
  for (int d = 0; d < mem.detectors; ++d) {
    detector_spectrum(lines, d, x, y, dy);
    olfputspe(j, ++nK, 1, &mem.angle[d], static_cast<int>(x.size()), x.data(),
              y.data(), dy.data(), error);
    if (!error.ok()) return false;
  }
  olfclos(j, nK, error);
  return error.ok();
}

}  // namespace

void rrawin10e(Err& error) {
  ask_setup();
  for (;;) {
    mem.last =
        iaskdmu("Number of raw data file (0=qui)", mem.last + 1, 0, 9999);
    if (mem.last == 0) return;
    if (!read_scan(mem.last, error)) return;
  }
}

}  // namespace orv
