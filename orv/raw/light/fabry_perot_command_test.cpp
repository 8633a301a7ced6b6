/*
 * Scan files written into a scratch directory go through rrawfpi, driven by typed answers, and the
 * stored spectra, documentation lines and printed text are compared with values the tests compute
 * themselves. A Scan describes one file, write_scan puts it on disk, and run answers the questions
 * in the order asked: level, frequency shift from level 2, white-light choice from level 3, cut
 * limits at level 5, then the scan numbers. Files therefore have to exist before run. Results
 * collect in the online memory, which outlives a run, so tests empty it when they want file
 * numbers to start at 1 again.
 */
#include "raw/light/fabry_perot_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "raw/light/format98_fixture_test.h"
#include "raw/raw_file.h"
#include "shell/command_loop_test.h"
#include "fit/curve_commands.h"
#include "raw/stored_files_test.h"
#include "shell/memory/block_store.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/named_quantities.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "support/scratch_directory_test.h"

namespace orv {
namespace {

// Channel c of the multichannel analyser is channel c + 1 of the scan.
std::vector<double> brillouin_counts() {
  std::ifstream in(std::string(WORKBENCH_SOURCE_DIR) +
                   "/tests/data/light-scattering/MCA_Sandercock_Brillouin.dat");
  // Channels the data file does not list keep -1, a value no real count has.
  std::vector<double> counts(1024, -1.0);
  std::string line;
  while (std::getline(in, line)) {
    int channel = 0;
    double count = 0;
    if (line.empty() || line[0] == '#') continue;
    // Only lines made of digits and blanks count as data. A line with a sign, a decimal point or a
    // tab is passed over even when sscanf finds two numbers in it.
    if (std::sscanf(line.c_str(), "%d %lf", &channel, &count) == 2 &&
        channel >= 0 && channel < 1024 && line.find_first_not_of(" 0123456789") == std::string::npos)
      counts[channel] = count;
  }
  return counts;
}

// The defaults measure 10 sweeps of 0.5 msec, 5 msec a channel in all, so a rate is the count
// divided by 5. The number of points in the header follows from the size of counts.
struct Scan {
  std::string sample = "glycerol";
  int sweeps = 10;
  double speed = 0.5;
  double spacing = 3, fsr = 256;
  std::string pol = "VV";
  std::string comment;
  std::vector<double> counts;
};

// In mm GHz: divided by twice the mirror spacing it gives the free spectral range, 299.7925 / 6 =
// 49.965 GHz for 3 mm.
constexpr double kLight = 299.7925;
// Counts per msec. It has to agree with the fpi-dark value that run sets, or the expected rates
// from level 2 up no longer match.
constexpr double kDark = 0.01;

class FabryPerot : public OnlineMemoryTest {
 protected:
  FabryPerot() { std::filesystem::create_directory("fpi"); }
  void write_scan(int k, const Scan& s) {
    char name[32];
    // Six digits, because the reader builds the file name that way from the prefix and the number.
    // The same name goes into the "file" entry, whose first integer must be the scan number, so
    // the prefix may not contain digits.
    std::snprintf(name, sizeof name, "t%06d.fpi", k);
    const Entries header = {
        {"file", name},
        {"sample", s.sample},
        {"no. points", std::to_string(s.counts.size())},
        {"no. sweeps", std::to_string(s.sweeps)},
        {"speed [msec/ch]", std::to_string(s.speed)},
        {"mirror spacing", std::to_string(s.spacing)},
        {"fsr [chs]", std::to_string(s.fsr)},
        {"laser wavelength", "514.5"},
        {"scattering angle", "180"},
        {"sample temperature", "295"},
        {"polarization", s.pol},
        {"comment", s.comment}};
    write_file(std::string("fpi/") + name, scan_file("Tandem", header, s.counts));
  }
  // Returns the error text the command left: "&ff" for none, " " for a silent end. The output
  // replaces that of the run before, so printed sees the latest run only.
  std::string run(const std::string& typed) {
    return run_command(rrawfpi, typed,
                       {"\\p dir-raw-fpi fpi/t", "\\p fpi-dark 0.01"},
                       out_);
  }
  // A quantity that cannot be read fails the test here under its name, and the caller's comparison
  // still goes on with whatever value came back.
  double named(int j, int K, const char* name, const char* unit) {
    Err error;
    const double v = rzolfgg(j, K, name, unit, error);
    EXPECT_TRUE(error.ok()) << name << " " << error.used();
    return v;
  }
  bool printed(const std::string& text) {
    return out_.find(text) != std::string::npos;
  }
  ScratchDirectory dir_;
  std::string out_;
};

std::vector<double> ramp(int n, double first, double step) {
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i) v[i] = first + step * i;
  return v;
}

// Level 0 divides by the measuring time alone: no dark rate is taken off and the channels keep
// their order. Here the time is 5000 * 0.5 = 2500 msec, so channel 513 with 228017 counts has a
// rate of about 91.2, and its error is the square root of the counts over the same 2500.
TEST_F(FabryPerot, RatesOnChannelsOfARealBrillouinScan) {
  Scan brillouin;
  brillouin.sweeps = 5000;
  brillouin.counts = brillouin_counts();
  // Guards the parsing of the data file, so that a misread file is not taken for a wrong
  // reduction.
  ASSERT_EQ(brillouin.counts[512], 228017);
  write_scan(17, brillouin);
  ASSERT_EQ(run("0\n17\n\n-\n"), "&ff") << out_;
  EXPECT_TRUE(printed("  stored spectrum as file 1\n")) << out_;
  Err error;
  Text<40> text;
  tolfg(1, "fil", text, error);
  EXPECT_EQ(text.used(), "f000017");
  tolfg(1, "tit", text, error);
  EXPECT_EQ(text.used(), "glycerol");
  EXPECT_EQ(coordinate(1, "x"), "f ch.");
  EXPECT_EQ(coordinate(1, "y"), "I(f) cts/msec");
  EXPECT_EQ(doc(1, 1), "Tandem/ 000017");
  EXPECT_EQ(iolfg(1, "#Z", error), 0);
  EXPECT_EQ(named(1, 1, "numor", " "), 17);
  EXPECT_EQ(named(1, 1, "#sweeps", " "), 5000);
  EXPECT_EQ(named(1, 1, "pol", " "), 11);
  EXPECT_EQ(named(1, 1, "z0[fpi1]", "mm"), 3);
  const Stored s = spectrum(1, 1);
  ASSERT_EQ(s.y.size(), 1024u);
  EXPECT_EQ(s.x[512], 513);
  EXPECT_DOUBLE_EQ(s.y[512], 228017.0 / 2500);
  EXPECT_DOUBLE_EQ(s.dy[512], std::sqrt(228017.0) / 2500);

  // Ten sweeps at 0.5 msec a channel: a fifth of the counts.
  empty_online_memory();
  Scan ten;
  ten.counts = ramp(1024, 3, 1);
  write_scan(18, ten);
  ASSERT_EQ(run("0\n18\n\n-\n"), "&ff") << out_;
  const Stored t = spectrum(1, 1);
  // First channel, one in between and the last; at i = 99 the 102 counts give 20.4.
  for (int i : {0, 99, 1023}) {
    EXPECT_EQ(t.x[i], i + 1);
    EXPECT_DOUBLE_EQ(t.y[i], (3.0 + i) / 5);
    EXPECT_DOUBLE_EQ(t.dy[i], std::sqrt(3.0 + i) / 5);
  }
}

TEST_F(FabryPerot, FrequencyAxis) {
  Scan s;
  s.counts = ramp(1024, 100, 2);
  write_scan(17, s);
  ASSERT_EQ(run("2\n0\n17\n\n-\n"), "&ff") << out_;
  EXPECT_EQ(coordinate(1, "x"), "f GHz");
  EXPECT_EQ(doc(1, 2), "y - dark counts 1e-2/msec");
  EXPECT_EQ(doc(1, 3), "x < fsr=256chs, offs=0chs, z0=3mm");
  // The free spectral range in GHz spread over its 256 channels.
  const double width = kLight / 2 / 3 / 256;
  EXPECT_NEAR(width, 0.19518, 1e-5);
  const Stored t = spectrum(1, 1);
  for (int i : {1, 512, 513, 1024}) {
    // Zero frequency lies midway between points 512 and 513, as 1024 channels have no middle one.
    EXPECT_NEAR(t.x[i - 1], (i - 512.5) * width, 1e-12) << i;
    // The frequency axis runs against the channels: point 1 takes channel 1024 with 100 + 2 * 1023
    // = 2146 counts, giving 2146 / 5 - 0.01 = 429.19, and point 1024 takes channel 1.
    const double counts = 100 + 2 * (1024 - i);
    EXPECT_DOUBLE_EQ(t.y[i - 1], counts / 5 - kDark) << i;
    // The dark rate adds sweeps * dark = 0.1 to the variance, next to counts / 5^2 from the
    // counting itself.
    EXPECT_DOUBLE_EQ(t.dy[i - 1], std::sqrt(counts / 25 + 10 * kDark)) << i;
  }
  // Without a positive spacing or range there is no channel width.
  for (const auto& [spacing, fsr, message] :
       {std::tuple{0.0, 256.0, "nonpositive mirror spacing"},
        std::tuple{3.0, 0.0, "fsr <= 0"}}) {
    // The literals in the list above need their decimal points: both tuples must have the same
    // type for the braced list to compile.
    empty_online_memory();
    s.spacing = spacing;
    s.fsr = fsr;
    write_scan(17, s);
    EXPECT_EQ(run("2\n0\n17\n\n"), message);
  }
  s.spacing = 3;
  s.fsr = 256;
  // Spacing and range are valid again by now, so the missing sweeps are the only cause left for a
  // refusal.
  s.sweeps = 0;
  write_scan(17, s);
  EXPECT_EQ(run("0\n\n\n"), "no sweeps recorded");  // the list offered again
}

// The white-light normalisation of the test's own computation.
struct Expected {
  std::vector<double> y, v;
  double variation = 0;
};

// Expects at least one white scan, since S.front() and S.back() are read. Sample and white light
// are both turned round by n - i, so point i divides counts of the same channel.
Expected normalised(const Scan& sample, const std::vector<Scan>& white) {
  const int n = static_cast<int>(sample.counts.size());
  const double x0 = n / 2 + 0.5;
  const double r = 1 / (sample.sweeps * sample.speed);
  Expected e;
  std::vector<double> Y2(n), V2(n), S;
  for (const Scan& w : white) {
    const double t = 1 / (w.sweeps * w.speed);
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
      const double wi = w.counts[n - i], d = std::fabs(i - x0);
      // Weighs raw counts, not rates, by the root of the distance from the centre, and leaves out
      // the 17 channels on either side of it. For n = 64 the distance ends at 31.5, so the upper
      // bound cuts nothing and 15 channels a side remain.
      if (d > 17 && d < n - 7) sum += std::sqrt(d) * wi;
      Y2[i - 1] += t * wi - kDark;
      V2[i - 1] += wi * t * t + w.sweeps * kDark;
    }
    S.push_back(sum);
  }
  // Signed and relative: positive when the last white scan is the stronger one, zero for a single
  // scan.
  e.variation = (S.back() - S.front()) / (S.back() + S.front());
  for (int i = 1; i <= n; ++i) {
    const double c = sample.counts[n - i];
    const double y = c * r - kDark, v = c * r * r + sample.sweeps * kDark;
    // Y2 is a sum over the white scans, so the factor white.size() makes this a division by their
    // mean rate.
    const double q = white.size() * y / Y2[i - 1];
    e.y.push_back(q);
    // Relative variances of numerator and denominator add; q * q turns the sum back into an
    // absolute variance.
    e.v.push_back(q * q * (v / (y * y) + V2[i - 1] / (Y2[i - 1] * Y2[i - 1])));
  }
  return e;
}

