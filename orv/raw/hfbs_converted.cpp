// Raw data import: energy-converted HFBS files ("d" + run + ".con"), 17
// spectra of 1161 channels each, normalised to the file's monitor count.
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "raw/hfbs_command.h"
#include "raw/raw_file.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/numerics/safe_math.h"
#include "support/questions/integer_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr int kSpectra = 17;
constexpr int kChannels = 1161;

int last_run = 0;  // the default of the run question

void say(const std::string& line) { std::cout << line << '\n'; }

// Lines 1 to 14 and the L lines after them: the sample and the monitor.
bool read_header(RawFile& file, Text<80>& sample, double& monitor,
                 Err& error) {
  static const FortranFormat name = FortranFormat::fixed("(21x,a80)");
  static const FortranFormat skip = FortranFormat::fixed("(21x,f10.0)");
  static const FortranFormat count = FortranFormat::fixed("(23x,f10.0)");
  double L = 0.0;
  if (!file.read(name, {sample}, error) || !file.skip(4, error) ||
      !file.read(skip, {L}, error) || !file.skip(5, error) ||
      !file.read(count, {monitor}, error) || !file.skip(2, error))
    return false;
  const int lines = truncated(L);
  return lines <= 0 || file.skip(lines, error);
}

// Block j: its angle line and its channels, stored as spectrum j.
bool read_block(RawFile& file, int jout, int j, double monitor, Err& error) {
  static const FortranFormat angle = FortranFormat::fixed("(21x,f10.0)");
  static const FortranFormat channel =
      FortranFormat::fixed("(2x,f10.0,4x,f10.0)");
  double a = 0.0;
  std::vector<double> x(kChannels), y(kChannels), dy(kChannels);
  std::vector<InItem> items;
  items.reserve(2 * kChannels);
  for (int i = 0; i < kChannels; ++i) {
    items.emplace_back(x[i]);
    items.emplace_back(y[i]);
  }
  if (!file.read(angle, {a}, error) || !file.read(channel, items, error))
    return false;
  // Counting statistics: the error of N counts is sqrt(N), divided by the
  // monitor like the counts.
  for (int i = 0; i < kChannels; ++i) {
    dy[i] = dsqrt0(y[i]) / monitor;
    y[i] /= monitor;
  }
  const double q = 2.0 * std::sin(a / 2.0);
  olfputspe(jout, j, 1, &q, kChannels, x.data(), y.data(), dy.data(), error);
  return error.ok();
}

}  // namespace

void rrt_in_hfbso(Err& error) {
  error.set("&ff");
  say("");
  say(" read energy converted HFBS data files ");
  say("");
  for (;;) {
    int j = 0, nK = 0;
    olfcreate(j, nK, "&nodef", "&nodef", error);
    if (!error.ok()) return;
    last_run = iaskd(" run number", last_run);
    if (last_run < 0) return;
    if (last_run == 0 || last_run > 999999) {
      error.set("Bad number of run : " + cl6(last_run).str());
      return;
    }
    olfcnup(j, "x", "w", "ueV", error);
    olfcnup(j, "y", "norm. Int.", "Cnts", error);
    olfcnup(j, "z1", "q", "A-1", error);
    if (!error.ok()) return;
    const Text<12> name("d" + cl6(last_run).used() + ".con");
    RawFile file(kRawUnit, "Filehfbso", name);
    Err opening;
    if (!file.open(opening)) {
      error.set("Could not open file " + name.used());
      return;
    }
    Text<80> sample;
    double monitor = 0.0;
    if (!read_header(file, sample, monitor, error)) return;
    say(" sample: " + sample.used());
    say(" monitor        = " + free_number(monitor));
    say("");
    if (!(monitor > 0.0)) {
      error.set("Bad monitor count: " + free_number(monitor));
      return;
    }
    for (int k = 1; k <= kSpectra; ++k)
      if (!read_block(file, j, k, monitor, error)) return;
  }
}

}  // namespace orv
