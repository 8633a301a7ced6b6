#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "directory/channel_selection.h"
#include "manip/operation_files_test.h"
#include "manip/operations.h"
#include "manip/point_entry.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

// Two spectra of three channels: y = 10 K + i, dy = 0.5, z1 = 10 K.
int two_spectra() {
  return file_of({{{1, 2, 3}, {11, 12, 13}, {0.5, 0.5, 0.5}, {10}},
                  {{1, 2, 3}, {21, 22, 23}, {0.5, 0.5, 0.5}, {20}}});
}

struct Result {
  std::string error, printed;
  int file = 0;  // the new file
};

Result run(const char* label, int k, const std::string& args,
           const std::string& typed, int subrange = 0) {
  ScriptedConsole console(typed);
  Err error;
  Text<80> text(args);
  const int numbers[] = {k};
  oprpointwise(label, 1, numbers, subrange, 0, text, error);
  return {error.used(), console.output(), last_file()};
}

Values y_of(int j, int K) {
  Values x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  int n = 0;
  Err error;
  olfgetxyd(j, K, n, x.data(), y.data(), dy.data(), error);
  y.resize(n);
  return y;
}

std::string coordinate(int j, CTxt label) {
  Text<40> name, unit;
  Err error;
  olfcnug(j, label, name, unit, error);
  return name.used() + "|" + unit.used();
}

std::string doc_line(int j) {
  Text<80> line;
  Err error;
  olfcomling(j, 1, line, error);
  return line.used();
}

class Pointwise : public OnlineMemoryTest {};

// Function 50 ("~", the second operand itself) shows what each kind
// supplies; its name and unit become those of y, its description follows
// ", #=" in the documentation line.
TEST_F(Pointwise, KindsOfTheSecondOperand) {
  const int k = two_spectra();
  const int one_point = file_of({{{5}, {7}, {0.25}, {}}});
  const int second = two_spectra();
  struct Case {
    std::string args, typed;
    Values spectrum2;
    const char *coordinate, *doc;
  };
  const Case cases[] = {
      {"~ x", "", {1, 2, 3}, "E|meV", "y=#, #=x=E from same file"},
      {"~ y", "", {21, 22, 23}, "S|cts", "y=#, #=y=S from same file"},
      {"~ d", "", {0.5, 0.5, 0.5}, "dS|cts", "y=#, #=dy=S from same file"},
      {"~ n",
       "",
       {1, 2, 3},
       "no. of pt.|",
       "y=#, #=n=no. of pt. from same file"},
      {"~ z", "", {20, 20, 20}, "T|K", "y=#, #=T"},
      {"~ r", "E0\n", {3.27, 3.27, 3.27}, "E0|meV", "y=#, #=E0"},
      {"~ ec", "2\n0\ns\nK\n", {2, 2, 2}, "s|K", "y=#, #=2 = sK"},
      {"~ ef", "w\nmeV\n4\n0\n", {4, 4, 4}, "w|meV", "y=#, #=4 = wmeV"},
      {"~ es", "a\nb\n1\n0\n2\n0\n", {2, 2, 2}, "a|b", "y=#, #=a"},
      {"~ y2",
       std::to_string(second) + "\n",
       {21, 22, 23},
       "S|cts",
       "y=#, #=y=S from f3"},
      {"~ d2",
       std::to_string(second) + "\n",
       {0.5, 0.5, 0.5},
       "dS|cts",
       "y=#, #=dy=S from f3"},
      // A kind offers only the unit it was given itself, none yet here:
      // not the "cts" that the operand of the command before carried.
      {"~ ep", "p\n\n1\n2\n1\n2\n3\n4\n5\n6\n", {4, 5, 6}, "p|", "y=#, #=p"},
  };
  for (const Case& c : cases) {
    const Result r = run("y", k, c.args, c.typed);
    ASSERT_EQ(r.error, "&ff") << c.args << "\n" << r.printed;
    EXPECT_EQ(y_of(r.file, 2), c.spectrum2) << c.args;
    EXPECT_EQ(coordinate(r.file, "y"), c.coordinate) << c.args;
    EXPECT_EQ(doc_line(r.file), c.doc) << c.args;
  }
  // "if": a one-point file on a file of one spectrum.
  const int single = file_of({{{1, 2}, {3, 4}, {0, 0}, {}}});
  const Result r = run("y", single, "+ if", std::to_string(one_point) + "\n");
  ASSERT_EQ(r.error, "&ff") << r.printed;
  EXPECT_EQ(y_of(r.file, 1), (Values{10, 11}));
  // y times itself, from the values before the change.
  const Result square = run("y", k, "* y", "");
  EXPECT_EQ(y_of(square.file, 1), (Values{121, 144, 169}));
  EXPECT_EQ(coordinate(square.file, "y"), "S*S|cts*cts");
}

