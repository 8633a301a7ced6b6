// The routines of the time-of-flight reduction against fixtures built
// from the file layouts and against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "raw/tof/data_set.h"
#include "raw/tof/elastic_peak.h"
#include "raw/tof/energy_conversion.h"
#include "raw/tof/fcs_raw.h"
#include "raw/tof/ill_tof_numor.h"
#include "raw/tof/in3_stub.h"
#include "raw/tof/run_input.h"
#include "raw/tof/run_sum.h"
#include "raw/tof/tof_command.h"
#include "raw/tof/tof_fixture_test.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "transform/detector_efficiency.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// A fresh on-line file for a reader.
int new_file() {
  // The caller needs just the file number k; nK is the second in/out argument of olfcreate and is
  // dropped. A fresh file lets a test count the spectra a reader stored before it stopped.
  int k = 0, nK = 0;
  Err error;
  olfcreate(k, nK, "&noask", "&noask", error);
  return k;
}

// An IN5 run of four spectra of 8 channels with the detector codes 0, 5,
// 1 and 3.
TofNumorFixture in5_run() {
  TofNumorFixture f;
  f.in5 = true;
  f.codes = {0, 5, 1, 3};
  for (int s = 1; s <= 4; ++s) {
    // The angles sit in the first float block from place 32 on, so four spectra need at least 35
    // values. Spectrum 2 gets 20.25.
    f.F1(s + 31) = 10.0f * s + 0.25f;
    std::vector<int> counts;
    // Spectrum 3 holds 301 to 308, so a stored count tells both the spectrum and the channel it
    // came from.
    for (int c = 1; c <= 8; ++c) counts.push_back(100 * s + c);
    f.spectra.push_back(counts);
  }
  // The places of the second float block that the readers take: 2 the number of channels, which
  // must agree with the spectra, 11 the temperature, 13 the period, 18 the channel width, 21 the
  // wavelength and 27 the flight path in m.
  f.F2(2) = 8.0f;
  f.F2(11) = 4.2f;
  f.F2(13) = 2000.0f;
  f.F2(18) = 5.5f;
  f.F2(21) = 5.1f;
  f.F2(27) = 4.0f;
  return f;
}

// For tests that write data files and read them back by relative paths such as in5/; the scratch
// directory lives as long as the test object.
class TofReader : public OnlineMemoryTest {
 protected:
  ScratchDirectory scratch_;
};

