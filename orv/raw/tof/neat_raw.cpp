// Time-of-flight reduction: the NEAT raw file.
//
// Layout: line 1 marker "RRR", 16 lines, marker, line 19 the title,
// marker, the parameter block P of 128 numbers (8 per line in 10 columns,
// 2 implied decimals), then three angle blocks of 128 numbers each behind
// their markers, the data marker, and per spectrum 512 counts, 10 per line
// in 8 columns. P(21) flight path (mm), P(27) wavelength, P(53) period
// (us), P(56) channels, P(61) channel width (1/8 us), P(70) spectra,
// P(113) to P(128) the angles of spectra 1 to 16.
#include "raw/tof/neat_raw.h"

#include <array>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "raw/raw_file.h"
#include "shell/memory/spectra.h"
#include "support/questions/real_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr const char* kTag = "RRT_In_NEAT";
constexpr int kChannels = 512;
constexpr int kAngles = 400;  // spectra the file has angles for

const FortranFormat& block_lines() {
  static const FortranFormat f = FortranFormat::fixed("(8f10.2)");
  return f;
}
const FortranFormat& count_lines() {
  static const FortranFormat f = FortranFormat::fixed("(10f8.0)");
  return f;
}

double last_temperature = 0.0;  // the next default of " Temperature"

// A marker line; false with the text when it does not begin with "RRR"
// (the line shown as echo says).
enum class Echo { none, line, colons };
bool marker(RawFile& file, const std::string& text, Echo echo, Err& error) {
  std::string line;
  if (!file.line(line, error)) return false;
  if (line.compare(0, 3, "RRR") == 0) return true;
  if (echo == Echo::line) std::cout << CTxt(line).used() << '\n';
  if (echo == Echo::colons)
    std::cout << "::" << CTxt(line).sub(1, 76).used() << '\n';
  error.set(text);
  return false;
}

bool read_block(RawFile& file, std::array<double, 128>& v, Err& error) {
  std::vector<InItem> items(v.begin(), v.end());
  return file.read(block_lines(), items, error);
}

// The file of the run, first with "neat.out", then with "NEAT.OUT"; null
// with the error text of the second name when neither opens.
std::unique_ptr<RawFile> open_run(CTxt dir, int run, std::string& name,
                                  Err& error) {
  Text<80> path;
  for (const char* tail : {"neat.out", "NEAT.OUT"}) {
    error.clear();
    raw_file_name(dir, {}, cv4(run).str() + tail, path, kTag, error);
    if (!error.ok()) return nullptr;
    auto file = std::make_unique<RawFile>(kRawUnit, kTag, path);
    if (file->open(error)) {
      name = path.used();
      return file;
    }
  }
  return nullptr;
}

}  // namespace

void rrt_in_neat(CTxt dir, int run, int k, TofRun& r, Txt title, Err& error) {
  if (dir == "&error") {
    error.set("Directory not accessible (&error)");
    return;
  }
  std::string name;
  const std::unique_ptr<RawFile> opened = open_run(dir, run, name, error);
  if (!opened) return;
  RawFile& file = *opened;
  const std::string first_lines =
      "Error while reading 1st lines of \"" + name + "\"";
  std::string line;
  if (!file.line(line, error)) {
    error.set(first_lines);
    return;
  }
  if (line.compare(0, 3, "RRR") != 0) {
    std::cout << CTxt(line).used() << '\n';
    error.set("missed beginning of block 1");
    return;
  }
  if (!file.skip(16, error)) {
    error.set(first_lines);
    return;
  }
  if (!marker(file, "missed beginning of block 2", Echo::line, error)) return;
  if (!file.line(line, error)) return;
  title.set(line);
  std::cout << " Run : " << CTxt(title).sub(1, 20).str() << '\n';
  if (!marker(file, "missed beginning of block 3", Echo::none, error)) return;
  std::array<double, 128> P{};
  if (!read_block(file, P, error)) return;
  const int nch = truncated(P[55]);
  const int nspec = truncated(P[69]);
  const int nblock = truncated(nch / 256) * (truncated(P[13]) + 1);
  r.lambda = P[26];
  r.cw = P[60] * 0.125;
  r.period = P[52];
  const double flight = P[20] / 1000.0;
  std::cout << free_format({"#spec, #block, #chan :", nspec, nblock, nch})
            << '\n';
  if (!(r.cw > 0.0)) {
    error.set("RRT_In_NEAT/ channel width <= 0");
    return;
  }
  if (nch > kMaxChannels) {
    error.set("channels/spectrum > MC");
    return;
  }
  if (nspec > kTofSpectra) {
    error.set("RRT_In_NEAT/ found " + std::to_string(nspec) +
              " data blocks while MK=" + std::to_string(kTofSpectra));
    return;
  }
  // Spectra beyond the 400 the file has angles for get the angle 0.
  for (int s = 1; s <= std::max(nspec, 0); ++s) r.angle[s - 1] = 0.0;
  for (int s = 1; s <= std::min(nspec, 16); ++s) r.angle[s - 1] = P[111 + s];
  for (int b = 4; b <= 6; ++b) {
    const Echo echo = b == 6 ? Echo::none : Echo::colons;
    if (!marker(file, "missed beginning of block " + std::to_string(b), echo,
                error))
      return;
    std::array<double, 128> angles{};
    if (!read_block(file, angles, error)) {
      error.set("Error while reading integer block");
      return;
    }
    const int first = 17 + 128 * (b - 4);
    for (int s = first; s <= std::min(nspec, std::min(first + 127, kAngles));
         ++s)
      r.angle[s - 1] = angles[s - first];
  }
  if (!marker(file, "missed beginning of data blocks", Echo::colons, error))
    return;
  std::vector<double> x(kChannels), y(kChannels), dy(kChannels, 0.0);
  for (int i = 0; i < kChannels; ++i) x[i] = i + 1;
  std::vector<InItem> items(y.begin(), y.end());
  const double z = 0.0;
  for (int s = 1; s <= nspec; ++s) {
    if (nch != kChannels) {
      error.set("data format requires fixed nC");
      return;
    }
    if (!file.read(count_lines(), items, error)) return;
    if (s == 1) {
      r.monitor = 0.0;
      for (double c : y) r.monitor += c;
    }
    olfputspe(k, s, 1, &z, nch, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return;
  }
  r.nspec = nspec;
  last_temperature = raskd(" Temperature", last_temperature);
  r.T = last_temperature;
  std::cout << free_format({" flight path SD (m) =", flight}) << '\n';
  for (int s = 0; s < nspec; ++s) {
    r.flight[s] = flight;
    r.c1[s] = double(-0.0565f);
    r.c2[s] = double(-3.284f);
  }
}

}  // namespace orv
