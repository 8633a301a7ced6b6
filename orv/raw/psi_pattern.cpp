// Raw data import: PSI DMC and HRPT patterns, intensity against 2theta.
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

bool read_values(RawFile& file, std::vector<double>& v, Err& error) {
  static const FortranFormat f = FortranFormat::fixed("(10f8.0)");
  std::vector<InItem> items(v.begin(), v.end());
  return file.read(f, items, error);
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
  const double blocks = s != 0.0 ? ((a1 - a0) / s + 1.0) / 10.0 : 0.0;
  const int n = blocks < 1.0 ? 0 : truncated(blocks);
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
  if (!read_values(file, y, error) || !read_values(file, dy, error)) return;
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
