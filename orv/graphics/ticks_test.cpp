/*
 * Runs ticks() over tables of limits and compares tacks, ticks, intervals per tack, range and
 * error text with values worked out by hand. The tests reach it through choose(), which supplies
 * the arrays and packs the results into a Choice, so a table row holds little more than limits and
 * expected values. steps() and decades() build the longer tick lists. At the ends of the doubles
 * the ticks are checked against the limits instead of a full list. The last test covers refused
 * input and the line printed when the tacks do not fit.
 */
#include "graphics/ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// Holds copies of the results, so it outlives the local arrays of choose(); error is "&ff" after a
// success.
struct Choice {
  Values tacks, ticks;
  double range[2] = {-99, -99};
  int nsub = 0;
  std::string error;
};

// mtack can be lowered to provoke a shortage of room, but must not exceed 10, the size of the tack
// array.
Choice choose(int qlog, double gmin, double gmax, int mtack = 10) {
  double tick[100], tack[10], range[2] = {-99, -99};
  // Refused limits leave the counts untouched at -1, which the max with 0 below turns into empty
  // lists instead of a negative length.
  int ntick = -1, ntack = -1, nsub = 0;
  Err error;
  ticks(qlog, gmin, gmax, tick, 100, ntick, tack, mtack, ntack, range, nsub,
        error);
  Choice c;
  c.tacks.assign(tack, tack + std::max(ntack, 0));
  c.ticks.assign(tick, tick + std::max(ntick, 0));
  c.range[0] = range[0], c.range[1] = range[1];
  c.nsub = nsub;
  c.error = error.used();
  return c;
}

void expect_values(const Values& got, const Values& want, const char* what) {
  // A size mismatch leaves only this helper, before the loop can index past the shorter list; the
  // calling test goes on.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9 * std::max(1.0, std::abs(want[i])))
        << what << " [" << i << "]";
}

Values steps(double first, double step, int n) {
  Values v;
  for (int i = 0; i < n; ++i) v.push_back(first + i * step);
  return v;
}

// decades(0, 2) gives 2 to 9, 20 to 90 and 200 to 900. Factor 1 is left out because on axes of up
// to six decades the powers of ten appear as tacks only.
Values decades(int from, int to, int factor_from = 2, int factor_to = 9) {
  Values v;
  for (int i = from; i <= to; ++i)
    for (int f = factor_from; f <= factor_to; ++f) v.push_back(f * std::pow(10.0, i));
  return v;
}

TEST(Ticks, Linear) {
  // Row 3..97 traced: the span 94 has mantissa 9.4, so the tacks lie 20 apart with 4 intervals of
  // 5. The first multiple of 20 inside is 20, and three whole steps back from it give the first
  // tick, 5.
  const struct {
    const char* what;
    double gmin, gmax;
    Values tacks;
    int nsub;
    double tick_first, tick_step;
    int nticks;
    double range[2];
  } cases[] = {
      {"0..1", 0, 1, {0, 0.25, 0.5, 0.75, 1}, 5, 0, 0.05, 21, {-0.25, 1.25}},
      {"0..10", 0, 10, {0, 2.5, 5, 7.5, 10}, 5, 0, 0.5, 21, {-2.5, 12.5}},
      {"0..0.1: mantissa 10 of the next lower decade", 0, 0.1,
       {0, 0.025, 0.05, 0.075, 0.1}, 5, 0, 0.005, 21, {-0.025, 0.125}},
      {"3..97", 3, 97, {20, 40, 60, 80}, 4, 5, 5, 19, {0, 100}},
      {"-1..1", -1, 1, {-1, -0.5, 0, 0.5, 1}, 5, -1, 0.1, 21, {-1.5, 1.5}},
  };
  for (const auto& c : cases) {
    const Choice got = choose(0, c.gmin, c.gmax);
    EXPECT_EQ(got.error, "&ff") << c.what;
    expect_values(got.tacks, c.tacks, c.what);
    expect_values(got.ticks, steps(c.tick_first, c.tick_step, c.nticks),
                  c.what);
    EXPECT_EQ(got.nsub, c.nsub) << c.what;
    EXPECT_NEAR(got.range[0], c.range[0], 1e-12) << c.what;
    EXPECT_NEAR(got.range[1], c.range[1], 1e-12) << c.what;
  }
}

