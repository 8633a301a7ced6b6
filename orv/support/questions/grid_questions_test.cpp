#include "support/questions/grid_questions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/crash_capture_test.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

TEST(GridQuestion, DefaultsGiveTheGrid) {
  ScriptedConsole console("\n\n\n");
  std::vector<double> x(100);
  int n = 0;
  raskgriddef("x", x.data(), 100, n, 0, 0.5, 10);
  EXPECT_EQ(console.output(),
            " Enter x(1) [0] ?   Step in x [0.5] ?   Enter x(n) [10] ?  "
            " => number of points = 21\n");
  ASSERT_EQ(n, 21);
  for (int i = 0; i < n; ++i) EXPECT_DOUBLE_EQ(x[i], 0.5 * i) << i;
}

// The count rounds down, with a tolerance of a hundred-thousandth of a
// step for the last value.
TEST(GridQuestion, CountOfPoints) {
  struct Case {
    std::string typed;
    int n;
  };
  for (const Case& c : {Case{"1\n0.3\n2\n", 4}, Case{"1\n0.3\n1.9\n", 4},
                        Case{"1\n0.3\n1.8999999\n", 4},
                        Case{"1\n0.3\n1.89\n", 3}, Case{"1\n1\n1\n", 1}}) {
    ScriptedConsole console(c.typed);
    std::vector<double> x(10);
    int n = 0;
    raskgriddef("q", x.data(), 10, n, 0, 0, 0);
    EXPECT_EQ(n, c.n) << c.typed;
    EXPECT_DOUBLE_EQ(x[n - 1], 1 + 0.3 * (n - 1)) << c.typed;
  }
}

TEST(GridQuestion, StepWithoutDefaultAndBadGrids) {
  // Step 0, then a last value below the first: both are bad input; the
  // second time the user gives up. With a step default of 0 the reach of
  // the last default is the first default alone.
  ScriptedConsole console("2\n0\ny\n2\n1\n1\nn\n");
  std::vector<double> x(10);
  int n = 5;
  raskgriddef("x", x.data(), 10, n, 0, 0, 0);
  const std::string bad = bells(3) + " BAD INPUT\n Correct ?  ";
  EXPECT_EQ(console.output(), " Enter x(1) [0] ?   Step in x  " + bad +
                                  " Enter x(1) [0] ?   Step in x   Enter x(n) [0] ?  " +
                                  bad);
  EXPECT_EQ(n, 0);
}

TEST(GridQuestion, TooManyPointsAskAgainFromTheFirstValue) {
  // The last default 1 lies beyond the reach of 4 points of 0.25: not
  // offered.
  ScriptedConsole console("\n\n1\n\n0.5\n1\n");
  std::vector<double> x(4);
  int n = 0;
  raskgriddef("t", x.data(), 4, n, 0, 0.25, 1);
  EXPECT_EQ(console.output(),
            " Enter t(1) [0] ?   Step in t [0.25] ?   Enter t(n)  "
            " => number of points = 5\n" +
                bells(1) +
                " allowed maximum is 4\n"
                " Enter t(1) [0] ?   Step in t [0.25] ?   Enter t(n)  "
                " => number of points = 3\n");
  EXPECT_EQ(n, 3);
  EXPECT_THAT(std::vector<double>(x.begin(), x.begin() + n),
              testing::ElementsAre(0, 0.5, 1));
}

// The defaults come from the grid itself; its first value is overwritten
// by the first answer, so the reach of the last default starts there.
TEST(GridQuestion, DefaultsFromTheIncomingGrid) {
  ScriptedConsole console("\n\n\n");
  std::vector<double> x = {1, 1.5, 2, 2.5, 0, 0};
  int n = 4;
  raskgrid("x", x.data(), 6, n);
  EXPECT_EQ(console.output(),
            " Enter x(1) [1] ?   Step in x [0.5] ?   Enter x(n) [2.5] ?  "
            " => number of points = 4\n");
  EXPECT_EQ(n, 4);

  ScriptedConsole moved("2.1\n\n3.1\n");
  raskgrid("x", x.data(), 6, n);
  EXPECT_EQ(moved.output(),
            " Enter x(1) [1] ?   Step in x [0.5] ?   Enter x(n)  "
            " => number of points = 3\n");
  EXPECT_THAT(std::vector<double>(x.begin(), x.begin() + n),
              testing::ElementsAre(2.1, 2.6, 3.1));
}

TEST(GridQuestion, CountOutsideTheCapacityTakesTheFirstValueAsLast) {
  ScriptedConsole console("\n\n\n5\n");
  std::vector<double> x = {3, 4, 0};
  int n = 9;
  raskgrid("x", x.data(), 3, n);
  EXPECT_EQ(console.output(),
            " Enter x(1) [3] ?   Step in x [1] ?   Enter x(n)  " + bells(3) +
                " Enter x(n)   => number of points = 3\n");
}

TEST(GridQuestionDeath, CapacityBelowTwoEndsTheProgram) {
  ScratchDirectory home;  // the crash report leaves its dump there
  double x[1];
  int n = 0;
  EXPECT_EXIT(capture_crash([&] { raskgrid("x", x, 1, n); }),
              testing::ExitedWithCode(1),
              testing::HasSubstr("CRASH in : rAskGrid\nMESSAGE  : M<2\n"));
  EXPECT_EXIT(capture_crash([&] { raskgriddef("x", x, 1, n, 0, 1, 2); }),
              testing::ExitedWithCode(1),
              testing::HasSubstr("CRASH in : rAskGridDef\nMESSAGE  : M<2\n"));
}

}  // namespace
}  // namespace orv