// The unit question of an entered operand offers the unit last given to
// that kind, never one that another kind's operand left ("K" of z1).
TEST_F(Pointwise, EachKindOffersItsOwnUnit) {
  const int k = two_spectra();
  struct Step {
    const char *args, *typed, *prompt;
  } steps[] = {
      {"~ ec", "2\n0\ns\nmeV\n", nullptr},
      {"~ z", "", nullptr},
      {"* ec", "2\n0\n#\n\n", " And its unit [meV] ?  "},
      {"~ es", "a\nb\n1\n0\n2\n0\n", nullptr},
      {"~ ef", "w\ncts\n4\n0\n", nullptr},
      {"~ z", "", nullptr},
      {"~ es", "a\n\n1\n0\n2\n0\n", " And its unit [b] ?  "},
      {"~ ef", "w\n\n4\n0\n", " And its unit [cts] ?  "},
  };
  for (const Step& s : steps) {
    const Result r = run("y", k, s.args, s.typed);
    ASSERT_EQ(r.error, "&ff") << s.args << "\n" << r.printed;
    if (s.prompt) {
      EXPECT_NE(r.printed.find(s.prompt), std::string::npos)
          << s.args << "\n" << r.printed;
    }
  }
}

// The integral file: one spectrum over x "T" (the input's z1), y' = 100
// and 200 at T = 10 and 20. "i" takes channel j for spectrum j, "i1" the
// channel whose x matches the spectrum's z1.
TEST_F(Pointwise, IntegralFiles) {
  const int k = two_spectra();
  const int integral = file_of({{{10, 20}, {100, 200}, {1, 2}, {}}});
  Err error;
  int nK = 0;
  olfopen(integral, 1, nK, error);
  olfcnup(integral, "x", "T", "K", error);
  olfclos(integral, 0, error);
  for (const char* kind : {"~ i", "~ i1"}) {
    const Result r = run("y", k, kind, std::to_string(integral) + "\n");
    ASSERT_EQ(r.error, "&ff") << kind << "\n" << r.printed;
    EXPECT_EQ(y_of(r.file, 1), (Values{100, 100, 100})) << kind;
    EXPECT_EQ(y_of(r.file, 2), (Values{200, 200, 200})) << kind;
    EXPECT_EQ(doc_line(r.file), "y=#, #=y=S from f" + std::to_string(integral))
        << kind;
  }
}

TEST_F(Pointwise, Refusals) {
  const int k = two_spectra();
  const int repeated = file_of({{{1, 2, 2}, {1, 2, 3}, {0, 0, 0}, {}}});
  struct Case {
    const char* label;
    std::string args, typed;
    const char* error;
  };
  const Case cases[] = {
      {"z0", "ln", "", "invalid LHS -3"},
      {"y", "", "10\n^]\n", ""},
      {"y", "+ z2x", "", " invalid z-par"},
      {"y", "+ if", std::to_string(k) + "\n",
       "2nd arg \"if\" requires 1 spectrum / file"},
      {"y", "+ r2y", "E0\n" + std::to_string(repeated) + "\n",
       " 2nd file is not sorted"},
      {"y", "+", "^[\n", ""},
      {"y", "~ x", "", "&ff"},
  };
  for (const Case& c : cases) {
    const int before = last_file();
    const Result r = run(c.label, k, c.args, c.typed);
    EXPECT_EQ(r.error, c.error) << c.args << "\n" << r.printed;
    if (!(r.error == "&ff")) {
      EXPECT_EQ(r.file, before) << c.args;
    }
  }
  const Result lost = run("z3", k, "ln", "");
  EXPECT_EQ(lost.error.substr(0, 4), "&pnf");
  const Result unknown = run("y", k, "+ foo", "ec\n1\n0\n\n\n");
  EXPECT_NE(unknown.printed.find(" Type '?' for help\n"), std::string::npos);
}

