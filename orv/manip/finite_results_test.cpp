// Commands that compute spectra from finite ones whose results overflow:
// what is not finite is stored as 0 and counted, one line per spectrum.
// Means of finite values are finite wherever they fit, though their sums
// or squares leave the doubles: nothing is counted for them.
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

void join(int count, const int* numbers, int in_place, Err& error) {
  orgspectrasum("j", 0, count, numbers, in_place, error);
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
      // the area of 1e308 over x from 1 to 3; its error, from dy = 1, stays
      {"oi", oprintegral, {ramp(1, 3, {big}, {1}, 10)}, "4\n*\n1\n",
       {{10}, {0}, {std::sqrt(1.5)}, {}},
       " 1 channels not finite in spectrum 1: set to 0\n"},
      // a sum beyond the largest double; its error, from dy = 1e307, stays
      {"oi", oprintegral,
       {ramp(1, 3, {1.5e308, 1.6e308, 1.7e308}, {1e307}, 10)}, "15\n*\n1\n",
       {{10}, {0}, {1e307 * std::sqrt(3.0)}, {}},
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

// References: the exact means rounded once, and the roots of the sums of
// squares from 60-digit decimals (both computed apart in Python).
TEST_F(FiniteResults, MeansOfLargeAndSmallValuesStayFinite) {
  const double big = 1e308;
  const double root3 = std::sqrt(3.0);
  struct Case {
    const char* command;
    Handler handler;
    std::vector<Spectrum> input;
    std::string typed;
    std::vector<Spectrum> stored;  // x, y, dy and z of the output's spectra
  };
  const Case cases[] = {
      // the sum of the two spectra overflows before it is halved
      {"msa", average,
       {ramp(1, 2, {big, 1}, {1}, 10), ramp(1, 2, {big, 1}, {1}, 20)},
       "1\n",
       {{{1, 2}, {big, 1}, {std::sqrt(2.0) / 2, std::sqrt(2.0) / 2}, {}}}},
      // y and z near the largest double; the error of one channel is 1e307
      {"msa", average,
       {ramp(1, 2, {1.5e308, 1}, {1, 1e307}, 1.5e308),
        ramp(1, 2, {1.6e308, 1}, {1, 1e307}, 1.6e308),
        ramp(1, 2, {1.7e308, 1}, {1, 1e307}, 1.7e308),
        ramp(1, 2, {1, 1}, {1e307}, 1)},
       "1,4\n",
       {{{1, 2}, {1.6e308, 1}, {1 / root3, 1e307 / root3}, {1.6e308}},
        {{1, 2}, {1, 1}, {1e307, 1e307}, {1}}}},
      {"msj", join,
       {ramp(1, 1, {1}, {1}, 1.5e308), ramp(2, 2, {1}, {1}, 1.6e308),
        ramp(3, 3, {1}, {1}, 1.7e308), ramp(4, 4, {1}, {1}, 1)},
       "n\n1,4\n",
       {{{1, 2, 3}, {1, 1, 1}, {1, 1, 1}, {1.6e308}},
        {{4}, {1}, {1}, {1}}}},
      {"mca", orgchsum, {ramp(1, 4, {big, big, 1, 1}, {1}, 10)}, "1,3\n",
       {{{1.5, 3.5}, {big, 1}, {std::sqrt(2.0) / 2, std::sqrt(2.0) / 2},
         {10}}}},
      {"mca", orgchsum,
       {ramp(1, 4, {1.5e308, 1.6e308, 1.7e308, 1}, {1, 1, 1, 1e307}, 10)},
       "1,4\n", {{{2, 4}, {1.6e308, 1}, {1 / root3, 1e307}, {10}}}},
      {"oi", oprintegral,
       {ramp(1, 3, {1.5e308, 1.6e308, 1.7e308}, {1e307}, 10)}, "16\n*\n1\n",
       {{{10}, {1.6e308}, {1e307}, {}}}},
      // dy^2 and (0.001 y)^2 underflow: dy/y = 1e10 never closes a group
      {"mcaa", orgchsauto, {ramp(1, 6, {1e-180}, {1e-170}, 10)},
       "0.001\n1\n0\n3\n",
       {{{2, 5}, {1e-180, 1e-180}, {5.773502691896258e-171,
                                     5.773502691896258e-171}, {10}}}},
      // dy^2 overflows: dy/y = 1e-10 closes every group at once
      {"mcg", orgchgroup, {ramp(1, 3, {1e210}, {1e200}, 10)}, "0.1\n1\n",
       {{{1, 2, 3}, {1, 2, 3}, {0, 0, 0}, {10}}}},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.handler, file_of(c.input), c.typed);
    ASSERT_EQ(o.error, "&ff") << c.command << "\n" << o.printed;
    EXPECT_FALSE(printed(o, "not finite")) << c.command << "\n" << o.printed;
    const int j = last_file();
    ASSERT_EQ(spectra(j), static_cast<int>(c.stored.size())) << c.command;
    for (size_t K = 0; K < c.stored.size(); ++K) {
      const Spectrum s = read(j, static_cast<int>(K) + 1);
      const Spectrum& e = c.stored[K];
      ASSERT_EQ(s.y.size(), e.y.size()) << c.command;
      EXPECT_EQ(s.x, e.x) << c.command;
      EXPECT_EQ(s.z, e.z) << c.command;
      for (size_t i = 0; i < e.y.size(); ++i) {
        EXPECT_DOUBLE_EQ(s.y[i], e.y[i]) << c.command << " " << K << " " << i;
        EXPECT_DOUBLE_EQ(s.dy[i], e.dy[i]) << c.command << " " << K << " " << i;
      }
    }
  }
}

}  // namespace
}  // namespace orv