TEST(Ticks, Logarithmic) {
  Values every_decade;
  for (int i = -3; i <= 5; ++i) every_decade.push_back(std::pow(10.0, i));
  Values six_to_seven;  // 1, 2, 5 per decade
  for (int i = 0; i <= 6; ++i)
    for (int f : {1, 2, 5}) six_to_seven.push_back(f * std::pow(10.0, i));
  // Drops 5e6, which lies above the upper limit 3e6 of its row.
  six_to_seven.pop_back();
  // Row 1e-3..1e5 traced: 8 decades give a step of trunc(8/7 + 1) = 2, the ends -3 and 5 move to
  // the even exponents -2 and 4, and nsub becomes -2 with one tick per decade.
  const struct {
    const char* what;
    double gmin, gmax;
    Values tacks, ticks;
    int nsub;
    double range[2];
  } cases[] = {
      {"1..1000", 1, 1000, {1, 10, 100, 1000}, decades(0, 2), 9, {0.1, 1e4}},
      {"2..5: no tack", 2, 5, {}, {2, 3, 4, 5}, 9, {-99, -99}},
      {"1e-3..1e5: every second decade", 1e-3, 1e5, {0.01, 1, 100, 1e4},
       every_decade, -2, {1e-4, 1e6}},
      {"1..3e6: 1, 2, 5", 1, 3e6, {1, 10, 100, 1e3, 1e4, 1e5, 1e6},
       six_to_seven, 3, {0.1, 1e7}},
  };
  for (const auto& c : cases) {
    const Choice got = choose(1, c.gmin, c.gmax);
    EXPECT_EQ(got.error, "&ff") << c.what;
    expect_values(got.tacks, c.tacks, c.what);
    expect_values(got.ticks, c.ticks, c.what);
    EXPECT_EQ(got.nsub, c.nsub) << c.what;
    EXPECT_NEAR(got.range[0], c.range[0], 1e-9 * std::abs(c.range[0])) << c.what;
    EXPECT_NEAR(got.range[1], c.range[1], 1e-9 * std::abs(c.range[1])) << c.what;
  }
}

// Log ranges of up to 40 decades at the ends of the doubles, down into the
// subnormal numbers and up to the largest double: tacks and ticks inside
// the range, without an error.
TEST(Ticks, LogarithmicAtTheEndsOfTheDoubles) {
  const double dmax = std::numeric_limits<double>::max();
  const double dmin = std::numeric_limits<double>::min();
  const double tiny = std::numeric_limits<double>::denorm_min();
  // Only the number of tacks is given. From 1e270 to the largest double the span is about 38.25
  // decades, so the step is 6 and the exponents 270, 276 up to 306 make 7 tacks.
  const struct {
    double gmin, gmax;
    size_t ntacks;
  } cases[] = {{1e270, dmax, 7},  {1e300, dmax, 5},    {1e-307, 1e-270, 7},
               {tiny, 1e-290, 7}, {tiny, 3 * tiny, 1}, {dmin, 1e-300, 4},
               {1e-320, 1e-310, 6}};
  for (const auto& c : cases) {
    const Choice got = choose(1, c.gmin, c.gmax);
    EXPECT_EQ(got.error, "&ff") << c.gmin << " .. " << c.gmax;
    EXPECT_EQ(got.tacks.size(), c.ntacks) << c.gmin << " .. " << c.gmax;
    for (double t : got.tacks) {
      // A tack may lie below gmin by this factor, since a decade that misses the limit only by
      // rounding still counts as on it.
      EXPECT_GE(t, c.gmin / 1.000001) << c.gmin << " .. " << c.gmax;
      EXPECT_LE(t, c.gmax) << c.gmin << " .. " << c.gmax;
    }
    for (double t : got.ticks) {
      EXPECT_GE(t, c.gmin) << c.gmin << " .. " << c.gmax;
      EXPECT_LE(t, c.gmax) << c.gmin << " .. " << c.gmax;
    }
  }
}

