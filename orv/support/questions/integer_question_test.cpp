/*
 * Checks the integer questions from the outside: a ScriptedConsole is loaded with the typed lines,
 * one question is asked, and both the returned number and the whole printed text are compared. The
 * prompt is printed again after a refusal, so the expected text also fixes how often the question
 * was asked and which default it offered. The console has to be constructed before the question
 * runs and read while it is still in scope. The death tests at the end run their questions in a
 * child process and compare its exit code.
 */
#include "support/questions/integer_question.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

// The test passes " Option"; the question adds the bracket, the question mark and two closing
// blanks. Typed lines do not appear in the captured text, so a repeated prompt follows directly on
// the previous one.
const std::string kOption = " Option [3] ?  ";
const std::string kBadRange = bells(3) + "BAD INPUT/ allowed range is 0...6.\n";

TEST(IntegerQuestion, OptionWithDefaultAndHiddenLimits) {
  struct Case {
    std::string typed;
    int answer;
    std::string printed;
  };
  // "=+2" makes 3 + 2 = 5 and is accepted at once. "=-4" makes 3 - 4 = -1, which is echoed before
  // the limits refuse it; the next prompt shows [3] again, so a refused sum does not become the
  // default. The cursor keys do change the default: two times down goes 3, 4, 5, and the empty
  // line takes 5.
  const Case cases[] = {
      {"\n", 3, kOption},
      {"7\n4\n", 4, kOption + kBadRange + kOption},
      {"=+2\n", 5, kOption + " understood : 5\n"},
      {"=-4\n1\n", 1, kOption + " understood : -1\n" + kBadRange + kOption},
      {"\x1b[A\n\n", 2, kOption + " Option [2] ?  "},
      {"\x1b[B\n\x1b[B\n\n", 5, kOption + " Option [4] ?   Option [5] ?  "},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.typed);
    EXPECT_EQ(iaskdmu(" Option", 3, 0, 6), c.answer) << c.typed;
    EXPECT_EQ(console.output(), c.printed) << c.typed;
  }
}

// The cursor key itself is not held to the limits: 0 becomes -1 and is offered. The refusal comes
// when the empty answer takes it, and -1 stays the default until the second key raises it to 0.
TEST(IntegerQuestion, CursorKeyMovingTheDefaultOutOfRangeIsRefusedOnUse) {
  ScriptedConsole console("\x1b[A\n\n\x1b[B\n\n");
  EXPECT_EQ(iaskdmu(" Option", 0, 0, 6), 0);
  EXPECT_EQ(console.output(), " Option [0] ?   Option [-1] ?  " + kBadRange +
                                  " Option [-1] ?   Option [0] ?  ");
}

// With 9 outside 0..6 the question behaves as if it had no default: the prompt has no bracket, and
// the empty line and the cursor key, which has nothing to move, both ring five times.
TEST(IntegerQuestion, DefaultOutsideTheLimitsIsDropped) {
  ScriptedConsole console("\n\x1b[A\n2\n");
  EXPECT_EQ(iaskdmu(" Option", 9, 0, 6), 2);
  EXPECT_EQ(console.output(),
            " Option  " + bells(5) + " Option  " + bells(5) + " Option  ");
}

TEST(IntegerQuestion, PromptShowsWhatTheMemberSays) {
  struct Case {
    // Lambdas without captures convert to this plain function pointer, so a case can carry its own
    // member and arguments.
    int (*ask)();
    std::string prompt;
  };
  const Case cases[] = {
      {[] { return iask(" N"); }, " N  "},
      {[] { return iaskd(" N", 17); }, " N [17] ?  "},
      {[] { return iaskdu(" N", 17); }, " N  "},
      {[] { return iaskm(" N", 1, 10); }, " N [1..10] ?  "},
      {[] { return iaskmu(" N", 1, 10); }, " N  "},
      {[] { return iaskdm(" N", 4, 1, 10); }, " N [ 1..10 ; def=4 ] ?  "},
      {[] { return iaskdm(" N", 17, 1, 512); }, " N [ 1..512 ; def=17 ] ?  "},
      {[] { return iaskdmu(" N", 4, 1, 10); }, " N [4] ?  "},
      {[] { return iaskdum(" N", 4, 1, 10); }, " N [1..10] ?  "},
      {[] { return iaskdumu(" N", 4, 1, 10); }, " N  "},
  };
  for (const Case& c : cases) {
    // 8 lies within all the limits used above and equals none of the defaults, so getting 8 back
    // shows that the typed number was taken.
    ScriptedConsole console("8\n");
    EXPECT_EQ(c.ask(), 8);
    EXPECT_EQ(console.output(), c.prompt);
  }
}

