// Light-scattering reduction: the Fabry-Perot command. A batch is one file
// of one spectrum per scan, or one file per scan ("saved individually").
#include "raw/light/fabry_perot_command.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "directory/z_helpers.h"
#include "fit/models/catalogue.h"
#include "raw/light/format98.h"
#include "raw/light/susceptibility.h"
#include "raw/raw_file.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/ml/parameter_register.h"
#include "support/numerics/safe_math.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

constexpr double kLight = 299.7925;  // mm GHz
constexpr int kMaxScans = 920;       // numbers of one list at most
constexpr int kMaxWhite = 15;        // white-light scans of one list

// The answers kept from one "rf" to the next.
struct FpiAnswers {
  int level = 3;        // "Raw(0) -dark(1) ->freq(2) /white(3) ..."
  double shift = 0.0;   // frequency shift, channels
  int mode = 2;         // white light: 1 entered, 2 neighbours, 3 fit
  int curve = 0;        // the on-line file of the white-light fit
  double low = 0.045, high = 0.95;  // cutoffs, fractions of the fsr
  Text<40> batch_name;  // " File name (blank: save individually)"
  double spacing = 0.0; // of the scan last put on a frequency axis
  Text<80> list;        // offered again after a batch that failed
};
FpiAnswers kept;

// The scan records: one for sample scans, one for white-light scans.
FpiScan sample_scan, white_scan;

// What one command has settled.
struct Run {
  CTxt prefix;
  double dark = 0.0;          // counts per msec
  bool treated_one = false;   // a scan was treated before in this command
  bool individual_after = false;  // a batch was saved individually
  // The white-light fit: its model and the "numor" of each spectrum.
  int model = 0;
  std::vector<double> numors;
};

// One scan on its way: channels, rate, variance.
struct Channels {
  int n = 0;
  std::vector<double> x, y, v;
  double x0 = 0.0;  // centre channel, with the shift
};

struct HeaderRead {
  HeaderKey keys[kHeaderEntries];
  HeaderValue values[kHeaderEntries];
  int count = 0, n = -1;
  Text<80> sample;
  std::vector<double> counts = std::vector<double>(kMaxChannels);
};

void read_scan(const Run& run, int k, CTxt expected, HeaderRead& h,
               FpiScan& scan, Err& error) {
  rrawrt98(run.prefix, "fpi", k, h.count, kHeaderEntries, h.keys, h.values,
           expected, h.sample, h.n, h.counts.data(), error);
  if (!error.ok()) return;
  decparfpi(kHeaderEntries, h.count, h.keys, h.values, scan, error);
}

// The z6 code of a polarisation text: 10 V, 20 H, 0 X for the first
// letter, 1 V, 2 H, 0 X for the second, the third blank.
double polarisation_code(CTxt pol) {
  const auto part = [](char c, int v, int h) {
    return c == 'V' ? v : c == 'H' ? h : c == 'X' ? 0 : -1;
  };
  const int first = part(pol(1), 10, 20), second = part(pol(2), 1, 2);
  if (first >= 0 && second >= 0 && pol(3) == ' ') return first + second;
  std::cout << "unexpected polarisation: " << CTxt(pol).str() << '\n';
  return -1;
}

bool ask_dialog(Run& run, Err& error) {
  kept.level = iaskdm("Raw(0) -dark(1) ->freq(2) /white(3) susc(4) cut(5)",
                      kept.level, 0, 5);
  if (kept.level >= 1) run.dark = rexemlp("fpi-dark");
  if (kept.level >= 2)
    kept.shift = raskd("Frequency shift / channels", kept.shift);
  if (kept.level >= 3) {
    kept.mode = iaskdm("White light < enter(1) neighb(2) fit-to-neighb(3)",
                       kept.mode, 0, 3);
    if (kept.mode == 0) return error.set(" "), false;
    if (kept.mode == 3) {
      // a file that is refused (not a curve, no numors) is not the next
      // default
      const int curve =
          iaskdm(" Fit to white light from internal file no.", kept.curve, 1, 99);
      if (!qolfgdef(curve, "?cu", 0, error) || !error.ok()) {
        if (error.ok()) error.set(" file is not a curve");
        return false;
      }
      run.model = iolfg(curve, "fu#", error);
      const int nZ = iolfg(curve, "#Z", error);
      int iz = 0;
      Text<24> name, unit;
      for (int i = 1; i <= nZ && iz == 0 && error.ok(); ++i) {
        olfcnug(curve, zlabel(i), name, unit, error);
        if (name == "numor") iz = i;
      }
      if (!error.ok()) return false;
      if (iz == 0) return error.set("&pnf"), false;
      if (lenu(unit) > 0)
        return error.set("Strange unit of numor: " + unit.str().substr(0, 20)),
               false;
      run.numors.assign(kMaxSpectra, 0.0);
      int nK = 0;
      olfget1zofk(curve, iz, nK, run.numors.data(), error);
      run.numors.resize(nK);
      if (!error.ok()) return false;
      kept.curve = curve;
    }
  }
  if (kept.level == 5) {
    kept.low = raskd("Lower cutoff", kept.low);
    kept.high = raskd("Upper cutoff", kept.high);
  }
  return true;
}