class WhiteLight : public FabryPerot {
 protected:
  // The sample is number 17 between the white scans 16 and 18, which makes them its neighbours.
  // They differ in measuring time, 2 against 2.5 msec, and one falls while the other rises, so
  // mixed-up scans or a missed reversal change the result.
  WhiteLight() {
    sample_.counts = ramp(64, 50, 3);
    before_.sample = after_.sample = "white light";
    before_.sweeps = 4;
    before_.counts = ramp(64, 900, -5);
    after_.counts = ramp(64, 700, 2);
    after_.speed = 0.25;
    write_scan(16, before_);
    write_scan(17, sample_);
    write_scan(18, after_);
  }
  Scan sample_, before_, after_;
};

TEST_F(WhiteLight, NeighboursDivideTheRates) {
  ASSERT_EQ(run("3\n0\n2\n17\n\n-\n"), "&ff") << out_;
  const Expected e = normalised(sample_, {before_, after_});
  EXPECT_EQ(coordinate(1, "y"), "I(f) ");
  EXPECT_EQ(doc(1, 4), "/ wl < preceeding & following scan");
  // The weights are symmetric about the centre, so each linear ramp counts with its middle value,
  // 742.5 before and 763 after: 20.5 / 1505.5 = 0.0136. The stored value keeps its sign, the
  // printed maximum does not.
  EXPECT_NEAR(named(1, 1, "wl-var", " "), e.variation, 1e-14);
  EXPECT_TRUE(printed(" maximum white light variation: " +
                      free_number(std::fabs(e.variation)) + "\n\n"))
      << out_;
  const Stored s = spectrum(1, 1);
  ASSERT_EQ(s.y.size(), 64u);
  for (int i = 0; i < 64; ++i) {
    EXPECT_NEAR(s.y[i], e.y[i], 1e-12 * std::fabs(e.y[i])) << i;
    EXPECT_NEAR(s.dy[i], std::sqrt(e.v[i]), 1e-12 * std::sqrt(e.v[i])) << i;
  }
}

