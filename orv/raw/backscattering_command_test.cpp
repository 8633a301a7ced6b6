/*
 * Runs the import command on numor files written by the test and checks the printed text and the
 * stored spectra. A test builds a NumorFixture, writes it to the instrument's directory, and calls
 * run() with the typed answers as one script; the output is left in out_. Expected values come
 * from a calculation of the test's own: doppler_axis() gives the energies, reduced() the trimmed
 * counts, and merged() the sum of two numors, which expect_file_holds() compares with the file.
 * Loops that store files in several cases must call empty_online_memory() first, since they look
 * for file 1.
 */
#include "raw/backscattering_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "raw/numor_fixture_test.h"
#include "raw/stored_files_test.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Rounded to single precision before it is widened: E0 is later compared by EXPECT_DOUBLE_EQ,
// which the same number written as a double would fail.
const double kEnergyConstant = double(81.8055f);

// An IN16 numor of 20 channels and two detectors at 90 and 60 degrees: E0
// 2.08 meV, T 10 K, the Doppler at 14 Hz; the monitor is weak in the two
// channels at each end.
NumorFixture in16(int numor) {
  NumorFixture f;
  f.numor = numor;
  f.p1(3) = 14.0f;
  f.p1(7) = 21.0f;
  f.p1(8) = 2.0f;
  f.p1(10) = 10.0f;
  f.p1(70) = 3.13566f;
  f.p1(80) = 3.13566f;
  for (int k = 31; k <= 60; ++k) f.p1(k) = 5.0f;
  f.p2(21) = 90.0f;
  f.p2(22) = 60.0f;
  std::vector<int> a(20), b(20), monitor(20);
  for (int i = 0; i < 20; ++i) {
    a[i] = 3 * i + 1;
    // A channel without counts inside the range that is kept, where the expected error is 0 rather
    // than a division by zero.
    b[i] = i == 7 ? 0 : 50 - i;
    monitor[i] = 100 + 10 * (i - 2);
  }
  // With these two steps the monitor is 0 and 5 at each end but 100 to 250 on channels 3 to 18,
  // which are the 16 channels left after trimming.
  monitor[0] = monitor[19] = 0;
  monitor[1] = monitor[18] = 5;
  f.blocks = {a, b, monitor};
  return f;
}

// The Doppler axis the fixture gives, after trimming to n channels: x0 and
// dx in meV.
struct Axis {
  double x0, dx;
};
// The crystal spacings give the energies through a wavelength of 2d. The axis spans 2W in n
// channels and is centred on the difference of the two energies, so it is symmetric about 0 when
// p1(80) and p1(70) are equal. Only E0 depends on p1(80): changing that shifts the axis and leaves
// dx as it is.
Axis doppler_axis(const NumorFixture& f, int n) {
  const double d = f.par1[79], lambda = 2.0 * double(f.par1[69]);
  const double E0 = kEnergyConstant / (4.0 * d * d);
  const double W = double(f.par1[2]) * 1593991700.0 * 4.135701327e-12 / lambda;
  const double dx = 2.0 * W / n;
  return {E0 - (n - 1) * dx * 0.5 - kEnergyConstant / (lambda * lambda), dx};
}


bool has_line(const std::string& out, const std::string& line) {
  // A prompt stays on its line: a message may follow it there.
  return out.find(line + "\n") != std::string::npos;
}

// Counts per monitor and its error, times the factor of the energy unit.
void expect_normalised(const Stored& s, const Values& N, const Values& M,
                       double factor) {
  // A fatal assertion leaves just this helper, not the calling test, but it does keep the loop
  // from indexing past the shorter array.
  ASSERT_EQ(s.y.size(), N.size());
  for (size_t i = 0; i < N.size(); ++i) {
    // Channel 3 of the IN16 fixture has 7 counts on a monitor of 100: the quotient is 0.07 and its
    // error 0.07 * sqrt(1/7 + 1/100) = 0.0274, stored as 70 and 27.4 with factor 1000.
    const double q = M[i] > 0 ? N[i] / M[i] : 0.0;
    const double e =
        N[i] > 0 && M[i] > 0 ? q * std::sqrt(1.0 / N[i] + 1.0 / M[i]) : 0.0;
    EXPECT_NEAR(s.y[i], factor * q, 1e-12 * factor) << "channel " << i + 1;
    EXPECT_NEAR(s.dy[i], factor * e, 1e-12 * factor) << "channel " << i + 1;
  }
}

