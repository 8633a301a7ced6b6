// Raw data import: BT2 scans, one file of one spectrum per run.
#include "raw/bt2_command.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/safe_math.h"
#include "support/questions/real_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// The answers kept for the whole run.
struct Bt2Answers {
  int asked = 0;          // run questions asked since the start
  Text<40> raw_name;      // the raw name of the runs
  int normalise = 1;      // "Normalization to Monitor ?"
  int same = 0;           // "The rest as before ?"
  int interrupted = 0;    // "Had the experiment been interrupted ?"
  double base = 0.0;      // "Base Number of Monitor to normalize on"
  FileAnswers names;      // "File name" and "and Title"
};
Bt2Answers kept;

void say(const std::string& line) { std::cout << line << '\n'; }

// One point of a scan.
struct Point {
  double q[3] = {0.0, 0.0, 0.0};
  double energy = 0.0;
  double angle = 0.0;
  int counts = 0;
};

// Counts the point lines after the header: up to the end of the file or a
// blank line.
int complete_points(RawFile& file) {
  int n = 0;
  std::string line;
  while (file.next_line(line) && lenu(CTxt(line)) > 0) ++n;
  return n;
}

bool read_points(RawFile& file, bool angle_scan, std::vector<Point>& points,
                 Err& error) {
  static const FortranFormat qe = FortranFormat::fixed(
      "(3f8.4,1x,f8.4,2x,f7.3,3x,f5.2,3x,i9)");
  static const FortranFormat i2t =
      FortranFormat::fixed("(4x,f7.3,1x,f8.4,2x,f5.2,3x,i9)");
  double unused1 = 0.0, unused2 = 0.0;
  for (Point& p : points) {
    const bool read =
        angle_scan
            ? file.read(i2t, {p.angle, unused1, unused2, p.counts}, error)
            : file.read(qe, {p.q[0], p.q[1], p.q[2], p.energy, unused1,
                             unused2, p.counts},
                        error);
    if (!read) return false;
  }
  return true;
}

// The header of the run up to its first point line; false with the
// reason in error.
bool read_header(RawFile& file, ScanHeader& h, double Q[6], bool& normalise,
                 Err& error) {
  static const FortranFormat line10 = FortranFormat::fixed("(3f8.4,1x,3f8.4)");
  const bool angle_scan = h.letter == "I";
  say("rMon = " + free_number(h.monitor));
  say("rPrf = " + free_number(h.prefactor));
  say("iPt  = " + std::to_string(h.points));
  if (angle_scan) {
    // An empty range of accepted bases: this run is not normalised.
    if (normalise && h.monitor * h.prefactor >= 1.0) {
      kept.base = raskdmu("Base Number of Monitor to normalize on", kept.base,
                          1.0, h.monitor * h.prefactor);
      h.monitor /= kept.base;
    } else {
      normalise = false;
    }
    if (!read_scan_title(file, h, error)) return false;
    say(h.title.used() + " " + std::to_string(h.points));
    return file.skip(10, error);
  }
  if (!read_scan_title(file, h, error)) return false;
  say("Longtitle: " + h.title.used());
  if (!read_scan_line8(file, h, error)) return false;
  say("energy transfer: " + free_number(h.line8[0]));
  say("stepwidth E: " + free_number(h.line8[1]));
  say("energy of mono: " + free_number(h.line8[2]));
  return file.skip(1, error) &&
         file.read(line10, {Q[0], Q[1], Q[2], Q[3], Q[4], Q[5]}, error) &&
         file.skip(2, error);
}

// What a Q scan steps: the first of the three q components and the energy
// transfer that changes along the scan, numbered 1 to 4; a scan in which
// none changes is taken against the third q component.
int stepped_variable(const std::vector<Point>& points) {
  for (int v = 0; v < 4; ++v) {
    for (const Point& p : points) {
      const double a = v < 3 ? p.q[v] : p.energy;
      const double b = v < 3 ? points[0].q[v] : points[0].energy;
      if (a != b) return v + 1;
    }
  }
  return 3;
}

