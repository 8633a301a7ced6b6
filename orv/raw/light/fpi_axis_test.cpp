/*
 * Checks the frequency axis and the peak locator against values worked out by hand. The axis tests
 * build a one-spectrum file in the online memory, script the answer to the cut question, run
 * normfpi and read the stored spectrum back. Since y equals the channel number, the stored y shows
 * which channels were kept and in what order. The locator test needs no file and passes a plain
 * array to locpeak.
 */
#include "raw/light/fpi_axis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raw/stored_files_test.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

// A file of one spectrum on n channels, y(i) = i, dy(i) = i / 10, with
// the mirror spacing and free spectral range as z values.
int channel_file(int n, double spacing, double fsr) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", "f", "ch.", error);
  olfcnup(j, "y", "I(f)", "cts/msec", error);
  // This name and unit, like those of z2, must match what normfpi looks up.
  olfcnup(j, "z1", "z0[fpi1]", "mm", error);
  olfcnup(j, "z2", "fsr", "chs.", error);
  std::vector<double> x(n), y(n), dy(n);
  for (int i = 1; i <= n; ++i) {
    x[i - 1] = y[i - 1] = i;
    dy[i - 1] = i / 10.0;
  }
  const double z[] = {spacing, fsr};
  olfputspe(j, 1, 2, z, n, x.data(), y.data(), dy.data(), error);
  olfclos(j, 1, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

class FpiAxis : public OnlineMemoryTest {
 protected:
  std::string run(int j, int in_place, const std::string& typed) {
    ScriptedConsole console(typed);
    ml_reply("\\p fpi-cut-lr 10");
    ml_reply("\\p fpi-cut-cl 500");
    ml_reply("\\p fpi-cut-cr 525");
    ml_reply("\\p fpi-cut-rl 1015");
    console.output();
    Err error;
    // A file number of 0 stands for an empty list and passes n = 0.
    normfpi(j == 0 ? 0 : 1, &j, in_place, error);
    out_ = console.output();
    return error.silent() ? " " : error.used();
  }
  std::string out_;
};

TEST_F(FpiAxis, ChannelsOnFrequencyFromSpacingAndRange) {
  // 150 / 3 / 256 = 0.1953125 GHz per channel and 511.5 channels to either end give 99.90234375.
  // These values are exact in binary, so the test can compare for equality.
  const int j = channel_file(1024, 3, 256);
  ASSERT_EQ(run(j, 0, "n\n"), "&ff");
  ASSERT_EQ(memblockinq("nF"), 2);
  EXPECT_EQ(coordinate(2, "x"), "f GHz");
  const Stored s = spectrum(2, 1);
  ASSERT_EQ(s.x.size(), 1024u);
  EXPECT_EQ(s.z, (Values{3, 256}));
  EXPECT_EQ(s.x.front(), -99.90234375);
  EXPECT_EQ(s.x.back(), 99.90234375);
  EXPECT_EQ(s.x[1] - s.x[0], 0.1953125);
  // Channel 1024 comes first and channel 1, with dy = 0.1, last.
  EXPECT_EQ(s.y.front(), 1024);
  EXPECT_EQ(s.dy.back(), 0.1);
  Text<80> line;
  Err error;
  olfcomling(2, 1, line, error);
  EXPECT_EQ(line.used(), "set x-scale for FPI");
  Text<40> doc;
  tolfg(2, "doc", doc, error);
  EXPECT_EQ(doc.used().back(), 't');
  EXPECT_EQ(spectrum(1, 1).x[0], 1);  // the input as it was

  // The cut keeps 11-499 and 526-1014, from the high channels down.
  ASSERT_EQ(run(j, 1, "y\n"), "&ff");
  // Still two files, as this run worked in place on file 1.
  ASSERT_EQ(memblockinq("nF"), 2);
  const Stored cut = spectrum(1, 1);
  ASSERT_EQ(cut.y.size(), (499u - 11 + 1) + (1014u - 526 + 1));
  EXPECT_EQ(cut.y.front(), 1014);
  // The upper window fills indices 0 to 488, channels 1014 down to 526; the lower one follows
  // directly with channel 499.
  EXPECT_EQ(cut.y[1014 - 526], 526);
  EXPECT_EQ(cut.y[1014 - 526 + 1], 499);
  EXPECT_EQ(cut.y.back(), 11);
}

TEST_F(FpiAxis, Refusals) {
  struct Case {
    double spacing, fsr;
    const char* error;
  } cases[] = {{0, 256, "nonpositive mirror spacing"},
               {-3, 256, "nonpositive mirror spacing"},
               {3, 0, "fsr <= 0"}};
  for (const Case& c : cases) {
    empty_online_memory();
    EXPECT_EQ(run(channel_file(8, c.spacing, c.fsr), 1, "n\n"), c.error);
  }
  // No answer is scripted, because normfpi returns before it asks about the cut.
  EXPECT_EQ(run(0, 1, ""), " ");
}

TEST(LocPeak, CentroidAndNonsense) {
  std::vector<double> y(200, 0.0);
  // Index 98 is channel 99, so the peak is symmetric about channel 100.
  y[98] = 1;
  y[99] = 2;
  y[100] = 1;
  ScriptedConsole console;
  double position = 0;
  Err error;
  // The start is two channels off the peak, but the search window 93 to 103 holds all of it, and
  // so does 97 to 103 about channel 100.
  locpeak(y.data(), 200, 98, 5, 3, position, error);
  EXPECT_EQ(error.used(), "&ff");
  EXPECT_EQ(position, 100.0);
  EXPECT_EQ(console.output(), " located peak with   98   5   3 at 100 ->  100.0000\n");
  struct Case {
    int centre, search, average;
    const char* error;
  } cases[] = {{0, 5, 3, "LocPeak/ nonsense ncentre"},
               {201, 5, 3, "LocPeak/ nonsense ncentre"},
               {98, 0, 0, "LocPeak/ nonsense nsearch"},
               {98, 101, 3, "LocPeak/ nonsense nsearch"},
               {98, 5, 6, "LocPeak/ nonsense navge"},
               {98, 5, 0, "LocPeak/ nonsense navge"},
               {20, 5, 3, "LocPeak/ no centroid"},
               // A window beyond channel 200 stops there.
               {199, 100, 3, "&ff"}};
  for (const Case& c : cases) {
    // locpeak returns at once on an error already set, so the one from the case before must be
    // cleared.
    error.set("&ff");
    locpeak(y.data(), 200, c.centre, c.search, c.average, position, error);
    EXPECT_EQ(error.used(), c.error) << c.centre << " " << c.search;
  }
  // The refused calls left position alone, and the last case finds 100 again: its sums 4 and -396
  // shift channel 199 by -99.
  EXPECT_EQ(position, 100.0);
}

}  // namespace
}  // namespace orv