// The channels first .. first + n - 1 (1-based) of a block.
Values channels(const std::vector<int>& block, int first, int n) {
  return Values(block.begin() + first - 1, block.begin() + first - 1 + n);
}

// Shared frame of the tests. The text that run() returns is "&ff" for stored and for refused
// numors alike, so whether a file came about must be read from the number of files or from the
// output.
class Backscattering : public OnlineMemoryTest {
 protected:
  // Runs the command with the typed answers; the error text left.
  std::string run(const char* inst, const std::string& typed) {
    ScriptedConsole console(typed);
    set_numor_directory();
    Err error;
    rrawbs(inst, error);
    out_ = console.output();
    return error.used();
  }
  // Not used by name in the tests: it works through its lifetime, while the tests use relative
  // paths such as bs/in16.
  ScratchDirectory dir_;
  std::string out_;
};

TEST_F(Backscattering, In16NumorBecomesAnSqwFile) {
  const NumorFixture f = in16(4711);
  f.write("in16");
  // The script must answer the questions in their exact order. The last RETURN meets the numor
  // question of the next round and ends the command.
  EXPECT_EQ(run("IN16", "4711\n0\n\nbs1\n\n\n"), "&ff");
  EXPECT_TRUE(has_line(out_, "ReadILL/ nR = 20 -> 18; nL = 1 -> 3")) << out_;
  EXPECT_TRUE(has_line(out_, "ReadILL/ nR = 16 -> 18; nL = 1 -> 3")) << out_;
  EXPECT_TRUE(has_line(out_, "Add further numors ?")) << out_;
  EXPECT_TRUE(has_line(out_, "  stored 2 spectra as file 1")) << out_;
  // The numor holds a temperature of 10 K, and the command asks for one only if the value is not
  // positive.
  EXPECT_EQ(out_.find("Sample temperature"), std::string::npos);

  ASSERT_EQ(memblockinq("nF"), 1);
  EXPECT_EQ(coordinate(1, "x"), "w ueV");
  EXPECT_EQ(coordinate(1, "y"), "S(q,w) ueV-1");
  EXPECT_EQ(coordinate(1, "z1"), "q A-1");
  Err error;
  EXPECT_EQ(iolfg(1, "@sam-erg-gain", error), -1);
  EXPECT_EQ(iolfg(1, "?det-bal-sym", error), 0);
  const double E0 = kEnergyConstant / (4.0 * double(3.13566f) * 3.13566f);
  EXPECT_NEAR(rolfgg(1, "E0", "meV", error), 2.08, 1e-5);
  EXPECT_DOUBLE_EQ(rolfgg(1, "E0", "meV", error), E0);
  EXPECT_EQ(rolfgg(1, "T", "K", error), 10.0);
  Text<80> doc;
  olfcomling(1, 1, doc, error);
  EXPECT_EQ(doc.used(), "raw data IN16: 4711");
  Text<40> title;
  tolfg(1, "tit", title, error);
  EXPECT_EQ(title.used(), "4711");
  ASSERT_TRUE(error.ok()) << error.used();

  const Axis axis = doppler_axis(f, 16);
  const Values M = channels(f.blocks[2], 3, 16);
  const double two_theta[] = {90.0, 60.0};
  // Written out as numbers, so that they check the formula below independently: with E0 = 2.08, 2
  // * sqrt(0.48256 * 2.08) is 2.0037, times sin 45° = 1.41684 and times sin 30° = 1.00186.
  const double q_expected[] = {1.41684, 1.00186};
  for (int K = 1; K <= 2; ++K) {
    const Stored s = spectrum(1, K);
    ASSERT_EQ(s.z.size(), 1u);
    EXPECT_NEAR(s.z[0], q_expected[K - 1], 5e-6);
    EXPECT_DOUBLE_EQ(s.z[0], 2.0 * std::sqrt(0.4825556245 * E0) *
                                 std::sin(two_theta[K - 1] * kPi / 360.0));
    ASSERT_EQ(s.x.size(), 16u);
    for (int i = 1; i <= 16; ++i)
      EXPECT_NEAR(s.x[i - 1], 1000.0 * (axis.x0 + (i - 1) * axis.dx), 1e-9);
    expect_normalised(s, channels(f.blocks[K - 1], 3, 16), M, 1000.0);
  }
}

