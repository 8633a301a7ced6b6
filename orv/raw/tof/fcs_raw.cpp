// Time-of-flight reduction: the FCS raw file.
//
// Layout: line 4 the title in columns 15-94; lines 6, 8, 9, 10, 11 the
// monitor, wavelength, channel width, frame frequency and temperature in
// columns 21-30; from line 14 one record per detector (columns 6-13 the
// angle, 15-22 the flight path in mm, 29-30 the code; codes below 37 and
// 38 to 46 are followed by one more line); 130 lines; per spectrum one
// line and 1024 counts, 8 per line in 11 columns with one between.
#include "raw/tof/fcs_raw.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "raw/raw_file.h"
#include "shell/memory/spectra.h"

namespace orv {

namespace {

constexpr int kFcsSpectra = 63;
constexpr int kFcsChannels = 1024;
constexpr const char* kTag = "RRT_In_FCS";

const FortranFormat& header_value() {
  static const FortranFormat f = FortranFormat::fixed("(20x,f10.0)");
  return f;
}
const FortranFormat& detector_record() {
  static const FortranFormat f =
      FortranFormat::fixed("(1x,i3,1x,f8.4,1x,f8.1,2x,a1,3x,i2)");
  return f;
}
const FortranFormat& count_lines() {
  static const FortranFormat f = FortranFormat::fixed("(8(f11.0,1x))");
  return f;
}

// Codes whose angle is corrected and whose record has a second line.
bool corrected_code(int code) {
  return code < 37 || (code >= 38 && code <= 46);
}

bool read_header(RawFile& file, TofRun& r, Txt title, double& frequency,
                 Err& error) {
  std::string line;
  if (!file.skip(3, error) || !file.line(line, error)) return false;
  title.set(line.size() > 14 ? CTxt(line).sub(15, 94) : CTxt(""));
  return file.skip(1, error) && file.read(header_value(), {r.monitor}, error) &&
         file.skip(1, error) && file.read(header_value(), {r.lambda}, error) &&
         file.read(header_value(), {r.cw}, error) &&
         file.read(header_value(), {frequency}, error) &&
         file.read(header_value(), {r.T}, error) && file.skip(2, error);
}

bool read_detectors(RawFile& file, TofRun& r, Err& error) {
  for (int s = 1; s <= kFcsSpectra; ++s) r.angle[s - 1] = 0.0;
  for (int s = 1; s <= kFcsSpectra; ++s) {
    int number = 0, code = 0;
    double angle = 0.0, path = 0.0;
    Text<1> letter;
    if (!file.read(detector_record(), {number, angle, path, letter, code},
                   error))
      return false;
    float a = static_cast<float>(angle);
    if (corrected_code(code)) {
      a -= 0.6363f;
      if (!file.skip(1, error)) return false;
    }
    r.angle[s - 1] = a;
    r.flight[s - 1] = static_cast<float>(path) * 0.001f;
    r.c1[s - 1] = double(-0.0806f);
    r.c2[s - 1] = double(-5.306f);
  }
  return true;
}

bool read_spectra(RawFile& file, int k, int nstore, Err& error) {
  std::vector<double> x(kFcsChannels), y(kFcsChannels), dy(kFcsChannels);
  for (int i = 0; i < kFcsChannels; ++i) x[i] = i + 1;
  std::vector<InItem> items(y.begin(), y.end());
  const double z = 0.0;
  for (int s = 1; s <= kFcsSpectra; ++s) {
    if (!file.skip(1, error) || !file.read(count_lines(), items, error))
      return false;
    olfputspe(k, s, 1, &z, nstore, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return false;
  }
  return true;
}

}  // namespace

void rrt_in_fcs(CTxt, int run, int k, TofRun& r, Txt title, Err& error) {
  error.set("&ff");
  if (run < 1 || run > 99999) {
    error.set("Bad number of run : " + std::to_string(run));
    return;
  }
  const std::string name = "f" + std::to_string(run) + ".orv";
  RawFile file(kRawUnit, kTag, name);
  if (!file.open(error)) {
    error.set("Could not open file " + name);
    return;
  }
  double frequency = 0.0;
  if (!read_header(file, r, title, frequency, error)) return;
  // The period is the inverse of the frequency.
  if (!(frequency > 0.0)) {
    error.set("RRT_In_FCS/ frame frequency <= 0");
    return;
  }
  r.period = 1000000.0 / frequency;
  std::cout << " sample: " << title.used() << '\n'
            << " temperature    = " << exact_text(r.T) << '\n'
            << " monitor        = " << exact_text(r.monitor) << '\n'
            << " wavelength     = " << exact_text(r.lambda) << "\n\n";
  r.nspec = kFcsSpectra;
  if (!read_detectors(file, r, error) || !file.skip(130, error)) return;
  const int nstore = std::min(truncated(r.period / r.cw), kFcsChannels);
  read_spectra(file, k, nstore, error);
}

void rrt_epeak_fcs(int k, int nspec, const double* flight, const double* peak,
                   double lambda, double cw, double period, Err& error) {
  std::vector<double> x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  std::vector<double> ry(kMaxChannels), rdy(kMaxChannels);
  for (int s = 1; s <= nspec; ++s) {
    const int e = truncated(peak[s - 1]);
    int n = 0;
    olfgetxyd(k, s, n, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return;
    const double tel = flight[s - 1] * lambda / 0.003956;
    // The frame never reaches past the channels the spectrum holds.
    const int nfr = std::min({truncated(period / cw), kFcsChannels, n});
    if (nfr < 1) continue;
    int m = std::min(nfr - 1, nfr - truncated(tel / cw) + e);
    // A peak more than one frame before its flight time: the same
    // rotation taken modulo the frame.
    m = ((m % nfr) + nfr) % nfr;
    for (int c = 1; c <= nfr; ++c) {
      const int old = c <= nfr - m ? c + m : c - (nfr - m);
      ry[c - 1] = y[old - 1];
      rdy[c - 1] = dy[old - 1];
    }
    olfputxyd(k, s, nfr, x.data(), ry.data(), rdy.data(), error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
