/*
 * Runs medir on numor files written into a scratch directory and compares the result, the data and
 * the exact console text. A test sets up the console and the directory first, then registers the
 * path template and writes the file, because the paths are relative. The synthetic files derive
 * from one three-block fixture, which the failure cases alter in one place each; the last test
 * reads a stored time-of-flight file instead.
 */
#include "raw/ill_numor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "raw/numor_fixture_test.h"

namespace orv {
namespace {

std::string file_of(const char* path) {
  return std::string(WORKBENCH_SOURCE_DIR) + "/tests/data/" + path;
}

// A numor of three blocks of 3, 2 and 4 counts.
NumorFixture three_blocks() {
  NumorFixture f;
  // Each value encodes its index, so a shifted read shows; the reals are exact in float and can be
  // compared with EXPECT_EQ.
  for (int k = 1; k <= 156; ++k) f.I(k) = k;
  for (int k = 1; k <= 128; ++k) {
    f.p1(k) = 0.5f * k;
    f.p2(k) = 100.0f + k;
  }
  // Block 2 is shorter than block 1, so a 3 left over from block 1 would show as its third entry.
  f.blocks = {{1, 2, 3}, {7, 8}, {11, 12, 13, 14}};
  return f;
}

TEST(Medir, ReadsTheHeaderAndTheBlockAsked) {
  ScriptedConsole console;
  ScratchDirectory dir;
  set_numor_directory();
  three_blocks().write("in16");
  NumorHeader h;
  NumorCounts counts;
  counts.fill(-1);
  ASSERT_TRUE(medir("IN16", 0, 4711, 0, h, counts));
  EXPECT_EQ(h.I(1), 1);
  EXPECT_EQ(h.I(156), 156);
  EXPECT_EQ(h.p1(1), 0.5f);
  EXPECT_EQ(h.p1(128), 64.0f);
  EXPECT_EQ(h.p2(37), 137.0f);
  EXPECT_EQ(counts[0], -1);  // block 0 reads no block

  struct Case {
    int block;
    std::vector<int> counts;  // the first five entries
  };
  for (const Case& c : {Case{1, {1, 2, 3, 0, 0}}, Case{2, {7, 8, 0, 0, 0}},
                        Case{3, {11, 12, 13, 14, 0}}}) {
    // The 99s must vanish: read_block zeroes the whole array before it reads, so block 2 gives 7,
    // 8, 0, 0, 0.
    counts.fill(99);
    ASSERT_TRUE(medir("IN16", 0, 4711, c.block, h, counts));
    EXPECT_EQ(std::vector<int>(counts.begin(), counts.begin() + 5), c.counts)
        << "block " << c.block;
  }
  EXPECT_EQ(console.output(), "");
}

TEST(Medir, CyclesAndInstrumentsInThePath) {
  struct Case {
    int cycle;
    const char* key;
    const char* inst;
    const char* file;
  };
  // Cycles below 1000 take three characters (5 gives 005, -1 gives -01), 1001 takes four; the
  // numor is padded to six digits.
  const Case cases[] = {
      {973, "dir-raw-n-old", "IN10", "c/973/in10/001234"},
      {1001, "dir-raw-n-old", "IN13", "c/1001/in13/001234"},
      {5, "dir-raw-n-old", "IN16", "c/005/in16/001234"},
      {-1, "dir-raw-n-lst", "IN16", "c/-01/in16/001234"},
      {1, "dir-raw-n-dac", "IN16", "c/001/in16/001234"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    ScratchDirectory dir;
    ml_reply(std::string("\\p ") + c.key + " c/&cycle/&inst/");
    NumorFixture f = three_blocks();
    f.numor = 1234;
    std::filesystem::create_directories(
        std::filesystem::path(c.file).parent_path());
    write_file(c.file, f.text());
    NumorHeader h;
    NumorCounts counts;
    EXPECT_TRUE(medir(c.inst, c.cycle, 1234, 1, h, counts)) << c.file;
    EXPECT_EQ(console.output(), "") << c.file;
  }
}

TEST(Medir, FailuresArePrintedAndGiveFalse) {
  struct Case {
    const char* name;
    int numor;
    std::string setup;         // the directory of the present cycle
    std::string inst;
    int block;
    NumorFixture fixture;
    std::string printed;
  };
  NumorFixture plain = three_blocks();
  NumorFixture wide = plain;
  // One count above kNumorCounts. Blocks are read in sequence, so asking for block 3 already stops
  // at spectrum 2.
  wide.blocks[1] = std::vector<int>(1025, 1);
  NumorFixture short_block = plain;
  short_block.blocks.pop_back();
  NumorFixture other_numor = plain;
  other_numor.numor_field = 4712;
  NumorFixture no_aaa = plain;
  no_aaa.line24_marker = 'X';
  // The order of the checks matters: numor 100000 is refused before the "&err" directory is looked
  // at, and the directory before the instrument.
  const Case cases[] = {
      {"numor beyond five digits", 100000, "&err", "IN16", 1, plain,
       " ILL_In/ Bad number of run : 100000\n"},
      {"numor 0", 0, "bs/&inst/", "IN16", 1, plain,
       " ILL_In/ Bad number of run : 0\n"},
      {"cycle refused by the setup", 4711, "&err-no-such-cycle", "IN16", 1,
       plain, "This cycle is not accessible with the present setup\n"},
      {"instrument", 4711, "bs/&inst/", "IN11", 1, plain,
       "Invalid instrument : IN11\n"},
      {"missing file", 4711, "nowhere/&inst/", "IN16", 1, plain,
       "ILL_In/ Could not open file nowhere/in16/004711\n"},
      {"1025 counts", 4711, "bs/&inst/", "IN16", 3, wide,
       "ILL_In/ #channels > MCin in spectrum 2\n"},
      {"end of file before the block", 4711, "bs/&inst/", "IN16", 3,
       short_block, "ILL_In/ read error in line 99 of bs/in16/004711\n"},
      {"another numor in line 2", 4711, "bs/&inst/", "IN16", 1, other_numor,
       "ILL_In/ #run : given/read 4711 4712\n Bad number of run\n"},
      {"marker of line 24", 4711, "bs/&inst/", "IN16", 1, no_aaa,
       std::string(80, 'X') + "\nILL_In/ Block 4/ expected AAAAAA\n"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    ScratchDirectory dir;
    ml_reply("\\p dir-raw-n-new " + c.setup);
    c.fixture.write("in16");
    NumorHeader h;
    NumorCounts counts;
    EXPECT_FALSE(medir(c.inst, 0, c.numor, c.block, h, counts)) << c.name;
    EXPECT_EQ(console.output(), c.printed) << c.name;
  }
}

TEST(Medir, AFieldThatDoesNotDecodeNamesItsLine) {
  ScriptedConsole console;
  ScratchDirectory dir;
  set_numor_directory();
  std::string text = three_blocks().text();
  const size_t line40 = [&] {
    size_t at = 0;
    for (int i = 1; i < 40; ++i) at = text.find('\n', at) + 1;
    return at;
  }();
  // Skips the two blanks of the format and overwrites four characters of the first real in place,
  // so all lines keep their length and number.
  text.replace(line40 + 2, 4, "12a4");
  std::filesystem::create_directories("bs/in16");
  write_file("bs/in16/004711", text);
  NumorHeader h;
  NumorCounts counts;
  EXPECT_FALSE(medir("IN16", 0, 4711, 1, h, counts));
  EXPECT_EQ(console.output(),
            "ILL_In/ read error in line 40 of bs/in16/004711\n");
}

TEST(Medir, RealTimeOfFlightNumorStopsAtTheSecondParameterMarker) {
  ScriptedConsole console;
  ScratchDirectory dir;
  set_numor_directory();
  std::filesystem::create_directories("bs/in16");
  std::filesystem::copy_file(file_of("ill-numor/IN6_006453_iFit2007.dat"),
                             "bs/in16/006453");
  const std::string line61 = [] {
    std::ifstream in(file_of("ill-numor/IN6_006453_iFit2007.dat"));
    std::string l;
    for (int i = 1; i <= 61; ++i) std::getline(in, l);
    return l;
  }();
  ASSERT_EQ(line61.substr(0, 16), "  4.09300003e+01");
  NumorHeader h;
  NumorCounts counts;
  EXPECT_FALSE(medir("IN16", 0, 6453, 1, h, counts));
  EXPECT_EQ(console.output(),
            CTxt(line61).used() + "\nILL_In/ Par2/ expected FFFFFF\n");
  // Lines 24 and 33 passed as markers: the first parameter block was read
  // from lines 35-60, as the file gives it.
  EXPECT_EQ(h.p1(1), 3.6e6f);
  EXPECT_EQ(h.p1(2), 234482.0f);
  // The header is filled as the reading proceeds, so the integers and the first parameter block
  // stay in h although medir gives false.
  EXPECT_EQ(h.I(1), 256);
}

}  // namespace
}  // namespace orv
