// Raw data import: the HFBS reduction, one detector file and one monitor
// file per run. The detector counts go into the detector file as they are
// read and are reduced there one detector at a time, once the weights at
// the end of the file are known.
#include "raw/hfbs_command.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "raw/hfbs_file.h"
#include "raw/nist_scan.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/rounding.h"
#include "support/numerics/safe_math.h"
#include "support/questions/integer_question.h"
#include "support/questions/text_question.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The answers kept for the whole run of the program.
struct HfbsAnswers {
  int offset = 200308;
  int energy_axis = 1;  // "Transformation channel to energy ?"
  int normalise = 1;    // "Normalization to monitor ?"
  int background = 0;   // "Background subtraction ?"
  int q = 0;            // "Transformation 2th to q?"
  int same = 0;         // "The same as before ?"
  FileAnswers names;    // of the last detector file (30 characters kept)
  int asked = 0;        // run questions asked
};
HfbsAnswers kept;

void say(const std::string& line) { std::cout << line << '\n'; }

// "mm_nn": mm from "01" to "31", nn from "01" to "99", by character codes.
bool valid_run(CTxt run) {
  const std::string s = CTxt(run).str() + "     ";
  const std::string mm = s.substr(0, 2), nn = s.substr(3, 2);
  return mm >= "01" && mm <= "31" && nn >= "01" && nn <= "99";
}

void ask_options() {
  kept.offset = iaskd("offset:", kept.offset);
  kept.energy_axis =
      qaskd("Transformation channel to energy ?", kept.energy_axis);
  kept.normalise = qaskd("Normalization to monitor ?", kept.normalise);
  kept.background =
      kept.normalise ? qaskd("Background subtraction ?", kept.background) : 0;
  kept.q = qaskd("Transformation 2th to q?", kept.q);
}

// Mean and spread of the cycle temperatures; a spread above 2 K warns.
double mean_temperature(const HfbsRun& run) {
  const int n = run.cycles;
  if (n <= 0) return 0.0;
  double mean = 0.0, spread = 0.0;
  for (int c = 0; c < n; ++c) mean += run.temperature[c];
  mean /= n;
  for (int c = 0; c < n; ++c)
    spread += (run.temperature[c] - mean) * (run.temperature[c] - mean);
  spread = std::sqrt(spread / n);
  if (spread > 2.0)
    say("Check File for Temperatures !!!, aTemp = " + free_number(spread));
  return mean;
}

// The z value of detector j: its angle, or q rounded to two significant
// digits below 1 and three above.
double angle_entry(int j) {
  if (!kept.q) return hfbs_angle(j);
  const double q = 2.0 * std::sin(hfbs_angle(j) / 2.0 * kPi / 180.0);
  const double two = roundn(q, 2);
  const double z = two < 1.0 ? two : roundn(q, 3);
  say("z(" + std::to_string(j) + ") = " + free_number(z));
  return z;
}

struct Range {
  int first = 2, last = 0;  // iSE, iEE
  int n() const { return last - first + 1; }
};

// Channel 1 is never kept; zero detector weights below -1 ueV move the
// start, the last positive weight above +1 ueV is the end.
Range kept_range(const HfbsRun& run) {
  Range r;
  for (int i = 2; i <= kHfbsChannels; ++i) {
    const double E = hfbs_energy(i), U = run.U[i - 1];
    if (U == 0.0 && E < -1.0) ++r.first;
    if (U > 0.0 && E > 1.0) r.last = i;
  }
  return r;
}

// The background level b_j of a detector from the wings beyond +-5 ueV.
double background_level(const HfbsRun& run, const Range& r,
                        const std::vector<double>& y) {
  double SL = 0.0, GL = 0.0, SR = 0.0, GR = 0.0;
  for (int i = r.first; i <= r.last; ++i) {
    const double M = run.M[i - 1], U = run.U[i - 1], E = hfbs_energy(i);
    if (M == 0.0 || U == 0.0 || (E > -5.0 && E < 5.0)) continue;
    const double dE = i < kHfbsChannels ? hfbs_energy(i + 1) - E
                                        : E - hfbs_energy(i - 1);
    const double g = run.W[i - 1] / M * dE, rg = y[i - 1] / U * g;
    if (E <= -5.0) {
      SL += rg;
      GL += g;
    } else {
      SR += rg;
      GR += g;
    }
  }
  return dquot0(SR - SL, GR - GL);
}

// y' and dy' of channel i of detector j by the variant of the flags.
void reduce(const HfbsRun& run, int j, int i, double y, double b, double& yr,
            double& dyr) {
  const double M = run.M[i - 1], U = run.U[i - 1], W = run.W[i - 1];
  yr = dyr = 0.0;
  if (!kept.energy_axis) {
    if (U <= 0.0 || M == 0.0) return;
    yr = (y / U - hfbs_background(j)) * W / M;
    dyr = dsqrt0(y) / U * W / M;
  } else if (!kept.normalise) {
    if (U <= 0.0) return;
    yr = y / U;
    dyr = dsqrt0(y) / U;
  } else {
    if (M == 0.0 || U == 0.0) return;
    yr = kept.background ? (y / U - b) * W / M : y * W / (M * U);
    dyr = W / (U * M) * dsqrt0(y + y * y / M);
  }
}