// A finite spectrum whose result overflows on some channels: a value or an
// error that is not finite is set to 0 and counted in the line of the
// guards, so that nothing but finite numbers is stored.
TEST_F(Pointwise, ResultsThatAreNotFiniteAreSetToZeroAndCounted) {
  struct Case {
    std::string args, typed;
    Values y, dy;             // the input: x is 1, 2, 3
    Values new_y, new_dy;     // what is stored
    const char* line;         // the count printed for spectrum 1
  };
  const double e40 = std::exp(40.0);
  const Case cases[] = {
      // the finite errors of the lost values stay, as the guards keep them
      {"^2", "", {1e200, 2, -1e300}, {0.1, 0.1, 0.1}, {0, 4, 0},
       {2e199, 0.4, 2e299}, " 2 channels outside the domain of y^2"},
      {"sinh", "", {1000, 0, -1000}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
       " 2 channels outside the domain of sinh y"},
      {"cosh", "", {1, 800, 0}, {0, 0, 0}, {std::cosh(1.0), 0, 1},
       {0, 0, 0}, " 1 channels outside the domain of cosh y"},
      {"* ec", "1e10\n0\n\n\n", {1e300, 1, 2}, {0, 0, 0},
       {0, 1e10, 2e10}, {0, 0, 0}, " 1 channels outside the domain of y*#2"},
      // the value 1e300 is kept, its error 1e600 * 0.1 is not
      {"1/", "", {1e-300, 2, 4}, {0.1, 0.1, 0}, {1e300, 0.5, 0.25},
       {0, 0.025, 0}, " 1 channels outside the domain of 1/y"},
      {"e^", "", {1e308, 0, 1}, {1e307, 0, 0}, {e40, 1, std::exp(1.0)},
       {0, 0, 0}, " 1 channels outside the domain of exp y"},
  };
  for (const Case& c : cases) {
    const int k = file_of({{{1, 2, 3}, c.y, c.dy, {}}});
    const Result r = run("y", k, c.args, c.typed);
    ASSERT_EQ(r.error, "&ff") << c.args << "\n" << r.printed;
    const Spectrum s = read(r.file, 1);
    ASSERT_EQ(s.y.size(), c.new_y.size()) << c.args;
    for (size_t i = 0; i < c.new_y.size(); ++i) {
      EXPECT_DOUBLE_EQ(s.y[i], c.new_y[i]) << c.args << " channel " << i;
      EXPECT_DOUBLE_EQ(s.dy[i], c.new_dy[i]) << c.args << " channel " << i;
    }
    EXPECT_NE(r.printed.find(std::string(c.line) + " in spectrum 1: set to 0\n"),
              std::string::npos)
        << c.args << "\n" << r.printed;
  }
}

// The entry per point: columns of a line and the menu after a bad answer.
TEST_F(Pointwise, EntryPerPoint) {
  struct Case {
    std::string typed;
    Values values, errors;
  };
  const Case cases[] = {
      {"3\n2 3\n1 4.5 0.2\n1 5 0.3\n", {4.5, 5}, {0.2, 0.3}},
      {"1\n2\n7\nx\n1\n8\n9\n", {8, 9}, {0, 0}},  // bad: repeat from 1
      {"1\n2\n7\n\n2\n8\n9\n", {8, 9}, {0, 0}},   // bad: one channel back
      {"2\n3\n2\n1 2 3\n4 5 6\n", {3, 6}, {0, 0}},
      {"1\n1\n1\n2\n0.1\n0.2\n", {1, 2}, {0.1, 0.2}},
  };
  const Values x = {1, 2};
  for (const Case& c : cases) {
    ScriptedConsole console(c.typed);
    Err error;
    pointentryfile(error);
    Values v(2, -1), e(2, -1);
    pointentryspectrum(1, 2, x.data(), nullptr, v.data(), e.data(), error);
    EXPECT_TRUE(error.ok()) << c.typed << error.used();
    EXPECT_EQ(v, c.values) << c.typed;
    EXPECT_EQ(e, c.errors) << c.typed;
  }
  ScriptedConsole console("1\n2\nq\n");
  Err error;
  pointentryfile(error);
  Values v(2), e(2);
  ScriptedConsole menu("x\n0\n");
  pointentryspectrum(1, 2, x.data(), nullptr, v.data(), e.data(), error);
  EXPECT_EQ(error.used(), "");
  EXPECT_NE(menu.output().find(" Bad input - what now ?\n"), std::string::npos);
}