// Stores the scan as a new file of one spectrum.
void store(const ScanHeader& h, const double Q[6], bool normalise,
           const std::vector<Point>& points, Err& error) {
  const char type = h.letter(1);
  // A Q scan that steps the energy is stored as an energy scan.
  const int stepped = type == 'Q' ? stepped_variable(points) : 0;
  const bool against_q = type == 'Q' && stepped < 4;
  int j = 0;
  FileAnswers defaults = kept.names;
  if (type == 'I') defaults = {kept.raw_name, h.title};
  create_output(defaults, h.title, j, error);
  if (!error.ok()) return;
  kept.names = answers_of(j, error);
  const size_t n = points.size();
  std::vector<double> x(n), y(n), dy(n);
  const double scale = normalise ? h.monitor * h.prefactor : 1.0;
  for (size_t i = 0; i < n; ++i) {
    const Point& p = points[i];
    x[i] = against_q ? p.q[stepped - 1] : type == 'I' ? p.angle : p.energy;
    y[i] = dquot0(p.counts, scale);
    dy[i] = dquot0(dsqrt0(p.counts), scale);
  }
  double z = 1.0;
  if (against_q) {
    olfcnup(j, "x", "q", "A-1", error);
    olfcnup(j, "y", "I(q)", "Cnts/s", error);
    olfcnup(j, "z1", "E", "meV", error);
    z = stepped;  // the number of the q component that is x
  } else if (type != 'I') {
    olfcnup(j, "x", "E", "meV", error);
    olfcnup(j, "y", "I(E)", "Cnts/s", error);
    olfcnup(j, "z1", "q", "A-1", error);
    z = 0.0;
  } else {
    olfcnup(j, "x", "2th", " ", error);
    olfcnup(j, "y", "I(2th)", "Cts", error);
    olfcnup(j, "z1", "E", "meV", error);
  }
  rolfp(j, "rMon", "cts", h.monitor, error);
  rolfp(j, "dPrf", "t*cts", h.prefactor, error);
  if (type == 'Q') rolfp(j, "delE", "meV", h.line8[0], error);
  if (type == 'E') {
    rolfp(j, "QX", " ", Q[0], error);
    rolfp(j, "QY", " ", Q[1], error);
    rolfp(j, "QZ", " ", Q[2], error);
  }
  if (!error.ok()) return;
  olfputspe(j, 1, 1, &z, static_cast<int>(n), x.data(), y.data(), dy.data(),
            error);
}

// One run of the list.
void read_run(int run, Err& error) {
  bool same = false;
  if (kept.asked >= 2) {
    kept.same = qaskd("The rest as before ?", kept.same);
    same = kept.same != 0;
  }
  if (!same) {
    read_raw_name("\\Please insert raw data name without extension",
                  kept.raw_name);
    kept.normalise = qaskd("Normalization to Monitor ?", kept.normalise);
  }
  say("Filebt2 = " + kept.raw_name.used());
  say("Bt2ext = " + cv3(run).str());
  const Text<80> name = run_file_name(kept.raw_name, run, "bt2");
  RawFile file(kRawUnit, "Filebt2", name);
  if (!open_run_file(file, error)) return;
  kept.interrupted =
      qaskd("Had the experiment been interrupted ?", kept.interrupted);
  ScanHeader h;
  if (!read_scan_line1(file, h, error)) return;
  if (!(h.letter == "Q" || h.letter == "E" || h.letter == "I")) return;
  double Q[6] = {};
  bool normalise = kept.normalise != 0;
  if (!read_header(file, h, Q, normalise, error)) return;
  int points = h.points;
  // An interrupted run: its complete point lines are counted, and the
  // points read from a second opening after the header.
  RawFile again(kSecondRawUnit, "Filebt2", name);
  RawFile* source = &file;
  if (kept.interrupted) {
    const int header_lines = file.lines_read();
    points = complete_points(file);
    if (!open_run_file(again, error) || !again.skip(header_lines, error))
      return;
    source = &again;
  }
  if (points > kScanPoints) {
    error.set("Filebt2/ more than 512 points");
    return;
  }
  std::vector<Point> scan(points > 0 ? points : 0);
  if (!read_points(*source, h.letter == "I", scan, error)) return;
  store(h, Q, normalise, scan, error);
}

}  // namespace

void rrt_in_bt2(Err& error) {
  error.set("&ff");
  say(" read BT2 data");
  say(" Be careful: two types of raw data, choose first");
  say("special version for PSI data !!");
  if (qask("Read in PSI data ?")) {
    rrt_in_psi(kept.names, error);
    return;
  }
  read_run_lists([] { ++kept.asked; }, read_run, error);
}

}  // namespace orv