// Replaces every raw detector spectrum of file j by its reduced channels.
void reduce_detectors(int jd, const HfbsRun& run, const Range& r,
                      Err& error) {
  std::vector<double> x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  std::vector<double> xr(kHfbsChannels), yr(kHfbsChannels),
      dyr(kHfbsChannels);
  const int n = r.n() > 0 ? r.n() : 0;
  for (int j = 1; j <= kHfbsDetectors; ++j) {
    int nZ = 0, nC = 0;
    double z[kMaxZ];
    olfgetspe(jd, j, nZ, z, nC, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return;
    const double b =
        kept.energy_axis && kept.normalise && kept.background
            ? background_level(run, r, y)
            : 0.0;
    for (int k = 0; k < n; ++k) {
      const int i = r.first + k;
      xr[k] = kept.energy_axis ? hfbs_energy(i) : x[i - 1];
      reduce(run, j, i, y[i - 1], b, yr[k], dyr[k]);
    }
    olfputspe(jd, j, nZ, z, n, xr.data(), yr.data(), dyr.data(), error);
    if (!error.ok()) return;
  }
}

void describe_detector_file(int j, double T, Err& error) {
  if (kept.energy_axis) {
    olfcnup(j, "x", "w", "ueV", error);
  } else {
    olfcnup(j, "x", "ch#", " ", error);
  }
  if (kept.normalise || !kept.energy_axis) {
    olfcnup(j, "y", "norm. Int.", "meV-1", error);
  } else {
    olfcnup(j, "y", "Int.", "cts", error);
  }
  if (kept.q) {
    olfcnup(j, "z1", "q", "A-1", error);
  } else {
    olfcnup(j, "z1", "2th", " ", error);
  }
  rolfp(j, "E0", "meV", hfbs_final_energy(), error);
  rolfp(j, "T", "K", T, error);
}

void store_monitor(const HfbsRun& run, const Range& r, Err& error) {
  int j = 0;
  create_output(kept.names, kept.names.title, j, error);
  olfcnup(j, "x", "w", "ueV", error);
  olfcnup(j, "y", "I", "cts", error);
  olfcnup(j, "z1", "2th", " ", error);
  if (!error.ok()) return;
  const int n = r.n() > 0 ? r.n() : 0;
  std::vector<double> x(n), y(n), dy(n);
  for (int k = 0; k < n; ++k) {
    const int i = r.first + k;
    x[k] = hfbs_energy(i);
    y[k] = dquot0(run.M[i - 1], run.W[i - 1]);
    dy[k] = dquot0(dsqrt0(run.M[i - 1]), run.W[i - 1]);
  }
  const double z = 0.0;
  olfputspe(j, 1, 1, &z, n, x.data(), y.data(), dy.data(), error);
}

// One run, from its file to its two files.
void reduce_run(CTxt run_text, Err& error) {
  const Text<40> name = hfbs_file_name(kept.offset, run_text);
  say("Filehfbs: " + name.used());
  RawFile file(kRawUnit, "Filehfbs", name);
  Err opening;
  if (!file.open(opening)) {
    error.set("Could not open file " + name.used());
    return;
  }
  HfbsRun run;
  if (!read_hfbs_header(file, run, error)) return;
  const double T = mean_temperature(run);
  if (!read_hfbs_monitor(file, run, error)) return;
  say(" sample:    " + run.sample.used());
  say(" Cycles: " + std::to_string(run.cycles));
  say("");
  int jd = 0;
  create_output(kept.names, "", jd, error);
  if (!error.ok()) return;
  const FileAnswers given = answers_of(jd, error);
  kept.names = {Text<40>(given.name.sub(1, 30)),
                Text<40>(given.title.sub(1, 30))};
  describe_detector_file(jd, T, error);
  if (!error.ok()) return;
  std::vector<double> channel, counts, dy(kHfbsChannels);
  for (int j = 1; j <= kHfbsDetectors; ++j) {
    const double z = angle_entry(j);
    if (!read_hfbs_detector(file, channel, counts, error)) return;
    for (int i = 0; i < kHfbsChannels; ++i) dy[i] = dsqrt0(counts[i]);
    olfputspe(jd, j, 1, &z, kHfbsChannels, channel.data(), counts.data(),
              dy.data(), error);
    if (!error.ok()) return;
  }
  if (!read_hfbs_weights(file, run, error)) return;
  const Range r = kept_range(run);
  say("iSE = " + std::to_string(r.first));
  say("iEE = " + std::to_string(r.last));
  reduce_detectors(jd, run, r, error);
  if (!error.ok()) return;
  store_monitor(run, r, error);
}

}  // namespace

void rrt_in_hfbs(Err& error) {
  error.set("&ff");
  say(" read raw HFBS data files ");
  for (;;) {
    ++kept.asked;
    Text<5> run;
    frageh("sample run number (mm_nn)", run);
    if (run == "-1") return;
    if (!valid_run(run)) {
      say("Not a valid Filenumber !");
      return;
    }
    bool same = false;
    if (kept.asked > 1) {
      kept.same = qaskd("The same as before ?", kept.same);
      same = kept.same != 0;
    }
    if (!same) ask_options();
    reduce_run(run, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