// A white-light fit: "cc" with the straight line p1 + p2 x over a file
// whose two spectra carry "numor" 16 and 18, the parameters then set.
int white_light_curve() {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", "f", "GHz", error);
  olfcnup(j, "y", "I(f)", " ", error);
  olfcnup(j, "z1", "numor", " ", error);
  // The data only have to be good enough for creating the curve, since its parameters are
  // overwritten below.
  const std::vector<double> x = ramp(64, -6, 0.2), y(64, 1.0);
  for (int K = 1; K <= 2; ++K) {
    const double numor = K == 1 ? 16 : 18;
    olfputspe(j, K, 1, &numor, 64, x.data(), y.data(), y.data(), error);
  }
  olfclos(j, 2, error);
  EXPECT_TRUE(error.ok()) << error.used();
  {
    // Lives in its own block so that this console is gone before run sets up another one.
    ScriptedConsole console("1\n" + std::string(8, '\n'));
    int numbers[1] = {j};
    cucreate(1, numbers, error);
    EXPECT_TRUE(error.ok()) << error.used();
  }
  const double p[2][2] = {{40, 0.5}, {60, -1.5}};
  for (int K = 1; K <= 2; ++K) {
    std::vector<double> z(kMaxZ), px(kMaxChannels), py(kMaxChannels),
        pd(kMaxChannels);
    int nZ = 0, n = 0;
    // Reads back what the curve holds, one channel per parameter, so that the rewrite below
    // changes the parameter values and returns z, x and the third column as they were.
    olfgetspe(2, K, nZ, z.data(), n, px.data(), py.data(), pd.data(), error);
    EXPECT_EQ(n, 2);
    olfopen(2, 1, nK, error);
    olfputspe(2, K, nZ, z.data(), 2, px.data(), p[K - 1], pd.data(), error);
    olfclos(2, 0, error);
  }
  EXPECT_TRUE(error.ok()) << error.used();
  // The curve is file 2 because the data took file 1; this holds only when the online memory was
  // empty at the start.
  return 2;
}

