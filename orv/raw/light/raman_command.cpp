// Light-scattering reduction: the Raman command. Levels: 0 count rates
// against wavelength, 1 minus the dark rate, 2 (and 3) on a frequency-shift
// axis for one or several offsets of the laser line, 4 (and 5) the
// susceptibility.
#include "raw/light/raman_command.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "directory/z_helpers.h"
#include "raw/light/format98.h"
#include "raw/light/susceptibility.h"
#include "raw/nist_scan.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/ml/parameter_register.h"
#include "support/numerics/safe_math.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/questions/real_question.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

constexpr double kLight = 299792.5;  // nm THz: c / lambda in THz
constexpr int kMaxScans = 920;       // numbers of one list at most

// The answers kept from one "rr" to the next.
struct RamanAnswers {
  int level = 0;         // "Raw(0) -dark(1) ->freq(2) susc(4)"
  int unit = 1;          // 1 GHz, 2 THz
  double offset = 0.0;   // laser line offset, pm
  int offsets = 1;       // number of different offsets
  double step = 0.0;     // offset step, pm
  Text<80> list;         // offered again after a batch that failed
  FileAnswers names;     // the title offered next
};
RamanAnswers kept;

// What the header of one scan says.
struct RamanScan {
  double set_temperature = 0.0, start_temperature = 0.0,
         end_temperature = 0.0, sample_temperature = 0.0;
  double angle = 0.0;
  double laser = 514.5;  // nm
  int scans = 1;
  double dwell = 0.0;    // msec per channel
  double first = 0.0, last = 0.0;  // start and end wavelength, nm
  // Resets what the next header must set; temperature and laser
  // wavelength carry over.
  void reset() {
    set_temperature = start_temperature = end_temperature = 0.0;
    angle = dwell = first = last = 0.0;
    scans = 1;
  }
  double temperature() const {
    double T = start_temperature != 0.0
                   ? (end_temperature != 0.0
                          ? (start_temperature + end_temperature) / 2.0
                          : start_temperature)
                   : (end_temperature != 0.0 ? end_temperature
                                             : sample_temperature);
    if (T == 0.0 && set_temperature != 0.0) T = set_temperature;
    return T;
  }
};
RamanScan scan;

// The x axis of the reduction chosen.
struct Axis {
  int level = 0;
  double dark = 0.0;    // counts per msec
  double factor = 0.0;  // nm THz to the frequency unit
  Text<8> name, unit;
};

bool ask_dialog(Axis& axis, Err& error) {
  kept.level = iaskdm("Raw(0) -dark(1) ->freq(2) susc(4)", kept.level, 0, 5);
  axis.level = kept.level;
  if (axis.level >= 1) axis.dark = rexemlp("raman-dark");
  if (axis.level < 2) {
    axis.name.set("lambda");
    axis.unit.set("nm");
    kept.offsets = 1;
    kept.offset = 0.0;
    return true;
  }
  axis.name.set("f");
  kept.unit = iaskdm("Frequency unit: GHz(1) THz(2)", kept.unit, 0, 2);
  if (kept.unit == 0) return error.set(" "), false;
  axis.unit.set(kept.unit == 1 ? "GHz" : "THz");
  axis.factor = kept.unit == 1 ? kLight * 1000.0 : kLight;
  kept.offset = raskd("Laser line offset (in pm)", kept.offset);
  kept.offsets = iaskdm("Number of different offsets", kept.offsets, 0, 920);
  if (kept.offsets < 1) return error.set(" "), false;
  if (kept.offsets > 1) {
    // A step that is not above 0 ends the command and is no default.
    const double step = raskd("Offset step (in pm)", kept.step);
    if (step <= 0.0) return error.set(" "), false;
    kept.step = step;
  }
  return true;
}

void describe_output(int j, const Axis& axis, Err& error) {
  const std::string x = axis.name.used();
  olfcnup(j, "x", axis.name, axis.unit, error);
  if (axis.level < 4) {
    olfcnup(j, "y", "I(" + x + ")", "cts/sec", error);
  } else {
    olfcnup(j, "y", "Chi''(" + x + ")", " ", error);
  }
  olfcnup(j, "z1", "T", "K", error);
  olfcnup(j, "z2", "T_set", "K", error);
  olfcnup(j, "z3", "2th", " ", error);
  olfcnup(j, "z4", "lambda_i", "nm", error);
  olfcnup(j, "z5", "lambda_offs", "nm", error);
  olfcnup(j, "z6", "numor", " ", error);
  iolfp(j, "?det-bal-sym", 0, error);
  iolfp(j, "@sam-erg-gain", -1, error);
  iolfp(j, "plot-sy#", 0, error);
  olfcomadd(j, " ", Text<80>("Raman/ " + kept.list.used()), error);
  if (axis.level >= 1)
    olfcomadd(j, " ", "y - dark counts " + nice_text(axis.dark) + "/msec",
              error);
}

