/*
 * Asks real questions through a ScriptedConsole and checks the returned number along with the
 * prompts, bells and help text. Most cases type a refused line followed by a good one, or a single
 * good line, so the test also shows how often a question repeats. The last test expects the
 * process to end, because unusable limits are a program error and not a wrong answer.
 */
#include "support/questions/real_question.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

// RETURN takes the default 300. Among the number forms, "2m3" has m as a negative exponent: 2
// times 10 to the power -3, or 0.002.
TEST(RealQuestion, DefaultAndNumbers) {
  struct Case {
    std::string typed;
    double answer;
  };
  const Case cases[] = {
      {"", 300.0},      {"1e2", 100.0}, {"  -.5  ", -0.5},
      {"2E+3", 2000.0}, {"5.", 5.0},    {"2m3", 0.002},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.typed + "\n");
    EXPECT_DOUBLE_EQ(raskd(" T", 300.0), c.answer) << c.typed;
    EXPECT_EQ(console.output(), " T [300] ?  ") << c.typed;
  }
}

// A typed "#" also prints the message of the number extraction.
TEST(RealQuestion, UnusableAnswersRingThreeTimes) {
  // The empty string belongs here because rask has no default for RETURN to take. "1,5" fails
  // since a comma is no decimal point.
  for (std::string typed : {"1 2", "abc", "3x", "1,5", "#", "",
                            // no form of an infinite or undefined number
                            "inf", "Infinity", "nan", "1e400", "-1E400"}) {
    ScriptedConsole console(typed + "\n7\n");
    EXPECT_DOUBLE_EQ(rask(" X"), 7.0) << typed;
    std::string out = console.output();
    // Only the end is compared, as "#" puts an extra message before the bells. One refusal must
    // consume one line, leaving the 7 for the second prompt.
    EXPECT_TRUE(out.ends_with(bells(3) + " X  ")) << typed;
  }
}

// The typed 0.25 lies inside the limits 0 and 1 and differs from the default 0.5, so one prompt
// suffices and a default taken by mistake would be noticed.
TEST(RealQuestion, PromptShowsWhatTheMemberSays) {
  struct Case {
    double (*ask)();
    std::string prompt;
  };
  const Case cases[] = {
      {[] { return raskdu(" F", 0.5); }, " F  "},
      {[] { return raskm(" F", 0, 1); }, " F [0..1] ?  "},
      {[] { return raskmu(" F", 0, 1); }, " F  "},
      {[] { return raskl(" F", 0, 1); }, " F [0<..<1] ?  "},
      {[] { return rasklu(" F", 0, 1); }, " F  "},
      {[] { return raskdm(" F", 0.5, 0, 1); }, " F [0..1 ; def=0.5] ?  "},
      {[] { return raskdmu(" F", 0.5, 0, 1); }, " F [0.5] ?  "},
      {[] { return raskdum(" F", 0.5, 0, 1); }, " F [0..1] ?  "},
      {[] { return raskdumu(" F", 0.5, 0, 1); }, " F  "},
      {[] { return raskdl(" F", 0.5, 0, 1); }, " F [0<..<1 ; def=0.5] ?  "},
      {[] { return raskdlu(" F", 0.5, 0, 1); }, " F [0.5] ?  "},
      {[] { return raskdul(" F", 0.5, 0, 1); }, " F [0<..<1] ?  "},
      {[] { return raskdulu(" F", 0.5, 0, 1); }, " F  "},
  };
  for (const Case& c : cases) {
    ScriptedConsole console("0.25\n");
    EXPECT_DOUBLE_EQ(c.ask(), 0.25);
    EXPECT_EQ(console.output(), c.prompt);
  }
}

// With closed limits 2 is refused and the end value 1 accepted. With open limits both 0 and 1 are
// refused, and the limits stay visible after the second refusal.
TEST(RealQuestion, ViolatedLimitsAreShownFromThenOn) {
  {
    ScriptedConsole console("2\n1\n");
    EXPECT_DOUBLE_EQ(raskmu(" F", 0, 1), 1.0);
    EXPECT_EQ(console.output(), " F  " + bells(1) + " F [0..1] ?  ");
  }
  {
    ScriptedConsole console("0\n1\n0.5\n");
    EXPECT_DOUBLE_EQ(rasklu(" F", 0, 1), 0.5);
    EXPECT_EQ(console.output(), " F  " + bells(1) + " F [0<..<1] ?  " +
                                    bells(1) + " F [0<..<1] ?  ");
  }
  {
    ScriptedConsole console("-1\n");
    EXPECT_DOUBLE_EQ(raskdul(" F", 0.5, -2, 2), -1.0);
  }
}

// RETURN rings three times like any unusable line, because the default 5 was removed before the
// first prompt.
TEST(RealQuestion, DefaultOutsideItsLimitsIsDropped) {
  ScriptedConsole console("\n0.5\n");
  EXPECT_DOUBLE_EQ(raskdm(" F", 5.0, 0, 1), 0.5);
  EXPECT_EQ(console.output(), " F [0..1] ?  " + bells(3) + " F [0..1] ?  ");
}

// Closed limits 2, 2 are legal and accept the 2; the same pair as open limits ends the program, as
// tested below.
TEST(RealQuestion, ClosedLimitsMayBeOneValue) {
  ScriptedConsole console("2\n");
  EXPECT_DOUBLE_EQ(raskm(" X", 2, 2), 2.0);
}

// The first block ends with RETURN, so it also proves that help leaves the default usable. The
// second has hidden limits: help prints them, yet the prompt after it remains bare.
TEST(RealQuestion, Help) {
  {
    ScriptedConsole console("?\n\n");
    EXPECT_DOUBLE_EQ(raskdl(" F", 0.5, 0, 1), 0.5);
    const std::string prompt = " F [0<..<1 ; def=0.5] ?  ";
    EXPECT_EQ(console.output(),
              prompt +
                  "INPUT HELP/\n"
                  "   required input : a real value\n"
                  "   value must be > 0\n"
                  "             and < 1\n"
                  "   default value = 0.5\n"
                  "      answer RETURN to obtain the default value\n"
                  "   format samples :\n"
                  "      1, -1., .3, 5e-6, -90.6E2, ...\n" +
                  prompt);
  }
  {
    ScriptedConsole console("?\n1\n");
    raskmu(" F", 0, 1);
    EXPECT_EQ(console.output(),
              " F  "
              "INPUT HELP/\n"
              "   required input : a real value\n"
              "   minimal value = 0\n"
              "   maximal value = 1\n"
              "   format samples :\n"
              "      1, -1., .3, 5e-6, -90.6E2, ...\n"
              " F  ");
  }
}

// Each statement runs in a child process that must end with exit code 1; the empty pattern accepts
// whatever it writes to the error stream. Equal open limits and reversed closed limits are the two
// cases.
TEST(RealQuestionDeath, EmptyOrReversedLimitsCrash) {
  EXPECT_EXIT(
      {
        ScriptedConsole console("\n");
        raskl(" X", 2, 2);
      },
      testing::ExitedWithCode(1), "");
  EXPECT_EXIT(
      {
        ScriptedConsole console("\n");
        raskm(" X", 3, 2);
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace orv
