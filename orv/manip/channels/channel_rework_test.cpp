// "mcd", "mco", "mcm", "mcx", "mcs" and "mch" against hand-computed
// channels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "manip/channels/channel_commands_test.h"
#include "manip/channels/channels.h"
#include "shell/memory/coordinates.h"

namespace orv {
namespace {

class ChannelRework : public OnlineMemoryTest {};

std::string coordinate(int j, CTxt label) {
  Text<24> name, unit;
  Err error;
  olfcnug(j, label, name, unit, error);
  return name.used() + " in " + unit.used();
}

// y ranges 0 to 5 keep nothing of spectrum 2 (y 10): spectra 1 and 3 stay,
// with their own z values.
TEST_F(ChannelRework, CutDropsEmptySpectra) {
  const auto make = [] {
    return file_of({ramp(1, 4, {1, 9, 2, 3}, {1}, 10), ramp(1, 4, {10}, {1}, 20),
                    ramp(1, 4, {4, 5, 6, 7}, {1}, 30)});
  };
  const int j = make();
  ASSERT_EQ(run(orgchcut, j, "4\n\n0 5\n").error, "&ff");
  const int out = last_file();
  ASSERT_EQ(spectra(out), 2);
  EXPECT_EQ(read(out, 1).x, (Values{1, 3, 4}));
  EXPECT_EQ(read(out, 1).z, Values{10});
  EXPECT_EQ(read(out, 2).y, (Values{4, 5}));
  EXPECT_EQ(read(out, 2).z, Values{30});
  // In place the file keeps exactly the stored spectra.
  const int k = make();
  ASSERT_EQ(run(orgchcut, k, "4\n\n0 5\n", 1).error, "&ff");
  EXPECT_EQ(spectra(k), 2);
  EXPECT_EQ(read(k, 2).z, Values{30});
}

TEST_F(ChannelRework, SortWithAndWithoutMerging) {
  const int j = file_of({{{3, 1, 2, 2}, {5, 1, 2, 4}, {1, 1, 1, 1}, {10}}});
  ASSERT_EQ(run(orgchsort, j, "y\n").error, "&ff");
  const Spectrum merged = read(last_file(), 1);
  EXPECT_EQ(merged.x, (Values{1, 2, 3}));
  EXPECT_EQ(merged.y, (Values{1, 3, 5}));
  EXPECT_NEAR(merged.dy[1], std::sqrt(2.0) / 2, 1e-15);
  ASSERT_EQ(run(orgchsort, j, "n\n", 1).error, "&ff");
  EXPECT_EQ(read(j, 1).x, (Values{1, 2, 2, 3}));
  // The question comes before the selection is looked at.
  const Outcome none = run_on(orgchsort, {}, "\n");
  EXPECT_TRUE(printed(none, " Average channels with equal x [n] ?"));
}

// f tabulated on x 0, 1, 2 as y 0, 10, 20 with errors 1: y 1.5 maps to 15
// with the error sqrt(0.5); y +- 0.1 gives 14 and 16, each with the error
// sqrt(0.6^2 + 0.4^2), so that dy = sqrt(1 + 0.52).
TEST_F(ChannelRework, SubstitutionByTable) {
  const int f = file_of({{{0, 1, 2}, {0, 10, 20}, {1, 1, 1}, {}}});
  const int j = file_of({{{7, 8, 9}, {1.5, 0.5, 2}, {0.1, 0, 0}, {10}}});
  const std::string typed = std::to_string(f) + "\n";
  ASSERT_EQ(run(orgchsubs, j, typed).error, "&ff");
  const Spectrum s = read(last_file(), 1);
  EXPECT_EQ(s.x, (Values{7, 8, 9}));
  EXPECT_NEAR(s.y[0], 15, 1e-14);
  EXPECT_NEAR(s.dy[0], std::sqrt(1.52), 1e-14);
  EXPECT_NEAR(s.y[1], 5, 1e-14);
  EXPECT_NEAR(s.dy[1], std::sqrt(0.5), 1e-14);
  EXPECT_EQ(s.y[2], 20);
  const int low = file_of({{{1}, {0}, {0}, {10}}});
  EXPECT_EQ(run(orgchsubs, low, typed).error, " too less values for f(y)");
  const int high = file_of({{{1}, {2.5}, {0}, {10}}});
  EXPECT_EQ(run(orgchsubs, high, typed).error, " too less values for f(y)");
}

TEST_F(ChannelRework, ExchangeKeepsOrder) {
  const int j = file_of({{{1, 2, 3}, {30, 20, 10}, {1, 1, 1}, {10}}});
  ASSERT_EQ(run(orgchexch, j, "", 1).error, "&ff");
  const int out = last_file();
  EXPECT_NE(out, j);
  const Spectrum s = read(out, 1);
  EXPECT_EQ(s.x, (Values{30, 20, 10}));
  EXPECT_EQ(s.y, (Values{1, 2, 3}));
  EXPECT_EQ(s.dy, (Values{0, 0, 0}));
  EXPECT_EQ(coordinate(out, "x"), "S in cts");
  EXPECT_EQ(coordinate(out, "y"), "E in meV");
}

// Channels 1 and 4 of six: two pieces of three, numbered on through the
// file by the new z "no_spe".
TEST_F(ChannelRework, SplitIntoSpectra) {
  const Values y{1, 2, 3, 4, 5, 6};
  const int j = file_of({{{1, 2, 3, 4, 5, 6}, y, y, {}}});
  ASSERT_EQ(run(orgchspectra, j, "1\n1,4\n").error, "&ff");
  int out = last_file();
  ASSERT_EQ(spectra(out), 2);
  EXPECT_EQ(read(out, 1).x, (Values{1, 2, 3}));
  EXPECT_EQ(read(out, 2).y, (Values{4, 5, 6}));
  EXPECT_EQ(read(out, 2).z, Values{2});
  EXPECT_EQ(coordinate(out, "z1"), "no_spe in ");
  // In place, after the z values of the input.
  const int k = file_of({ramp(1, 4, y, {1}, 10), ramp(1, 4, y, {1}, 20)});
  ASSERT_EQ(run(orgchspectra, k, "1\n\n1,3\n", 1).error, "&ff");
  ASSERT_EQ(spectra(k), 4);
  EXPECT_EQ(read(k, 3).z, (Values{20, 3}));
  EXPECT_EQ(read(k, 4).x, (Values{3, 4}));
  EXPECT_EQ(coordinate(k, "z2"), "no_spe in ");
  // Without channel 1 nothing is stored over the input.
  EXPECT_EQ(run(orgchspectra, k, "1\n\n2\n", 1).error,
            "channel 1 must start new group");
  EXPECT_EQ(spectra(k), 4);
  EXPECT_EQ(read(k, 1).x, (Values{1, 2}));
  // Pieces beyond a file's 920 spectra: refused before anything is stored.
  const int big =
      file_of({ramp(1, 500, {1}, {1}, 10), ramp(1, 500, {1}, {1}, 20)});
  EXPECT_EQ(run(orgchspectra, big, "1\n\n*\n", 1).error,
            "OPZ/ file shall not contain more than 920 spectra");
  EXPECT_EQ(spectra(big), 2);
  EXPECT_EQ(read(big, 2).z, Values{20});
}

TEST_F(ChannelRework, Histogram) {
  struct Case {
    Values y;
    std::string bins;
    Values x, counts;
  } cases[] = {
      // 1 lies midway between the first two centres, 2 between the last
      // two: each counts in the higher bin.
      {{0, 0, 1, 2}, "3", {0.5, 1.5, 2.5}, {2, 1, 1}},
      {{4, 4, 4}, "3", {4, 4, 4}, {0, 0, 3}},
      // Edges that are not exact in binary: 0.1 and 2.3 lie on an edge up
      // to rounding and count in the bin above it.
      {{0, 0.1, 0.2}, "3", {0.5 * 0.1, 1.5 * 0.1, 2.5 * 0.1}, {1, 1, 1}},
      {{0, 0.1, 0.2, 0.3, 0.4, 2.3},
       "3",
       {0.5 * 1.15, 1.5 * 1.15, 2.5 * 1.15},
       {5, 0, 1}},
      {{1, 5, 2}, "1", {3}, {3}},
  };
  for (const Case& c : cases) {
    Spectrum in{Values(c.y.size(), 1), c.y, Values(c.y.size(), 1), {10}};
    const Outcome o = run(orghistmake, file_of({in}), c.bins + "\n");
    ASSERT_EQ(o.error, "&ff") << o.printed;
    const Spectrum s = read(last_file(), 1);
    EXPECT_EQ(s.x, c.x) << c.bins;
    EXPECT_EQ(s.y, c.counts) << c.bins;
    EXPECT_EQ(s.dy, Values(c.x.size(), 0));
    EXPECT_EQ(coordinate(last_file(), "y"), "g(S) in cts-1");
    EXPECT_EQ(coordinate(last_file(), "x"), "S in cts");
  }
  EXPECT_EQ(run_on(orghistmake, {}, "").error, "");
}

}  // namespace
}  // namespace orv