TEST_F(WhiteLight, FitToTheNeighbours) {
  ASSERT_EQ(white_light_curve(), 2);
  ASSERT_EQ(run("3\n0\n3\n2\n17\n\n-\n"), "&ff") << out_;
  // Files 1 and 2 are the fit's data and the curve, so the reduced scan becomes file 3.
  const Stored s = spectrum(3, 1);
  EXPECT_EQ(doc(3, 4), "/ wl < fit to preceeding & following scan");
  const double width = kLight / 2 / 3 / 256;
  const double p[2][2] = {{40, 0.5}, {60, -1.5}};
  ASSERT_EQ(s.y.size(), 64u);
  for (int i = 1; i <= 64; ++i) {
    const double x = (i - 32.5) * width;
    double Y2 = 0, V2 = 0;
    for (const auto& q : p) {
      // The fitted line is evaluated at the frequency of the point: at i = 1, x = -6.148 gives
      // 36.926 for scan 16 and 69.222 for scan 18. The dark rate comes off each value and is added
      // once to its variance.
      const double w = q[0] + q[1] * x;
      Y2 += w - kDark;
      V2 += w + kDark;
    }
    const double c = sample_.counts[64 - i];
    const double y = c / 5 - kDark, v = c / 25 + 10 * kDark;
    const double q = 2 * y / Y2;
    EXPECT_NEAR(s.x[i - 1], x, 1e-12);
    EXPECT_NEAR(s.y[i - 1], q, 1e-12 * q) << i;
    EXPECT_NEAR(s.dy[i - 1], std::sqrt(q * q * (v / (y * y) + V2 / (Y2 * Y2))),
                1e-12) << i;
  }
  write_scan(19, sample_);
  // Scan 19 needs 18 and 20 as neighbours, and the curve has no spectrum for 20.
  EXPECT_EQ(run("3\n0\n3\n2\n19\n\n"), " Could not find numor 20");
  EXPECT_EQ(run("3\n0\n3\n1\n"), " file is not a curve");
}