void describe_output(int j, Err& error) {
  olfcnup(j, "x", "f", kept.level < 2 ? "ch." : "GHz", error);
  if (kept.level < 3) {
    olfcnup(j, "y", "I(f)", "cts/msec", error);
  } else {
    olfcnup(j, "y", kept.level == 3 ? "I(f)" : "Chi''(f)", " ", error);
  }
  static const char* const z[][3] = {
      {"z1", "lambda_i", "nm"}, {"z2", "z0[fpi1]", "mm"},
      {"z3", "fsr", "chs."},    {"z4", "dz/dt", "msec/ch"},
      {"z5", "2th", " "},       {"z6", "pol", " "},
      {"z7", "T", "K"},         {"z8", "T_set", "K"},
      {"z9", "pow(in)", "mW"},  {"z10", "numor", " "},
      {"z11", "#sweeps", " "},  {"z12", "wl-var", " "}};
  for (int i = 0; i < (kept.level >= 3 ? 12 : 11); ++i)
    olfcnup(j, z[i][0], z[i][1], z[i][2], error);
  iolfp(j, "?det-bal-sym", 0, error);
  iolfp(j, "@sam-erg-gain", -1, error);
  iolfp(j, "plot-sy#", 0, error);
}

// The frequency axis: channel N first, centred on the middle channel
// plus the shift.
void frequency_axis(Channels& c, const FpiScan& scan, bool treated_one,
                    Err& error) {
  // Without a positive spacing or range there is no channel width.
  if (scan.spacing <= 0.0) return error.set("nonpositive mirror spacing");
  if (scan.fsr <= 0.0) return error.set("fsr <= 0");
  if (treated_one && kept.shift != 0.0 && scan.spacing != kept.spacing)
    kept.shift = raskd("Frequency shift / channels", kept.shift);
  kept.spacing = scan.spacing;
  c.x0 = double(float(c.n / 2) + 0.5f) + kept.shift;
  const double width = kLight / 2.0 / scan.spacing / scan.fsr;
  for (int i = 1; i <= c.n; ++i) c.x[i - 1] = (i - c.x0) * width;
  std::reverse(c.y.begin(), c.y.end());
  std::reverse(c.v.begin(), c.v.end());
}

// The white light of scan m, channel N first: w, its scale t and sweeps.
void white_light(const Run& run, int m, const Channels& c, std::vector<double>& w,
                 double& t, double& sweeps, Err& error) {
  if (kept.mode == 3) {
    int K = 0;
    for (size_t i = 0; i < run.numors.size() && K == 0; ++i)
      if (std::fabs(run.numors[i] - m) < 0.001) K = static_cast<int>(i) + 1;
    if (K == 0) return error.set(" Could not find numor " + cl6(m).str());
    std::vector<double> p(kMaxChannels);
    int np = 0;
    olfgety(kept.curve, K, np, p.data(), error);
    if (!error.ok()) return;
    cufuval(run.model, p.data(), c.x.data(), w.data(), c.n, error);
    t = 1.0;
    sweeps = 1.0;
    return;
  }
  static HeaderRead h;
  read_scan(run, m, "white light", h, white_scan, error);
  if (error == "&sam2")
    return error.set("norm. scan not w.l. but " + h.sample.str());
  if (!error.ok()) return;
  const FpiScan& s = sample_scan;
  if (h.n != c.n || white_scan.wavelength != s.wavelength ||
      white_scan.fsr != s.fsr || white_scan.spacing != s.spacing ||
      !(white_scan.band_filter == s.band_filter)) {
    std::cout << " n  : " << c.n << ' ' << h.n << '\n'
              << " wv0: " << free_number(s.wavelength) << ' '
              << free_number(white_scan.wavelength) << '\n'
              << " fsr: " << free_number(s.fsr) << ' '
              << free_number(white_scan.fsr) << '\n'
              << " smi: " << free_number(s.spacing) << ' '
              << free_number(white_scan.spacing) << '\n'
              << " bfi: " << s.band_filter.used() << ' '
              << white_scan.band_filter.used() << '\n';
    return error.set("Essential set-up not in accord for sam vs. w.l.");
  }
  for (int i = 1; i <= c.n; ++i) w[i - 1] = h.counts[c.n - i];
  t = 1.0 / (white_scan.sweeps * white_scan.speed);
  sweeps = white_scan.sweeps;
}

