// Time-of-flight reduction: the DCS raw file.
//
// Layout: line 5 "DCS"; line 9 "rows" in columns 3-6 and the detectors in
// 9-11; line 10 "columns" in 3-9 and the channels in 12-15; per detector
// its counts, 6 per line in 7-column fields 13 apart; then five labelled
// blocks, each a line, a label line and, when the label stands in its
// columns from 9 on, its content: ch_inp (3 lines, P1-P4 and P5-P6 in
// 9-column fields with 2 implied decimals), det_dis (1 line, the distance
// in mm), histohigh (3 lines, 18 rows of channel numbers), temp_set (1
// line, the temperature), angle_p (3 lines, the angles).
#include "raw/tof/dcs_raw.h"

#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "raw/raw_file.h"
#include "shell/memory/spectra.h"
#include "support/questions/integer_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

constexpr const char* kTag = "RRT_In_DCS";
constexpr int kRowStore = 1024;  // numbers kept of a histohigh row

int angle_option = 0;  // kept between runs

bool read_values(RawFile& file, const char* f, double* v, int n, Err& error) {
  std::vector<InItem> items;
  items.reserve(n);
  for (int i = 0; i < n; ++i) items.emplace_back(v[i]);
  return file.read(reader_format(f), items, error);
}

// A count of digits in columns a..b of line; -1 when one is no digit.
int digits(const std::string& line, int a, int b) {
  int n = 0;
  for (int c = a; c <= b; ++c) {
    const char ch = c <= static_cast<int>(line.size()) ? line[c - 1] : ' ';
    if (ch < '0' || ch > '9') return -1;
    n = 10 * n + (ch - '0');
  }
  return n;
}

// The label line of the next block: true when the label stands in its
// columns from 9 on.
bool block(RawFile& file, const std::string& label, std::string& line,
           Err& error) {
  if (!file.skip(1, error) || !file.line(line, error)) return false;
  return CTxt(line).sub(9, 8 + static_cast<int>(label.size())) == label;
}

bool missing(const std::string& what, const std::string& name, Err& error) {
  error.set("RRT_In_DCS/ no " + what + " in " + name);
  return false;
}

// Moves the spectra of angle 0 to the front, the others after them in
// their order.
void zero_angles_first(int k, int n, TofRun& r, Err& error) {
  SpectrumBuffer w;
  int m = r.angle[0] == 0.0 ? 2 : 1;
  for (int i = 2; i <= n; ++i) {
    if (r.angle[i - 1] != 0.0) continue;
    for (int l = 1; l <= i - m; ++l) {
      int c = 0;
      olfgetxyd(k, i - l, c, w.x.data(), w.y.data(), w.dy.data(), error);
      if (!error.ok()) return;
      olfputxyd(k, i - l + 1, c, w.x.data(), w.y.data(), w.dy.data(), error);
      if (!error.ok()) return;
      r.angle[i - l] = r.angle[i - l - 1];
    }
    r.angle[m - 1] = 0.0;
    ++m;
  }
}

void apply_option(int k, int n, TofRun& r, Err& error) {
  if (angle_option == 0) {
    std::cout << "negative not exluded\n";
    tof_protocol("");
    tof_protocol("negative angles not excluded");
    for (int j = 0; j < n; ++j) r.angle[j] = std::fabs(r.angle[j]);
    return;
  }
  if (angle_option == 1) {
    std::cout << "negative angles excluded\n";
    tof_protocol("");
    tof_protocol("negative angles excluded");
    for (int j = 1; j <= n; ++j) {
      if (r.angle[j - 1] <= 0.0) {
        r.angle[j - 1] = 0.0;
        tof_protocol(free_format({"negative at K =", j}));
      }
    }
  } else {
    std::cout << "only negative angles\n";
    tof_protocol("");
    tof_protocol("only negative angles");
    for (int j = 1; j <= n; ++j) {
      if (r.angle[j - 1] < 0.0) {
        r.angle[j - 1] = std::fabs(r.angle[j - 1]);
        tof_protocol(free_format({"angle negative K =", j}));
      } else {
        r.angle[j - 1] = 0.0;
      }
    }
  }
  zero_angles_first(k, n, r, error);
}