// A file refused as the white-light curve is not offered next time: RETURN
// then takes the last accepted curve.
TEST_F(WhiteLight, RefusedCurveIsNoDefault) {
  ASSERT_EQ(white_light_curve(), 2);
  ASSERT_EQ(run("3\n0\n3\n2\n17\n\n-\n"), "&ff") << out_;
  EXPECT_EQ(run("3\n0\n3\n1\n"), " file is not a curve");
  // The empty line answers the question for the curve file. The default it takes was set by the
  // first run, so that run has to come before the refused one.
  ASSERT_EQ(run("3\n0\n3\n\n17\n\n-\n"), "&ff") << out_;
  EXPECT_TRUE(printed(" Fit to white light from internal file no."
                      " [ 1..99 ; def=2 ] ?"))
      << out_;
}

TEST_F(WhiteLight, EnteredListAndCurveFilesRefused) {
  ASSERT_EQ(run("3\n0\n1\n17\n\n16,18\n-\n"), "&ff") << out_;
  EXPECT_EQ(doc(1, 4), "/ wl < 16,18");
  const Expected e = normalised(sample_, {before_, after_});
  EXPECT_NEAR(spectrum(1, 1).y[5], e.y[5], 1e-12 * e.y[5]);
  // With choice 1 the white-light list is asked for after the scans; "-" in its place ends the
  // command silently.
  EXPECT_EQ(run("3\n0\n1\n17\n\n-\n"), " ");

  // A curve file whose "numor" has a unit, and one without "numor".
  for (const auto& [name, unit, message] :
       {std::tuple{"numor", "s", "Strange unit of numor: s"},
        std::tuple{"run", " ", "&pnf"}}) {
    empty_online_memory();
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    // Marks the hand-made file as a curve, so that the command gets past that check and on to
    // "numor".
    iolfp(j, "?cu", 1, error);
    iolfp(j, "fu#", 1, error);
    olfcnup(j, "z1", name, unit, error);
    const double z = 16, p[2] = {1, 0};
    olfputspe(j, 1, 1, &z, 2, p, p, p, error);
    olfclos(j, 1, error);
    ASSERT_TRUE(error.ok()) << error.used();
    EXPECT_EQ(run("3\n0\n3\n1\n"), message);
  }
}

