/*
 * Writes synthetic HFBS files, answers the prompts of the two import commands from a script, and
 * compares the spectra left in online memory with the reduction formulas computed independently
 * from the same fixture. The fixture functions give both the file contents and the expected
 * values, so a change to one moves the other. The raw-run command keeps its options and its count
 * of run questions between calls, so its scripts depend on the calls before them and cannot be
 * reordered freely. Online memory is emptied between parts because the checks address files by
 * number.
 */
#include "raw/hfbs_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "raw/hfbs_file.h"
#include "raw/stored_files_test.h"
#include "shell/memory/block_store.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "support/scratch_directory_test.h"

namespace orv {
namespace {

// A value as the file holds it: written with two decimals, read back.
double as_written(double v) {
  // Weights reach the reduction only through two-decimal text, so the expected values must start
  // from the same parsed double.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return std::stod(text);
}

// The fixture run: monitor, weights and counts of each channel.
struct Fixture {
  // Mean 11 and spread sqrt(2/3), about 0.82 K, which stays below the 2 K warning limit.
  std::vector<double> temperatures{10.0, 11.0, 12.0};
  const char* sample = "vanadium";
  double M(int i) const { return i == 2000 ? 0.0 : 1000.0 + i; }
  // Zero below -1 ueV at the start (2 .. 10) and once inside (1000), once
  // above (3000), and at the top end (4090 ..).
  double U(int i) const {
    if (i <= 10 || i == 1000 || i == 3000 || i >= 4090) return 0.0;
    return as_written(0.5 + (i % 3) * 0.1);
  }
  double W(int i) const { return i == 2500 ? 0.0 : as_written(2.0 + (i % 5) * 0.1); }
  // Whole numbers from 1 to 50, so two decimals hold them exactly and no count is zero.
  double counts(int j, int i) const { return (7 * j + i) % 50 + 1; }

