/*
 * Checks how many bell lines are printed for a count and divisor, and the full text and exit
 * status of both crash reports. The bell output is caught in a string, while each crash runs in a
 * death-test child whose output goes to standard error.
 */
#include "support/crash.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/crash_capture_test.h"
#include "support/platform.h"

namespace orv {
namespace {

using testing::Eq;
using testing::ExitedWithCode;

// Returns what gong prints under the given divisor; the terminal settings and the stream buffer of
// std::cout are put back before it returns.
std::string rung(int n, int divisor) {
  Terminal saved = terminal;
  terminal.bell_divisor = divisor;
  std::ostringstream out;
  std::streambuf* old = std::cout.rdbuf(out.rdbuf());
  gong(n);
  std::cout.rdbuf(old);
  terminal = saved;
  return out.str();
}

TEST(Gong, RingsCountOverDivisorLinesOfNulAndBel) {
  // The length is given because the text starts with NUL, which would otherwise end it at once.
  const std::string ring("\0\a\n", 3);
  EXPECT_EQ(rung(3, 1), ring + ring + ring);
  EXPECT_EQ(rung(1, 1), ring);
  // Integer division: 5 / 2 gives two rings, and 1 / 2 below gives none.
  EXPECT_EQ(rung(5, 2), ring + ring);
  EXPECT_EQ(rung(1, 2), "");
  EXPECT_EQ(rung(3, 0), "");
  EXPECT_EQ(rung(3, -1), "");
}

TEST(CrashDeath, ReportWithoutDumpWaitsForReturnAndEnds) {
  Text<12> routine("Lies");
  Text<80> message("InUnit o.o.r.");
  EXPECT_EXIT(capture_crash([&] { absturz1(routine, message); }),
              ExitedWithCode(1), Eq(absturz1_report("Lies", "InUnit o.o.r.")));
}

TEST(CrashDeath, ReportWithDumpNamesTheDumpFile) {
  EXPECT_EXIT(capture_crash([] { absturz("EncI", "string too long"); }),
              ExitedWithCode(1), Eq(absturz_report("EncI", "string too long")));
}

}  // namespace
}  // namespace orv