TEST_F(WhiteLight, RefusedWhiteLight) {
  Scan wide = before_;
  wide.counts = ramp(2048, 1, 1);
  // Overwrites scan 16 with 2048 points against the sample's 64. The printed table gives the
  // sample first and the white light second; bfi is empty because write_scan writes no band
  // filter.
  write_scan(16, wide);
  EXPECT_EQ(run("3\n0\n2\n17\n\n"),
            "Essential set-up not in accord for sam vs. w.l.");
  EXPECT_TRUE(printed(" n  : 64 2048\n wv0: 514.5 514.5\n fsr: 256 256\n"
                      " smi: 3 3\n bfi:  \n"))
      << out_;
  // Back to 64 points, so that only the sample name is wrong.
  Scan other = before_;
  other.sample = "glycerol";
  write_scan(16, other);
  EXPECT_EQ(run("3\n0\n2\n17\n\n"), "norm. scan not w.l. but glycerol");
  EXPECT_EQ(run("3\n0\n0\n"), " ");
}

TEST_F(WhiteLight, SusceptibilityAndCut) {
  ASSERT_EQ(run("4\n0\n2\n17\n\n-\n"), "&ff") << out_;
  EXPECT_EQ(coordinate(1, "y"), "Chi''(f) ");
  EXPECT_TRUE(printed("  stored 2 spectra as file 1\n")) << out_;
  // The 64 points are split at zero frequency into two spectra of 32, told apart by z = -1 and z =
  // 1.
  EXPECT_EQ(spectrum(1, 1).z, (Values{-1}));
  EXPECT_EQ(spectrum(1, 2).z, (Values{1}));
  EXPECT_EQ(spectrum(1, 1).x.size(), 32u);

  empty_online_memory();
  ASSERT_EQ(run("5\n0\n2\n0.1\n0.2\n17\n\n-\n"), "&ff") << out_;
  // The limits are entered as fractions of the free spectral range: 0.1 and 0.2 are 4.997 and
  // 9.993 GHz, or 25.6 and 51.2 channels. With 32 channels a side, those 26.5 to 31.5 from the
  // centre lie inside. Both spectra are checked against positive limits.
  const double range = kLight / 6;
  EXPECT_TRUE(printed(" Cutting spectrum at " + free_number(0.1 * range) +
                      " and " + free_number(0.2 * range) + "\n"))
      << out_;
  for (int K : {1, 2}) {
    const Stored s = spectrum(1, K);
    ASSERT_FALSE(s.x.empty());
    for (double x : s.x) {
      EXPECT_GT(x, 0.1 * range);
      EXPECT_LT(x, 0.2 * range);
    }
  }
}