// Without a default: only a single number is an answer; anything else
// rings five times and is asked again (here answered by 8).
TEST(IntegerQuestion, AnswerShapes) {
  struct Case {
    std::string typed;
    int answer;
  };
  // The answer 8 doubles as the mark of a refused case, because 8 is the line typed after it. An
  // accepted case must therefore not expect 8 itself.
  const Case cases[] = {
      {"  -3   ", -3}, {"+12", 12}, {"--3", 8},    {"3 4", 8},
      {"a3", 8},       {"3a", 8},   {"", 8},       {"=+2", 8},
      {"#", 8},        {"#3", 8},   {"\x1b[A", 8},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.typed + "\n8\n");
    EXPECT_EQ(iask(" N"), c.answer) << c.typed;
    std::string refused = c.answer == 8 ? bells(5) + " N  " : "";
    std::string printed = console.output();
    if (c.typed.find('#') != std::string::npos) {
      // the number extraction has its own message for a typed "#"
      EXPECT_TRUE(printed.ends_with(refused)) << c.typed;
    } else {
      EXPECT_EQ(printed, " N  " + refused) << c.typed;
    }
  }
}

// INT_MAX + 5 and the step to INT_MAX + 1 are both refused with five bells and without an
// "understood" line. The default survives both, as the closing empty line shows.
TEST(IntegerQuestion, SumsBeyondTheIntegerRangeAreRefused) {
  ScriptedConsole console("=+5\n\x1b[B\n\n");
  EXPECT_EQ(iaskdu(" N", INT_MAX), INT_MAX);
  EXPECT_EQ(console.output(), " N  " + bells(5) + " N  " + bells(5) + " N  ");
}

// "#" is the marker of the number extraction: typed, it is refused, also
// where an empty answer would take the default.
TEST(IntegerQuestion, TypedMarkerIsNoAnswer) {
  ScriptedConsole console("#\n5\n");
  EXPECT_EQ(iaskd(" N", 3), 5);
  // Only the end of the text is compared, since the number extraction prints a message of its own
  // before the bells.
  EXPECT_TRUE(console.output().ends_with(bells(5) + " N [3] ?  "));
}

TEST(IntegerQuestion, Help) {
  ScriptedConsole console("?\n\n");
  EXPECT_EQ(iaskdm(" N", 4, 1, 10), 4);
  const std::string prompt = " N [ 1..10 ; def=4 ] ?  ";
  EXPECT_EQ(console.output(),
            prompt +
                "INPUT HELP/\n"
                "   required input : an integer value\n"
                "   minimal value = 1\n"
                "   maximal value = 10\n"
                "   default value = 4\n"
                "      answer RETURN to obtain the default value\n"
                "      answer \"=+5\", \"=-1\", ... to modify it\n" +
                prompt);
}

// The console is built inside the statement so that it belongs to the child process which
// EXPECT_EXIT starts.
TEST(IntegerQuestionDeath, LimitsTheWrongWayRoundCrash) {
  EXPECT_EXIT(
      {
        ScriptedConsole console("\n");
        iaskm(" N", 5, 4);
      },
      testing::ExitedWithCode(1), "");
}

// A refused answer is asked again; when the input ends with the question
// still open, the program ends with a failure. At the command level the
// end of the input is the end of the session.
TEST(IntegerQuestionDeath, EndOfInputAtAnOpenQuestionFails) {
  // "x" is refused, the question is asked again and finds no more input, which gives exit code 1.
  EXPECT_EXIT(
      {
        ScriptedConsole console("x\n");
        set_quit_action(nullptr);
        iask(" N");
      },
      testing::ExitedWithCode(1), "");
  // The living CommandLevel object makes the difference here: the end of input now gives exit code
  // 0.
  EXPECT_EXIT(
      {
        ScriptedConsole console("");
        set_quit_action(nullptr);
        const CommandLevel level;
        iask(" N");
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orv