// Divides the rates by the white-light sum; the variation of the weighted
// sums of the first and the last white light is z12.
void normalise(const Run& run, int k, Channels& c, Text<80>& line,
               double& variation, Err& error) {
  std::vector<int> numbers;
  if (kept.mode == 1) {
    Text<80> list;
    int wl[kMaxWhite], W = 0;
    getjlist("White light from file nos.", list, kMaxWhite, W, wl, 1, 999999);
    if (W == 0) return error.set(" ");
    numbers.assign(wl, wl + W);
    line.set("/ wl < " + list.used());
  } else {
    numbers = {k - 1, k + 1};
    line.set(kept.mode == 2 ? "/ wl < preceeding & following scan"
                            : "/ wl < fit to preceeding & following scan");
  }
  const int n = c.n;
  std::vector<double> Y2(n, 0.0), V2(n, 0.0), w(n), S;
  for (int m : numbers) {
    double t = 0.0, sweeps = 0.0;
    white_light(run, m, c, w, t, sweeps, error);
    if (!error.ok()) return;
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) {
      const double d = std::fabs(i - c.x0);
      if (d > 17.0 && d < n - 7.0) sum += std::sqrt(d) * w[i - 1];
      Y2[i - 1] += t * w[i - 1] - run.dark;
      V2[i - 1] += w[i - 1] * t * t + sweeps * run.dark;
    }
    S.push_back(sum);
  }
  const int W = static_cast<int>(numbers.size());
  variation = W >= 2 ? dquot0(S.back() - S.front(), S.back() + S.front()) : 0.0;
  for (int i = 0; i < n; ++i) {
    const double q = dquot0(W * c.y[i], Y2[i]);
    c.v[i] = q * q * (dquot0(c.v[i], c.y[i] * c.y[i]) +
                      dquot0(V2[i], Y2[i] * Y2[i]));
    c.y[i] = q;
  }
}

// Keeps the points of every spectrum of file j within the cutoffs.
void cut(int j, int nK, Err& error) {
  const double range = kLight / (2.0 * sample_scan.spacing);
  const double low = kept.low * range, high = kept.high * range;
  std::cout << " Cutting spectrum at " << free_number(low) << " and "
            << free_number(high) << '\n';
  std::vector<double> z(kMaxZ), x(kMaxChannels), y(kMaxChannels),
      dy(kMaxChannels);
  for (int K = 1; K <= nK && error.ok(); ++K) {
    int nZ = 0, n = 0, kept_points = 0;
    olfgetspe(j, K, nZ, z.data(), n, x.data(), y.data(), dy.data(), error);
    for (int i = 0; i < n; ++i) {
      if (!(x[i] > low && x[i] < high)) continue;
      x[kept_points] = x[i];
      y[kept_points] = y[i];
      dy[kept_points] = dy[i];
      ++kept_points;
    }
    olfputspe(j, K, nZ, z.data(), kept_points, x.data(), y.data(), dy.data(),
              error);
  }
}

// Closes file j, turns its constant z values into parameters and, from
// level 4, converts and cuts it.
void finish_file(int j, int nK, Err& error) {
  olfclos(j, nK, error);
  int reopened = 0;
  olfopen(j, 1, reopened, error);
  tensorcheckz(j, error);
  int converted = 0;
  if (kept.level >= 4)
    susceptibility(j, nK, ScanKind::fabry_perot, converted, error);
  if (kept.level == 5 && error.ok()) cut(j, converted, error);
  if (!error.ok()) return;
  olfclos(j, kept.level >= 4 ? converted : 0, error);
}

struct Batch {
  bool individual = false;
  Text<80> expected;       // sample of the first scan of a batch file
  double variation = 0.0;  // maximum white-light variation
  int j = 0, nK = 0;
};

void open_output(Batch& b, int k, Err& error) {
  const std::string number = cv6(k).str();
  if (b.individual) {
    olfcreate(b.j, b.nK, "f" + number, "&noask", error);
  } else {
    olfcreate(b.j, b.nK, "&noask", "&noask", error);
    tolfp(b.j, "fil", kept.batch_name, error);
  }
  describe_output(b.j, error);
  olfcomadd(b.j, " ",
            Text<80>("Tandem/ " + (b.individual ? number : kept.list.used())),
            error);
}