TEST_F(Backscattering, RealTimeOfFlightNumorIsRefusedAndAskedAgain) {
  std::filesystem::create_directories("bs/in16");
  const std::string real =
      std::string(WORKBENCH_SOURCE_DIR) +
      "/tests/data/ill-numor/IN6_006453_iFit2007.dat";
  // The file of another instrument is stored under the name that numor 6453 has for IN16, padded
  // with zeros to six digits, so the command finds it and has to reject it by its contents.
  std::filesystem::copy_file(real, "bs/in16/006453");
  EXPECT_EQ(run("IN16", "6453\n0\n\n"), "&ff");
  const size_t par2 = out_.find(
      "  4.09300003e+01  4.09300003e+01  4.09300003e+01  4.17099991e+01  "
      "4.17099991e+01\nILL_In/ Par2/ expected FFFFFF\n" +
      bells(2));
  EXPECT_NE(par2, std::string::npos) << out_;
  // Searched from the message onwards, since the same prompt was already printed before the numor
  // was typed.
  EXPECT_NE(out_.find("Numor (or RETURN) ?", par2), std::string::npos);
  EXPECT_EQ(memblockinq("nF"), 0);
}

// A numor as the test reduces it: the channels 3 .. 18 that the
// trimming keeps, on its Doppler axis.
struct Reduced {
  Axis axis;
  int n;
  // M is the monitor, and C holds the counts of one detector per element, in the order of the
  // fixture's blocks.
  Values M;
  std::vector<Values> C;
};

Reduced reduced(const NumorFixture& f) {
  return {doppler_axis(f, 16), 16, channels(f.blocks[2], 3, 16),
          {channels(f.blocks[0], 3, 16), channels(f.blocks[1], 3, 16)}};
}

// b added onto the grid of a, widened by nlo channels below and nhi above:
// each channel of b by the part of its width inside each channel.
Reduced merged(const Reduced& a, const Reduced& b, int nlo, int nhi) {
  // Each channel added below moves x0 down by one dx, so the channels of a keep their energies at
  // index i + nlo.
  Reduced r{{a.axis.x0 - nlo * a.axis.dx, a.axis.dx}, a.n + nlo + nhi,
            Values(a.n + nlo + nhi), {}};
  for (int i = 0; i < a.n; ++i) r.M[i + nlo] = a.M[i];
  for (const Values& c : a.C) {
    r.C.emplace_back(r.n);
    for (int i = 0; i < a.n; ++i) r.C.back()[i + nlo] = c[i];
  }
  for (int i = 0; i < r.n; ++i) {
    // A channel reaches half a width to either side of its x value.
    const double lo = r.axis.x0 + (i - 0.5) * r.axis.dx, hi = lo + r.axis.dx;
    for (int k = 0; k < b.n; ++k) {
      const double lo_b = b.axis.x0 + (k - 0.5) * b.axis.dx;
      // Negative or zero if the two channels do not overlap.
      const double overlap =
          std::min(hi, lo_b + b.axis.dx) - std::max(lo, lo_b);
      if (overlap <= 0) continue;
      // The share is taken relative to the width of b's channel, so a channel lying wholly on the
      // grid gives away exactly its counts. What falls outside the grid is lost, as half of b's
      // last channel is when b lies half a channel higher and nhi is 0. Monitor and counts must
      // use the same share, or their quotient would be distorted.
      r.M[i] += overlap / b.axis.dx * b.M[k];
      for (size_t j = 0; j < r.C.size(); ++j)
        r.C[j][i] += overlap / b.axis.dx * b.C[j][k];
    }
  }
  return r;
}

