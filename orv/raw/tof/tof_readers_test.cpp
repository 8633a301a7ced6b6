// The NEAT, MIBEMOL and DCS readers against fixtures written from their
// layouts, read directly and through a whole reduction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "raw/tof/data_set.h"
#include "raw/tof/dcs_raw.h"
#include "raw/tof/mibemol_raw.h"
#include "raw/tof/neat_raw.h"
#include "raw/tof/tof_command.h"
#include "raw/tof/tof_fixture_test.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

using Values = std::vector<double>;

std::string field(const char* format, double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

std::string ifield(const char* format, long v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

// The first n lines of a text.
std::string first_lines(const std::string& text, int n) {
  size_t at = 0;
  // The text must hold at least n line ends: a failed find gives npos, and npos + 1 is 0, which
  // would start again from the top.
  for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
  return text.substr(0, at);
}

// Creates the on-line file that the direct reader calls take as their target; the whole-reduction
// tests leave this to the command instead.
int new_file() {
  int k = 0, nK = 0;
  Err error;
  olfcreate(k, nK, "&noask", "&noask", error);
  return k;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

double real(int j, const char* label) {
  Text<24> unit;
  Err error;
  // The error is dropped, so a test notices a missing label just by the value that it compares.
  return rolfg(j, label, unit, error);
}

// A peak at channel 5 of 10, scaled by s.
std::vector<long> peak_counts(int s, int n = 10) {
  const long shape[] = {1, 2, 5, 20, 50, 20, 5, 2, 1, 1};
  std::vector<long> c(n);
  // With s = 2 the counts run 2, 4, 10, 40, 100, 40 and so on, so the factor tells which detector
  // a spectrum came from. Beyond ten channels the shape repeats, raised by 1.
  for (int i = 0; i < n; ++i) c[i] = s * shape[i % 10] + (i >= 10 ? 1 : 0);
  return c;
}

// ---- DCS ----

struct DcsFixture {
  // The signs are mixed on purpose: detector 2 is negative and detector 4 exactly zero, the two
  // cases that the reader's option decides about. The number of angles also sets the number of
  // rows.
  std::vector<double> angles{10, -5, 20, 0, 30};
  int C = 10;
  // When false, the label is replaced by another word and its two lines are left out, which leads
  // to the "no det_dis" error.
  bool det_dis = true;
  std::string text() const {
    const int N = static_cast<int>(angles.size());
    std::string s;
    auto line = [&](const std::string& l) { s += l + "\n"; };
    for (int i = 0; i < 4; ++i) line("# header");
    line("DCS raw file");
    for (int i = 0; i < 3; ++i) line("#");
    // The count is padded with zeros to three digits; DcsNamesAndRefusals shows that the reader
    // refuses the same number written with blanks.
    line("  rows  " + ifield("%03ld", N));
    line("  columns  " + ifield("%04ld", C));
    // Writes lead and then one number in the printf format gap, with per numbers to a line. The
    // second half of the condition flushes a last, shorter line: ten counts at six per line take
    // two lines.
    auto rows = [&](const std::vector<long>& v, const char* lead,
                    const char* gap, int per) {
      std::string l;
      for (size_t i = 0; i < v.size(); ++i) {
        l += lead + ifield(gap, v[i]);
        if (int(i % per) == per - 1 || i + 1 == v.size()) {
          line(l);
          l.clear();
        }
      }
    };
    for (int j = 1; j <= N; ++j) rows(peak_counts(j, C), "      ", "%7ld", 6);
    auto label = [&](const std::string& l) {
      line("#");
      line("        " + l);
    };
    label("ch_inp");
    for (int i = 0; i < 3; ++i) line("#");
    // Values are integers in hundredths: 510 is expected back as the wavelength 5.1, and 750 in P6
    // as the period 7.5.
    line("lambda " + ifield("%9ld", 510) + "P2     " + ifield("%9ld", 200) +
         "P3     " + ifield("%9ld", 300) + "P4     " + ifield("%9ld", 400));
    line("P5     " + ifield("%9ld", 500) + "P6     " + ifield("%9ld", 750));
    label(det_dis ? "det_dis" : "something");
    if (det_dis) {
      line("#");
      line("       " + ifield("%9ld", 4010));
    }
    label("histohigh");
    for (int i = 0; i < 3; ++i) line("#");
    // Entry c of row r is 100 r + c, so a value tells its own row and column. The monitor check
    // relies on row 4, which holds 400 to 409.
    for (int r = 1; r <= 18; ++r) {
      std::vector<long> row(C);
      for (int c = 0; c < C; ++c) row[c] = 100 * r + c;
      rows(row, "   ", "%9ld", 6);
    }
    label("temp_set");
    line("#");
    line("       " + ifield("%9ld", 29950));
    label("angle_p");
    for (int i = 0; i < 3; ++i) line("#");
    std::vector<long> a;
    // Angles go out in hundredths of a degree, so -5 becomes -500; rounding keeps a product just
    // below a whole number from losing one.
    for (double v : angles) a.push_back(std::lround(v * 100));
    rows(a, "     ", "%8ld", 6);
    return s;
  }
};

class TofReaders : public OnlineMemoryTest {
 protected:
  // The settings are global and outlive a command, so each test starts from defaults. A test that
  // runs the command twice must reset them itself in between.
  TofReaders() { tof_settings() = TofSettings{}; }
  // Runs the command with the typed lines; the error text it left.
  std::string run(const char* instrument, const std::string& typed) {
    ScriptedConsole console(typed);
    ml_reply("\\p tof-epeak-xtol-i 10");
    ml_reply("\\p tof-epeak-ytol-i 10");
    ml_reply("\\p tof-epeak-xtol-f 1");
    ml_reply("\\p tof-epeak-ytol-f 1");
    // The test's own lines come after the common tolerances, so they can also replace one of
    // those.
    for (const std::string& l : setup_) ml_reply(l);
    Err error;
    rrawtof(instrument, error);
    // Must be copied before the console goes out of scope; the tests look for messages in out_
    // afterwards.
    out_ = console.output();
    return error.used();
  }
  ScratchDirectory scratch_;
  std::vector<std::string> setup_;
  std::string out_;
};

// Cycle 0, offset 0, the run, the year 2003, no background, no vanadium,
// no monitor, no conversion, the sample's peaks, option 0, no exclusion;
// then the reader's option, title t, delete nothing.
std::string dcs_dialog(const std::string& runs, int option) {
  return "0\n0\n" + runs + "\n2003\n-\n-\nn\nn\n\n0\n0\n\n-\n" +
         std::to_string(option) + "\n\nt\n0\n-\n";
}

TEST_F(TofReaders, DcsNegativeAnglesExcludedOrAlone) {
  std::filesystem::create_directories("dcs");
  setup_ = {"\\p dir-raw-n-old dcs/"};
  DcsFixture f;
  // The file name comes from the year and the run: 2003 and 1203045 give 20031203_045, the last
  // three digits following the underscore.
  write_file("dcs/20031203_045.asc", f.text());
  ASSERT_EQ(run("DCS", dcs_dialog("1203045", 1)), "&ff");
  EXPECT_TRUE(has(out_, "read in accomplished !! \n"));
  const std::string log = read_file("inz.log");
  // Option 1 drops detectors 2 and 4: an angle of exactly zero is reported and left out like a
  // negative one, so three of the five spectra remain.
  EXPECT_TRUE(has(log, "\nnegative at K = 2\nnegative at K = 4\n"));
  EXPECT_TRUE(has(out_, "  stored 3 spectra as file 1\n"));
  // The default name holds the whole run of seven digits.
  EXPECT_TRUE(has(out_, "File name [r1203045] ?")) << out_;
  Text<40> name;
  Err named;
  tolfg(1, "fil", name, named);
  EXPECT_EQ(name.used(), "r1203045");
  const int detectors[] = {1, 3, 5};
  const double angles[] = {10, 20, 30};
  for (int i = 0; i < 3; ++i) {
    // Stored spectra are numbered without gaps, so spectrum 2 is detector 3; the detectors array
    // gives the way back to the counts.
    const TofSpectrum s = tof_spectrum(1, i + 1);
    EXPECT_EQ(s.z, Values{angles[i]});
    std::vector<long> c = peak_counts(detectors[i]);
    ASSERT_EQ(s.y.size(), 10u);
    // The reduction stores the channels in reverse order. For detector 3, s.y[5] is c[4], the peak
    // of 150.
    for (int ch = 0; ch < 10; ++ch) EXPECT_EQ(s.y[ch], double(c[9 - ch]));
  }
  const double E0 = double(81.805f) / (5.1 * 5.1);
  double row4 = 0;
  for (int c = 0; c < 10; ++c) row4 += 400 + c;
  // Row 4 sums to 4045 and E0 is about 3.145, so the expected value is about 1426. The float
  // literals matter: the comparison is tight enough to notice the same constants in double
  // precision.
  EXPECT_DOUBLE_EQ(real(1, "cts[mon]"), row4 / std::sqrt(double(25.305f) / E0));
  EXPECT_EQ(real(1, "FP"), 4.010000228881836);
  EXPECT_EQ(real(1, "Cw"), 0.0075);
  EXPECT_EQ(real(1, "T"), 299.5);
  // Without this the second reduction would not be stored as file 1, which the checks below read.
  empty_online_memory();

  f.angles = {10, -5, 20};
  write_file("dcs/20031203_045.asc", f.text());
  tof_settings() = TofSettings{};
  // Option 2 is the opposite choice: just detector 2 survives, its angle -5 turned into 5, with 2
  // in the first stored channel and the peak of 100 in the sixth.
  ASSERT_EQ(run("DCS", dcs_dialog("1203045", 2)), "&ff");
  EXPECT_TRUE(has(read_file("inz.log"), "\nangle negative K = 2\n"));
  EXPECT_TRUE(has(out_, "  stored spectrum as file 1\n"));
  const TofSpectrum s = tof_spectrum(1, 1);
  EXPECT_EQ(s.z, Values{5.0});
  EXPECT_EQ(s.y[0], double(peak_counts(2)[9]));
  EXPECT_EQ(s.y[5], double(peak_counts(2)[4]));
}

TEST_F(TofReaders, DcsNamesAndRefusals) {
  std::filesystem::create_directories("dcs");
  write_file("dcs/20030203_045.asc", DcsFixture{}.text());
  DcsFixture no_distance;
  no_distance.det_dis = false;
  write_file("dcs/20031203_045.asc", no_distance.text());
  struct Case {
    int run;
    const char* message;
  };
  // Six digits pass as a run with a month below ten: 203045 leads to 20030203_045. Five digits and
  // eight digits are both refused.
  const Case cases[] = {
      {203045, "&ff"},
      {12345, "irun is not a valid file number"},
      {12345678, "irun is not a valid file number"},
      {1203045, "RRT_In_DCS/ no det_dis in dcs/20031203_045.asc"},
  };
  std::string short_rows = DcsFixture{}.text();
  // Both texts are 11 characters long, so nothing but the count field changes: "005" becomes " 5
  // ".
  short_rows.replace(short_rows.find("  rows  005"), 11, "  rows   5 ");
  write_file("dcs/20031204_045.asc", short_rows);
  write_file("dcs/20031205_045.asc", first_lines(DcsFixture{}.text(), 15));
  const Case more[] = {
      {1204045, "RRT_In_DCS/ no rows in dcs/20031204_045.asc"},
      {1205045, "RRT_In_DCS/ read error in line 16 of dcs/20031205_045.asc"},
  };
  for (const Case& c : more) {
    ScriptedConsole typed("0\n");
    TofRun r;
    Err error;
    rrt_in_dcs("dcs/", c.run, new_file(), 2003, r, error);
    EXPECT_EQ(error.used(), c.message) << c.run;
  }
  for (const Case& c : cases) {
    // Answers the reader's question about negative angles with option 0, which keeps all five
    // detectors.
    ScriptedConsole typed("0\n");
    TofRun r;
    Err error;
    rrt_in_dcs("dcs/", c.run, new_file(), 2003, r, error);
    EXPECT_EQ(error.used(), c.message) << c.run;
    if (c.run == 203045) {
      EXPECT_EQ(r.nspec, 5);
      EXPECT_EQ(r.angle[1], 5.0);  // option 0: made positive
      EXPECT_EQ(r.lambda, 5.1);
      EXPECT_EQ(r.period, 7.5);
      EXPECT_EQ(r.c1[0], double(-0.013f));
    }
  }
  // The list question takes at most seven digits; the offset reaches eight.
  setup_ = {"\\p dir-raw-n-old dcs/"};
  // The typed 12345678 is turned down by the list question and 2345678 is taken. With the offset
  // 10000000 it becomes 12345678 again, and now the reader has to refuse it.
  EXPECT_EQ(run("DCS",
                "0\n10000000\n12345678\n2345678\n2003\n-\n-\nn\nn\n\n0"
                "\n0\n\n-\n0\n"),
            "irun is not a valid file number");
}

// ---- MIBEMOL ----

struct MibFixture {
  int recorded = 1234;
  // Entry 0 is no detector and has no block of counts in asc(). The two zeros at the end stand for
  // detectors without an angle, so of four detectors two are left.
  std::vector<double> table{0.0, 12.5, 20.0, 0.0, 0.0};
  // At 6000 the tests expect a period of 10000 us, the time of one turn at 6000 turns per minute.
  // A width of 25 comes back as 2.5 us.
  double frequency = 6000, ratio = 2, width = 25;
  std::string ust(bool newer) const {
    std::string s;
    auto line = [&](const std::string& l) { s += l + "\n"; };
    const int n = static_cast<int>(table.size());
    // The two layouts hold the same facts at different lines and columns, so a new quantity has to
    // be added to both branches. The angle table that follows is common to them.
    if (!newer) {
      for (int i = 0; i < 3; ++i) line("#");
      line(std::string(37, ' ') + ifield("%5ld", recorded));
      for (int i = 0; i < 3; ++i) line("#");
      line(std::string(30, ' ') + "vanadium plate");
      line("#");
      line(std::string(30, ' ') + field("%10.3f", 5.1));
      line("#");
      line(std::string(30, ' ') + field("%10.2f", 77.0));
      line("#");
      line(std::string(30, ' ') + field("%10.0f", width));
      line(std::string(30, ' ') + field("%10.0f", 12));
      line("#");
      line("#");
      line(std::string(30, ' ') + field("%10.0f", 512));
      line(std::string(30, ' ') + ifield("%10ld", n));
      line(std::string(30, ' ') + field("%10.1f", frequency));
      line(std::string(30, ' ') + field("%10.0f", ratio));
      line("#");
      line("#");
    } else {
      line("#");
      line(std::string(20, ' ') + ifield("%4ld", recorded));
      for (int i = 0; i < 6; ++i) line("#");
      line("temperature = 150.5 K");
      for (int i = 0; i < 3; ++i) line("#");
      line("delay 12");
      line("width " + field("%.0f", width));
      for (int i = 0; i < 3; ++i) line("#");
      // The title ends at the double blank: the test expects "newer run title" without "and more".
      line(std::string(19, ' ') + "newer run title  and more");
      line("#");
      line(std::string(23, ' ') + field("%8.3f", 6.0));
      line("#");
      line("#");
      // This field is three columns wide. A frequency of 6000 would push it to four, which is why
      // the test of this layout sets 500.
      line(std::string(23, ' ') + field("%3.0f", frequency));
      line(std::string(23, ' ') + field("%1.0f", ratio));
      line("#");
      line(std::string(30, ' ') + ifield("%2ld", n));
      line("#");
    }
    std::string l;
    for (int i = 0; i < n; ++i) {
      // Angles are in hundredths, six columns each and ten to a line: 12.5 is written as 1250.
      l += ifield("%6ld", std::lround(table[i] * 100));
      if (i % 10 == 9 || i + 1 == n) {
        line(l);
        l.clear();
      }
    }
    return s;
  }
  // 512 counts per detector: detector d channel c holds 1000 d + c, with
  // a peak at 250.
  std::string asc() const {
    std::string s;
    for (size_t d = 1; d < table.size(); ++d) {
      for (int c = 1; c <= 512; ++c) {
        long v = 1000 * d + c;
        // Adds 100000, 200000, 300000, 200000 and 100000 at channels 248 to 252, far above the
        // base counts.
        if (c >= 248 && c <= 252) v += 100000 * (3 - std::abs(c - 250));
        s += ifield("%10ld", v);
        if (c % 8 == 0) s += "\n";
      }
    }
    return s;
  }
  void write(const std::string& base, const std::string& data,
             bool newer = false) const {
    write_file(base + ".ust", ust(newer));
    write_file(data, asc());
  }
};

TEST_F(TofReaders, MibemolRunThroughAReduction) {
  std::filesystem::create_directories("mib0097");
  setup_ = {"\\p dir-raw-n-old mib&cycle/"};
  MibFixture f;
  f.write("mib0097/d1234", "mib0097/d1234.asc");
  ASSERT_EQ(run("MIB", "97\n0\n1234\n-\n-\nn\nn\n\n0\n0\n\n-\n\nt\n0\n-\n"),
            "&ff");
  // Detectors are checked from the last one down: 4 and 3 have zero angles and are given up with a
  // warning, and the count settles at 2.
  EXPECT_TRUE(has(out_,
                  "WARNING: unexpected zero angle at nK = 4\n"
                  "WARNING: unexpected zero angle at nK = 3\n"
                  "PROVISORISCH nK = 2\n Found 2 spectra as set in "
                  "table\n"));
  EXPECT_TRUE(has(out_, "  stored 2 spectra as file 1\n"));
  const TofSpectrum s = tof_spectrum(1, 2);
  EXPECT_EQ(s.z, Values{20.0});
  ASSERT_EQ(s.y.size(), 508u);
  // Of the 512 counts, 508 become channels, stored backwards, so the first value is 1000 * 2 +
  // 508.
  EXPECT_EQ(s.y[0], 2508.0);    // channel 508, reversed
  EXPECT_EQ(s.y[507], 2001.0);  // channel 1
  const double E0 = double(81.805f) / (5.1 * 5.1);
  // 1509 is channel 509 of detector 1, the first one after the data channels, used as the monitor;
  // the divisor is the same square root as for DCS and gives about 532.
  EXPECT_DOUBLE_EQ(real(1, "cts[mon]"),
                   1509.0 / std::sqrt(double(25.305f) / E0));
  EXPECT_EQ(real(1, "Cw"), 2.5);
  EXPECT_TRUE(has(read_file("inz.log"), "period (usec)   10000."));
}

TEST_F(TofReaders, MibemolNamesLayoutsAndChopper) {
  std::filesystem::create_directories("m");
  MibFixture older;
  older.write("m/d1234", "m/d1234.pro56");
  MibFixture newer;
  newer.recorded = 4000;
  newer.frequency = 500;
  newer.write("m/d4000", "m/d4000.pro7", true);
  {
    ScriptedConsole typed;
    // Six digits name a run and its data file: 123456 stands for d1234.ust with d1234.pro56. The
    // reader hands back the short number 1234, which is why number is a variable.
    int number = 123456;
    TofRun r;
    Text<80> title;
    Err error;
    rrt_in_mib("m/", 97, number, new_file(), r, title, error);
    EXPECT_TRUE(error.ok()) << error.used();
    EXPECT_EQ(number, 1234);
    EXPECT_EQ(r.cw, 2.5);
    EXPECT_EQ(r.period, 10000.0);
    EXPECT_EQ(r.monitor, 1509.0);
    EXPECT_EQ(r.T, 77.0);
    EXPECT_EQ(r.c1[0], 0.0);
    EXPECT_EQ(r.c2[1], -2.822000026702881);
    EXPECT_EQ(title.used(), "vanadium plate");
    // Here the last two digits are 07 and the file is d4000.pro7, so the extension carries no
    // leading zero.
    number = 400007;
    rrt_in_mib("m/", 97, number, new_file(), r, title, error);
    EXPECT_TRUE(error.ok()) << error.used();
    EXPECT_EQ(number, 4000);
    EXPECT_EQ(r.T, 150.5);
    EXPECT_EQ(r.lambda, 6.0);
    EXPECT_EQ(title.used(), "newer run title");
    const std::string out = typed.output();
    EXPECT_TRUE(has(out, " reading ust for d 4000\n read T = 150.5\n"));
  }
  struct Case {
    int run;
    double frequency, ratio;
    const char* message;
    const char* says;
  };
  // The accepted cases are those corrected with a message: a low frequency is multiplied by 60, so
  // 250 becomes 15000, and 3000 is read as the ratio 2, which fits 6000 / 3000. For 12000 the same
  // quotient is 0.5, and the reader refuses.
  const Case cases[] = {
      {9999, 6000, 2, "RRT_In_Mib/ bad number of run", ""},
      {99999, 6000, 2, "RRT_In_Mib/ bad number of run", ""},
      {1234, 250, 3, "&ff", "Chopper frequency times 60 ...\n"},
      {1234, 30000.5, 2, "RRT_In_Mib/.ust/ Chopper frequency must be in Hz",
       ""},
      {1234, 6000, 12000, "RRT_In_Mib/.ust/ value ratio_ch4 outside 1..10", ""},
      {1234, 6000, 3000, "&ff", " assuming it is meant 2\n"},
  };
  for (const Case& c : cases) {
    MibFixture f;
    f.frequency = c.frequency;
    f.ratio = c.ratio;
    // Every case overwrites the same pair of files, so the cases with other run numbers still find
    // just run 1234 on disk.
    f.write("d1234", "d1234.asc");
    ScriptedConsole typed;
    int number = c.run;
    TofRun r;
    Text<80> title;
    Err error;
    rrt_in_mib(" ", 0, number, new_file(), r, title, error);
    EXPECT_EQ(error.used(), c.message) << c.run << " " << c.frequency;
    EXPECT_TRUE(has(typed.output(), c.says)) << c.frequency;
  }
  MibFixture zero;
  // With every detector at zero the downward search for a positive angle ends with nothing left,
  // which is an error and not an empty run.
  zero.table = {0.0, 0.0, 0.0};
  zero.write("d1234", "d1234.asc");
  int number = 1234;
  TofRun r;
  Text<80> title;
  Err error;
  rrt_in_mib(" ", 0, number, new_file(), r, title, error);
  EXPECT_EQ(error.used(), "RRT_In_Mib/.ust/ no positive angle");
}

// A MIBEMOL run and an IN6 run of the same counts, period (us), channel
// width, wavelength and angles give the same frame-overlap reduction.
TEST_F(TofReaders, MibemolFrameOverlapAsAnIllRun) {
  std::filesystem::create_directories("mib0097");
  MibFixture mib;
  mib.write("mib0097/d1234", "mib0097/d1234.asc");
  TofNumorFixture ill;
  // Has one channel more than the 508 that are reduced, like the 509 counts the MIBEMOL reader
  // uses out of its 512.
  ill.nch = 509;
  ill.F1(32) = 12.5f;
  ill.F1(33) = 20.0f;
  ill.F2(2) = 509.0f;
  ill.F2(13) = 10000.0f;
  ill.F2(18) = 2.5f;
  ill.F2(21) = 5.1f;
  ill.F2(27) = 3.58f;
  for (int d = 1; d <= 2; ++d) {
    std::vector<int> counts;
    // Repeats the formula of MibFixture::asc() for detectors 1 and 2. Both must change together,
    // or the two reductions no longer start from equal counts.
    for (int c = 1; c <= 509; ++c) {
      int v = 1000 * d + c;
      if (c >= 248 && c <= 252) v += 100000 * (3 - std::abs(c - 250));
      counts.push_back(v);
    }
    ill.spectra.push_back(counts);
  }
  ill.write("in6/");
  setup_ = {"\\p dir-raw-n-old mib&cycle/", "\\p dir-raw-n-new in6/"};
  const std::string settings =
      "\n-\n-\nn\ny\nn\n0\nn\n2\n1\n0.5\n\n-\n\nt\n0\n-\n";
  ASSERT_EQ(run("MIB", "97\n0\n1234" + settings), "&ff");
  // Cuts out the report of the moved channels, up to the text "no detector". If the first phrase
  // were absent, substr would throw and the test would fail here.
  const std::string moved =
      out_.substr(out_.find("  move around "),
                  out_.find("no detector") - out_.find("  move around "));
  // The settings are reset but the on-line memory is kept, so the IN6 result becomes file 2 and
  // can be compared with file 1.
  tof_settings() = TofSettings{};
  ASSERT_EQ(run("IN6", "0\n0\n4711" + settings), "&ff") << out_;
  // The same moves, and more than none.
  EXPECT_TRUE(has(out_, moved));
  // The literal text makes sure that channels were really moved: 508 - 12 = 496. Two runs that
  // moved nothing would agree as well.
  EXPECT_EQ(moved,
            "  move around 12 channels\n  throw away 12 of them\n"
            "  thus retaining 496 of 508 original channels\n");
  for (int s = 1; s <= 2; ++s) {
    const TofSpectrum a = tof_spectrum(1, s), b = tof_spectrum(2, s);
    ASSERT_EQ(a.x.size(), b.x.size());
    ASSERT_EQ(a.x.size(), 496u);
    for (size_t c = 0; c < a.x.size(); ++c) {
      // The added 1.0 keeps the tolerance of x from shrinking to nothing where x is near zero; y
      // is compared purely relative to its size.
      EXPECT_NEAR(a.x[c], b.x[c], 1e-6 * (1.0 + std::fabs(b.x[c])));
      EXPECT_NEAR(a.y[c], b.y[c], 1e-6 * std::fabs(b.y[c]));
    }
  }
}

// ---- NEAT ----

struct NeatFixture {
  int nspec = 20;
  int nch = 512;
  bool block4 = true;
  double width = 40;  // channel width in 1/8 us
  std::string text() const {
    std::string s;
    auto line = [&](const std::string& l) { s += l + "\n"; };
    // Writes eight values per line and flushes full lines only, so the size must be a multiple of
    // 8; the 128 values used here make 16 lines.
    auto block = [&](const std::vector<double>& v) {
      std::string l;
      for (size_t i = 0; i < v.size(); ++i) {
        l += field("%10.2f", v[i]);
        if (i % 8 == 7) {
          line(l);
          l.clear();
        }
      }
    };
    line(std::string(80, 'R'));
    for (int i = 0; i < 16; ++i) line("# parameter");
    line(std::string(80, 'R'));
    line("lysozyme in D2O at 150 K, run 815");
    line(std::string(80, 'R'));
    std::vector<double> P(128);
    // Indices count from 0. The test expects 2000 back as a flight path of 2 m, and a width of 40
    // eighths as 5 us.
    P[20] = 2000;  // flight path (mm)
    P[26] = 5.1;   // wavelength
    P[52] = 9000;  // period (us)
    P[55] = nch;
    P[60] = width;
    P[69] = nspec;
    // The last 16 values of this block are the angles of spectra 1 to 16, here equal to the
    // spectrum number.
    for (int i = 0; i < 16; ++i) P[112 + i] = 1 + i;
    block(P);
    // Blocks 4 to 6 hold the angles from spectrum 17 on, 128 in each, so angles exist for 16 + 3 *
    // 128 = 400 spectra. Value i of block b is 100 b + i, counted from 1, which shows where an
    // angle was read.
    for (int b = 4; b <= 6; ++b) {
      line(b == 4 && !block4 ? "no marker here" : std::string(80, 'R'));
      std::vector<double> a(128);
      for (int i = 0; i < 128; ++i) a[i] = 100 * b + i + 1;
      block(a);
    }
    line(std::string(80, 'R'));
    for (int sp = 1; sp <= nspec; ++sp) {
      std::string l;
      // Always 512 counts, whatever nch says, so a fixture with another nch differs in its header
      // value alone.
      for (int c = 1; c <= 512; ++c) {
        long v = sp + c % 7;
        if (c >= 248 && c <= 252) v += 1000 * (3 - std::abs(c - 250));
        l += ifield("%8ld", v);
        if (c % 10 == 0 || c == 512) {
          line(l);
          l.clear();
        }
      }
    }
    return s;
  }
};

TEST_F(TofReaders, NeatRunThroughAReduction) {
  std::filesystem::create_directories("neat");
  setup_ = {"\\p dir-raw-n-new neat/"};
  // The run is padded to four digits. This test uses the name in capitals and others the one in
  // small letters, so both spellings stay covered.
  write_file("neat/0815NEAT.OUT", NeatFixture{}.text());
  ASSERT_EQ(run("NEAT", "0\n0\n815\n-\n-\nn\nn\n\n0\n0\n\n-\n150\n\nt\n0\n-\n"),
            "&ff");
  EXPECT_TRUE(has(out_, " Temperature"));
  EXPECT_TRUE(has(out_, "  stored 20 spectra as file 1\n"));
  EXPECT_EQ(real(1, "T"), 150.0);
  // Crosses the border between the two places of angles: spectrum 16 has 16 from the parameter
  // block, spectrum 17 has 401 from block 4.
  for (int s = 1; s <= 20; ++s)
    EXPECT_EQ(tof_spectrum(1, s).z,
              Values{s <= 16 ? double(s) : 400.0 + s - 16})
        << s;
  EXPECT_EQ(real(1, "FP"), 2.0);
  EXPECT_EQ(real(1, "Cw"), 5.0);
}

TEST_F(TofReaders, NeatFileEndingEarly) {
  write_file("0815neat.out", first_lines(NeatFixture{}.text(), 100));
  ScriptedConsole typed("\n");
  TofRun r;
  Text<80> title;
  Err error;
  rrt_in_neat(" ", 815, new_file(), r, title, error);
  EXPECT_EQ(error.used(),
            "RRT_In_NEAT/ read error in line 101 of 0815neat.out");
}

TEST_F(TofReaders, NeatAnglesNamesAndRefusals) {
  struct Case {
    NeatFixture f;
    const char* name;
    const char* message;
  };
  NeatFixture wide;
  wide.nch = 1024;
  NeatFixture many;
  many.nspec = 300;
  NeatFixture unmarked;
  unmarked.block4 = false;
  NeatFixture beyond;
  beyond.nspec = 401;
  NeatFixture no_width;
  no_width.width = 0;
  const Case cases[] = {
      {beyond, "0815neat.out", "&ff"},
      {many, "0815neat.out", "&ff"},
      {wide, "0815neat.out", "data format requires fixed nC"},
      {unmarked, "0815NEAT.OUT", "missed beginning of block 4"},
      {no_width, "0815neat.out", "RRT_In_NEAT/ channel width <= 0"},
  };
  for (const Case& c : cases) {
    // Both spellings are removed, so that a file of the previous case cannot be read in place of
    // the new one.
    std::filesystem::remove("0815neat.out");
    std::filesystem::remove("0815NEAT.OUT");
    write_file(c.name, c.f.text());
    ScriptedConsole typed("\n");
    TofRun r;
    Text<80> title;
    Err error;
    const int k = new_file();
    rrt_in_neat(" ", 815, k, r, title, error);
    EXPECT_EQ(error.used(), c.message) << c.name;
    const std::string out = typed.output();
    if (c.f.nspec == 401) {
      EXPECT_EQ(r.angle[399], 728.0);  // spectrum 400: block 6, value 128
      // The angles of a TofRun start as zeros, and spectrum 401 lies beyond the 400 that the
      // blocks provide, so its entry stays as it was.
      EXPECT_EQ(r.angle[400], 0.0);    // no angle in the file
    }
    if (c.f.nspec == 300) {
      EXPECT_EQ(r.nspec, 300);
      EXPECT_EQ(r.angle[272], 601.0);  // spectrum 273: block 6, value 1
      EXPECT_EQ(r.angle[299], 628.0);
      EXPECT_EQ(r.angle[271], 628.0);  // spectrum 272: block 5, value 128
      EXPECT_EQ(r.angle[144], 501.0);  // spectrum 145: block 5, value 1
      EXPECT_EQ(r.c1[0], -0.05649999901652336);
      EXPECT_EQ(r.period, 9000.0);
      EXPECT_EQ(title.used(), "lysozyme in D2O at 150 K, run 815");
    }
    if (!c.f.block4) {
      EXPECT_TRUE(has(out, "::no marker here\n"));
    }
    // These refusals must leave the on-line file without any spectrum, so a failed reading does
    // not look like a short run.
    if (c.f.nch == 1024 || c.f.width == 0) {
      EXPECT_EQ(iolfg(k, "#spectra", error), 0);
    }
    empty_online_memory();
  }
}

}  // namespace
}  // namespace orv
