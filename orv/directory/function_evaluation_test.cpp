/*
 * Checks the numbered functions from four sides: the naming of results, descriptions with argument
 * counts, computed values, and the question that picks a number. Most tests run a table of cases
 * through one call and report the function number on a mismatch. Program errors end the process,
 * so they are tried as death tests, whereas domain failures are read from the error text. The
 * question is driven by typed input, and its refusals are counted by the bells in the captured
 * output.
 */
#include "directory/function_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/crash.h"
#include "support/crash_capture_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

TEST(FunctionEvaluation, NamesAndUnitsOfResults) {
  // x and xu are the first operand's name and unit, z and zu the second's. Units are handled as
  // plain text: meV and meV-1 cancel because one is the other with "-1" appended, and a blank unit
  // raised to "3" becomes "^3".
  struct Case {
    int n;
    const char *x, *xu, *z, *zu;
    const char *name, *unit;
  };
  const Case cases[] = {
      {0, "y", "meV", "", "", "y", "meV"},
      {50, "y", "meV", "t", "K", "t", "K"},
      {1, "y", "meV", "", "", "ln y", ""},
      {4, "q", "A-1", "", "", "q^2", "A-1^2"},
      {4, "q", "", "", "", "q^2", ""},
      {9, "y", "meV", "", "", "|y|", "meV"},
      {16, "x", "", "", "", "atan x", ""},
      {51, "y", "", "y", "", "y", ""},
      {51, "y", "", "", "", "y", ""},
      {51, "y", "", "z", "", "y+z", ""},
      {53, "y", "", "z", "", "z-y", ""},
      {54, "y", "meV", "z", "meV-1", "y*z", ""},
      {54, "y", "meV-1", "z", "meV", "y*z", ""},
      {54, "y", "meV", "z", "", "y*z", "meV"},
      {54, "y", "meV", "z", "K", "y*z", "meV*K"},
      {54, "y", "", "", "K", "y", "K"},
      {55, "y", "cts", "y", "cts", "y/idem", ""},
      {55, "", "", "t", "s", "1/t", "1/s"},
      {55, "y", "cts", "t", "", "y/t", "cts"},
      {56, "y", "cts", "y", "cts", "", ""},
      {56, "y", "cts", "t", "s", "t/y", "s/cts"},
      {57, "x", "m", "3", "", "x^3", "m^3"},
      {57, "x", "", "3", "", "x^3", "^3"},
      {58, "a", "", "b", "", "min_a,b", ""},
      {59, "a", "", "a", "", "a", ""},
      {60, "a", "s", "b", "t", "a mod b", "s/t"},
      {81, "2th", "", "E0", "meV", "q", "A-1"},
      {83, "tof", "msec/m", "E0", "meV", "w", "meV"},
      {87, "y", "", "", "", "b_mct", ""},
  };
  for (const Case& c : cases) {
    // The preset text reveals a result that should be blank but was never written.
    Text<40> name("before"), unit("before");
    Err error;
    orvfucoord(c.n, "y", name, unit, c.x, c.xu, c.z, c.zu, error);
    EXPECT_TRUE(error.ok()) << c.n;
    EXPECT_EQ(name.used(), c.name) << c.n << " " << c.x << " " << c.z;
    EXPECT_EQ(unit.used(), c.unit) << c.n << " " << c.xu << " " << c.zu;
  }
  // The inputs may be the outputs themselves.
  Text<40> name("q"), unit("A-1");
  // Works because orvfucoord copies its inputs and builds both results before it writes either
  // output.
  Err error;
  orvfucoord(4, "y", name, unit, name, unit, "", "", error);
  EXPECT_EQ(name.used(), "q^2");
  EXPECT_EQ(unit.used(), "A-1^2");
  // Number 10 has no naming rule; the error is set and the name from the previous call must
  // survive.
  orvfucoord(10, "y", name, unit, "a", "b", "", "", error);
  EXPECT_EQ(error.used(), " orvFuCoord/ i o.o.r.");
  EXPECT_EQ(name.used(), "q^2");
}

TEST(FunctionEvaluation, DescriptionsAndArgumentCounts) {
  // Only p1 and p2 are replaced in a description, so "q(2th=p1;E0=p2)" keeps its own 2th and E0
  // beside the inserted names.
  struct Case {
    int n;
    const char *name1, *name2, *text;
    int arguments;
  };
  const Case cases[] = {
      {81, "2th", "E0", "q(2th=2th;E0=E0)", 2},
      {86, "y", "", "a_mct(lambda=y)", 2},
      {80, "x", "z", "&undefined", 0},
      {10, "x", "z", "&undefined", 0},
      {99, "x", "z", "&undefined", 0},
      {3, "x", "&exclu", "exp x", 1},
      {54, "y", "z", "y*z", 2},
  };
  for (const Case& c : cases) {
    Text<40> text;
    orvfutxt(c.n, text, c.name1, c.name2);
    EXPECT_EQ(text.used(), c.text) << c.n;
    EXPECT_EQ(orvfunarg(c.n), c.arguments) << c.n;
  }
}

