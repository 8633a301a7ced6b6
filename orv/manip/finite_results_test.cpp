// Commands that compute spectra from finite ones whose results overflow:
// what is not finite is stored as 0 and counted, one line per spectrum.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "manip/channels/channel_commands_test.h"
#include "manip/channels/channels.h"
#include "manip/operations.h"
#include "manip/organisation.h"

namespace orv {
namespace {

class FiniteResults : public OnlineMemoryTest {};

void average(int count, const int* numbers, int in_place, Err& error) {
  orgspectrasum("a", 0, count, numbers, in_place, error);
}

TEST_F(FiniteResults, OverflowsAreStoredAsZeroAndCounted) {
  const double big = 1e308;
  struct Case {
    const char* command;
    Handler handler;
    std::vector<Spectrum> input;
    std::string typed;
    Spectrum stored;    // x, y, dy of spectrum 1 of the output
    const char* line;   // what is printed for it
  };
  const Case cases[] = {
      // the sum of the two spectra overflows before it is halved
      {"ma", average,
       {ramp(1, 2, {big, 1}, {1}, 10), ramp(1, 2, {big, 1}, {1}, 20)},
       "1\n",
       {{1, 2}, {0, 1}, {std::sqrt(2.0) / 2, std::sqrt(2.0) / 2}, {}},
       " 1 channels not finite in spectrum 1: set to 0\n"},
      {"mca", orgchsum, {ramp(1, 4, {big, big, 1, 1}, {1}, 10)}, "1,3\n",
       {{1.5, 3.5}, {0, 1}, {std::sqrt(2.0) / 2, std::sqrt(2.0) / 2}, {}},
       " 1 channels not finite in spectrum 1: set to 0\n"},
      // the area of 1e308 over x from 1 to 3; its error, from dy = 1, stays
      {"oi", oprintegral, {ramp(1, 3, {big}, {1}, 10)}, "4\n*\n1\n",
       {{10}, {0}, {std::sqrt(1.5)}, {}},
       " 1 channels not finite in spectrum 1: set to 0\n"},
      // y from -1e308 to 1e308: the bins are 1e308 wide, centred at 0 and
      // at 2e308, beyond the largest number
      {"mch", orghistmake, {ramp(1, 2, {-big, big}, {1}, 10)}, "2\n",
       {{0, 0}, {1, 1}, {0, 0}, {}},
       " 1 channels not finite in spectrum 1: set to 0\n"},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.handler, file_of(c.input), c.typed);
    ASSERT_EQ(o.error, "&ff") << c.command << "\n" << o.printed;
    EXPECT_TRUE(printed(o, c.line)) << c.command << "\n" << o.printed;
    const Spectrum s = read(last_file(), 1);
    EXPECT_EQ(s.x, c.stored.x) << c.command;
    EXPECT_EQ(s.y, c.stored.y) << c.command;
    EXPECT_EQ(s.dy, c.stored.dy) << c.command;
  }
}

}  // namespace
}  // namespace orv