// Compares x, y and error of both detectors with the expected reduction; the factor 1000 turns meV
// into ueV and, for y, 1/meV into 1/ueV.
void expect_file_holds(int j, const Reduced& r) {
  for (int K = 1; K <= 2; ++K) {
    const Stored s = spectrum(j, K);
    ASSERT_EQ(s.x.size(), static_cast<size_t>(r.n));
    for (int i = 0; i < r.n; ++i)
      EXPECT_NEAR(s.x[i], 1000.0 * (r.axis.x0 + i * r.axis.dx), 1e-9);
    ASSERT_EQ(s.y.size(), static_cast<size_t>(r.n));
    for (int i = 0; i < r.n; ++i) {
      const double q = r.C[K - 1][i] / r.M[i];
      EXPECT_NEAR(s.y[i], 1000.0 * q, 1e-9) << "channel " << i + 1;
      EXPECT_NEAR(s.dy[i],
                  r.C[K - 1][i] > 0.5  // not a rounding remainder
                      ? 1000.0 * q * std::sqrt(1 / r.C[K - 1][i] + 1 / r.M[i])
                      : 0.0,
                  1e-9)
          << "channel " << i + 1;
    }
  }
}

// The d-spacing that puts the axis of the fixture `channels` channels
// higher.
float spacing_shifted_by(const NumorFixture& f, double channels) {
  const Axis axis = doppler_axis(f, 16);
  const double d = f.par1[79];
  // Moves E0 by the wanted number of channel widths; the next line solves E0 = constant / (4 d²)
  // for d.
  const double E0 = kEnergyConstant / (4.0 * d * d) + channels * axis.dx;
  return static_cast<float>(std::sqrt(kEnergyConstant / (4.0 * E0)));
}