// The counts of the N detectors, C channels each, stored as spectra.
bool read_detectors(RawFile& file, int k, int N, int C, Err& error) {
  std::vector<double> x(C), y(C), dy(C, 0.0);
  for (int i = 0; i < C; ++i) x[i] = i + 1;
  const double z = 0.0;
  for (int j = 1; j <= N; ++j) {
    if (!read_values(file, "(6(6x,f7.0))", y.data(), C, error)) return false;
    olfputspe(k, j, 1, &z, C, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return false;
  }
  return true;
}

// The labelled blocks; every value must be found.
bool read_blocks(RawFile& file, const std::string& name, int N, int C,
                 TofRun& r, std::array<double, 6>& P, Err& error) {
  std::string line;
  const bool ch_inp = block(file, "ch_inp", line, error);
  if (!error.ok()) return false;
  if (ch_inp &&
      (!file.skip(3, error) ||
       !read_values(file, "(4(7x,f9.2)/2(7x,f9.2))", P.data(), 6, error)))
    return false;
  for (int i = 0; i < 6; ++i)
    std::cout << free_format({"Par(", i + 1, ")", P[i]}) << '\n';
  if (!ch_inp) return missing("ch_inp", name, error);

  const bool det_dis = block(file, "det_dis", line, error);
  if (!error.ok()) return false;
  std::cout << "det dist ?\n"
            << CTxt(line).sub(1, 80).used() << '\n'
            << free_format({"iPar field:", P[0], P[5]}) << '\n';
  if (!det_dis) return missing("det_dis", name, error);
  double distance = 0.0;
  if (!file.skip(1, error) ||
      !read_values(file, "(7x,f9.0)", &distance, 1, error))
    return false;
  const double fp = double(static_cast<float>(distance) / 1000.0f);
  for (int j = 0; j < N; ++j) r.flight[j] = fp;

  const bool histohigh = block(file, "histohigh", line, error);
  if (!error.ok()) return false;
  if (!histohigh) return missing("histohigh", name, error);
  if (!file.skip(3, error)) return false;
  std::vector<double> row(std::max(C, 0));
  std::array<double, kRowStore> kept{};
  double monitor = 0.0;
  for (int i = 1; i <= 18; ++i) {
    if (!read_values(file, "(6(3x,f9.0))", row.data(), C, error)) return false;
    kept.fill(0.0);
    for (int c = 0; c < std::min(C, kRowStore); ++c) kept[c] = row[c];
    if (i == 4)
      for (int c = 0; c < std::min(C, kRowStore); ++c) monitor += kept[c];
  }
  r.monitor = monitor;
  std::cout << free_format({"Monitor value:", monitor, kept[799]}) << '\n';

  const bool temp_set = block(file, "temp_set", line, error);
  if (!error.ok()) return false;
  if (!temp_set) return missing("temp_set", name, error);
  if (!file.skip(1, error) || !read_values(file, "(7x,f9.2)", &r.T, 1, error))
    return false;

  const bool angle_p = block(file, "angle_p", line, error);
  if (!error.ok()) return false;
  if (!angle_p) return missing("angle_p", name, error);
  return file.skip(3, error) &&
         read_values(file, "(6(5x,f8.2))", r.angle.data(), N, error);
}

}  // namespace

void rrt_in_dcs(CTxt dir, int run, int k, int year, TofRun& r, Err& error) {
  std::cout << "------------------------------\n"
            << " options for spectra handling\n"
            << "------------------------------\n"
            << " (0) all angles\n"
            << " (1) exclude negative angles\n"
            << " (2) only negative angles\n";
  angle_option = iaskdmu("Choose option", angle_option, 0, 2);
  if (run < 100000 || run > 9999999) {
    error.set("irun is not a valid file number");
    return;
  }
  const std::string text = cv7(run).str();
  Text<80> path;
  raw_file_name(dir, {},
                std::to_string(year) + text.substr(0, 4) + "_" +
                    text.substr(4, 3) + ".asc",
                path, kTag, error);
  if (!error.ok()) return;
  const std::string name = path.used();
  RawFile file(kRawUnit, kTag, path);
  if (!file.open(error)) return;
  std::string line;
  if (!file.skip(4, error) || !file.line(line, error)) return;
  if (CTxt(line).sub(1, 3) != "DCS") {
    error.set("not the right instrument: " + CTxt(line).sub(1, 3).str());
    return;
  }
  if (!file.skip(3, error) || !file.line(line, error)) return;
  const int N = CTxt(line).sub(3, 6) == "rows" ? digits(line, 9, 11) : -1;
  if (N < 0) {
    missing("rows", name, error);
    return;
  }
  if (!file.line(line, error)) return;
  const int C = CTxt(line).sub(3, 9) == "columns" ? digits(line, 12, 15) : -1;
  if (C < 0) {
    missing("columns", name, error);
    return;
  }
  if (N > kTofSpectra) {
    error.set("RRT_In_DCS/ found " + std::to_string(N) +
              " detectors while MK=" + std::to_string(kTofSpectra));
    return;
  }
  if (!read_detectors(file, k, N, C, error)) return;
  std::cout << "read in accomplished !! \n";
  std::array<double, 6> P{};
  r.T = 0.0;
  r.monitor = 0.0;
  if (!read_blocks(file, name, N, C, r, P, error)) return;
  r.nspec = N;
  apply_option(k, N, r, error);
  if (!error.ok()) return;
  for (int j = 0; j < N; ++j) {
    r.c1[j] = double(-0.013f);
    r.c2[j] = double(-4.039f);
  }
  r.lambda = P[0];
  r.cw = P[5] / 1000.0;
  r.period = P[5];
}

}  // namespace orv
