/*
 * Drives the handlers behind "oi" and "of" as a user would, by feeding typed answers and checking
 * the error text, the console output and the file that results. Input spectra are built in memory
 * and stored by file_of, a helper runs one command on that file, and last_file with read fetches
 * the result. Since last_file returns the highest file number in use, a result has to be read
 * before the next command creates another file. Expected numbers come from closed formulas or from
 * small triangular peaks that can be summed by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "manip/operations.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "manip/operation_files_test.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {


// Covers x from -8 to 8 in 1601 channels. Computing x from an integer keeps rounding from
// accumulating and puts one channel exactly at 0, where y is exactly 1. At the ends y is about
// 1e-14, so cutting the tails there does not disturb the area within the tolerances used.
Spectrum gaussian() {
  Spectrum s;
  for (int i = -800; i <= 800; ++i) {
    const double x = i / 100.0;
    s.x.push_back(x);
    s.y.push_back(std::exp(-x * x / 2));
    s.dy.push_back(0.01);
  }
  return s;
}

// A symmetric triangle over x = 0 .. 4 with its maximum 3 * scale in channel 3 and a channel sum
// of 9 * scale. The single z value labels the spectrum, so results can be traced back to it.
Spectrum peak(double scale, double z, double dy = 0.1) {
  return {{0, 1, 2, 3, 4},
          {scale, 2 * scale, 3 * scale, 2 * scale, scale},
          Values(5, dy),
          {z}};
}

// What one command leaves behind: error is "&ff" after a normal end, blank after a silent abort,
// otherwise a message.
struct Outcome {
  std::string error;
  std::string printed;
};

// "oi" on file j with the typed answers.
Outcome oi(int j, const std::string& typed) {
  ScriptedConsole console(typed);
  Err error;
  const int numbers[] = {j};
  oprintegral(1, numbers, 0, error);
  return {error.used(), console.output()};
}

Outcome of(int j, const std::string& typed) {
  ScriptedConsole console(typed);
  Err error;
  const int numbers[] = {j};
  oprdifferential(1, numbers, 0, error);
  return {error.used(), console.output()};
}



class IntegralProperties : public OnlineMemoryTest {};

// The width and the area of exp(-x^2/2): 2 sqrt(2 ln 2) and sqrt(2 pi).
TEST_F(IntegralProperties, GaussianWidthAndArea) {
  struct Case {
    const char* typed;
    double value;
    double tolerance;
  };
  // Answers are separated by line ends: the option first, then what that option asks, and last the
  // destination, where 1 means a new file. The maximum of option 5 has tolerance 0 because the
  // channel at x = 0 holds exactly 1.
  const Case cases[] = {
      {"13\n1\n", 2 * std::sqrt(2 * std::log(2.0)), 1e-5},  // 2.35482
      {"4\n*\n1\n", std::sqrt(2 * M_PI), 1e-9},
      {"14\n4\n*\n0\n0\n1\n", std::sqrt(2 * M_PI), 1e-8},
      {"5\n1\n1\n", 1.0, 0},
      {"7\n3\n1\n", 0.0, 1e-12},
  };
  const int j = file_of({gaussian()});
  for (const Case& c : cases) {
    const Outcome r = oi(j, c.typed);
    ASSERT_EQ(r.error, "&ff") << c.typed << r.printed;
    const Spectrum out = read(last_file(), 1);
    // Must stop the test on failure, because the next checks index the first element.
    ASSERT_EQ(out.y.size(), 1u);
    EXPECT_NEAR(out.y[0], c.value, c.tolerance) << c.typed;
    // The input has no z value, so the result is placed at x = 0.
    EXPECT_EQ(out.x[0], 0.0);
  }
}

TEST_F(IntegralProperties, ValuesPerSpectrum) {
  const int j = file_of({peak(1, 10, 1), peak(2, 20, 1), peak(3, 30, 1)});
  struct Case {
    const char* typed;
    Values y, dy;
  };
  // Option 3 with channel 0 asks for an x and takes the nearest channel: 2.6 goes to x = 3, giving
  // 2 * scale, where interpolation would give 2.4 * scale. The sum of five channels with dy 1 has
  // the error sqrt(5). Option 10 compares a spectrum with the one before it, so the first gives 0,
  // and the third gives 0.16 against the second instead of 1 against the first.
  const Case cases[] = {
      {"1\n1\n1\n", {10, 20, 30}, {0, 0, 0}},
      {"2\n4\n1\n", {3, 3, 3}, {0, 0, 0}},
      {"3\n3\n1\n", {3, 6, 9}, {1, 1, 1}},
      {"3\n0\n2.6\n1\n", {2, 4, 6}, {1, 1, 1}},
      {"15\n*\n1\n", {9, 18, 27}, {std::sqrt(5), std::sqrt(5), std::sqrt(5)}},
      {"16\n*\n1\n", {1.8, 3.6, 5.4}, {1, 1, 1}},  // not 1 / sqrt(5)
      {"6\n2\n2\n1\n",
       {1, 2, 3},
       {std::sqrt(2) / 2, std::sqrt(2) / 2, std::sqrt(2) / 2}},
      // The weights relative to spectrum 1, each range asked.
      {"9\nn\n1\n1\n*\n*\n", {1, 2, 3}, {0, 0, 0}},
      // (y - y')^2 / ((y + y') / 2)^2: (1 / 1.5)^2 and (1 / 2.5)^2.
      {"10\n*\n1\n", {0, 1 / 2.25, 0.16}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Outcome r = oi(j, c.typed);
    ASSERT_EQ(r.error, "&ff") << c.typed << r.printed;
    const Spectrum out = read(last_file(), 1);
    EXPECT_EQ(out.x, (Values{10, 20, 30})) << c.typed;
    ASSERT_EQ(out.y.size(), c.y.size()) << c.typed;
    for (size_t i = 0; i < c.y.size(); ++i) {
      EXPECT_NEAR(out.y[i], c.y[i], 1e-12) << c.typed << i;
      EXPECT_NEAR(out.dy[i], c.dy[i], 1e-12) << c.typed << i;
    }
  }
}

// Option 14 weighted with 1/x over 1 .. e and normalised to the range:
// the factor is 1 / ln e = 1, so the label carries none.
TEST_F(IntegralProperties, IntegralDeLuxeNormalisedToItsRange) {
  // With y = x the weight 1/x makes the integrand 1 throughout, so even the two-point rule gives e
  // - 1 up to rounding.
  Spectrum s;
  for (int i = 0; i <= 100; ++i) {
    s.x.push_back(1 + i * (M_E - 1) / 100);
    s.y.push_back(s.x.back());
    s.dy.push_back(0);
  }
  const int j = file_of({s});
  const Outcome r = oi(j, "14\n2\n1 2.718281828459045\n-1\n1\n1\n");
  ASSERT_EQ(r.error, "&ff") << r.printed;
  EXPECT_NEAR(read(last_file(), 1).y[0], M_E - 1, 1e-12);
  Text<80> line;
  Err error;
  olfcomling(last_file(), 1, line, error);
  EXPECT_EQ(line.used(), "int/ y=int 1..2.7183+-0");
  // Refused answers are asked again with the last accepted ones as the
  // defaults: the order 3, and the full range with kind 1, where RETURN
  // then takes the range 1 .. e.
  const Outcome defaults = oi(j, "14\n3\n\n*\n-1\n1\n\n\n\n1\n");
  ASSERT_EQ(defaults.error, "&ff") << defaults.printed;
  EXPECT_NEAR(read(last_file(), 1).y[0], M_E - 1, 1e-12);
  const std::string order = " 2-point or 4-point differences ? [2] ?";
  // Finding the question twice, both times with [2], shows that the refused 3 was asked again and
  // did not become the default. The 2 was left by the first call of this test, so the order of the
  // calls matters.
  const size_t first = defaults.printed.find(order);
  ASSERT_NE(first, std::string::npos) << defaults.printed;
  EXPECT_NE(defaults.printed.find(order, first + 1), std::string::npos)
      << defaults.printed;
  // The full range with kind 1 is refused and the range asked again.
  const Outcome again =
      oi(j, "14\n2\n*\n-1\n1\n1 2.718281828459045\n-1\n1\n1\n");
  EXPECT_NE(again.printed.find("this choice requires finite integration range"),
            std::string::npos);
  // x^2 on 0 .. 1 in steps of 0.1: 1/3 by the four-point rule, a factor
  // in the label, and option 4 after it the trapezoid rule's 0.335.
  Spectrum square;
  for (int i = 0; i <= 10; ++i) {
    square.x.push_back(i / 10.0);
    square.y.push_back(square.x.back() * square.x.back());
    square.dy.push_back(0);
  }
  const int k = file_of({square});
  // Answers in order: four-point rule, full range, power 0 of x as weight, normalisation kind 2
  // with its factor 2.5, new file.
  oi(k, "14\n4\n*\n0\n2\n2.5\n1\n");
  EXPECT_NEAR(read(last_file(), 1).y[0], 2.5 / 3, 1e-12);
  olfcomling(last_file(), 1, line, error);
  // The full range appears in the label as 0..0, not as the limits 0 and 1 of the data.
  EXPECT_EQ(line.used(), "int/ y=2.5 * int 0..0+-0");
  // For x^2 the trapezoid rule exceeds 1/3 by h^2 / 6, which for h = 0.1 is 0.01 / 6, hence 0.335.
  // The four-point order chosen just before does not carry over to option 4.
  oi(k, "4\n*\n1\n");
  EXPECT_NEAR(read(last_file(), 1).y[0], 0.335, 1e-12);
}

TEST_F(IntegralProperties, SkippedSpectraKeepTheirNumbers) {
  // Spectrum 2 lies outside x = 5: option 3 by value skips it.
  Spectrum far = peak(2, 20);
  // The second spectrum now covers 10 .. 14, while the typed x = 2 hits the centre of the other
  // two, with y = 3 and 9.
  for (double& x : far.x) x += 10;
  const int j = file_of({peak(1, 10), far, peak(3, 30)});
  const Outcome r = oi(j, "3\n0\n2\n1\n");
  ASSERT_EQ(r.error, "&ff");
  EXPECT_NE(r.printed.find("channel not in x-range in spectrum 2\n"),
            std::string::npos)
      << r.printed;
  const Spectrum out = read(last_file(), 1);
  EXPECT_EQ(out.x, (Values{10, 30}));  // over the z of their own spectra
  EXPECT_EQ(out.y, (Values{3, 9}));
  // Destination 3 only prints, so the last file number must stay the same.
  const int before = last_file();
  const Outcome printed = oi(j, "3\n0\n2\n3\n");
  EXPECT_NE(printed.printed.find(" result: K -> S (cts)\n"
                                 "    1    3.0000    \n"
                                 "    3    9.0000    \n"),
            std::string::npos)
      << printed.printed;
  EXPECT_EQ(last_file(), before);
  const Outcome as_z = oi(j, "3\n0\n2\n2\n");
  EXPECT_EQ(as_z.error, " not stored as z: a spectrum has no result");
  Err error;
  // The refusal leaves the input with its one z coordinate; no partial column is added.
  EXPECT_EQ(iolfg(j, "#Z", error), 1);
  // Option 9 normalised to a skipped spectrum is refused: a match range
  // without channels skips spectrum 2.
  const int k = file_of({peak(1, 10), peak(2, 20), peak(3, 30)});
  const Outcome norm = oi(k, "9\nn\n2\n1\n100 200\n*\n");
  EXPECT_EQ(norm.error, " Normalization spectrum has no result")
      << norm.printed;
}

TEST_F(IntegralProperties, OneSpectrumAsParameterAndPrinted) {
  const int j =
      file_of({{{0, 1, 2, 3, 4}, {1, 2, 3, 2, 1}, Values(5, 0.1), {}}});
  // The file counts as saved; the new parameter marks it modified.
  Err error;
  int saved = j;
  memfilestatp(saved, 0, error);
  // Destination 2 stores the sum 1 + 2 + 3 + 2 + 1 = 9 in the input file itself, as a real
  // parameter because there is just one spectrum.
  ASSERT_EQ(oi(j, "15\n*\n2\n").error, "&ff");
  int status = 0;
  memfilestatg(j, status, error);
  EXPECT_EQ(status, 2);
  Text<24> unit;
  EXPECT_EQ(rolfg(j, "SumS", unit, error), 9);
  EXPECT_EQ(unit.used(), "cts");
  const Outcome printed = oi(j, "16\n*\n3\n");
  EXPECT_NE(printed.printed.find(" result : <S> = 1.8 cts\n"),
            std::string::npos)
      << printed.printed;
}

TEST_F(IntegralProperties, Refusals) {
  const int one =
      file_of({{{1, 2, 3, 4, 5}, {2, 4, 8, 4, 2}, Values(5, 1), {}}});
  struct Case {
    const char* typed;
    const char* error;
  };
  const Case cases[] = {
      {"0\n", ""},        // option 0: a silent end
      {"13\n0\n", ""},    // destination 0
      {"5\n0\n", "&ff"},  // minimax option 0 ends without output
      {"9\nn\n2\n1\n", " cannot normalize, there are only 1 spectra"},
      {"11\nn\n1\n0\n", ""},  // second file 0
  };
  // None of these endings may leave a new file behind, not even the one that reports "&ff".
  for (const Case& c : cases) {
    const int before = last_file();
    const Outcome r = oi(one, c.typed);
    EXPECT_EQ(r.error, c.error) << c.typed;
    EXPECT_EQ(last_file(), before) << c.typed;
  }
  const Outcome undefined = of(one, "5\n10\n");
  EXPECT_EQ(undefined.error, " chosen function f(x) is undefined");
}

TEST_F(IntegralProperties, Mappings) {
  const int j = file_of({peak(1, 10), peak(2, 20)});
  struct Case {
    const char* typed;
    Values x, y;
    const char *name, *unit, *doc;
  };
  // Options 1 to 3 work on neighbouring channels, so five channels give four values at the
  // midpoints. The running integral starts at the typed x = 2 and is negative to its left: 2.5 up
  // to x = 3, a further 1.5 up to 4, and the mirrored values below. In option 5 function 4 is x^2,
  // in option 6 function 0 is x; dividing at x = 0 yields 0, not infinity.
  const Case cases[] = {
      {"1\n",
       {0.5, 1.5, 2.5, 3.5},
       {1, 1, 1, 1},
       "delta E",
       "meV",
       "y : = delta x"},
      {"2\n",
       {0.5, 1.5, 2.5, 3.5},
       {1, 1, -1, -1},
       "delta S",
       "cts",
       "y : = delta y"},
      {"3\n",
       {0.5, 1.5, 2.5, 3.5},
       {1, 1, -1, -1},
       "dS/dE",
       "cts/meV",
       "y : = dy/dx"},
      {"4\n2\n",
       {0, 1, 2, 3, 4},
       {-4, -2.5, 0, 2.5, 4},
       "I{S}(E)",
       "cts*meV",
       "y := Int 2..x of y"},
      {"5\n4\n",
       {0, 1, 2, 3, 4},
       {0, 2, 12, 18, 16},
       "S*E^2",
       "cts*meV^2",
       "y := y * x^2"},
      {"6\n0\n",
       {0, 1, 2, 3, 4},
       {0, 2, 1.5, 2.0 / 3, 0.25},
       "S/E",
       "cts/meV",
       "y := y / x"},
  };
  for (const Case& c : cases) {
    const Outcome r = of(j, c.typed);
    ASSERT_EQ(r.error, "&ff") << c.typed << r.printed;
    const int k = last_file();
    const Spectrum out = read(k, 1);
    EXPECT_EQ(out.x, c.x) << c.typed;
    ASSERT_EQ(out.y.size(), c.y.size());
    for (size_t i = 0; i < c.y.size(); ++i)
      EXPECT_NEAR(out.y[i], c.y[i], 1e-12) << c.typed << i;
    // Values are compared for the first spectrum only; this shows that the second is mapped too
    // and keeps its z.
    EXPECT_EQ(read(k, 2).z, Values{20});
    Text<40> name, unit;
    Text<80> line;
    Err error;
    olfcnug(k, "y", name, unit, error);
    olfcomling(k, 1, line, error);
    EXPECT_EQ(name.used(), c.name);
    EXPECT_EQ(unit.used(), c.unit);
    EXPECT_EQ(line.used(), c.doc);
  }
  // Equal neighbours count as unsorted, since the step 1 - 1 = 0 would be the divisor in dy/dx.
  const int unsorted = file_of({{{1, 1, 2}, {1, 2, 3}, Values(3, 0), {}}});
  EXPECT_EQ(of(unsorted, "3\n").error, " spectrum1   is not sorted");
  EXPECT_EQ(of(unsorted, "0\n").error, "");
}

}  // namespace
}  // namespace orv