TEST_F(Backscattering, FurtherNumorsAgainstTheTestsOwnMerge) {
  const NumorFixture first = in16(4711);
  NumorFixture same_grid = in16(4712);
  same_grid.p2(21) = 95.0f;
  same_grid.p2(22) = 65.0f;
  // Doubling the monitor along with the counts makes the sum three times the first numor. The
  // quotient y is then unchanged, and the addition shows in the errors, which shrink by the square
  // root of 3.
  for (std::vector<int>& block : same_grid.blocks)
    for (int& v : block) v *= 2;
  NumorFixture half_higher = in16(4712);
  half_higher.p1(80) = spacing_shifted_by(first, 0.5);
  for (int& v : half_higher.blocks[0]) v += 7;
  NumorFixture lower = in16(4712);
  lower.p1(80) = spacing_shifted_by(first, -3.5);
  NumorFixture three_detectors = in16(4712);
  // The header and the number of blocks have to change together, so that the numor is consistent
  // in itself and differs from the first in its detector count alone.
  three_detectors.p1(8) = 3.0f;
  three_detectors.blocks.insert(three_detectors.blocks.begin(),
                                three_detectors.blocks[0]);
  NumorFixture wide = in16(4712);
  // A Doppler frequency 200 times as high makes the channels 200 times as wide: 16 of them span
  // 3200 channels of the first numor's grid, well past 1024.
  wide.p1(3) = 14.0f * 200;

  struct Case {
    const char* name;
    const NumorFixture* further;
    // Tells whether the counts are expected in the sum. The title is checked separately, as it can
    // name both numors even if the counts were not added.
    bool added;
    int nlo, nhi;
    std::vector<std::string> printed;  // lines in this order
    std::vector<std::string> absent;
    const char* title;
  };
  const Case cases[] = {
      {"other angles: one warning, added", &same_grid, true, 0, 0,
       {"Add further numors ?", "WARNING/ Angle inconsistent."},
       {"WARNING/ Coder", "WARNING/ Neutron"}, "47114712"},
      {"half a channel higher", &half_higher, true, 0, 0, {},
       {"WARNING/"}, "47114712"},
      {"three and a half channels lower: the grid grows", &lower, true, 3, 0,
       {}, {"WARNING/"}, "47114712"},
      {"another detector count", &three_detectors, false, 0, 0,
       {"WARNING/ This numor ignored.", "Number of detectors inconsistent."},
       {}, "4711"},
      {"a grid past 1024 channels", &wide, false, 0, 0,
       {"WARNING/ number of channels exceeds 1024", " old : X1 = ",
        " new : X1 = ", " #old =  16, #new(<1) = ", "last numor not added"},
       {}, "47114712"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    empty_online_memory();
    first.write("in16");
    c.further->write("in16");
    EXPECT_EQ(run("IN16", "4711\n0\n4712\n0\n\nbs\n\n\n"), "&ff");
    size_t at = 0;
    for (const std::string& line : c.printed) {
      // Each search starts where the previous text was found, which checks the order as well.
      at = out_.find(line, at);
      EXPECT_NE(at, std::string::npos) << line << "\n" << out_;
      if (at == std::string::npos) break;
    }
    for (const std::string& text : c.absent)
      EXPECT_EQ(out_.find(text), std::string::npos) << out_;
    // First and last occurrence coincide, so there is a single warning although the angles of both
    // detectors differ.
    if (c.further == &same_grid) {
      EXPECT_EQ(out_.find("WARNING/ Angle inconsistent."),
                out_.rfind("WARNING/ Angle inconsistent."));
    }
    ASSERT_EQ(memblockinq("nF"), 1) << out_;
    Text<40> title;
    Err error;
    tolfg(1, "tit", title, error);
    EXPECT_EQ(title.used(), c.title);
    EXPECT_EQ(rolfgg(1, "T", "K", error), 10.0);
    const Reduced a = reduced(first);
    expect_file_holds(1, c.added ? merged(a, reduced(*c.further), c.nlo, c.nhi)
                                 : a);
  }
}

TEST_F(Backscattering, HalfAChannelHigherSharesEachChannelBetweenTwo) {
  NumorFixture first = in16(4711);
  // With the first numor empty in this detector, all counts in the sum come from the second.
  for (int& v : first.blocks[0]) v = 0;
  NumorFixture higher = in16(4712);
  higher.p1(80) = spacing_shifted_by(first, 0.5);
  higher.blocks[0] = std::vector<int>(20, 0);
  higher.blocks[0][9] = 1000;  // channel 8 of the trimmed numor
  first.write("in16");
  higher.write("in16");
  EXPECT_EQ(run("IN16", "4711\n0\n4712\n0\n\nbs\n\n\n"), "&ff");
  const Stored s = spectrum(1, 1);
  const Values M = channels(first.blocks[2], 3, 16);
  const Values M2 = channels(higher.blocks[2], 3, 16);
  ASSERT_EQ(s.y.size(), 16u);
  for (int i = 1; i <= 16; ++i) {
    // The 1000 counts of channel 8 are split evenly between 8 and 9. In the other channels y must
    // be exactly 0, because the tolerance is a fraction of y itself.
    const double share = i == 8 || i == 9 ? 500.0 : 0.0;
    // The second monitor is shared out like the counts, half from the same channel and half from
    // the one below. Channel 8 gets 170 + 0.5 * (160 + 170) = 335, so y is 1000 * 500 / 335 =
    // 1493. Channel 1 has no lower neighbour: the index is clamped to 0 and the term multiplied by
    // 0.
    const double monitor = M[i - 1] + 0.5 * (M2[i - 2 < 0 ? 0 : i - 2] *
                                                 (i > 1) +
                                             M2[i - 1]);
    // The d-spacing in single precision shifts by 0.5003 channels.
    EXPECT_NEAR(s.y[i - 1], 1000.0 * share / monitor, 1e-3 * s.y[i - 1])
        << i;
  }
}

TEST_F(Backscattering, FileFailuresRingAndAskTheNumorAgain) {
  NumorFixture no_monitor = in16(4711);
  no_monitor.blocks[2] = std::vector<int>(20, 0);
  NumorFixture too_long = in16(4711);
  // The header word is one more than the number of channels, as 21 stands for 20 above; 1026 is
  // thus 1025 channels, one past the limit.
  too_long.p1(7) = 1026.0f;
  NumorFixture too_many = in16(4711);
  too_many.p1(8) = 36.0f;
  // Blocks shorter than the 20 channels of the header.
  NumorFixture short_spectrum = in16(4711);
  short_spectrum.blocks[1].resize(19);
  NumorFixture short_monitor = in16(4711);
  short_monitor.blocks[2].resize(10);
  struct Case {
    const NumorFixture* numor;
    const char* message;
  };
  for (const Case& c :
       {Case{&no_monitor, "ReadILL/ monitor holds no counts\n"},
        Case{&too_long, "ReadILL/ more than 1024 channels or 35 detectors\n"},
        Case{&too_many,
             "ReadILL/ more than 1024 channels or 35 detectors\n"},
        Case{&short_spectrum, "ReadILL/ spectrum 2 holds 19 counts, header 20\n"},
        Case{&short_monitor, "ReadILL/ monitor holds 10 counts, header 20\n"}}) {
    c.numor->write("in16");
    EXPECT_EQ(run("IN16", "4711\n0\n\n"), "&ff");
    // The message, two bells and the repeated prompt must follow each other directly, so nothing
    // else may be printed between them.
    EXPECT_NE(out_.find(c.message + bells(2) + "Numor (or RETURN) ?"),
              std::string::npos)
        << out_;
    EXPECT_EQ(memblockinq("nF"), 0);
  }
}

// Negative counts get the counting error of their magnitude, and the
// spectrum that holds them is named once with their number.
TEST_F(Backscattering, NegativeCountsGetRealErrorBars) {
  NumorFixture f = in16(4711);
  f.blocks[0][5] = -9;  // channels 4 and 5 of the trimmed numor
  f.blocks[0][6] = -4;
  f.write("in16");
  EXPECT_EQ(run("IN16", "4711\n0\n\nbs1\n\n\n"), "&ff");
  EXPECT_TRUE(has_line(out_, "WARNING/ spectrum 1: 2 channels of negative counts"))
      << out_;
  EXPECT_EQ(out_.find("WARNING/ spectrum 2"), std::string::npos) << out_;
  ASSERT_EQ(memblockinq("nF"), 1);
  const Stored s = spectrum(1, 1);
  const Values M = channels(f.blocks[2], 3, 16);
  for (int i : {3, 4}) {
    // Index i counts the trimmed channels from 0, and two channels were cut off in front, hence i
    // + 2. For i = 3, -9 counts on a monitor of 130 give y = -69.2 with an error of 23.9: the
    // value keeps its sign, the error is positive.
    const double N = f.blocks[0][i + 2];
    const double q = N / M[i];
    EXPECT_NEAR(s.y[i], 1000.0 * q, 1e-9);
    EXPECT_NEAR(s.dy[i],
                1000.0 * std::fabs(q) * std::sqrt(1.0 / std::fabs(N) + 1.0 / M[i]),
                1e-9);
  }
}

// An IN13 numor of 100 channels and two detectors at 1.5 K: blocks of the
// up scan, the monitor, one more, the energies (which the down scan also
// reads as its first detector), the second down detector and its monitor.
NumorFixture in13(int blocks_word, int energy_step) {
  NumorFixture f;
  f.I(1) = blocks_word;
  f.p1(7) = 100.0f;
  f.p1(8) = 4.0f;
  f.p1(9) = 1.5f;
  f.p1(82) = 3.13566f;
  f.p1(91) = 28.0f;
  f.p2(1) = 20.0f;
  f.p2(2) = 40.0f;
  std::vector<int> up1(100), up2(100), energies(100), down2(100);
  for (int i = 0; i < 100; ++i) {
    up1[i] = 10 + i;
    up2[i] = 200 - i;
    // In units of 1e-5 meV: the scale starts at 0.12345 meV, and a step of 600 is 0.006 meV.
    energies[i] = 12345 + energy_step * i;
    down2[i] = 3 * i + 5;
  }
  // With a step other than 600 the last energy is one unit too high, the smallest deviation from
  // an equidistant scale that integers allow.
  energies[99] += energy_step == 600 ? 0 : 1;
  f.blocks = {up1, up2, std::vector<int>(100, 100), std::vector<int>(100, 1),
              energies, down2, std::vector<int>(100, 300)};
  return f;
}

TEST_F(Backscattering, In13ScansUpDownOrBoth) {
  struct Case {
    const char* name;
    // With p1(8) = 4 there are m = 2 detectors, and 2m + 4 = 8 is the value for an up and a down
    // scan. For 4 no scan question is expected, and 5 is refused.
    int blocks_word;  // Int(1)
    int step;         // of the energy block
    const char* answer;
    // Block numbers count from 1 in the order in which in13() lists them; 6 and 7 are thus the
    // second down detector and its monitor.
    int spectrum2_block, monitor_block;  // 0: no file
    int sum_block, sum_monitor;          // 0: no second scan added
    const char* printed;
  };
  const Case cases[] = {
      {"up and down, down taken", 8, 600, "D\n", 6, 7, 0, 0,
       "Take up (u), down (d) or both (b) scans"},
      {"up and down, both added", 8, 600, "b\n", 2, 3, 6, 7,
       "Take up (u), down (d) or both (b) scans"},
      {"another answer asked again", 8, 600, "x\nu\n", 2, 3, 0, 0,
       "Take up (u), down (d) or both (b) scans"},
      {"one scan", 4, 600, "", 2, 3, 0, 0, "ReadILL/ IN13/ 100 2 4"},
      {"neither block count", 5, 600, "", 0, 0, 0, 0,
       "FATAL ERROR :\nProblems with data format.\n"},
      {"energies not equidistant", 4, 601, "", 0, 0, 0, 0,
       "energy scale not equidistant ????\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    empty_online_memory();
    const NumorFixture f = in13(c.blocks_word, c.step);
    f.write("in13");
    // A refused numor leads straight back to the numor question, so its script has a single RETURN
    // in place of the answers for storing.
    const std::string typed = std::string("4711\n0\n") + c.answer +
                              (c.monitor_block ? "\nbs\n\n\n" : "\n");
    EXPECT_EQ(run("IN13", typed), "&ff");
    EXPECT_NE(out_.find(c.printed), std::string::npos) << out_;
    EXPECT_EQ(out_.find("Sample temperature"), std::string::npos);
    if (c.monitor_block == 0) {
      EXPECT_EQ(memblockinq("nF"), 0);
      continue;
    }
    ASSERT_EQ(memblockinq("nF"), 1) << out_;
    Err error;
    EXPECT_EQ(rolfgg(1, "T", "K", error), double(1.5f));
    EXPECT_EQ(coordinate(1, "x"), "w meV");
    EXPECT_EQ(coordinate(1, "y"), "S(q,w) meV-1");
    // Spectrum 2 is compared because the down scan's first detector reads the energy block, whose
    // numbers are no counts.
    const Stored s = spectrum(1, 2);
    Values N = channels(f.blocks[c.spectrum2_block - 1], 1, 100);
    Values M = channels(f.blocks[c.monitor_block - 1], 1, 100);
    // Does nothing if sum_block is 0. With both scans, counts and monitors are added before
    // dividing: channel 1 gives (200 + 5) / (100 + 300) = 0.5125.
    for (int i = 0; c.sum_block && i < 100; ++i) {
      N[i] += f.blocks[c.sum_block - 1][i];
      M[i] += f.blocks[c.sum_monitor - 1][i];
    }
    expect_normalised(s, N, M, 1.0);
    ASSERT_EQ(s.x.size(), 100u);
    // The scale passes although 0.12345 + 99 * 0.006 is not 0.71745 in
    // doubles.
    for (int i = 0; i < 100; ++i)
      EXPECT_NEAR(s.x[i], 0.12345 + i * 0.006, 1e-12);
  }
}

TEST_F(Backscattering, NegativeDetectorCountIsNoNumor) {
  // m = int(Par1(8)) - 2 = -2 and Int(1) = 2m + 4: the blocks of an up and
  // down scan would be numbered below 1.
  NumorFixture f = in13(0, 600);
  f.p1(8) = 0.0f;
  f.write("in13");
  EXPECT_EQ(run("IN13", "4711\n0\n"), "&ff");
  // The missing question shows that the numor was refused before a choice of scans came up.
  EXPECT_EQ(out_.find("Take up (u)"), std::string::npos) << out_;
  EXPECT_EQ(memblockinq("nF"), 0);
}

TEST_F(Backscattering, In10AsksTheTemperatureAndRefusesAnUnknownSetting) {
  NumorFixture f;
  f.I(2) = 11;
  f.p1(2) = 10.0f;
  f.p1(20) = 1.0f;
  f.p1(82) = 3.13566f;
  f.p1(84) = 3.13566f;
  f.p2(1) = 30.0f;
  f.blocks = {std::vector<int>(10, 40), std::vector<int>(10, 80)};
  f.write("in10");
  // No temperature is set in this fixture, so 4.5 is typed between the end of the numor list and
  // the file name.
  EXPECT_EQ(run("IN10", "4711\n0\n\n4.5\nbs\n\n\n"), "&ff");
  EXPECT_NE(out_.find("Sample temperature [K] ?"), std::string::npos) << out_;
  ASSERT_EQ(memblockinq("nF"), 1);
  Err error;
  EXPECT_EQ(rolfgg(1, "T", "K", error), 4.5);
  const double lambda = 2.0 * double(3.13566f);
  const double W = 10.0 * 1965676900.0 * 4.135701327e-12 / lambda;
  const Stored s = spectrum(1, 1);
  ASSERT_EQ(s.x.size(), 10u);
  // Ten channels share the width 2W, and from the first to the last there are nine steps.
  EXPECT_NEAR(s.x[9] - s.x[0], 1000.0 * 9 * 2.0 * W / 10, 1e-9);
  EXPECT_NEAR(s.x[0] + s.x[9], 0.0, 1e-9);  // E0 of the axis is E0 itself
  EXPECT_NEAR(s.y[0], 1000.0 * 0.5, 1e-12);

  // Without this the file stored above would still be counted, and the check for no file at the
  // end would fail.
  empty_online_memory();
  f.p1(22) = 5.0f;
  f.write("in10");
  EXPECT_EQ(run("IN10", "4711\n0\n"), "&ff");
  EXPECT_NE(out_.find(" ReadILL/ IN10 A or B ?? p1(22) = 5\n"),
            std::string::npos)
      << out_;
  EXPECT_EQ(memblockinq("nF"), 0);
}

TEST_F(Backscattering, In10EnergyBlock) {
  struct Case {
    const char* name;
    std::vector<int> energies;  // the block, in 1000 * meV
    const char* repair;         // answers to the repair questions
    // The energies -3 meV in channel 3 and 1 meV per step, carried back over two leading zeros,
    // put channel 1 at -5 meV. The later 0 is a true energy. In the repaired case the typed -300
    // and 50 are in the unit of the block and become -0.3 and 0.05 meV.
    double x0, dx;              // the axis expected (meV); dx 0: no file
    const char* printed;
  };
  const Case cases[] = {
      {"equidistant after leading zeros",
       {0, 0, -3000, -2000, -1000, 0, 1000, 2000, 3000, 4000}, "", -5.0, 1.0,
       "ReadILL/ nR = 10 -> 10; nL = 1 -> 1\n"},
      {"not equidistant: repaired by hand",
       {0, 0, -3000, -2000, -1000, 0, 1500, 2000, 3000, 4000}, "-300\n50\n",
       -0.3, 0.05, "Energy scale is not equidistant: i = 7\nNotreparatur :\n"},
      {"no entry", std::vector<int>(10, 0), "", 0, 0,
       "FATAL ERROR :\nMedir cannot read the energy block.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    empty_online_memory();
    NumorFixture f;
    f.I(2) = 10;
    f.p1(20) = 1.0f;
    f.p1(22) = 12.0f;
    f.p1(23) = 1.0f;
    f.p1(84) = 3.13566f;
    f.p2(1) = 30.0f;
    f.blocks = {std::vector<int>(10, 40), std::vector<int>(10, 100),
                c.energies};
    f.write("in10");
    // The repair answers come right after the numor's own, since the energy block is examined
    // while the numor is read, before further numors or the temperature are asked for.
    const std::string typed = std::string("4711\n0\n") + c.repair +
                              (c.dx > 0 ? "\n4.5\nbs\n\n\n" : "\n");
    EXPECT_EQ(run("IN10", typed), "&ff");
    EXPECT_NE(out_.find(c.printed), std::string::npos) << out_;
    if (c.dx == 0) {
      EXPECT_EQ(memblockinq("nF"), 0);
      continue;
    }
    ASSERT_EQ(memblockinq("nF"), 1) << out_;
    const Stored st = spectrum(1, 1);
    ASSERT_EQ(st.x.size(), 10u);
    for (int i = 0; i < 10; ++i)
      EXPECT_NEAR(st.x[i], 1000.0 * (c.x0 + i * c.dx), 1e-9);
    EXPECT_DOUBLE_EQ(st.y[0], 1000.0 * 40 / 100);
  }
}

}  // namespace
}  // namespace orv