TEST_F(Pointwise, ChannelSelection) {
  Values x10, y10;
  for (int i = 1; i <= 10; ++i) {
    x10.push_back(i * 0.5);
    y10.push_back(i);
  }
  const int k = file_of({{x10, y10, Values(10, 0), {}}});
  struct Case {
    std::string typed;
    std::vector<int> flags;
  };
  const Case cases[] = {
      {"2\n1\n", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"3\n1 2 & 2.5 3\n", {0, 1, 1, 1, 1, 1, 0, 0, 0, 0}},
      {"1\n2-3\n", {0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.typed);
    Err error;
    Text<40> description;
    selectchset("Operate on ", k, 1, description, error);
    std::vector<int> flags(10, -1);
    selectchget(1, 10, x10.data(), y10.data(), nullptr, flags.data(), error);
    EXPECT_TRUE(error.ok()) << c.typed << error.used();
    EXPECT_EQ(flags, c.flags) << c.typed;
  }
  const Values y = {1, 3, 2, 2, 5};
  std::vector<int> flags(5, -1);
  {
    ScriptedConsole console("7\n");
    Err error;
    Text<40> description;
    selectchset("Operate on ", k, 1, description, error);
    EXPECT_EQ(description.used(), "local maxima");
    selectchget(1, 5, y.data(), y.data(), nullptr, flags.data(), error);
    EXPECT_EQ(flags, (std::vector<int>{0, 1, 0, 0, 1}));
    selectchget(1, 1, y.data(), y.data(), nullptr, flags.data(), error);
    EXPECT_EQ(error.used(), "not enough channels");
  }
  // The second file is asked whether the selection holds for all files.
  ScriptedConsole console("1\n1-2\ny\n");
  Err error;
  Text<40> description;
  selectchset("Operate on ", k, 1, description, error);
  selectchset("Operate on ", k, 2, description, error);
  EXPECT_NE(console.output().find(" The same selection for all files"),
            std::string::npos);
  EXPECT_TRUE(error.ok());
}

// Modes taking their ranges from a second file: boundaries 10 and 20 of
// an integral file (inside: 10 <= x < 20; outside the rest), and the
// x-range of a matching spectrum, which needs two channels.
TEST_F(Pointwise, ChannelSelectionFromASecondFile) {
  Spectrum s{{0, 5, 10, 15, 20, 25}, Values(6, 1), Values(6, 0), {5}};
  const int k = file_of({s});
  const int integral = file_of({{{5}, {10}, {0}, {}}, {{5}, {20}, {0}, {}}});
  struct Case {
    const char* inside;
    std::vector<int> flags;
  };
  const Case cases[] = {{"y", {0, 0, 1, 1, 0, 0}}, {"n", {1, 1, 0, 0, 1, 1}}};
  for (const Case& c : cases) {
    ScriptedConsole console("5\n" + std::to_string(integral) + "\n" + c.inside +
                            "\n");
    Err error;
    Text<40> description;
    selectchset("Operate on ", k, 1, description, error);
    std::vector<int> flags(6, -1);
    selectchget(1, 6, s.x.data(), s.y.data(), nullptr, flags.data(), error);
    EXPECT_TRUE(error.ok()) << error.used() << console.output();
    EXPECT_EQ(flags, c.flags) << c.inside;
    EXPECT_EQ(description.used(),
              std::string(c.inside[0] == 'y' ? "inside " : "outside ") + "f" +
                  std::to_string(integral));
  }
  const int point = file_of({{{1}, {1}, {0}, {}}});
  ScriptedConsole console("6\n" + std::to_string(point) + "\n");
  Err error;
  Text<40> description;
  selectchset("Operate on ", k, 1, description, error);
  std::vector<int> flags(6, -1);
  selectchget(1, 6, s.x.data(), s.y.data(), nullptr, flags.data(), error);
  EXPECT_EQ(error.used(), " less than two channels in 2nd file");
}

}  // namespace
}  // namespace orv