TEST_F(TofReader, In5DetectorCodesSetAnglesPathsAndConstants) {
  in5_run().write("in5/");
  TofRun r;
  Text<80> title;
  Err error;
  const int k = new_file();
  rrt_in_ill("IN5", "&inst/", 0, 4711, k, r, title, error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(r.nspec, 4);
  EXPECT_EQ(title.used(), "vanadium 4K");
  // The monitor is the sum over the first spectrum without its last channel, 728 here; 108 is left
  // out, just as the eighth channel is not stored.
  EXPECT_EQ(r.monitor, 101 + 102 + 103 + 104 + 105 + 106 + 107);
  EXPECT_EQ(r.T, double(4.2f));
  EXPECT_EQ(r.cw, double(5.5f));
  EXPECT_EQ(r.lambda, double(5.1f));
  EXPECT_EQ(r.period, 2000.0);
  // Code 0: no detector; code 5: 0.3 m nearer; 1 and 3 their constants.
  EXPECT_EQ(r.angle[0], -1.0);
  // With the angle -1 the constants 1001 and 1002 mark a place without a detector. rrt_deteff
  // leaves a spectrum with such constants uncorrected.
  EXPECT_EQ(r.c1[0], 1001.0);
  EXPECT_EQ(r.c2[0], 1002.0);
  EXPECT_EQ(r.angle[1], double(20.25f));
  // The 0.3 is a float widened to double, hence the long digits. An exact comparison with 4.0 -
  // 0.3 would fail.
  EXPECT_EQ(r.flight[1], 4.0 - 0.30000001192092896);
  EXPECT_EQ(r.c1[1], double(-0.0565f));
  EXPECT_EQ(r.flight[2], 4.0);
  EXPECT_EQ(r.c1[2], -0.08869999647140503);
  EXPECT_EQ(r.c2[2], double(-4.07f));
  EXPECT_EQ(r.c2[3], double(-3.284f));
  // nch - 1 channels, the counts as y, one z value 0.
  const TofSpectrum s = tof_spectrum(k, 3);
  EXPECT_EQ(s.z, Values{0.0});
  EXPECT_EQ(s.y, (Values{301, 302, 303, 304, 305, 306, 307}));
}

// The IN6 layout expects its code marker III where an IN5 file has another line. The read stops
// there and shows the line it found, so the user can see that the instrument was wrongly chosen.
TEST_F(TofReader, In5FileReadAsIn6FailsAtTheCodeMarker) {
  in5_run().write("in6/");
  TofRun r;
  Text<80> title;
  Err error;
  rrt_in_ill("IN6", "&inst/", 0, 4711, new_file(), r, title, error);
  EXPECT_EQ(error.used(), "RRT_In_ILL/ Det-Codes/ expected III");
  EXPECT_NE(output().find("      in5 line\n"), std::string::npos);
}

TEST_F(TofReader, ToftofStoresOnePeriodOfChannels) {
  TofNumorFixture f = in5_run();
  f.in5 = false;
  // The period of 27 over the channel width of 4 gives 6.75, so six whole channels are stored of
  // the eight in the file.
  f.F2(13) = 27.0f;
  f.F2(18) = 4.0f;
  // &inst becomes tof and &cycle the cycle number in three digits, so 95 leads to tof/c095/.
  f.write("tof/c095/");
  TofRun r;
  Text<80> title;
  Err error;
  const int k = new_file();
  rrt_in_frm("TOF", "&inst/c&cycle/", 95, 4711, k, r, title, error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(tof_spectrum(k, 2).y, (Values{201, 202, 203, 204, 205, 206}));
  // The monitor still takes seven channels of the first spectrum, although one period stores just
  // six of them.
  EXPECT_EQ(r.monitor, 101 + 102 + 103 + 104 + 105 + 106 + 107);
  // The first spectrum has the code 0 but gets ordinary constants and keeps its angle: the TOF
  // reader does not take that code as a missing detector, as the IN5 reader does.
  EXPECT_EQ(r.c1[0], double(-0.31f));
  EXPECT_EQ(r.c2[3], double(-9.3518f));
  EXPECT_EQ(r.angle[0], double(10.25f));
}

// Each fault of a file: the message, and the spectra stored before it.
TEST_F(TofReader, FaultsOfTheFileEndTheReadWithTheirMessage) {
  struct Case {
    const char* what;
    void (*change)(TofNumorFixture&);
    bool toftof;
    const char* message;
    int stored;
  };
  // The stored count shows when a check runs. The block sizes are checked before the first
  // spectrum is stored, the channel count spectrum by spectrum, and Par2 after all four are in the
  // file. The TOF period is checked early, so nothing is stored.
  const Case cases[] = {
      {"run", [](TofNumorFixture& f) { f.run_field = 4712; }, false,
       "inconsistent number of run or invalid data format", 0},
      {"floats", [](TofNumorFixture& f) { f.f1.resize(451); }, false,
       "RRT_In_ILL/ first float block of 451 values, room for 450", 0},
      {"floats", [](TofNumorFixture& f) { f.f1.resize(651); }, true,
       "RRT_In_Frm/ first float block of 651 values, room for 650", 0},
      {"angles", [](TofNumorFixture& f) { f.f1.resize(34); }, false,
       "RRT_In_ILL/ first float block holds 34 values, 35 needed for the "
       "angles",
       0},
      {"codes", [](TofNumorFixture& f) { f.codes.resize(513); }, false,
       "RRT_In_ILL/ detector code block of 513 codes, room for 512", 0},
      {"spectra", [](TofNumorFixture& f) { f.nspec_field = 921; }, false,
       "RRT_In_ILL/ found 921 data blocks while MK=920", 0},
      {"channels", [](TofNumorFixture& f) { f.nch_field = 9; }, false,
       "RRT_In_ILL/ #channels <> nCh in spectrum 4", 3},
      {"par2", [](TofNumorFixture& f) { f.F2(2) = 9.0f; }, false,
       "RRT_In_ILL/ Decode Par2/ unexpected #chs. = 9", 4},
      {"period",
       [](TofNumorFixture& f) {
         f.F2(13) = 40.0f;
         f.F2(18) = 4.0f;
       },
       true, "RRT_In_Frm/ period of 10 channels beyond the 8 channels read", 0},
  };
  for (const Case& c : cases) {
    // A fresh run for each case, so that one fault does not carry over into the next. The IN5
    // layout is switched off because both readers called below expect the other one.
    TofNumorFixture f = in5_run();
    f.in5 = false;
    c.change(f);
    f.write("d/");
    TofRun r;
    Text<80> title;
    Err error;
    const int k = new_file();
    if (c.toftof)
      rrt_in_frm("TOF", "d/", 0, 4711, k, r, title, error);
    else
      rrt_in_ill("IN6", "d/", 0, 4711, k, r, title, error);
    EXPECT_EQ(error.used(), c.message) << c.what;
    int nK = 0;
    // A separate Err for the inquiry, since error still holds the message of the failed read.
    Err e;
    nK = iolfg(k, "#spectra", e);
    EXPECT_EQ(nK, c.stored) << c.what;
    empty_online_memory();
  }
  // The output gathers over the whole loop; this line comes from the first case, which writes 4712
  // into the run field.
  EXPECT_NE(output().find("#run : given/read 4711 4712\n"), std::string::npos);
}

TEST_F(TofReader, DirectoryMarkedNotAccessible) {
  TofRun r;
  Text<80> title;
  Err error;
  rrt_in_ill("IN6", "&error", 0, 4711, new_file(), r, title, error);
  EXPECT_EQ(error.used(), "Directory not accessible (&error)");
}

// A wavelength or channel width of 0 would make E0 or the energy axis
// infinite: the run is refused by the header value.
TEST_F(TofReader, RunInputRefusesAWavelengthOfZero) {
  TofNumorFixture f = in5_run();
  f.in5 = false;
  f.F2(18) = 0.0f;
  f.write("in6/");
  // The directory is set as a parameter and stays in force, so the second rrt_input below finds
  // its file without another reply.
  ml_reply("\\p dir-raw-n-new in6/");
  TofRun r;
  int k = 0;
  Err error;
  rrt_input("IN6", 0, 4711, k, r, error);
  EXPECT_EQ(error.used(), "RRT_Input/ channel width <= 0");
  EXPECT_NE(output().find("run 4711 not read from in6/004711\n"),
            std::string::npos)
      << output();
  // Memory and error are emptied before the second attempt. The width goes back to 5 so that the
  // wavelength is the one value at fault.
  empty_online_memory();
  error.clear();
  f.F2(18) = 5.0f;
  f.F2(21) = 0.0f;
  f.write("in6/");
  rrt_input("IN6", 0, 4711, k, r, error);
  EXPECT_EQ(error.used(), "RRT_Input/ wavelength <= 0");
}

// An FCS run: 63 detectors, the codes 37 and 47 keep their angle, 12 and
// 40 lose 0.6363 degrees and have a second line; 10 us channels at 100 Hz.
std::string fcs_file(bool peaked = false) {
  std::string s = "FCS\n\n\n";
  s += "Sample title: " + std::string("water at room temperature") + "\n\n";
  s += "monitor             12345\n\n";
  s += "wavelength          3.9565\n";
  s += "channel width       10\n";
  s += "frequency           100\n";
  s += "temperature         300.5\n\n\n";
  for (int d = 1; d <= 63; ++d) {
    // Detectors 1 to 4 get the special codes and the other 59 the code 50, which has no second
    // line and, like 37 and 47, leaves the angle unchanged.
    const int code = d == 1 ? 37 : d == 2 ? 47 : d == 3 ? 12 : d == 4 ? 40 : 50;
    char line[64];
    // angle with 4 implied decimals, flight path in mm with one.
    std::snprintf(line, sizeof line, " %3d %8d %8d  A   %2d", d,
                  100000 + 10000 * d, 70000, code);
    s += line;
    s += "\n";
    // The reader must skip this extra line for the right codes; one skipped too many or too few
    // would shift the detectors that follow.
    if (code < 37 || (code >= 38 && code <= 46)) s += "second line\n";
  }
  for (int i = 0; i < 130; ++i) s += "\n";
  for (int d = 1; d <= 63; ++d) {
    s += "spectrum\n";
    // 128 lines of 8 counts give 1024 channels, more than the 1000 that fit into one frame.
    for (int l = 0; l < 128; ++l) {
      for (int c = 1; c <= 8; ++c) {
        char field[16];
        // Without the peak, channel 1 of detector 63 holds 630001. With it, channel 500 holds 3 +
        // 0 + 3000 = 3003, and the channels 499 and 501 hold 2007 and 2004.
        const int channel = l * 8 + c;
        // Peaked: a small background and a peak at channel 500.
        const int count = peaked
                              ? 3 + channel % 5 +
                                    (std::abs(channel - 500) <= 2
                                         ? 1000 * (3 - std::abs(channel - 500))
                                         : 0)
                              : d * 10000 + channel;
        std::snprintf(field, sizeof field, "%11d ", count);
        s += field;
      }
      s += "\n";
    }
  }
  return s;
}

TEST_F(TofReader, FcsFileGivesDetectorsFrameAndMonitor) {
  // The file is written under its bare name although the read below asks for elsewhere/, so the
  // reader has to find it without that directory.
  write_file("f4711.orv", fcs_file());
  TofRun r;
  Text<80> title;
  Err error;
  const int k = new_file();
  rrt_in_fcs("elsewhere/", 4711, k, r, title, error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(r.nspec, 63);
  EXPECT_EQ(r.monitor, 12345.0);
  // 100 Hz make a period of 10000 us, which at 10 us a channel is 1000 channels; the last 24 of
  // the 1024 are not stored.
  EXPECT_EQ(r.period, 10000.0);
  EXPECT_EQ(r.T, 300.5);
  EXPECT_EQ(r.angle[0], double(11.0f));
  EXPECT_EQ(r.angle[1], double(12.0f));
  // The field 130000 with four implied decimals is 13 degrees, from which code 12 takes 0.6363.
  // The expected value is worked out in float, as rounding in double would give other last digits.
  EXPECT_EQ(r.angle[2], double(13.0f - 0.6363f));
  EXPECT_EQ(r.angle[3], double(14.0f - 0.6363f));
  EXPECT_EQ(r.angle[4], double(15.0f));
  EXPECT_EQ(r.flight[62], double(7000.0f * 0.001f));
  EXPECT_EQ(r.c1[5], -0.08060000091791153);
  EXPECT_EQ(r.c2[5], -5.306000232696533);
  EXPECT_EQ(title.used(), "water at room temperature");
  const TofSpectrum s = tof_spectrum(k, 63);
  ASSERT_EQ(s.y.size(), 1000u);
  EXPECT_EQ(s.y[0], 630001.0);
  EXPECT_EQ(s.y[999], 631000.0);
  EXPECT_NE(output().find(" monitor        = 12345\n"), std::string::npos);
}

// FCS peaks: without vanadium two determinations on the sample around the
// rotation; with vanadium two on the vanadium and one on the sample, which
// starts from the vanadium's first pass.
TEST_F(TofReader, FcsReductionDeterminesPeaksAroundTheRotation) {
  write_file("f4711.orv", fcs_file(true));
  struct Case {
    const char* typed;
    int determinations;
  };
  // The second script answers 4711 for the vanadium too, so one file serves as both sample and
  // vanadium.
  const Case cases[] = {
      {"0\n0\n4711\n-\n-\nn\nn\n\n0\n0\n\n-\n\nt\n0\n-\n", 2},
      {"0\n0\n4711\n-\n4711\n-\nn\n\n0\ny\n0\n\n-\n\nt\n0\n-\n", 3},
  };
  for (const Case& c : cases) {
    // The settings are shared and outlive a call; without the reset the second script would start
    // from the answers of the first.
    tof_settings() = TofSettings{};
    ScriptedConsole typed(c.typed);
    ml_reply("\\p tof-epeak-xtol-i 10");
    ml_reply("\\p tof-epeak-ytol-i 10");
    ml_reply("\\p tof-epeak-xtol-f 1");
    ml_reply("\\p tof-epeak-ytol-f 1");
    Err error;
    rrawtof("FCS", error);
    ASSERT_TRUE(error.ok()) << error.used();
    const std::string out = typed.output();
    EXPECT_NE(out.find("  stored 63 spectra as file 1\n"), std::string::npos)
        << out;
    const std::string log = read_file("inz.log");
    // Each determination writes one "first pass" line. The second case expects 3 and not 5, so the
    // log must hold the current reduction alone.
    int passes = 0;
    for (size_t at = log.find("  first pass"); at != std::string::npos;
         at = log.find("  first pass", at + 1))
      ++passes;
    EXPECT_EQ(passes, c.determinations);
    // The rotation put every peak at its flight time: 7000 mm at 3.9565 A
    // is 700 channels of 10 us; reversed in the output. The counts stay
    // counts without vanadium and monitor.
    const TofSpectrum s = tof_spectrum(1, 10);
    ASSERT_EQ(s.y.size(), 1000u);
    // Channel 700 has index 699; reversing 1000 channels takes it to 999 - 699 = 300.
    const double peak = s.y[1000 - 700];
    for (double y : s.y) EXPECT_LE(y, peak);
    // The full height 3003 holds just for plain counts. With vanadium the counts are scaled, so
    // there only the place of the maximum is checked.
    if (c.determinations == 2) {
      EXPECT_EQ(peak, 3003.0);
    }
    empty_online_memory();
  }
}

// A frame frequency of 0 would give an infinite period.
TEST_F(TofReader, FcsFrequencyOfZeroIsRefused) {
  std::string text = fcs_file();
  const size_t at = text.find("frequency           100");
  // The replacement is as long as the text it replaces, 23 characters, so the columns of the
  // header line stay as they were.
  text.replace(at, 23, "frequency           0  ");
  write_file("f4711.orv", text);
  TofRun r;
  Text<80> title;
  Err error;
  const int k = new_file();
  rrt_in_fcs(" ", 4711, k, r, title, error);
  EXPECT_EQ(error.used(), "RRT_In_FCS/ frame frequency <= 0");
  EXPECT_EQ(iolfg(k, "#spectra", error), 0);
}

TEST_F(TofReader, FcsRunNumberAndMissingFile) {
  TofRun r;
  Text<80> title;
  Err error;
  // 100000 is refused by its value before a file is looked for. 12 is accepted, and its file name
  // carries no leading zeros.
  rrt_in_fcs(" ", 100000, new_file(), r, title, error);
  EXPECT_EQ(error.used(), "Bad number of run : 100000");
  error.clear();
  rrt_in_fcs(" ", 12, new_file(), r, title, error);
  EXPECT_EQ(error.used(), "Could not open file f12.orv");
}

// A frame of 1000 channels with one peak at channel 100: the rotation
// puts it at the elastic flight time modulo the frame.
TEST_F(TofReader, RotationMovesThePeakToItsFlightTime) {
  struct Case {
    double flight;  // m; tel / cw = 100 flight
    int moved_to;
  };
  // A flight path of 12 m gives channel 1200, which is a full frame too far; less 1000 it is 200.
  for (const Case c : {Case{7.0, 700}, Case{12.0, 200}, Case{1.0, 101}}) {
    const int k = new_file();
    Values x(1000), y(1000, 1.0), dy(1000, 0.5);
    // Index 99 is channel 100, the position handed to rrt_epeak_fcs as the measured peak. The
    // routine shifts by the difference from the elastic time and does not search for the peak
    // itself.
    y[99] = 50.0;
    const double z = 0.0;
    Err error;
    olfputspe(k, 1, 1, &z, 1000, x.data(), y.data(), dy.data(), error);
    const double peak = 100.0;
    rrt_epeak_fcs(k, 1, &c.flight, &peak, 3.9565, 10.0, 10000.0, error);
    ASSERT_TRUE(error.ok()) << error.used();
    const TofSpectrum s = tof_spectrum(k, 1);
    ASSERT_EQ(s.y.size(), 1000u);
    EXPECT_EQ(s.y[c.moved_to - 1], 50.0) << c.flight;
  }
}

// For the routines that work on stored spectra: the counts are put straight into on-line memory,
// with no data file and no reader.
class TofSpectra : public OnlineMemoryTest {
 protected:
  // A file of spectra with the given counts (x the channel numbers).
  int file(const std::vector<Values>& counts) {
    const int k = new_file();
    Err error;
    const double z = 0.0;
    for (size_t s = 0; s < counts.size(); ++s) {
      const Values& y = counts[s];
      Values x(y.size()), dy(y.size());
      for (size_t i = 0; i < y.size(); ++i) {
        x[i] = i + 1;
        // The absolute value keeps the error a number when a test passes negative counts, as the
        // one with the negative peak does.
        dy[i] = std::sqrt(std::fabs(y[i]));
      }
      olfputspe(k, s + 1, 1, &z, y.size(), x.data(), y.data(), dy.data(),
                error);
    }
    // An ASSERT would need a function returning void, so a failure is reported here and the file
    // number is returned all the same.
    EXPECT_TRUE(error.ok()) << error.used();
    return k;
  }
};

TEST_F(TofSpectra, EqualAnglesMergeOnlyNeighbours) {
  struct Case {
    Values angles, after;
    const char* line;  // the protocol line's start, "" for none
  };
  // 30.00 to 30.02 still counts as equal, 30.05 does not. A spectrum merged into an earlier one
  // gets the angle 0. In the last case the two 30.0 are not summed because 45.0 stands between
  // them.
  const Case cases[] = {
      {{30.00, 30.01, 30.02, 45.0},
       {30.00, 0.0, 0.0, 45.0},
       "3 spectra summed:    1   4"},
      {{30.00, 30.02, 30.05, 45.0},
       {30.00, 0.0, 30.05, 45.0},
       "2 spectra summed:    1   3"},
      {{30.0, 45.0, 30.0, -1.0}, {30.0, 45.0, 30.0, -1.0}, ""},
  };
  for (const Case& c : cases) {
    const int k = file({{2, 4}, {4, 8}, {6, 12}, {1, 1}});
    Values angles = c.angles;
    Err error;
    rrt_add(k, 4, angles.data(), error);
    ASSERT_TRUE(error.ok()) << error.used();
    EXPECT_EQ(angles, c.after);
    if (c.after[1] == 0.0) {
      const TofSpectrum s = tof_spectrum(k, 1);
      // The merged spectrum is the mean: (2 + 4 + 6) / 3 = 4. The errors add in squares before the
      // division, which gives sqrt(12) / 3.
      const double n = c.after[2] == 0.0 ? 3 : 2;
      EXPECT_DOUBLE_EQ(s.y[0], (c.after[2] == 0.0 ? 12.0 : 6.0) / n);
      EXPECT_DOUBLE_EQ(s.dy[0], std::sqrt(c.after[2] == 0.0 ? 12.0 : 6.0) / n);
    }
    empty_online_memory();
  }
}

TEST_F(TofSpectra, RecordsAgreeOrTellWhatDiffers) {
  struct Case {
    int nb;
    double angle_b, E0_b;
    const char* message;
  };
  // The cases enclose the limits: angles 0.9 degrees apart pass and 1.0 apart fail; energies of
  // 1.09 against 1.0 pass and 1.11 fail. "&ff" is the text of an Err without a fault.
  const Case cases[] = {
      {2, 30.9, 1.09, "&ff"},
      {2, 31.0, 1.00, "Sum numors/ / angles too different"},
      {2, 30.0, 1.11, "Sum numors/ / wavelengths too different"},
      {128, 30.0, 1.0, "Sum numors/ / no. of data blocks 2<>128"},
  };
  for (const Case& c : cases) {
    TofRun a, b;
    a.nspec = 2;
    a.E0 = 1.0;
    a.angle[0] = a.angle[1] = 30.0;
    b.nspec = c.nb;
    b.E0 = c.E0_b;
    b.angle[0] = 30.0;
    b.angle[1] = c.angle_b;
    Err error;
    rrt_check("Sum numors/ ", a, b, error);
    EXPECT_EQ(error.used(), c.message);
  }
}

// A triangular peak of height 100 at channel p in 1024 channels.
Values peak_at(int p, double height = 100.0) {
  Values y(1024, 0.0);
  // Channels count from 1 and the vector from 0. The peak reaches two channels to each side, so p
  // must lie between 3 and 1022.
  y[p - 1] = height;
  y[p - 2] = y[p] = 0.6 * height;
  y[p - 3] = y[p + 1] = 0.1 * height;
  return y;
}

void set_tolerances(int x, int y) {
  // x is the tolerance in channels and y the factor in intensity for the first pass; the final
  // ones are set to 1 because a final value of 0 is taken as not set.
  ml_reply("\\p tof-epeak-xtol-i " + std::to_string(x));
  ml_reply("\\p tof-epeak-ytol-i " + std::to_string(y));
  ml_reply("\\p tof-epeak-xtol-f 1");
  ml_reply("\\p tof-epeak-ytol-f 1");
}

TEST_F(TofSpectra, PeaksFurtherThanTheToleranceAreExcentric) {
  set_tolerances(3, 10);
  struct Case {
    int d;  // the outer peaks lie at 500 - d and 500 + d
    const char* codes;
  };
  // The mean position is 500 both times. A distance of 3 equals the tolerance and passes; 4
  // exceeds it, and both outer peaks get an e.
  for (const Case c : {Case{3, "   "}, Case{4, "e e"}}) {
    const int k = file({peak_at(500 - c.d), peak_at(500), peak_at(500 + c.d)});
    Values angle(3, 20.0), position(3), intensity(3);
    // One character for each spectrum; the routine writes its codes in place through data(), so
    // the string must have its full length before the call.
    std::string trouble = "   ";
    Err error;
    rrt_epeak(k, 3, angle.data(), position.data(), intensity.data(),
              trouble.data(), error);
    ASSERT_TRUE(error.ok()) << error.used();
    EXPECT_EQ(trouble, c.codes) << c.d;
    // The centroid of a symmetric peak is its channel; the intensity the
    // integral over twice the half-height width each side.
    EXPECT_DOUBLE_EQ(position[1], 500.0);
    // The window takes in the whole peak: 100 + 2 * 60 + 2 * 10 = 240.
    EXPECT_DOUBLE_EQ(intensity[1], 240.0);
    if (c.d == 4) {
      EXPECT_EQ(intensity[0], 0.0);
    }
    empty_online_memory();
  }
  EXPECT_NE(output().find("  > excentric peak in spectrum   1: 496.    "
                          "vs mean 500.    \n"),
            std::string::npos);
}

TEST_F(TofSpectra, PeakDeterminationCodesAndFailures) {
  set_tolerances(5, 3);
  Values negative = peak_at(300);
  // This leaves +100 in channel 300 and -100 in channel 299. The maximum is still found at 300,
  // but a centroid would divide by a sum of 0, so the code - is set and the position of the first
  // pass stays.
  negative[298] = -100.0;  // the centroid window sums to 0
  negative[297] = 0.0;
  negative[300] = negative[301] = 0.0;
  const int k = file({peak_at(300), Values(1024, 0.0), peak_at(301, 20.0),
                      negative, peak_at(299, 1000.0), peak_at(300)});
  // The -7 shows which entries the routine writes: a rejected peak must end with intensity 0, not
  // with what the caller had there.
  Values angle(6, 20.0), position(6, -7.0), intensity(6, -7.0);
  std::string trouble = "      ";
  Err error;
  rrt_epeak(k, 6, angle.data(), position.data(), intensity.data(),
            trouble.data(), error);
  ASSERT_TRUE(error.ok()) << error.used();
  // By spectrum: good, no counts, too weak (height 20 against 100, beyond the factor 3), negative,
  // too strong (height 1000), good.
  EXPECT_EQ(trouble, " 0v-g ");
  EXPECT_EQ(position[3], 300.0);  // the first-pass position, kept
  EXPECT_EQ(intensity[2], 0.0);   // rejected: no integral
  const std::string out = output();
  EXPECT_NE(out.find("  > no counts in data block 2\n"), std::string::npos);
  EXPECT_NE(out.find("  > negative peak in spectrum 4\n"), std::string::npos);

  trouble = "      ";
  // 0 is the angle rrt_add leaves on a merged spectrum. Such a spectrum must be gone before the
  // peaks are determined; here it ends the whole call.
  angle[0] = 0.0;
  rrt_epeak(k, 6, angle.data(), position.data(), intensity.data(),
            trouble.data(), error);
  EXPECT_EQ(error.used(),
            "EPeak/ Invalid angle (should have been detected earlier), K =1");
  ml_reply("\\p tof-epeak-ytol-f 0");
  trouble = "      ";
  // The angle is valid again, so that the missing tolerance is what stops the call.
  angle[0] = 20.0;
  error.clear();
  rrt_epeak(k, 6, angle.data(), position.data(), intensity.data(),
            trouble.data(), error);
  EXPECT_EQ(error.used(), "Please set tolerances in orv.su");
}

TEST_F(TofSpectra, AnEarlierRunLeavesNoIntensityBehind) {
  set_tolerances(5, 3);
  const int good = file({peak_at(300), peak_at(300)});
  Values angle(2, 20.0), position(2), intensity(2);
  std::string trouble = "  ";
  Err error;
  rrt_epeak(good, 2, angle.data(), position.data(), intensity.data(),
            trouble.data(), error);
  EXPECT_EQ(intensity[1], 240.0);
  const int small = file({peak_at(300), peak_at(300), peak_at(300, 1.0)});
  // The new vectors start at 0 and the first file had no third spectrum, so an intensity other
  // than 0 could come just from values kept between the calls.
  Values angle3(3, 20.0), position3(3), intensity3(3);
  trouble = "   ";
  rrt_epeak(small, 3, angle3.data(), position3.data(), intensity3.data(),
            trouble.data(), error);
  EXPECT_EQ(trouble, "  v");
  EXPECT_EQ(intensity3[2], 0.0);
}

// E0 = 3 meV, tel = 1000 us (L 1 m, lambda 3.956 A), cw = 10 us.
TEST_F(TofSpectra, ConversionToEnergyAndFlightTime) {
  const double L = 1.0, lambda = 3.956, tel = L * lambda / 0.003956;
  struct Case {
    int option;
    bool convert, cross_section;
  };
  for (const Case c : {Case{0, true, false}, Case{1, true, false},
                       Case{0, true, true}, Case{0, false, false}}) {
    const int k = file({Values(200, 2.0)});
    EnergySettings set;
    set.option = c.option;
    set.convert = c.convert;
    set.cross_section = c.cross_section;
    const double e = 150.0;
    Err error;
    // The energies below follow from the 3 meV and the times from lambda, which are separate
    // arguments. The period of 100000 us is far longer than the 200 channels of 10 us.
    rrt_energ(set, &e, " ", &L, lambda, 3.0, 10.0, 100000.0, k, 1, error);
    ASSERT_TRUE(error.ok()) << error.used();
    const TofSpectrum s = tof_spectrum(k, 1);
    if (!c.convert) {
      ASSERT_EQ(s.x.size(), 200u);
      // Channel 160 lies 10 channels after the elastic one: 100 + 1000 = 1100 us over 1 m, given
      // as 1.1 ms per metre. No channel is dropped without conversion.
      EXPECT_DOUBLE_EQ(s.x[159], (10.0 * 10.0 + tel) / L * 0.001);
      EXPECT_EQ(s.y[159], 2.0);
      continue;
    }
    // Channels at or before time 0 (1 to 50) are dropped.
    ASSERT_EQ(s.x.size(), 150u);
    const double rho = 1.1;  // channel 160
    // Index 109 is channel 160, as the first 50 are gone. The energy transfer is 3 * (1 / 1.1^2 -
    // 1) = -0.52066 meV, negative because the neutron came late and so lost energy.
    EXPECT_NEAR(s.x[109], -0.52066, 1e-5);
    // Counts per channel become counts per meV, which takes the third power of rho; the fourth
    // comes from the ratio of the wave vectors, left out for the cross section. With rho^4 the
    // factor is about 24.4, and counts and errors are scaled alike.
    const double J =
        0.5 * tel * std::pow(rho, c.cross_section ? 3 : 4) / (3.0 * 10.0);
    EXPECT_NEAR(s.y[109], 2.0 * J, 1e-9);
    EXPECT_NEAR(s.dy[109], std::sqrt(2.0) * J, 1e-9);
    EXPECT_DOUBLE_EQ(s.x[99], 0.0);  // the elastic channel
    empty_online_memory();
  }
}

// Frame overlap, 10 channels of 10 us, the peak at 5, tel = 1000 us, E0 =
// 3 meV: the largest gain arrives 3.5 channels early, so the first two
// channels belong to the next frame and move to the right end; a small
// largest loss throws away what lies beyond the slowest neutrons.
TEST_F(TofSpectra, FrameOverlapMovesAndDiscardsChannels) {
  struct Case {
    double loss;
    Values old_channels;
    int discarded;
  };
  // A loss of 0.5 meV lets the slowest neutrons arrive at about 1095 us, after the last channel at
  // 1070 us, so nothing is thrown away.
  const Case cases[] = {
      {-0.5, {3, 4, 5, 6, 7, 8, 9, 10, 1, 2}, 0},
      {-0.05, {3, 4, 5, 6, 7, 8}, 4},
  };
  const double L = 1.0, lambda = 3.956, tel = L * lambda / 0.003956;
  for (const Case& c : cases) {
    const int k = file({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    EnergySettings set;
    set.convert = false;
    set.option = 2;
    const double tfast = tel - 35.0;
    // The time turned back into an energy: arriving at 965 instead of 1000 us takes a gain of
    // about 0.22 meV.
    set.gain = 3.0 * (std::pow(tel / tfast, 2) - 1.0);
    set.loss = c.loss;
    const double e = 5.0;
    Err error;
    rrt_energ(set, &e, " ", &L, lambda, 3.0, 10.0, 110.0, k, 1, error);
    ASSERT_TRUE(error.ok()) << error.used();
    const TofSpectrum s = tof_spectrum(k, 1);
    EXPECT_EQ(s.y, c.old_channels) << c.loss;
    // The axis starts at old channel 3, two channels before the peak, at 980 us or 0.98 ms. It
    // runs on evenly, so the moved channels 1 and 2 get times after channel 10.
    for (size_t i = 0; i < s.x.size(); ++i)
      EXPECT_NEAR(s.x[i], (10.0 * (double(i) - 2.0) + tel) * 0.001, 1e-12);
    const std::string out = output();
    EXPECT_NE(out.find("  move around 2 channels\n  throw away " +
                       std::to_string(c.discarded) + " of them\n"),
              std::string::npos)
        << out;
    empty_online_memory();
  }
}

TEST_F(TofSpectra, ConversionRefusals) {
  const int k = file({Values(20, 1.0)});
  const double e = 10.0, zero = 0.0, one = 1.0;
  EnergySettings set;
  Err error;
  // The flight path is a divisor of the time axis, so 0 is refused with the number of the
  // spectrum.
  rrt_energ(set, &e, " ", &zero, 4.0, 3.0, 10.0, 1000.0, k, 1, error);
  EXPECT_EQ(error.used(), "RRT_Energ/ flight path 0 in spectrum 1");
  set.option = 3;
  error.clear();
  rrt_energ(set, &e, " ", &one, 4.0, 3.0, 10.0, 1000.0, k, 1, error);
  EXPECT_EQ(error.used(), "RRT_Energ/ Option 3 ausser Betrieb");
}

TEST_F(TofSpectra, DetectorEfficiencyRelativeToTheIncidentEnergy) {
  EXPECT_NEAR(detector_efficiency(3.0, -0.0565, -3.284), 0.82256, 5e-6);
  const int k = new_file();
  const double z = 0.0;
  // x is the energy transfer, so the final energies are 5, 1, 3 and 0 meV. The counts are
  // multiplied by eps(E0) / eps(final): fast neutrons are counted less often and gain weight, slow
  // ones lose it, and elastic ones keep theirs.
  Values x{2.0, -2.0, 0.0, -3.0}, y(4, 10.0), dy(4, 1.0);
  Err error;
  olfputspe(k, 1, 1, &z, 4, x.data(), y.data(), dy.data(), error);
  olfputspe(k, 2, 1, &z, 4, x.data(), y.data(), dy.data(), error);
  // Both spectra hold the same data, so the difference in the results comes from the constants
  // alone.
  const double C1[] = {-0.0565, 1001.0}, C2[] = {-3.284, 1002.0};
  rrt_deteff(k, 2, 3.0, C1, C2, tof_protocol_or_terminal, error);
  ASSERT_TRUE(error.ok()) << error.used();
  const TofSpectrum s = tof_spectrum(k, 1);
  EXPECT_NEAR(s.y[0], 10.0 * 1.09593, 5e-5);
  EXPECT_NEAR(s.y[1], 10.0 * 0.90426, 5e-5);
  EXPECT_DOUBLE_EQ(s.y[2], 10.0);
  EXPECT_NEAR(s.y[3], 10.0 * 0.82256, 5e-5);  // at 0 meV: eps(E0) alone
  EXPECT_NEAR(s.dy[0], 1.09593, 5e-6);
  EXPECT_EQ(s.x, x);
  EXPECT_EQ(tof_spectrum(k, 2).y, y);
  // No protocol open: the lines come to the terminal.
  const std::string out = output();
  // Every constant shows its digits, -0.0565 among them.
  EXPECT_NE(out.find("  K       C1(K)       C2(K)          E0        X(1)"
                     "        X(n)        eff0\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("  1  -0.565E-01   -3.28        3.00        2.00"
                     "       -3.00       0.823    \n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("  2   0.100E+04   0.100E+04 no detector efficiency "
                     "correction (parameters not set)\n"),
            std::string::npos)
      << out;
  // In the Fortran manner, asterisks would stand for a number too wide for its field.
  EXPECT_EQ(out.find('*'), std::string::npos) << out;
}

TEST_F(TofSpectra, In3DialogReadsNothing) {
  {
    // The inner block closes this console before the next script is opened.
    ScriptedConsole typed("0,5\n");
    rrt_in_in3();
    EXPECT_NE(typed.output().find("Bad number of run : 0\n"),
              std::string::npos);
  }
  // Run 7 is accepted, and y keeps the earlier answers, so the later question about the monitor
  // must not appear.
  ScriptedConsole typed("7\ny\n");
  rrt_in_in3();
  const std::string out = typed.output();
  EXPECT_NE(out.find("The rest as before ? [n] ?"), std::string::npos);
  EXPECT_EQ(out.find("Normalization to Monitor"), std::string::npos);
}

}  // namespace
}  // namespace orv
