// Raw data import: PSI DMC and HRPT patterns, intensity against 2theta.
#include <cmath>
#include <iostream>
#include <vector>

#include "raw/bt2_command.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/spectra.h"
#include "support/console.h"

namespace orv {

namespace {

void say(const std::string& line) { std::cout << line << '\n'; }

constexpr int kPatternPoints = 16384;
constexpr int kFieldWidth = 8;

// Lines of ten values for the angles a0, a0 + s, ... up to a1. The written
// angles are rounded, so a1 counts as reached when it lies within a
// thousandth of a step of a grid angle (10 / 0.2 / 89.8 has 400 points,
// although the quotient falls just below 399 in double precision).
int pattern_lines(double a0, double s, double a1) {
  if (s == 0.0) return 0;
  const double steps = (a1 - a0) / s;
  if (!(steps > -1.0)) return 0;
  const double points = std::floor(steps + 1e-3) + 1.0;
  return points < 10.0 ? 0 : truncated(points / 10.0);
}

// The next line with exactly fields values in its 8-column fields: every
// field holds a number and nothing stands beyond them. A line that does
// not is refused with the read-error text of its line.
bool read_line_of(RawFile& file, int fields, double* v, Err& error) {
  std::string text;
  if (!file.line(text, error)) return false;
  const size_t width = static_cast<size_t>(fields) * kFieldWidth;
  std::string line = text;
  if (line.size() < width) line.resize(width, ' ');
  bool whole = line.find_first_not_of(' ', width) == std::string::npos;
  for (int f = 0; whole && f < fields; ++f)
    whole = line.substr(f * kFieldWidth, kFieldWidth).find_first_not_of(' ') !=
            std::string::npos;
  std::vector<InItem> items(v, v + fields);
  TextRecords one({line});
  static const FortranFormat format = FortranFormat::fixed("(10f8.0)");
  if (whole && format.read(one, items) == ReadStatus::kOk) return true;
  file.read_error(file.lines_read(), error);
  return false;
}

// A block of values: lines of ten, and for HRPT a last line of eight.
bool read_block(RawFile& file, int lines, bool hrpt, std::vector<double>& v,
                Err& error) {
  for (int l = 0; l < lines; ++l)
    if (!read_line_of(file, 10, &v[10 * l], error)) return false;
  return !hrpt || read_line_of(file, 8, &v[10 * lines], error);
}

}  // namespace

void rrt_in_psi(FileAnswers& names, Err& error) {
  say("PSI data input programm DMC");
  say("\\Please insert raw data name");
  std::string line;
  if (!read_console_line(line)) end_of_input("Please insert raw data name");
  const Text<40> raw_name(line);
  say("FilePSI = " + raw_name.used());
  RawFile file(kRawUnit, "FilePSI", raw_name, "dat");
  if (!file.open(error)) return;
  std::string first;
  if (!file.line(first, error)) return;
  const Text<4> kind(first);
  say(kind.str());
  const bool hrpt = kind == "HRPT";
  if (!hrpt) say("Bin 1");
  static const FortranFormat angles =
      FortranFormat::fixed("(1x,f7.3,1x,f7.3,1x,f7.3)");
  double a0 = 0.0, s = 0.0, a1 = 0.0;
  if (!file.skip(1, error) || !file.read(angles, {a0, s, a1}, error)) return;
  say("rtanf rstep rtend " + free_number(a0) + " " + free_number(s) + " " +
      free_number(a1));
  const int n = pattern_lines(a0, s, a1);
  say("n = " + std::to_string(n));
  if (n < 1) {
    error.set("FilePSI/ no valid angle range");
    return;
  }
  const long long wanted = 10LL * n + (hrpt ? 8 : 0);
  if (wanted > kPatternPoints) {
    error.set("FilePSI/ more than 16384 points");
    return;
  }
  const int points = static_cast<int>(wanted);
  std::vector<double> y(points), dy(points), x(points);
  if (!read_block(file, n, hrpt, y, error) ||
      !read_block(file, n, hrpt, dy, error))
    return;
  for (int i = 0; i < points; ++i) x[i] = a0 + i * s;
  int j = 0;
  create_output(names, raw_name, j, error);
  if (!error.ok()) return;
  names = answers_of(j, error);
  olfcnup(j, "x", "2th", " ", error);
  olfcnup(j, "y", "I(2th)", "Cnts", error);
  olfcnup(j, "z1", "E", "meV", error);
  const double z = 1.0;
  olfputspe(j, 1, 1, &z, points, x.data(), y.data(), dy.data(), error);
}

}  // namespace orv