// The header entries of scan k in file order; the polarisation of the
// batch's first scan is documented, a later one that differs warns.
void apply_entries(int j, bool first_of_batch, int count,
                   const HeaderKey keys[], const HeaderValue values[],
                   HeaderValue& polarisation, Err& error) {
  for (int i = 0; i < count; ++i) {
    const HeaderKey& key = keys[i];
    const HeaderValue& value = values[i];
    if (key == "set temperature") first_real(value, scan.set_temperature);
    else if (key == "start temperature") first_real(value, scan.start_temperature);
    else if (key == "end temperature") first_real(value, scan.end_temperature);
    else if (key == "sample temperature") first_real(value, scan.sample_temperature);
    else if (key == "scattering angle") first_real(value, scan.angle);
    else if (key == "laser wavelength") first_real(value, scan.laser);
    else if (key == "no. sweeps" || key == "no. scans") first_integer(value, scan.scans);
    else if (key == "dwell time") first_real(value, scan.dwell);
    else if (key == "start wavelength") first_real(value, scan.first);
    else if (key == "end wavelength") first_real(value, scan.last);
    else if (key == "polarization") {
      if (first_of_batch) {
        if (lenu(value) > 0)
          olfcomadd(j, " ", Text<80>("polarization: " + value.used()), error);
      } else if (!(value == polarisation)) {
        std::cout << " WARNING: different polarisation ? " << value.used()
                  << " vs " << polarisation.used() << '\n';
        gong(1);
      }
      polarisation = value;
    }
  }
}

// Scan k read and appended to file j, one spectrum per offset.
void reduce_scan(int j, int k, bool first_of_batch, const Axis& axis,
                 CTxt prefix, HeaderValue& polarisation, int& nK,
                 Err& error) {
  static HeaderKey keys[kHeaderEntries];
  static HeaderValue values[kHeaderEntries];
  std::vector<double> counts(kMaxChannels);
  int count = 0, n = -1;
  Text<80> sample;
  scan.reset();
  rrawrt98(prefix, "ram", k, count, kHeaderEntries, keys, values, " ",
           sample, n, counts.data(), error);
  if (!error.ok()) return;
  apply_entries(j, first_of_batch, count, keys, values, polarisation, error);
  if (!error.ok()) return;
  if (scan.scans < 1) return error.set("no scans recorded");
  if (scan.scans != 1) return error.set("nsc<>1 in raman not yet foreseen");
  if (scan.first == scan.last)
    return error.set("constant wavelength incompatible with chosen output mode");
  if (scan.dwell <= 0.0) return error.set("dwell time <= 0");
  double z[6] = {scan.temperature(), scan.set_temperature, scan.angle,
                 scan.laser, 0.0, double(k)};
  const double rate = 1.0 / (scan.dwell / 1000.0);
  std::vector<double> Y(n), E(n), x(n), y(n), dy(n);
  for (int i = 0; i < n; ++i) {
    Y[i] = counts[i];
    E[i] = dsqrt0(counts[i]);
    if (axis.level >= 1) {
      Y[i] -= axis.dark * scan.dwell;
      E[i] += axis.dark * scan.dwell;
    }
  }
  // A scan of one channel stands at the start wavelength.
  const double step = n > 1 ? (scan.last - scan.first) / (n - 1) : 0.0;
  const int M = kept.offsets;
  for (int m = 1; m <= M; ++m) {
    const double offset =
        ((2 * m - M - 1) * kept.step / 2.0 + kept.offset) * 0.001;
    z[4] = offset;
    for (int i = 0; i < n; ++i) {
      const double lambda = scan.first + i * step;
      x[i] = axis.level < 2
                 ? lambda
                 : (1.0 / lambda - 1.0 / (scan.laser - offset)) * axis.factor;
      y[i] = rate * Y[i];
      dy[i] = rate * E[i];
    }
    olfputspe(j, nK + 1, 6, z, n, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return;
    ++nK;
  }
}

// One batch: the file made, every scan of the list, the z values that
// are the same in all spectra turned into parameters, the conversion.
void reduce_batch(const Axis& axis, CTxt prefix, int count,
                  const int numbers[], Err& error) {
  int j = 0;
  FileAnswers defaults = kept.names;
  defaults.name.set(count == 1 ? "r" + std::to_string(numbers[0]) : "");
  create_output(defaults, "", j, error);
  if (!error.ok()) return;
  kept.names.title = answers_of(j, error).title;
  describe_output(j, axis, error);
  if (!error.ok()) return;
  HeaderValue polarisation;
  int nK = 0;
  for (int i = 0; i < count; ++i) {
    reduce_scan(j, numbers[i], i == 0, axis, prefix, polarisation, nK, error);
    if (!error.ok()) return;
  }
  olfclos(j, nK, error);
  int reopened = 0;
  olfopen(j, 1, reopened, error);
  tensorcheckz(j, error);
  int converted = 0;
  if (axis.level >= 4) susceptibility(j, nK, ScanKind::raman, converted, error);
  if (!error.ok()) return;
  olfclos(j, converted, error);
  std::cout << '\n';
}

}  // namespace

void rrawram(Err& error) {
  error.set("&ff");
  Text<80> prefix;
  texemlp("dir-raw-ram", prefix);
  Axis axis;
  if (!ask_dialog(axis, error)) return;
  for (;;) {
    int numbers[kMaxScans];
    int count = 0;
    getjlist("Numbers of raw data files", kept.list, kMaxScans, count, numbers,
             1, 9999);
    if (count == 0) return kept.list.blank();
    reduce_batch(axis, prefix, count, numbers, error);
    if (!error.ok()) return;
    kept.list.blank();
  }
}

}  // namespace orv
