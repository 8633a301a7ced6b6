/*
 * Drives the text-file readers through typed answers: the tests write small raw files, start a
 * handler with run, and compare the printed text, the error and the stored spectra with values
 * computed here. An import that ends normally leaves "&ff" in the error, so the tests expect that
 * text rather than an empty one. Setup answers, prefactors and coil currents outlive a command, so
 * the longer tests are chains in which later runs depend on what earlier ones answered or left
 * behind. Refused input must add no file, which files() checks after the clean-up in run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "directory/neutron_kinematics.h"
#include "raw/stored_files_test.h"
#include "raw/text_scans/text_scan_commands.h"
#include "shell/file_commands.h"
#include "shell/memory/block_store.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "support/scratch_directory_test.h"

namespace orv {
namespace {

struct Ran {
  std::string error;
  std::string printed;
};

// The command with the typed answers, and the clean-up after it.
Ran run(void (*command)(Err&), const std::string& typed,
        const std::string& setup = "") {
  // The console must exist before the command asks its first question, and its output is collected
  // while it still lives.
  ScriptedConsole console(typed);
  if (!setup.empty()) ml_reply(setup);
  Err error;
  command(error);
  // Runs after a refusal too: a file begun by a failed command is dropped here, so files() counts
  // finished files only.
  fileclean();
  return {error.used(), console.output()};
}

int files() { return memblockinq("nF"); }

// The search resumes one character after a hit, so overlapping hits count: "aa" is found twice in
// "aaa".
int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t p = text.find(part); p != std::string::npos;
       p = text.find(part, p + 1))
    ++n;
  return n;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

double real_parameter(int j, const char* label, std::string& unit) {
  Text<24> u;
  Err error;
  const double v = rolfg(j, label, u, error);
  unit = u.used();
  return v;
}

class TextScans : public OnlineMemoryTest {
 protected:
  ScratchDirectory dir_;
};

// The setup is asked once per run, so one test follows the whole run.
TEST_F(TextScans, ElasticScans) {
  write_file("0007.col",
             "h1\nh2\nh3\nh4\n"
             "1 10.0 100 50 20\n"
             "2 20.0 200 80 0\n");
  write_file("0008.col", "h1\nh2\nh3\nh4\n");
  // The answers in order: the setup (6.27, two detectors, their z values 10 and 20), file number
  // 7, an empty line that accepts the name r0007, the title, and 0 to stop.
  const Ran first = run(rrawin10e, "6.27\n2\n10\n20\n7\n\nscan\n0\n");
  ASSERT_EQ(first.error, "&ff") << first.printed;
  EXPECT_TRUE(has(first.printed, " Setup for IN10 elastic scan:\n"));
  EXPECT_TRUE(has(first.printed, "  stored 2 spectra as file 1\n"))
      << first.printed;
  ASSERT_EQ(files(), 1);
  Text<64> name;
  Err error;
  tolfg(1, "fil", name, error);
  EXPECT_EQ(name.used(), "r0007");
  EXPECT_EQ(coordinate(1, "x"), "T K");
  EXPECT_EQ(coordinate(1, "y"), "Cts ");
  EXPECT_EQ(coordinate(1, "z1"), "2th ");
  const Stored d1 = spectrum(1, 1), d2 = spectrum(1, 2);
  EXPECT_EQ(d1.z, (Values{10}));
  EXPECT_EQ(d2.z, (Values{20}));
  EXPECT_EQ(d1.x, (Values{10, 20}));
  // The third column is the monitor and the later ones are the detectors' counts: 50 / 100 = 0.5
  // with error sqrt(50) / 100. Zero counts give 0 with error 0.
  EXPECT_EQ(d1.y, (Values{0.5, 0.4}));
  EXPECT_EQ(d1.dy, (Values{std::sqrt(50.0) / 100, std::sqrt(80.0) / 200}));
  EXPECT_EQ(d2.y, (Values{0.2, 0}));
  EXPECT_EQ(d2.dy, (Values{std::sqrt(20.0) / 100, 0}));
  // The number after the last one used is offered as default. It moves on even when a file is
  // refused: after file 8 below, 9 is offered.
  EXPECT_TRUE(has(first.printed, "Number of raw data file (0=qui) [8]"))
      << first.printed;

  // A file of header lines only has no points: the empty spectrum is
  // refused and the empty file cleaned up.
  const Ran again = run(rrawin10e, "8\n\n\n");
  EXPECT_TRUE(has(again.printed,
                  "Re-using previous setup (for other setup, restart ORV)\n"));
  EXPECT_FALSE(has(again.printed, "Setup for IN10"));
  EXPECT_EQ(again.error, "OSP/ call with n=0 replaced by OlfDelSpe")
      << again.printed;
  EXPECT_EQ(files(), 1);
  // The empty answer accepts the offered 9, and no 0009.col was written.
  const Ran missing = run(rrawin10e, "\n");
  EXPECT_TRUE(has(missing.printed, "[9]")) << missing.printed;
  EXPECT_NE(missing.error, "&ff");
  EXPECT_EQ(files(), 1);

  // A field that is no number would shift the counts of the detectors
  // after it; a line short of a detector's counts would read them as 0; a
  // monitor of 0 or less gives no count rate. Each refuses the file,
  // naming the line, before a file is made.
  const struct {
    int number;
    const char* line;
    const char* error;
  } refused[] = {
      {10, "3 30.0 100 abc 5\n",
       "RR IN10e/ not a number in line 5 of 0010.col"},
      {11, "1 10.0 100 5 5\n3 30.0 0 5 5\n",
       "RR IN10e/ monitor <= 0 in line 6 of 0011.col"},
      {12, "3 30.0 -100 5 5\n",
       "RR IN10e/ monitor <= 0 in line 5 of 0012.col"},
      {13, "3 30.0 100 5 nan\n",
       "RR IN10e/ not a number in line 5 of 0013.col"},
      {14, "1 10.0 100 5 5\n3 30.0 100 5\n",
       "RR IN10e/ too few numbers in line 6 of 0014.col"},
      {15, "3 30.0\n", "RR IN10e/ too few numbers in line 5 of 0015.col"},
      {16, "1 10.0 100 5 5\n\n3 30.0 100 5 5\n",
       "RR IN10e/ too few numbers in line 6 of 0016.col"},
      {17, "1 10.0 100 5 5\n \t \n3 30.0 100 5 5\n\n",
       "RR IN10e/ too few numbers in line 6 of 0017.col"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.line);
    write_file("00" + std::to_string(c.number) + ".col",
               std::string("h1\nh2\nh3\nh4\n") + c.line);
    const Ran r = run(rrawin10e, std::to_string(c.number) + "\n");
    EXPECT_EQ(r.error, c.error) << r.printed;
    EXPECT_FALSE(has(r.printed, "File name")) << r.printed;
    EXPECT_EQ(files(), 1);
  }

  // Empty lines after the last scan line, as many files end, are no scan
  // lines: the scans are stored as without them.
  for (const char* end : {"\n", "\n\n \t\n", "\r\n"}) {
    SCOPED_TRACE(end);
    write_file("0020.col", std::string("h1\nh2\nh3\nh4\n") +
                               "1 10.0 100 50 20\n2 20.0 200 80 0\n" + end);
    const Ran r = run(rrawin10e, "20\n\n\n0\n");
    ASSERT_EQ(r.error, "&ff") << r.printed;
    EXPECT_TRUE(has(r.printed, "  stored 2 spectra as file 2\n")) << r.printed;
    EXPECT_EQ(spectrum(2, 1).x, (Values{10, 20}));
    EXPECT_EQ(spectrum(2, 2).y, (Values{0.2, 0}));
    Err error;
    int j = 2;
    // Deleting the file lets the next round store its scans as file 2 again.
    memfiledel(j, error);
  }
}

// A spin-echo file: two count groups (up 1000 counts in 200, down 200 in
// 100), a third group that is not used, then the coil currents and two
// echo points, one with each prefactor set.
std::string echo_file() {
  // A B line closes a count group, and its C lines are summed: 400 + 600 = 1000 counts in 100 +
  // 100 = 200. Coil 4 goes back to 0 before coil 7 gets 1.5, because a current lasts until another
  // B line changes it and both being set at an echo point is refused.
  return "IN11 run\n"
         "C  1  100  400\n"
         "C  2  100  600\n"
         "B  9\n"
         "C  1  100  200\n"
         "B  9\n"
         "C  1  100  99999\n"
         "B  4  2.0  0  0\n"
         "B  7  0  0  0\n"
         "EC aver  1000  10  500  20\n"
         "B  4  0  0  0\n"
         "B  7  1.5  0  0\n"
         "EC aver  400  4  100  2\n";
}

// The 30 prefactor pairs: coils 4, 7, 29 and 30 set, the rest 0.
std::string prefactors() {
  std::string typed;
  // One line per coil question is needed, even an empty one; a line too few would shift the later
  // answers to the wrong questions.
  for (int c = 1; c <= 30; ++c) {
    if (c == 4)
      typed += "100 50\n";
    else if (c == 7)
      typed += "10 300\n";
    else if (c == 29)
      typed += "2 3\n";
    else if (c == 30)
      typed += "1 4\n";
    else
      typed += "\n";
  }
  return typed;
}

TEST_F(TextScans, SpinEcho) {
  write_file("run1.i11", echo_file());
  const Ran first =
      run(rrawin11, "echo\nspin echo\n6\n" + prefactors() + "run1\n300\n\n");
  ASSERT_EQ(first.error, "&ff") << first.printed;
  EXPECT_EQ(
      count_of(first.printed, "Field integral prefactors (Oe cm) for coil # "),
      30);
  EXPECT_TRUE(has(first.printed, "for coil # 7 "));
  EXPECT_TRUE(has(first.printed, "  stored spectrum as file 1\n"));
  EXPECT_EQ(coordinate(1, "x"), "t psec");
  EXPECT_EQ(coordinate(1, "y"), "Echo/Aver Cts");
  EXPECT_EQ(coordinate(1, "z1"), "T K");
  std::string unit;
  EXPECT_DOUBLE_EQ(real_parameter(1, "E0", unit), e_of_l(6));
  EXPECT_EQ(unit, "meV");
  const Stored s = spectrum(1, 1);
  EXPECT_EQ(s.z, (Values{300}));
  ASSERT_EQ(s.x.size(), 3u);
  // The point at time 0 comes from the first two count groups: U = 1000 / 200 and D = 200 / 100.
  // The squared error of a rate is N / t^2 + N^2 / t^3, for U 0.025 + 0.125 = 0.15.
  const double U = 5, sU2 = 1000.0 / 4e4 + 1e6 / 8e6;
  const double D = 2, sD2 = 200.0 / 1e4 + 4e4 / 1e6;
  EXPECT_EQ(s.x[0], 0.0);
  EXPECT_DOUBLE_EQ(s.y[0], (D - U) / (D + U));
  // Error propagation of the quotient (D - U) / (D + U); 49 is (D + U)^2.
  EXPECT_DOUBLE_EQ(s.dy[0], 2 * std::sqrt(D * D * sU2 + U * U * sD2) / 49);
  // 216 is the cube of the typed 6. The constant is a float widened to double, since the plain
  // double could shift the times by more than the 1e-9 allowed below.
  const double a = double(0.0001863f) * 216;
  // Coil 4 carries the current, so the first prefactor of each pair counts. Coils 29 and 30 enter
  // with 16.7 although no B line sets them: 200 + 33.4 + 16.7 = 250.1.
  EXPECT_NEAR(s.x[1], a * (100 * 2 + 2 * 16.7 + 1 * 16.7), 1e-9);
  EXPECT_DOUBLE_EQ(s.y[1], 0.5);
  // The echo 500 with error 20 is divided by the average 1000 with error 10; the parts 0.02 and
  // 0.005 add in quadrature.
  EXPECT_DOUBLE_EQ(s.dy[1], std::hypot(20.0 / 1000, 500.0 * 10 / 1e6));
  // Coil 7 carries the current, which selects the second prefactors: 450 + 7 * 16.7 = 566.9.
  EXPECT_NEAR(s.x[2], a * (300 * 1.5 + 3 * 16.7 + 4 * 16.7), 1e-9);
  EXPECT_DOUBLE_EQ(s.y[2], 0.25);
  EXPECT_DOUBLE_EQ(s.dy[2], std::hypot(2.0 / 400, 100.0 * 4 / 16e4));
  // Empties the memory so that the refusals below can demand a count of 0 files.
  empty_online_memory();

  // Later commands reuse the prefactors; the refusals name their line.
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"x\nB 1\n", "RR IN11/ did not find C-lines"},
      {"x\nC 1 2\n", "RR IN11/ not 3 numbers in B-line 2"},
      {"C 1 1 1\nB\nC 1 1 1\nB\nC 1 1 1\nB 5 0 0 0\nB 29 1 0 0\n",
       "RR IN11/ bad coil # in B-line 7"},
      {"C 1 1 1\nB\nC 1 1 1\nB\nC 1 1 1\nB 5 0 0 0\nB 3 1\n",
       "RR IN11/ not 4 numbers in B-line 7"},
      {"C 1 1 1\nB\nC 1 1 1\nB\nC 1 1 1\nB 5 0 0 0\nEC aver 0 1 1 1\n",
       "RR IN11/ no counts in EC_av-line 7"},
      {"C 1 1 1\nB\nC 1 1 1\nB\nC 1 1 1\nB 5 0 0 0\nEC aver 1 1 1\n",
       "RR IN11/ not 4 numbers in EC_av-line 7"},
      {"C 1 1 1\nB\nC 1 1 1\nB\nC 1 1 1\nB 5 0 0 0\nB 4 1 0 0\nB 7 1 0 0\n"
       "EC aver 1 1 1 1\n",
       "RR IN11/ small or large ?"},
  };
  for (const Case& c : cases) {
    write_file("bad.i11", c.text);
    const Ran r = run(rrawin11, "bad\n\n\nbad\n300\n");
    EXPECT_TRUE(has(r.printed, "Using field integral prefactors as before\n"))
        << r.printed;
    EXPECT_FALSE(has(r.printed, "prefactors (Oe cm)"));
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_EQ(files(), 0) << c.text;
  }
  // Currents persist across files and commands: coil 7 is still 1 from
  // the last refused file.
  write_file("tail.i11",
             "C 1 1 1\nB\nC 1 1 1\nB\nC 1 1 1\nB 5 0 0 0\nB 4 0 0 0\n"
             "EC aver 1 0 1 0\n");
  // The third answer is empty and keeps the 6 typed in the first run, so the expected time still
  // uses a.
  const Ran tail = run(rrawin11, "t\n\n\ntail\n4\n\n");
  ASSERT_EQ(tail.error, "&ff") << tail.printed;
  EXPECT_NEAR(spectrum(1, 1).x[1], a * (300 * 1 + 3 * 16.7 + 4 * 16.7), 1e-9);

  // Up and down rates that sum to 0 give no polarisation: that point is
  // left out with one line, the echo points stay.
  write_file("zero.i11",
             "C 1 100 200\nB\nC 1 100 -200\nB\nC 1 1 1\nB 4 2 0 0\nB 7 0 0 0\n"
             "EC aver 1000 10 500 20\n");
  // The rates are 200 / 100 = 2 and -200 / 100 = -2. The B 7 line in zero.i11 is needed to clear
  // the current still left on coil 7; with coil 4 at 2 as well, the echo point would be refused.
  const Ran zero = run(rrawin11, "z\n\n\nzero\n4\n\n");
  ASSERT_EQ(zero.error, "&ff") << zero.printed;
  EXPECT_EQ(count_of(zero.printed,
                     "RR IN11/ 1 point left out: up and down rates sum to 0\n"),
            1)
      << zero.printed;
  ASSERT_EQ(files(), 2);
  const Stored echo = spectrum(2, 1);
  ASSERT_EQ(echo.y.size(), 1u);
  EXPECT_EQ(echo.y[0], 0.5);
  EXPECT_TRUE(std::isfinite(echo.dy[0]));
}

// A history table of n points from time t, quantity q at point i being
// 100 q + i.
std::string history(int n, int t = 0, int numbers = 10) {
  // A line holds the time and numbers - 1 quantities, so 10 is a complete line, 12 adds surplus
  // columns and 9 leaves one quantity short.
  std::string text = "header 1\nheader 2\n";
  for (int i = 0; i < n; ++i) {
    text += std::to_string(t + i);
    for (int q = 1; q < numbers; ++q) text += " " + std::to_string(100 * q + i);
    text += "\n";
  }
  return text;
}

TEST_F(TextScans, HistoryFilesInNumberOrder) {
  std::filesystem::create_directory("hist");
  // No shist-00 is written: the range 98 to 2 must go from 99 straight to 01.
  for (const char* h : {"98", "99", "01", "02"})
    write_file(std::string("hist/shist-") + h + ".tab", history(3, 0, 12));
  const Ran r = run(rrawhistory, "98\n2\n\n" + std::string(18, '\n'),
                    "\\p dir-raw-hist hist/");
  ASSERT_EQ(r.error, "&ff") << r.printed;
  EXPECT_TRUE(has(r.printed, " read CIC history file \n"));
  EXPECT_EQ(count_of(r.printed, " reading from file "), 4);
  EXPECT_TRUE(has(r.printed, " reading from file hist/shist-01"));
  EXPECT_EQ(count_of(r.printed, "  stored 4 spectra as file "), 9);
  ASSERT_EQ(files(), 9);
  const char* names[] = {"ps", "lhs", "rhs", "zz", "dz",
                         "x1", "y1",  "x2",  "y2"};
  for (int q = 1; q <= 9; ++q) {
    Text<64> name;
    Err error;
    tolfg(q, "fil", name, error);
    EXPECT_EQ(name.used(), std::string("shist-") + names[q - 1]);
    EXPECT_EQ(coordinate(q, "x"), "t sec");
    EXPECT_EQ(coordinate(q, "y"),
              std::string(names[q - 1]) + (q <= 3 ? " cts" : " V"));
    EXPECT_EQ(coordinate(q, "z1"), "no-of-hist ");
    for (int k = 1; k <= 4; ++k) {
      const Stored s = spectrum(q, k);
      EXPECT_EQ(s.z, (Values{double(k)}));
      // The times in each file run from 0 to 2, and the stored axis goes on where the previous
      // file ended, so the third spectrum starts at 6.
      const double t0 = 3.0 * (k - 1);
      EXPECT_EQ(s.x, (Values{t0, t0 + 1, t0 + 2}));
      EXPECT_EQ(s.y, (Values{100.0 * q, 100.0 * q + 1, 100.0 * q + 2}));
      EXPECT_EQ(s.dy, (Values{0, 0, 0}));
    }
  }
}

TEST_F(TextScans, HistoryTimeAxisContinues) {
  write_file("shist-01.tab", history(3600));
  write_file("shist-02.tab", history(3600));
  // The third answer is the prefix of the output names: h gives h-ps, where an empty answer gives
  // shist-ps.
  const Ran r = run(rrawhistory, "1\n2\nh\n" + std::string(18, '\n'));
  ASSERT_EQ(r.error, "&ff") << r.printed;
  const Stored s = spectrum(1, 2);
  ASSERT_EQ(s.x.size(), 3600u);
  EXPECT_EQ(s.x.front(), 3600.0);
  EXPECT_EQ(s.x.back(), 7199.0);
  Text<64> name;
  Err error;
  tolfg(1, "fil", name, error);
  EXPECT_EQ(name.used(), "h-ps");
}

TEST_F(TextScans, HistoryRefusals) {
  struct Case {
    std::string text;
    const char* typed;
    const char* error;
  };
  // In order: one quantity is missing, a blank line has no time, the second header is missing, and
  // headers without data leave no range. The last three type a number outside 1 to 99, which ends
  // the command without an error and before a file is read.
  const Case cases[] = {
      {history(2, 0, 9), "5\n5\n", " trouble with y"},
      {"a\nb\n1 2 3 4 5 6 7 8 9 10\n\n", "5\n5\n", " No x value !"},
      {"only\n", "5\n5\n", " no 1st line in file"},
      {"a\nb\n", "5\n5\n", " empty x-range entered"},
      {history(2), "0\n5\n", ""},
      {history(2), "5\n100\n", ""},
      {history(2), "100\n5\n", ""},
  };
  for (const Case& c : cases) {
    write_file("shist-05.tab", c.text);
    const Ran r =
        run(rrawhistory, std::string(c.typed) + "\n" + std::string(18, '\n'));
    EXPECT_EQ(r.error, c.error) << c.typed << c.text;
    EXPECT_EQ(files(), 0) << c.error;
    EXPECT_EQ(count_of(r.printed, " reading from file "), *c.error ? 1 : 0);
  }
}

TEST_F(TextScans, KerrEffectCurves) {
  std::filesystem::create_directory("oke");
  write_file("oke/B123.Y01", "0.5 10\n1.0 8\n1.5 6.5\n");
  const Ran r = run(rrawoke, "kerr\ntitle\n300\noke\n123\n0\n");
  ASSERT_EQ(r.error, "&ff") << r.printed;
  EXPECT_TRUE(has(r.printed, "  stored spectrum as file 1\n"));
  EXPECT_EQ(coordinate(1, "x"), "t psec");
  EXPECT_EQ(coordinate(1, "y"), "I arb. units");
  EXPECT_EQ(coordinate(1, "z1"), "Num ");
  std::string unit;
  EXPECT_EQ(real_parameter(1, "T", unit), 300.0);
  EXPECT_EQ(unit, "K");
  const Stored s = spectrum(1, 1);
  EXPECT_EQ(s.z, (Values{123}));
  EXPECT_EQ(s.x, (Values{0.5, 1.0, 1.5}));
  EXPECT_EQ(s.y, (Values{10, 8, 6.5}));
  EXPECT_EQ(s.dy, (Values{0, 0, 0}));
}

TEST_F(TextScans, KerrEffectRefusals) {
  std::filesystem::create_directory("oke");
  struct Case {
    std::string text;
    const char* typed;
    const char* error;
  };
  // A blank line is refused here even at the end of the file, unlike in the elastic scans. Typing
  // 0 before any file number is a normal end and leaves no empty file behind.
  const Case cases[] = {
      {"1 2\n1 2 3\n", "k\nt\n300\noke\n5\n", "RR Oke not 2 numbers in line 2"},
      {"1 2\n3 4\n\n", "k\nt\n300\noke\n5\n", "RR Oke not 2 numbers in line 3"},
      {"1 2\n", "k\nt\n300\noke\n0\n", "&ff"},
  };
  for (const Case& c : cases) {
    write_file("oke/B5.Y01", c.text);
    const Ran r = run(rrawoke, c.typed);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(files(), 0) << c.error;
  }
}

// A real two-column text file (a Raman spectrum with CRLF line ends) read
// as a Kerr-effect curve, against its own numbers read by strtod.
TEST_F(TextScans, KerrEffectReadsARealTwoColumnFile) {
  const std::string real =
      std::string(WORKBENCH_SOURCE_DIR) +
      "/tests/data/light-scattering/Raman_rampy_BD1469.txt";
  std::ifstream in(real, std::ios::binary);
  ASSERT_TRUE(in) << real;
  std::stringstream content;
  content << in.rdbuf();
  Values t, I;
  std::istringstream lines(content.str());
  for (std::string line; std::getline(lines, line);) {
    char* end = nullptr;
    // end marks where the first number stopped, so the second strtod reads the second column and
    // halts at the carriage return.
    t.push_back(std::strtod(line.c_str(), &end));
    I.push_back(std::strtod(end, nullptr));
  }
  std::filesystem::create_directory("oke");
  write_file("oke/B7.Y01", content.str());
  const Ran r = run(rrawoke, "raman\nt\n300\noke\n7\n0\n");
  ASSERT_EQ(r.error, "&ff") << r.printed;
  const Stored s = spectrum(1, 1);
  ASSERT_EQ(s.x.size(), 2122u);
  // Compared exactly, so the reader has to round each decimal number just as strtod does.
  EXPECT_EQ(s.x, t);
  EXPECT_EQ(s.y, I);

  // The other one opens with a header line of no numbers.
  std::filesystem::copy_file(
      std::string(WORKBENCH_SOURCE_DIR) +
          "/tests/data/light-scattering/Raman_rampy_VG175_1.txt",
      "oke/B8.Y01");
  EXPECT_EQ(run(rrawoke, "raman\nt\n300\noke\n8\n").error,
            "RR Oke not 2 numbers in line 1");
}

}  // namespace
}  // namespace orv