TEST(FunctionEvaluation, KinematicValues) {
  const double E0 = 3.27;
  // Wave number at energy E0. At 90 degrees without energy transfer q^2 = k0^2 + k0^2, hence the
  // expected sqrt(2) k0.
  const double k0 = std::sqrt(E0 / double(2.0723f));
  struct Case {
    int n;
    double p1, p2, y;
    const char* error;
  };
  // The first case of 83 uses the flight time that belongs to E0 itself, so w is 0. In the case of
  // 84, E0 + w = 3.27 - 4 is negative, which lies outside the domain.
  const Case cases[] = {
      {81, 90, E0, std::sqrt(2.0) * k0, "&ff"},
      {83, std::sqrt(5.2271 / E0), E0, 0.0, "&ff"},
      {83, 1.0, 0.0, 0.0, "W_of_Tau/ E0 = 0.0"},
      {84, -4, E0, 0.0, " Absturz in DKi_of_W : E0, W 3.27  -4"},
      {86, 0.7, 0, double(0.327f), "&ff"},
      {3, 1.0, 0, std::exp(1.0), "&ff"},
  };
  for (const Case& c : cases) {
    ScriptedConsole quiet;
    // Starting from -1 shows that y and dy are really written, also when the function fails.
    double y = -1, dy = -1;
    Err error;
    orvfuval(c.n, y, dy, c.p1, 0.1, c.p2, 0.1, error);
    EXPECT_EQ(error.used(), c.error) << c.n;
    EXPECT_NEAR(y, c.y, 1e-7) << c.n;
    // Both arguments carry an error of 0.1, yet dy must be 0 for the functions defined here.
    if (c.n > 80) {
      EXPECT_EQ(dy, 0.0) << c.n;
    }
  }
  // Nothing is computed while an error is pending.
  double y = 5, dy = 5;
  Err pending("earlier");
  orvfuval(3, y, dy, 1, 0, 0, 0, pending);
  EXPECT_EQ(y, 5);
}

// EXPECT_DEATH runs its statement in a child process, so the tests go on after the crash. The
// patterns span a line break because routine name and message are printed on separate lines.
TEST(FunctionEvaluationDeathTest, NumbersWithoutFunction) {
  double y = 0, dy = 0;
  Err error;
  EXPECT_DEATH(capture_crash([&] { orvfuval(-1, y, dy, 0, 0, 0, 0, error); }),
               "OrvFuVal.*\n.*function no. < 0");
  EXPECT_DEATH(capture_crash([&] { orvfuval(80, y, dy, 0, 0, 0, 0, error); }),
               "function no. > max");
  Text<40> text;
  EXPECT_DEATH(capture_crash([&] { orvfutxt(-2, text, "x", "z"); }),
               "OrvFuTxt.*\n.*function no. < 0");
}

// The question: symbols and numbers, refusals asked again with the bell,
// the escape, and the default's symbol on an empty answer.
TEST(FunctionEvaluation, Question) {
  // The bell's output is recorded from gong itself, so the count below does not depend on its
  // characters. The console ends with the lambda, before the next one is opened.
  const std::string bell = [] {
    ScriptedConsole quiet;
    gong(2);
    return quiet.output();
  }();
  // bells counts refused answers: "10" and "-3" are integers without function and "xyz" is no
  // symbol, so each costs one. An empty line takes the offered symbol, so def = 81 gives "q" and
  // then 81.
  struct Case {
    const char* typed;
    int def;
    int result;
    int bells;
  };
  const Case cases[] = {
      {"ln\n", 0, 1, 0},       {"q\n", 0, 81, 0},     {"+\n", 0, 51, 0},
      {"10\n7\n", 0, 7, 1},    {"-3\nln\n", 0, 1, 1}, {"100\nln\n", 0, 1, 1},
      {"xyz\n12\n", 0, 12, 1}, {"^]\n", 0, -1, 0},
      {"\n", 81, 81, 0},       {"\n", 0, 0, 0},
  };
  for (const Case& c : cases) {
    ScriptedConsole typed(c.typed);
    EXPECT_EQ(orvfuask(" Function", "", "y", "z", c.def), c.result) << c.typed;
    const std::string out = typed.output();
    int rings = 0;
    // The search resumes behind the bell just found, so that each one counts once.
    for (size_t at = out.find(bell); at != std::string::npos;
         at = out.find(bell, at + bell.size()))
      ++rings;
    EXPECT_EQ(rings, c.bells) << c.typed;
  }
  ScriptedConsole typed("?\nsin\n");
  // The default 81 must appear as its symbol q in the prompt, and "?" must print the help and ask
  // again.
  EXPECT_EQ(orvfuask(" Function", "", "y", "z", 81), 11);
  const std::string out = typed.output();
  EXPECT_NE(out.find(" Function [q] ?"), std::string::npos) << out;
  EXPECT_NE(out.find("   use '^]' to escape\n"), std::string::npos);
  EXPECT_NE(out.find(" Orv-defined functions :\n"
                     "  81(q    ) :  lhs = q(2th=y;E0=z)"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("  87(b_mct) :  lhs = b_mct(lambda=y)"),
            std::string::npos);
  // A proposed answer is taken without a question.
  ScriptedConsole none;
  // "e^" is the symbol of 3; the empty output proves that no question was asked.
  EXPECT_EQ(orvfuask(" Function", "e^", "y", "z", 0), 3);
  EXPECT_EQ(none.output(), "");
}

}  // namespace
}  // namespace orv