// Linear ranges at the ends of the doubles, whose span or whose tacks one
// step beyond a limit leave them, and spans of subnormal numbers: round
// tacks and ticks inside the range and a range within the doubles, without
// an error.
TEST(Ticks, LinearAtTheEndsOfTheDoubles) {
  const double dmax = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  // In the row of 1e-320 the limits are subnormal and round to slightly less than 1e-320 in size,
  // so the tacks at both ends fall outside and three remain.
  const struct {
    double gmin, gmax;
    Values tacks;
  } cases[] = {
      {-dmax, dmax, {-1e308, 0, 1e308}},
      {-1.1e308, 1.1e308, {-1e308, -5e307, 0, 5e307, 1e308}},
      {0, dmax, {0, 5e307, 1e308, 1.5e308}},
      {-dmax, 0, {-1.5e308, -1e308, -5e307, 0}},
      {1.7e308, dmax, {1.7e308, 1.72e308, 1.74e308, 1.76e308, 1.78e308}},
      {-1e-320, 1e-320, {-5e-321, 0, 5e-321}},
      {0, 1e-300, {0, 2.5e-301, 5e-301, 7.5e-301, 1e-300}},
  };
  for (const auto& c : cases) {
    const Choice got = choose(0, c.gmin, c.gmax);
    EXPECT_EQ(got.error, "&ff") << c.gmin << " .. " << c.gmax;
    ASSERT_EQ(got.tacks.size(), c.tacks.size()) << c.gmin << " .. " << c.gmax;
    for (size_t i = 0; i < c.tacks.size(); ++i)
      EXPECT_NEAR(got.tacks[i], c.tacks[i], 1e-9 * std::abs(c.tacks[i]) + tiny)
          << c.gmin << " .. " << c.gmax << " [" << i << "]";
    // Without this check an empty tick list would pass the loop below unnoticed.
    EXPECT_FALSE(got.ticks.empty()) << c.gmin << " .. " << c.gmax;
    // The last tick may pass the limit by the rounding of its steps.
    const double slack = 1e-12 * (c.gmax / 2 - c.gmin / 2) + tiny;
    // The slack comes from halved limits because the full span from -dmax to dmax would overflow,
    // and an infinite slack would accept every tick.
    for (double t : got.ticks) {
      EXPECT_GE(t, c.gmin - slack) << c.gmin << " .. " << c.gmax;
      EXPECT_LE(t, c.gmax + slack) << c.gmin << " .. " << c.gmax;
    }
    EXPECT_TRUE(std::isfinite(got.range[0]) && std::isfinite(got.range[1]))
        << c.gmin << " .. " << c.gmax;
    EXPECT_LE(got.range[0], c.gmin) << c.gmin << " .. " << c.gmax;
    EXPECT_GE(got.range[1], c.gmax) << c.gmin << " .. " << c.gmax;
  }
}

TEST(Ticks, Failures) {
  ScriptedConsole console;
  // The last row needs five tacks, 0 to 1 in steps of 0.25, but has room for four; both numbers
  // appear in the printed line.
  const struct {
    int qlog;
    double gmin, gmax;
    int mtack;
    const char* error;
    const char* printed;
  } cases[] = {
      {0, 1, 1, 10, "PROGRAM ERROR/ Ticks/ Bad Limits", ""},
      {1, 2, 1, 10, "PROGRAM ERROR/ Ticks/ Bad Limits", ""},
      {1, -1, 10, 10, "PROGRAM ERROR/ Ticks/ negative Log", ""},
      {1, 1e-21, 1e21, 10, "Ticks/ Range exceeded in LOG_TICKS", ""},
      {0, -HUGE_VAL, 1, 10, "PROGRAM ERROR/ Ticks/ Bad Limits", ""},
      {0, 0, HUGE_VAL, 10, "PROGRAM ERROR/ Ticks/ Bad Limits", ""},
      {0, 0, 1, 4, "PROGRAM ERROR/ Ticks/ not enough tacks foreseen",
       " nTack, Mtack : 5 4\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose(c.qlog, c.gmin, c.gmax, c.mtack).error, c.error);
    EXPECT_EQ(console.output(), c.printed);
  }
}

}  // namespace
}  // namespace orv