// The lines after the first, for the first scan of a batch file and for
// every individually saved scan.
void document_scan(int j, const Run& run, const Text<80>& white, Err& error) {
  if (kept.level >= 1)
    olfcomadd(j, " ", "y - dark counts " + nice_text(run.dark) + "/msec",
              error);
  if (kept.level >= 2)
    olfcomadd(j, " ",
              Text<80>("x < fsr=" + nice_text(sample_scan.fsr) + "chs, offs=" +
                       nice_text(kept.shift) + "chs, z0=" +
                       nice_text(sample_scan.spacing) + "mm"),
              error);
  if (kept.level >= 3) olfcomadd(j, " ", white, error);
}

// Scan k of a batch, appended to its output file.
void reduce_scan(Run& run, Batch& b, int k, bool first, bool single,
                 Err& error) {
  static HeaderRead h;
  read_scan(run, k, b.individual ? CTxt(" ") : CTxt(b.expected), h,
            sample_scan, error);
  if (error == "&sam2") {
    error.set("&ff");
    if (!b.individual) return;
  }
  if (!error.ok()) return;
  const bool documents = first || b.individual;
  if (single && lenu(sample_scan.comment) > 0)
    olfcomadd(b.j, " ", sample_scan.comment, error);
  if (documents) tolfp(b.j, "tit", h.sample, error);
  if (first && !b.individual) b.expected = h.sample;
  const double pol = polarisation_code(sample_scan.polarisation);
  if (sample_scan.sweeps < 1) return error.set("no sweeps recorded");
  const FpiScan& s = sample_scan;
  double z[12] = {s.wavelength, s.spacing, s.fsr, s.speed,
                  s.angle, pol, s.sample_temperature, s.set_temperature,
                  s.power, double(k), double(s.sweeps), 0.0};
  Channels c;
  c.n = h.n;
  c.x.resize(c.n);
  c.y.resize(c.n);
  c.v.resize(c.n);
  const double rate = 1.0 / (s.sweeps * s.speed);
  for (int i = 0; i < c.n; ++i) {
    c.x[i] = i + 1;
    c.y[i] = h.counts[i] * rate;
    c.v[i] = c.y[i] * rate;
    if (kept.level >= 1) {
      c.y[i] -= run.dark;
      c.v[i] += s.sweeps * run.dark;
    }
  }
  Text<80> white;
  if (kept.level >= 2) frequency_axis(c, s, run.treated_one, error);
  run.treated_one = true;
  if (kept.level >= 3 && error.ok()) {
    normalise(run, k, c, white, z[11], error);
    b.variation = std::max(b.variation, std::fabs(z[11]));
  }
  if (!error.ok()) return;
  if (documents) document_scan(b.j, run, white, error);
  std::vector<double> dy(c.n);
  for (int i = 0; i < c.n; ++i) dy[i] = dsqrt0(c.v[i]);
  olfputspe(b.j, b.nK + 1, kept.level >= 3 ? 12 : 11, z, c.n, c.x.data(),
            c.y.data(), dy.data(), error);
  if (error.ok()) ++b.nK;
}

void reduce_batch(Run& run, int count, const int numbers[], Err& error) {
  Batch b;
  b.individual = count == 1 || run.individual_after;
  if (!b.individual) {
    fragecd(" File name (blank: save individually)", kept.batch_name,
            kept.batch_name);
    b.individual = lenu(kept.batch_name) == 0;
  }
  for (int i = 0; i < count; ++i) {
    if (i == 0 || b.individual) open_output(b, numbers[i], error);
    if (!error.ok()) return;
    reduce_scan(run, b, numbers[i], i == 0, count == 1, error);
    if (!error.ok()) return;
    if (b.individual || i == count - 1) finish_file(b.j, b.nK, error);
    if (!error.ok()) return;
  }
  if (b.individual) run.individual_after = true;
  std::cout << " maximum white light variation: " << free_number(b.variation)
            << "\n\n";
}

}  // namespace

void rrawfpi(Err& error) {
  error.set("&ff");
  Text<80> prefix;
  texemlp("dir-raw-fpi", prefix);
  Run run;
  run.prefix = prefix;
  if (!ask_dialog(run, error)) return;
  for (;;) {
    int numbers[kMaxScans];
    int count = 0;
    getjlist(" Numbers of raw data files", kept.list, kMaxScans, count,
             numbers, 1, 999999);
    if (count == 0) return kept.list.blank();
    reduce_batch(run, count, numbers, error);
    if (!error.ok()) return;
    kept.list.blank();
  }
}

}  // namespace orv
