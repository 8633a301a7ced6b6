// "mca", "mcaa" and "mcg" against hand-computed groups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "manip/channels/channel_commands_test.h"
#include "manip/channels/channels.h"

namespace orv {
namespace {

class ChannelGrouping : public OnlineMemoryTest {};

Spectrum eight() {
  return ramp(1, 8, {1, 2, 3, 4, 5, 6, 7, 8}, {1}, 10);
}

// One spectrum: the list is asked on its own scale; every channel retained
// gives the input back with |dy|, channels 1 and 5 of 8 give the means of
// 1-4 and 5-8 with dy = sqrt(4)/4.
TEST_F(ChannelGrouping, RetainedChannelsOfOneSpectrum) {
  const int j = file_of({ramp(1, 4, {3, -1, 2, 5}, {-0.5, 0.25}, 10)});
  const Outcome all = run(orgchsum, j, "*\n");
  ASSERT_EQ(all.error, "&ff") << all.printed;
  EXPECT_TRUE(printed(all, " there is just one spectrum\n"));
  EXPECT_TRUE(printed(all, " the common x-scale contains 4 points\n"));
  EXPECT_FALSE(printed(all, "Retain first/last"));
  const Spectrum same = read(last_file(), 1);
  EXPECT_EQ(same.x, (Values{1, 2, 3, 4}));
  EXPECT_EQ(same.y, (Values{3, -1, 2, 5}));
  EXPECT_EQ(same.dy, (Values{0.5, 0.25, 0.25, 0.25}));
  EXPECT_EQ(same.z, Values{10});

  ASSERT_EQ(run(orgchsum, file_of({eight()}), "1,5\n").error, "&ff");
  const Spectrum two = read(last_file(), 1);
  EXPECT_EQ(two.x, (Values{2.5, 6.5}));
  EXPECT_EQ(two.y, (Values{2.5, 6.5}));
  EXPECT_EQ(two.dy, (Values{0.5, 0.5}));
}

// Spectra on 1-6 and 3-8 of one common scale of 8 points, positions 1, 4
// and 7 retained. Without the first/last group the second spectrum loses
// its leading channels (position 3 is not retained) and its last group
// (it ends at the end of the scale); with it, channel 1 opens a group.
TEST_F(ChannelGrouping, CommonScalePositions) {
  const Values y{1, 2, 3, 4, 5, 6};
  const int j = file_of({ramp(1, 6, y, {1}, 10), ramp(3, 8, y, {1}, 20)});
  struct Case {
    std::string first_last;
    Values x1, x2;
  } cases[] = {
      {"n", {2, 5}, {5}},
      {"y", {2, 5}, {3, 5, 7.5}},
  };
  for (const Case& c : cases) {
    const Outcome o = run(orgchsum, j, "\n0\n1,4,7\n" + c.first_last + "\n");
    ASSERT_EQ(o.error, "&ff") << o.printed;
    EXPECT_TRUE(printed(o, " the common x-scale contains 8 points\n"));
    EXPECT_EQ(read(last_file(), 1).x, c.x1) << c.first_last;
    EXPECT_EQ(read(last_file(), 2).x, c.x2) << c.first_last;
  }
  // By channel number the same list opens groups at channels 1 and 4 of
  // both spectra.
  ASSERT_EQ(run(orgchsum, j, "\n1\n1,4\n").error, "&ff");
  EXPECT_EQ(read(last_file(), 2).x, (Values{4, 7}));
  // A channel-number list that does not decode ends the command with the
  // decoder's message.
  EXPECT_EQ(run(orgchsum, j, "\n1\n1,x\n").error,
            "expected number or \"*\" in range");
  // Position 1 alone: dropping its last group leaves spectrum 1 without
  // any, which cannot be stored.
  EXPECT_EQ(run(orgchsum, j, "\n0\n1\nn\n").error,
            "OSP/ call with n=0 replaced by OlfDelSpe");
}

// The second file is asked whether it takes the first's selection only
// when its scales look the same; another file is asked afresh.
TEST_F(ChannelGrouping, LaterFiles) {
  const Spectrum a = ramp(0, 4, {1, 2, 3, 2, 1}, {0.1}, 10);
  const Spectrum b = ramp(0, 4, {2, 4, 6, 4, 2}, {0.1}, 20);
  const int first = file_of({a, b});
  const int twin = file_of({a, b});
  const int other = file_of({ramp(0, 2, {1, 2, 3}, {0.1}, 10)});
  const Outcome same = run_on(orgchsum, {first, twin}, "\n1,3\n\n");
  ASSERT_EQ(same.error, "&ff") << same.printed;
  EXPECT_TRUE(printed(same, " Same selection for all files"));
  EXPECT_EQ(read(last_file(), 2).y, (Values{3, 4}));

  const Outcome fresh = run_on(orgchsum, {first, other}, "\n1,3\n1,2\n");
  ASSERT_EQ(fresh.error, "&ff") << fresh.printed;
  EXPECT_FALSE(printed(fresh, "Same selection"));
  EXPECT_TRUE(printed(fresh, " there is just one spectrum\n"));
  EXPECT_EQ(read(last_file(), 1).y, (Values{1, 2.5}));
}

TEST_F(ChannelGrouping, RefusedLists) {
  const int j = file_of({eight()});
  const Outcome o = run(orgchsum, j, "2,5\n-\n");
  EXPECT_EQ(o.error, "");
  EXPECT_TRUE(printed(o, " channel 1 must be retained\n"));
  // Different lengths, no common scale: per spectrum or nothing.
  const int odd = file_of({ramp(1, 3, {1}, {1}, 10), ramp(5.5, 6.5, {1}, {1}, 20)});
  EXPECT_EQ(run(orgchsum, odd, "n\n").error, "");
  const Outcome per = run(orgchsum, odd, "y\n1,3\n*\n");
  ASSERT_EQ(per.error, "&ff") << per.printed;
  EXPECT_TRUE(printed(per, " spectrum 2 contains 2 points\n"));
  EXPECT_EQ(read(last_file(), 1).x, (Values{1.5, 3}));
  EXPECT_EQ(read(last_file(), 2).x, (Values{5.5, 6.5}));
}

// Answers: dy/y limit, multiplicator, increment, group size.
TEST_F(ChannelGrouping, AutomaticGroups) {
  struct Case {
    std::string typed;
    Spectrum in;
    Values x, dy;
  } cases[] = {
      // Every three channels, the last group the rest.
      {"0\n1\n0\n3\n", ramp(1, 7, {5}, {1}, 10), {2, 5, 7},
       {std::sqrt(3.0) / 3, std::sqrt(3.0) / 3, 1}},
      // Groups of one reproduce the input, dy as its absolute value.
      {"0\n1\n0\n1\n", ramp(1, 3, {5}, {-1}, 10), {1, 2, 3}, {1, 1, 1}},
      // y 100, dy 10: dy/y below 0.05 after four channels.
      {"0.05\n1\n0\n16384\n", ramp(1, 8, {100}, {10}, 10), {2.5, 6.5},
       {5, 5}},
      // x no further than twice the group's first x.
      {"0\n2\n0\n16384\n", ramp(1, 8, {1}, {0}, 10), {1.5, 4.5, 7.5},
       {0, 0, 0}},
      // x no further than 1.5 beyond the group's first x.
      {"0\n1\n1.5\n16384\n", ramp(1, 5, {1}, {0}, 10), {1.5, 3.5, 5},
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Outcome o = run(orgchsauto, file_of({c.in}), c.typed);
    ASSERT_EQ(o.error, "&ff") << c.typed << o.printed;
    const Spectrum s = read(last_file(), 1);
    EXPECT_EQ(s.x, c.x) << c.typed;
    ASSERT_EQ(s.dy.size(), c.dy.size()) << c.typed;
    for (size_t i = 0; i < c.dy.size(); ++i)
      EXPECT_NEAR(s.dy[i], c.dy[i], 1e-15) << c.typed;
  }
  EXPECT_EQ(run(orgchsauto, file_of({ramp(1, 1, {1}, {1}, 10)}), "\n\n\n\n")
                .error,
            "Spectrum not in ascending order");
  EXPECT_EQ(run(orgchsauto, file_of({ramp(0, 3, {1}, {1}, 10)}),
                "0\n2\n0\n3\n")
                .error,
            "x multiplicator incompatible with X()<0");
  EXPECT_EQ(run_on(orgchsauto, {}, "").error, "&ff");
}

// y 100, dy 10 and limit 0.1: sqrt(200) < 20 closes groups of two; all-zero
// y never meets the limit and form one group.
TEST_F(ChannelGrouping, GroupMarks) {
  const int j = file_of({ramp(1, 5, {100}, {10}, 10), ramp(1, 3, {0}, {1}, 20)});
  struct Case {
    std::string typed;
    Values y1, y2;
  } cases[] = {
      {"0.1\n1\n", {1, 1, 2, 2, 3}, {1, 1, 1}},
      {"0.1\n2\n", {1, 0, 1, 0, 1}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(run(orgchgroup, j, c.typed).error, "&ff");
    const int out = last_file();
    EXPECT_EQ(read(out, 1).y, c.y1) << c.typed;
    EXPECT_EQ(read(out, 1).dy, (Values{0, 0, 0, 0, 0}));
    EXPECT_EQ(read(out, 2).y, c.y2) << c.typed;
    EXPECT_EQ(read(out, 1).x, (Values{1, 2, 3, 4, 5}));
    Text<24> name, unit;
    Err error;
    olfcnug(out, "y", name, unit, error);
    EXPECT_EQ(name.used(), "# group");
  }
  const Outcome none = run_on(orgchgroup, {}, "");
  EXPECT_EQ(none.printed, "   orv> ? determine optimal grouping of channels\n");
}

}  // namespace
}  // namespace orv