  // The column widths and the number of unread lines must match the formats in hfbs_file.cpp,
  // since the reader finds its values by position alone.
  void write(const std::string& name) const {
    std::ofstream out(name);
    char line[128];
    out << std::string(21, ' ') << sample << "\n";
    for (int l = 2; l <= 5; ++l) out << "header\n";
    std::snprintf(line, sizeof line, "%21s%3d\n", "", int(temperatures.size()));
    out << line;
    for (int l = 7; l <= 10; ++l) out << "header\n";
    const char* formats[] = {"  %14.11f\n", "  %9.1f\n", "  %9.1f\n",
                             "  %6.1f\n"};
    for (int t = 0; t < 4; ++t) {
      for (double T : temperatures) {
        // Only the fourth table carries the temperatures; the reader uses one buffer for all four
        // and keeps the last contents.
        std::snprintf(line, sizeof line, formats[t], t == 3 ? T : 0.125);
        out << line;
      }
      // Written even when there are no temperatures, because the reader skips one line after each
      // table whatever the cycle count.
      out << "table\n";
    }
    for (int i = 1; i <= 4096; ++i) {
      std::snprintf(line, sizeof line, "     %10.2f\n", M(i));
      out << line;
    }
    for (int j = 1; j <= 16; ++j) {
      out << "detector\n";
      for (int i = 1; i <= 4096; ++i) {
        std::snprintf(line, sizeof line, "%4d%10.2f\n", i, counts(j, i));
        out << line;
      }
    }
    const auto column = [&](auto value) {
      out << "column\n";
      for (int i = 1; i <= 4096; ++i) {
        std::snprintf(line, sizeof line, "    %10.2f\n", value(i));
        out << line;
      }
    };
    // Taking this column as the energy axis would fail the x checks: channel 12 already gives 204,
    // outside -200 .. 200.
    column([](int i) { return 17.0 * i; });  // energies: not used
    column([&](int i) { return U(i); });
    column([&](int i) { return W(i); });
  }
};

// The energy axis: -200 .. 200 ueV in single precision.
double axis(int i) {
  // The arithmetic has to stay in float, step for step like hfbs_energy, because the stored x
  // values are compared for exact equality.
  return -200.0f + static_cast<float>(i - 1) * 400.0f / 4095.0f;
}

// The start begins at 2 and moves once for each zero weight below -1 ueV: nine for channels 2 to
// 10 and one more for channel 1000 (about -102 ueV), giving 12. Channel 3000 lies at positive
// energy and does not count. The last positive weight is at 4089.
constexpr int kFirst = 12, kLast = 4089;  // the kept range of the fixture
constexpr int kN = kLast - kFirst + 1;

// The background level of detector j as the reduction defines it.
double level(const Fixture& f, int j) {
  double SL = 0, GL = 0, SR = 0, GR = 0;
  for (int i = kFirst; i <= kLast; ++i) {
    const double E = axis(i);
    if (f.M(i) == 0 || f.U(i) == 0 || std::fabs(E) < 5.0) continue;
    // Each wing channel is weighted by W / M times its energy width. Reading axis(i + 1) needs no
    // end case, as the range stops at 4089, before channel 4096.
    const double g = f.W(i) / f.M(i) * (axis(i + 1) - E);
    (E < 0 ? SL : SR) += f.counts(j, i) / f.U(i) * g;
    (E < 0 ? GL : GR) += g;
  }
  return (SR - SL) / (GR - GL);
}

class Hfbs : public OnlineMemoryTest {
 protected:
  // Returns the error text and keeps the console output for has(). Both commands set "&ff" on
  // entry, so that value means no failure was reported; a rejected run number also ends with it.
  std::string run(void (*command)(Err&), const std::string& typed) {
    ScriptedConsole console(typed);
    Err error;
    command(error);
    out_ = console.output();
    return error.used();
  }
  bool has(const std::string& text) const {
    return out_.find(text) != std::string::npos;
  }
  ScratchDirectory dir_;
  std::string out_;
};

const double kEnergyStep = 400.0 / 4095.0;

TEST_F(Hfbs, RunsReducedByTheFourVariants) {
  const Fixture f;
  f.write("20030815_03.hfbs");
  // Answers in order: run, offset, energy axis, normalisation, background, q, then name and title
  // of the detector file and of the monitor file. The final -1 returns before "The same as before
  // ?" could be asked. This must be the first call of the command in the process, or that question
  // would come after 15_03 and shift every answer.
  EXPECT_EQ(run(rrt_in_hfbs,
                "15_03\n200308\ny\ny\nn\nn\ndet\nvan\nmon\n\n-1\n"),
            "&ff");
  for (const char* line :
       {" read raw HFBS data files \n", "Filehfbs: 20030815_03.hfbs\n",
        " sample:    vanadium\n", " Cycles: 3\n", "iSE = 12\n",
        "iEE = 4089\n"})
    EXPECT_TRUE(has(line)) << line << out_;
  EXPECT_FALSE(has("The same as before ?"));
  EXPECT_FALSE(has("Check File"));
  ASSERT_EQ(memblockinq("nF"), 2);
  EXPECT_EQ(coordinate(1, "x"), "w ueV");
  EXPECT_EQ(coordinate(1, "y"), "norm. Int. meV-1");
  EXPECT_EQ(coordinate(1, "z1"), "2th ");
  Err error;
  EXPECT_EQ(rolfgg(1, "E0", "meV", error), 2.0799999237060547);
  EXPECT_DOUBLE_EQ(rolfgg(1, "T", "K", error), 11.0);
  for (int j = 1; j <= 16; ++j) {
    const Stored s = spectrum(1, j);
    ASSERT_EQ(s.x.size(), size_t(kN));
    if (j == 1) {
      EXPECT_EQ(s.z[0], 14.460000038146973);
    }
    EXPECT_EQ(s.z[0], double(float(hfbs_angle(j))));
    // Steps of 7 from channel 12 reach channel 2000 (12 + 7 * 284), so the zero monitor case is
    // among those compared.
    for (int k = 0; k < kN; k += 7) {
      const int i = kFirst + k;
      EXPECT_NEAR(s.x[k], -200.0 + (i - 1) * kEnergyStep, 2e-5);
      EXPECT_EQ(s.x[k], axis(i));
      const double y = f.counts(j, i), M = f.M(i), U = f.U(i), W = f.W(i);
      const bool zero = M == 0 || U == 0;
      EXPECT_NEAR(s.y[k], zero ? 0 : y * W / (M * U), 1e-12) << i;
      // The term y * y / M adds the counting error of the monitor to that of the detector.
      EXPECT_NEAR(s.dy[k], zero ? 0 : W / (U * M) * std::sqrt(y + y * y / M),
                  1e-12)
          << i;
    }
    EXPECT_EQ(s.y[2000 - kFirst], 0.0);  // zero monitor
  }
  const Stored monitor = spectrum(2, 1);
  EXPECT_EQ(monitor.z, Values{0.0});
  EXPECT_EQ(monitor.x, spectrum(1, 5).x);
  EXPECT_EQ(coordinate(2, "y"), "I cts");
  for (int k = 0; k < kN; ++k) {
    const int i = kFirst + k;
    // Channel 2500 has zero monitor weight, for which the command stores 0 instead of dividing.
    const double y = f.W(i) == 0 ? 0 : f.M(i) / f.W(i);
    ASSERT_NEAR(monitor.y[k], y, 1e-12) << i;
  }
  Text<40> title;
  tolfg(1, "tit", title, error);
  // The first run offers no title (the default title starts blank): it
  // is asked without default.
  EXPECT_EQ(title.used(), "van");
  EXPECT_TRUE(has("File name  and Title  ")) << out_;
  EXPECT_FALSE(has("[vanadium]")) << out_;

  // Background and q; the second run asks "The same as before ?".
  empty_online_memory();
  // The run count carries over from the first call, so the first "n" answers "The same as before
  // ?" and the options are asked again.
  EXPECT_EQ(run(rrt_in_hfbs, "15_03\nn\n200308\ny\ny\ny\ny\nd2\n\nm2\n\n-1\n"),
            "&ff");
  EXPECT_TRUE(has("The same as before ?"));
  EXPECT_TRUE(has("z(1) = 0.25\n")) << out_;
  EXPECT_TRUE(has("z(16) = 1.74\n"));
  EXPECT_EQ(coordinate(1, "z1"), "q A-1");
  // Two significant digits below 1, three from there on: 14.46 degrees gives 0.2517 and so 0.25,
  // while 121.25 degrees gives 1.743 and so 1.74.
  const double q[] = {0.25, 0.36, 0.47, 0.56, 0.62, 0.75, 0.87, 0.99,
                      1.10, 1.21, 1.32, 1.42, 1.51, 1.59, 1.67, 1.74};
  for (int j = 1; j <= 16; ++j) {
    const Stored s = spectrum(1, j);
    EXPECT_DOUBLE_EQ(s.z[0], q[j - 1]);
    const double b = level(f, j);
    for (int k = 0; k < kN; k += 11) {
      const int i = kFirst + k;
      const double y = f.counts(j, i), M = f.M(i), U = f.U(i), W = f.W(i);
      const bool zero = M == 0 || U == 0;
      EXPECT_NEAR(s.y[k], zero ? 0 : (y / U - b) * W / M, 1e-9) << i;
    }
  }

  // Without the energy axis: channel numbers under "ch#", the fixed
  // background, y divided by the monitor and named so.
  empty_online_memory();
  // The background answer is "n", yet the fixed detector background is still subtracted: without
  // the energy axis the reduction ignores the normalisation and background answers.
  EXPECT_EQ(run(rrt_in_hfbs, "15_03\nn\n200308\nn\ny\nn\nn\nd3\n\nm3\n\n-1\n"),
            "&ff");
  EXPECT_EQ(coordinate(1, "x"), "ch# ");
  EXPECT_EQ(coordinate(1, "y"), "norm. Int. meV-1");
  for (int j = 1; j <= 16; j += 5) {
    const Stored s = spectrum(1, j);
    // Steps of 13 from channel 12 reach channel 1000 (12 + 13 * 76), a zero detector weight inside
    // the kept range.
    for (int k = 0; k < kN; k += 13) {
      const int i = kFirst + k;
      EXPECT_EQ(s.x[k], i);
      const double y = f.counts(j, i), M = f.M(i), U = f.U(i), W = f.W(i);
      const bool zero = M == 0 || U == 0;
      EXPECT_NEAR(s.y[k], zero ? 0 : (y / U - hfbs_background(j)) * W / M,
                  1e-12)
          << i;
      EXPECT_NEAR(s.dy[k], zero ? 0 : std::sqrt(y) / U * W / M, 1e-12) << i;
    }
  }

  // Run texts and names; the same options as before.
  empty_online_memory();
  struct Case {
    const char* typed;
    const char* error;
    const char* printed;
  };
  // A run text is checked by character codes, so "1a" passes as lying between "01" and "31" and
  // fails only when the file is opened. " -1" is not the end mark because of its leading blank.
  // The last case leaves offset 12 and normalisation off in the kept options.
  const Case cases[] = {
      {"31_99\ny\n", "Could not open file 20030831_99.hfbs", ""},
      {"01_01\ny\n", "Could not open file 20030801_01.hfbs", ""},
      {"1a_01\ny\n", "Could not open file 2003081a_01.hfbs", ""},
      {"32_01\n", "&ff", "Not a valid Filenumber !\n"},
      {"00_05\n", "&ff", "Not a valid Filenumber !\n"},
      {"15_00\n", "&ff", "Not a valid Filenumber !\n"},
      {" -1\n", "&ff", "Not a valid Filenumber !\n"},
      {"\n", "&ff", "Not a valid Filenumber !\n"},
      {"15_03\nn\n12\ny\nn\nn\n", "Could not open file 1215_03.hfbs", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(rrt_in_hfbs, c.typed), c.error) << c.typed;
    EXPECT_TRUE(has(c.printed)) << c.typed << out_;
  }
  // Opening the raw file comes before any output file is created, so a failed run leaves nothing
  // behind.
  EXPECT_EQ(memblockinq("nF"), 0);

  // Temperatures: a spread of exactly 2 K passes, above it warns.
  Fixture two = f;
  // Mean 10 with deviations of 2 gives a spread of exactly 2; 8.0 and 12.2 give mean 10.1 and
  // spread 2.1.
  two.temperatures = {8.0, 12.0};
  two.write("20030816_01.hfbs");
  Fixture wide = f;
  wide.temperatures = {8.0, 12.2};
  wide.write("20030816_02.hfbs");
  // The offset is typed again because the last case above left 12. The second run answers "y" and
  // reuses these options.
  EXPECT_EQ(run(rrt_in_hfbs, "16_01\nn\n200308\ny\nn\nn\nt1\n\nt1m\n\n"
                             "16_02\ny\nt2\n\nt2m\n\n-1\n"),
            "&ff");
  // A warning from the first run would stand before that of the second and make the two positions
  // differ.
  EXPECT_EQ(out_.find("Check File for Temperatures !!!, aTemp = "),
            out_.rfind("Check File for Temperatures !!!, aTemp = 2.1\n"))
      << out_;
  EXPECT_EQ(coordinate(1, "y"), "Int. cts");
  EXPECT_FALSE(has("Background subtraction ?"));  // normalisation no
  const Stored plain = spectrum(1, 3);
  EXPECT_NEAR(plain.y[100], f.counts(3, kFirst + 100) / f.U(kFirst + 100),
              1e-12);

  // No cycles: the tables are empty, their separators stay, and the
  // monitor column starts on line 15.
  empty_online_memory();
  Fixture none = f;
  none.temperatures = {};
  none.write("20030816_03.hfbs");
  EXPECT_EQ(run(rrt_in_hfbs, "16_03\ny\nt3\n\nt3m\n\n-1\n"), "&ff") << out_;
  EXPECT_TRUE(has(" Cycles: 0\n")) << out_;
  ASSERT_EQ(memblockinq("nF"), 2);
  EXPECT_NEAR(spectrum(1, 3).y[100], f.counts(3, kFirst + 100) / f.U(kFirst + 100),
              1e-12);
}

// A converted file: 17 blocks of an angle line and 1161 channels.
void write_converted(const std::string& name, double monitor) {
  std::ofstream out(name);
  char line[128];
  out << std::string(21, ' ') << "converted sample\n";
  for (int l = 2; l <= 5; ++l) out << "header\n";
  std::snprintf(line, sizeof line, "%21s%10d\n", "", 2);
  out << line;
  for (int l = 7; l <= 11; ++l) out << "header\n";
  std::snprintf(line, sizeof line, "%23s%10.1f\n", "", monitor);
  out << line << "header\nheader\nskipped\nskipped\n";
  for (int j = 1; j <= 17; ++j) {
    std::snprintf(line, sizeof line, "%21s%10.4f\n", "", j == 1 ? 1.0 : 0.1 * j);
    out << line;
    for (int i = 1; i <= 1161; ++i) {
      std::snprintf(line, sizeof line, "  %10.3f    %10.1f\n", -20.0 + 0.03 * i,
                    double(j + i));
      out << line;
    }
  }
}

TEST_F(Hfbs, ConvertedFiles) {
  write_converted("d1234.con", 400.0);
  write_converted("d7.con", 0.0);
  // Each pass asks for name and title and creates its file before it asks for the run number, so
  // -1 comes after "c2" and "t".
  EXPECT_EQ(run(rrt_in_hfbso, "c\nt\n1234\nc2\nt\n-1\n"), "&ff");
  EXPECT_TRUE(has(" read energy converted HFBS data files \n"));
  EXPECT_TRUE(has(" sample: converted sample\n"));
  EXPECT_TRUE(has(" monitor        = 400\n"));
  ASSERT_EQ(memblockinq("nF"), 2);  // the empty file of the last pass too
  EXPECT_EQ(coordinate(1, "y"), "norm. Int. Cnts");
  for (int j = 1; j <= 17; ++j) {
    const Stored s = spectrum(1, j);
    ASSERT_EQ(s.y.size(), 1161u);
    const double a = j == 1 ? 1.0 : 0.1 * j;
    // The angle goes into the sine without conversion from degrees: block 1 has a = 1.0, giving 2
    // * sin(0.5) = 0.9589.
    EXPECT_NEAR(s.z[0], 2.0 * std::sin(a / 2.0), 1e-12);
    if (j == 1) {
      EXPECT_NEAR(s.z[0], 0.9589, 5e-5);
    }
    EXPECT_NEAR(s.x[0], -19.97, 1e-12);
    // Index 9 is channel 10, written with j + 10 counts and divided by the monitor count of 400.
    EXPECT_DOUBLE_EQ(s.y[9], (j + 10) / 400.0);
    // N / M with the counting error sqrt(N) / M.
    EXPECT_DOUBLE_EQ(s.dy[9], std::sqrt(j + 10.0) / 400.0);
  }
  empty_online_memory();
  // The number in six columns: its trailing blanks are those of the text.
  EXPECT_EQ(run(rrt_in_hfbso, "c\nt\n0\n"), "Bad number of run : 0");
  empty_online_memory();
  // The zero monitor count of d7.con is refused after the header, before any block is read and
  // divided by it.
  EXPECT_EQ(run(rrt_in_hfbso, "c\nt\n7\n"), "Bad monitor count: 0");
  empty_online_memory();
  EXPECT_EQ(run(rrt_in_hfbso, "c\nt\n99\n"), "Could not open file d99.con");
}

}  // namespace
}  // namespace orv