TEST_F(FabryPerot, ShiftAskedAgainForAnotherSpacing) {
  Scan s;
  s.counts = ramp(8, 10, 1);
  s.comment = "first  scan";
  write_scan(17, s);
  s.spacing = 4;
  write_scan(18, s);
  ASSERT_EQ(run("2\n2\n17,18\nbatch\n1\n-\n"), "&ff") << out_;
  const size_t second = out_.find("Frequency shift / channels [2]");
  EXPECT_NE(second, std::string::npos) << out_;
  // The last question is the one offering 2, the earlier answer, and another came before it.
  EXPECT_EQ(out_.rfind("Frequency shift"), second) << out_;
  EXPECT_LT(out_.find("Frequency shift"), second) << out_;
  EXPECT_EQ(doc(1, 3), "x < fsr=256chs, offs=2chs, z0=3mm");
  // The shift moves the zero up from the centre 4.5 of eight channels: to 6.5 with the 2 typed
  // first, to 5.5 with the 1 typed for the second spacing.
  EXPECT_NEAR(spectrum(1, 1).x[0], (1 - 6.5) * kLight / 2 / 3 / 256, 1e-12);
  EXPECT_NEAR(spectrum(1, 2).x[0], (1 - 5.5) * kLight / 2 / 4 / 256, 1e-12);
  // With a shift of 0 the question does not come again.
  empty_online_memory();
  ASSERT_EQ(run("2\n0\n17,18\nbatch\n-\n"), "&ff") << out_;
  EXPECT_EQ(out_.find("Frequency shift"), out_.rfind("Frequency shift"));
  // The comment of a single scan is documented.
  empty_online_memory();
  ASSERT_EQ(run("0\n17\n\n-\n"), "&ff") << out_;
  EXPECT_EQ(doc(1, 2), "first  scan");
  EXPECT_NE(out_.find(" comment / first  scan\n"), std::string::npos);
}

// A polarisation becomes two decimal digits, V = 1, H = 2, X = 0: VH is 12, HX is 20, XV is 1. A
// letter outside these gives -1 and a message, but the scan is still stored.
TEST_F(FabryPerot, BatchesAndPolarisations) {
  Scan s;
  s.counts = ramp(8, 10, 1);
  const std::vector<std::pair<int, std::string>> scans = {
      {31, "VH"}, {32, "HX"}, {34, "XV"}, {35, "VZ"}, {36, "VV"}};
  for (const auto& [k, pol] : scans) {
    s.pol = pol;
    write_scan(k, s);
  }
  Scan other = s;
  other.sample = "water";
  // Another sample than 31 and 32, which keeps it out of their common file, although the
  // documentation line still shows the list as typed.
  write_scan(33, other);
  // A batch file without scan 33; one scan saved individually; then a
  // batch saved individually without the question.
  ASSERT_EQ(run("0\n31,32,33\nbatch\n34\n\n35,36\n\n\n-\n"), "&ff") << out_;
  ASSERT_EQ(memblockinq("nF"), 4);
  EXPECT_EQ(spectra_per_file(), (std::vector<int>{2, 1, 1, 1}));
  Err error;
  Text<40> text;
  tolfg(1, "fil", text, error);
  EXPECT_EQ(text.used(), "batch");
  EXPECT_EQ(doc(1, 1), "Tandem/ 31,32,33");
  EXPECT_EQ(named(1, 1, "pol", " "), 12);
  EXPECT_EQ(named(1, 2, "pol", " "), 20);
  EXPECT_EQ(named(2, 1, "pol", " "), 1);
  EXPECT_EQ(named(3, 1, "pol", " "), -1);
  EXPECT_EQ(named(4, 1, "numor", " "), 36);
  tolfg(3, "fil", text, error);
  EXPECT_EQ(text.used(), "f000035");
  // The polarisation is printed over its full 80 columns, hence 78 blanks after the two letters.
  EXPECT_TRUE(printed("unexpected polarisation: VZ" + std::string(78, ' ') + "\n"))
      << out_;
  // First and last occurrence coincide, so the question came exactly once in the whole run.
  EXPECT_EQ(out_.find("(blank: save individually)"),
            out_.rfind("(blank: save individually)"));
}

}  // namespace
}  // namespace orv
