/*
 * Types scripted lines at raskarray and raskpairs and compares the printed dialog, bells included,
 * with the exact text expected. The console has to exist before the question is asked, since it
 * supplies the answers and collects the output. The count and the stored values are checked
 * afterwards.
 */
#include "support/questions/array_questions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/crash_capture_test.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

// The third entry fills the array, so the input ends without a blank line and the closing message
// follows.
TEST(ArrayQuestion, EntriesUntilTheArrayIsFull) {
  ScriptedConsole console("1.5\n-2\n3e2\n");
  double values[3] = {};
  int n = 0;
  raskarray(values, 3, n);
  EXPECT_EQ(console.output(),
            " Entry 1 [end]   Entry 2 [end]   Entry 3 [end]  "
            " array completely filled\n");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(values[0], 1.5);
  EXPECT_EQ(values[1], -2);
  EXPECT_EQ(values[2], 300);
}

// "1 2" and "x" are each refused with bells and "?" prints the help; none of them uses up an
// entry, so 5 still lands in values[1].
TEST(ArrayQuestion, BlankLineEndsRefusalsAndHelpAskTheSameEntry) {
  ScriptedConsole console("4\n1 2\n?\nx\n5\n\n");
  double values[3] = {};
  int n = 0;
  raskarray(values, 3, n);
  EXPECT_EQ(console.output(), " Entry 1 [end]   Entry 2 [end]  " + bells(3) +
                                  " Entry 2 [end]   INPUT HELP/\n"
                                  "     enter array elements (real values)\n"
                                  "     after each element, type RETURN\n"
                                  "     type RETURN to end the input\n"
                                  " Entry 2 [end]  " +
                                  bells(3) +
                                  " Entry 2 [end]   Entry 3 [end]  ");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(values[1], 5);
}

// One number or three are refused as a pair, and entry 3 is asked again each time. Starting n at
// -1 shows that the count is set by the call.
TEST(PairsQuestion, PairsUntilABlankLine) {
  ScriptedConsole console("1 2\n3,4\n1\n1 2 3\n\n");
  double x[5] = {}, y[5] = {};
  int n = -1;
  raskpairs(x, y, 5, n);
  const std::string second = " Entry 3 : enter X, Y [end]  ";
  EXPECT_EQ(console.output(),
            " Entry 1 : enter X, Y [end]   Entry 2 : enter X, Y [end]  " +
                second + bells(3) + second + bells(3) + second);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(x[1], 3);
  EXPECT_EQ(y[1], 4);
}

TEST(PairsQuestion, CapacityEndsTheInput) {
  ScriptedConsole console("1 2\n");
  double x[1] = {}, y[1] = {};
  int n = 0;
  raskpairs(x, y, 1, n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(y[0], 2);
}

// 61 blanks plus "1 2" make 64 characters, over the limit of 60. The length message then stands in
// place of a repeated prompt.
TEST(PairsQuestion, AnswerLongerThanSixtyCharactersIsAskedAgain) {
  ScriptedConsole console(std::string(61, ' ') + "1 2\n5 6\n");
  double x[2] = {}, y[2] = {};
  int n = 0;
  raskpairs(x, y, 1, n);
  EXPECT_EQ(console.output(), " Entry 1 : enter X, Y [end]  " + bells(3) +
                                  "maximum string length 60  ");
  EXPECT_EQ(x[0], 5);
}

// Null arrays are passed because with maxn 0 there is nothing to store.
TEST(PairsQuestion, NoCapacityAsksNothing) {
  ScriptedConsole console;
  int n = 7;
  raskpairs(nullptr, nullptr, 0, n);
  EXPECT_EQ(console.output(), "");
  EXPECT_EQ(n, 7);
}

TEST(ArrayQuestionDeath, NoCapacityEndsTheProgram) {
  ScratchDirectory home;  // the crash report leaves its dump there
  int n = 0;
  EXPECT_EXIT(capture_crash([&] { raskarray(nullptr, 0, n); }),
              testing::ExitedWithCode(1),
              testing::HasSubstr("CRASH in : rAskArray\nMESSAGE  : M<1\n"));
}

}  // namespace
}  // namespace orv
