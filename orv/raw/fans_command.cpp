// Raw data import: FANS runs, an intensity file and a time file per run.
#include "raw/fans_command.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "raw/nist_scan.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/safe_math.h"
#include "support/questions/yes_no_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// Both the number of counts that must be read before a point is complete and the length of each
// stored intensity spectrum.
constexpr int kDetectorChannels = 128;

// Lives as long as the process, so the answers of one run are the defaults of the next, even in a
// later call of the command. The raw name is not among them and is asked afresh for each run.
struct FansAnswers {
  FileAnswers names;    // of the last intensity file
  int interrupted = 0;  // "Had the experiment been interrupted ?"
};
FansAnswers kept;

void say(const std::string& line) { std::cout << line << '\n'; }

// Counts the lines up to the first blank one (the end of the file counts
// as one) and the distance between the " 3,0" markers; points when the
// file holds two markers at least, else header_points.
int interrupted_points(RawFile& file, int header_points) {
  // L is the number of the line being read, counted from the start of the file, and markers counts
  // distances between markers, not the markers themselves.
  int L = file.lines_read(), last_marker = 0, markers = 0, d = 0;
  double S = 0.0;
  std::string line;
  for (;;) {
    ++L;
    // The line that ends the loop is already counted in L, so L stands one past the last data
    // line.
    if (!file.next_line(line) || lenu(CTxt(line)) == 0) break;
    if (line.compare(0, 4, " 3,0") != 0) continue;
    if (last_marker > 0) {
      d = L - last_marker;
      S += d;
      ++markers;
    }
    last_marker = L;
  }
  if (markers < 1) {
    say("Fewer than two \" 3,0\" markers: the header's point count " +
        std::to_string(header_points) + " taken");
    return header_points;
  }
  say("idlin = " + std::to_string(d));
  say("rlin3 = " + free_number(S / markers));
  say("If rlin3 not equal idlin: Check file !!");
  const int points = (L - 13) / d;
  say("Fields in file: " + std::to_string(points));
  return points;
}

// The 128 counts in free format, over as many lines as they take.
bool read_counts(RawFile& file, double counts[], Err& error) {
  int got = 0;
  std::string line;
  while (got < kDetectorChannels) {
    if (!file.line(line, error)) return false;
    double v[kDetectorChannels + 1];
    int n = 0;
    RawFile::free_numbers(line, kDetectorChannels - got, n, v);
    // Numbers beyond the room left are dropped, which keeps got from passing 128. At 11 counts a
    // line, the twelfth line supplies the last 7.
    if (n > kDetectorChannels - got) n = kDetectorChannels - got;
    for (int i = 0; i < n; ++i) counts[got++] = v[i];
  }
  return true;
}

void name_files(int intensity, int time, Err& error) {
  olfcnup(intensity, "x", "ch#", " ", error);
  olfcnup(intensity, "y", "I(2th,w)", "Cnts", error);
  olfcnup(intensity, "z1", "E", "meV", error);
  olfcnup(time, "x", "E", "meV", error);
  olfcnup(time, "y", "time", "min", error);
  olfcnup(time, "z1", "t", "min", error);
}

bool read_header(RawFile& file, ScanHeader& h, Err& error) {
  if (!read_scan_line1(file, h, error) || !read_scan_title(file, h, error) ||
      !read_scan_line8(file, h, error) || !file.skip(4, error))
    return false;
  say("rMon = " + free_number(h.monitor));
  say("rPrf = " + free_number(h.prefactor));
  say("iPt  = " + std::to_string(h.points));
  say("Longtitle: " + h.title.used());
  say("Start energy: " + free_number(h.line8[0]));
  say("stepwidth E: " + free_number(h.line8[1]));
  say("final energy: " + free_number(h.line8[2]));
  return true;
}

// The points of the run into the two files.
bool read_points(RawFile& file, int points, int intensity, int time,
                 Err& error) {
  static const FortranFormat point =
      FortranFormat::fixed("(3f8.4,1x,f8.4,3x,f6.3,5x,f6.0)");
  std::vector<double> E(points), t(points), dt(points, 0.0);
  double x[kDetectorChannels], y[kDetectorChannels], dy[kDetectorChannels];
  // The channel axis runs from -1 to 126, not from 1 to 128.
  for (int c = 0; c < kDetectorChannels; ++c) x[c] = c - 1;
  for (int i = 0; i < points; ++i) {
    double a = 0.0, b = 0.0, c = 0.0, unused = 0.0;
    // A field without a decimal point takes its decimals from the format: "   12500" under f8.4 is
    // 1.25.
    if (!file.read(point, {a, b, c, E[i], t[i], unused}, error)) return false;
    for (double& v : y) v = 0.0;
    if (!read_counts(file, y, error)) return false;
    for (int k = 0; k < kDetectorChannels; ++k) dy[k] = dsqrt0(y[k]);
    // Spectra are stored as they are read, so a failure at a later point leaves the earlier ones
    // in the intensity file and the time file without its spectrum.
    olfputspe(intensity, i + 1, 1, &E[i], kDetectorChannels, x, y, dy, error);
    if (!error.ok()) return false;
  }
  const double z = 10.0;
  if (points > 0)
    olfputspe(time, 1, 1, &z, points, E.data(), t.data(), dt.data(), error);
  return error.ok();
}

void read_run(int run, Err& error) {
  Text<40> raw_name;
  read_raw_name("\\Please insert raw data name without extension", raw_name);
  int intensity = 0, time = 0;
  create_output(kept.names, "", intensity, error);
  if (!error.ok()) return;
  const FileAnswers given = answers_of(intensity, error);
  // Kept before the time file is named, so the next run is offered the intensity file's answers,
  // not those of the time file.
  kept.names = given;
  create_output(given, "", time, error);
  name_files(intensity, time, error);
  if (!error.ok()) return;
  say("Filefans = " + raw_name.used());
  say("Fansext = " + cv3(run).str());
  const Text<80> name = run_file_name(raw_name, run, "bt4");
  RawFile scan(kRawUnit, "Filefans", name);
  if (!open_run_file(scan, error)) return;
  kept.interrupted =
      qaskd("Had the experiment been interrupted ?", kept.interrupted);
  int counted = 0;
  if (kept.interrupted) {
    ScanHeader first;
    if (!read_scan_line1(scan, first, error)) return;
    counted = interrupted_points(scan, first.points);
  }
  RawFile file(kSecondRawUnit, "Filefans", name);
  if (!open_run_file(file, error)) return;
  ScanHeader h;
  if (!read_header(file, h, error)) return;
  // A count below 0 (a file shorter than its header) reads no point.
  const int points = std::max(kept.interrupted ? counted : h.points, 0);
  if (points > kScanPoints) {
    error.set("Filefans/ more than 512 points");
    return;
  }
  rolfp(intensity, "rMon", "cts", h.monitor, error);
  rolfp(intensity, "dPrf", "t*cts", h.prefactor, error);
  if (!error.ok()) return;
  read_points(file, points, intensity, time, error);
}

}  // namespace

// No action is passed for the start of a list, since read_run asks all its questions for every
// run.
void rrt_in_fans(Err& error) {
  say(" read Fans data summing up over angles ");
  say(" Be careful: two types of raw data, choose first");
  read_run_lists(nullptr, read_run, error);
}

}  // namespace orv
