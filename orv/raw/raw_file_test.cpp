/*
 * Exercises RawFile and the file-name builder against small files written on the spot, checking
 * both the values read and the exact error texts. The file tests write a file into a scratch
 * directory, open it on a raw unit and read on from there, so the line number in a message follows
 * from the lines already taken. The number splitter and the name builder are called directly on
 * strings.
 */
#include "raw/raw_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

TEST(RawFile, FieldsInFixedColumns) {
  struct Case {
    const char* line;
    const char* format;
    bool read;      // the field decodes
    double value;   // what it reads as
  };
  const Case cases[] = {
      {"        ", "(f8.2)", true, 0.0},        // blank field
      {"", "(f8.2)", true, 0.0},                // short line, blank-padded
      {"   12345", "(f8.2)", true, 123.45},     // implied decimals
      {" 123.4  ", "(f8.2)", true, 123.4},      // a point counts as written
      {"1.0D+02 ", "(e8.2)", true, 100.0},      // exponent with D
      {"2.5d-01 ", "(e8.2)", true, 0.25},       // in either case
      {"  1 2 3 ", "(f8.0)", true, 123.0},      // blanks inside ignored
      {"12a4    ", "(f8.2)", false, 0.0},       // not a number
  };
  // Each case gets its own file and RawFile, so the line count starts at 0 again and an error text
  // cannot carry over.
  for (const Case& c : cases) {
    ScratchDirectory dir;
    write_file("f", std::string("first line\n") + c.line + "\n");
    RawFile file(kRawUnit, "Test", "f");
    Err error;
    ASSERT_TRUE(file.open(error)) << error.used();
    // Starts at a value no case expects, so a blank field that reads as 0.0 differs from one never
    // stored.
    double v = -1.0;
    ASSERT_TRUE(file.skip(1, error));
    EXPECT_EQ(file.read(FortranFormat::fixed(c.format), {v}, error), c.read)
        << c.line;
    if (c.read) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.line;
      EXPECT_TRUE(error.ok());
    } else {
      EXPECT_EQ(error.used(), "Test/ read error in line 2 of f") << c.line;
    }
  }
}

TEST(RawFile, EndOfFileWhereALineIsDueNamesThatLine) {
  ScratchDirectory dir;
  write_file("run", "       1       2\n       3\n");
  RawFile file(kSecondRawUnit, "ReadX", "run");
  Err error;
  ASSERT_TRUE(file.open(error));
  int a = 0, b = 0, c = 0, d = 0;
  EXPECT_TRUE(file.read(FortranFormat::fixed("(2i8)"), {a, b}, error));
  EXPECT_TRUE(file.read(FortranFormat::fixed("(2i8)"), {c, d}, error));
  EXPECT_EQ(d, 0);  // the short line reads as if blank-padded
  // Two lines were given and the third is missing, so the message names count + 1 = 3.
  EXPECT_FALSE(file.read(FortranFormat::fixed("(i8)"), {d}, error));
  EXPECT_EQ(error.used(), "ReadX/ read error in line 3 of run");
  EXPECT_EQ(a + b + c, 6);

  Err skipped;
  RawFile again(kSecondRawUnit, "ReadX", "run");
  ASSERT_TRUE(again.open(skipped));
  // Skipping reports the end the same way: two lines pass, the third is due.
  EXPECT_FALSE(again.skip(3, skipped));
  EXPECT_EQ(skipped.used(), "ReadX/ read error in line 3 of run");
}

TEST(RawFile, MissingFileKeepsOpenfilesText) {
  ScratchDirectory dir;
  RawFile file(kRawUnit, "ReadX", "absent");
  Err error;
  EXPECT_FALSE(file.open(error));
  // The stream pointer is set only after a successful open, so the destructor leaves the unit
  // alone here.
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(error.used(), "cannot open old file absent");
}

TEST(RawFile, FreeFormatNumbers) {
  ScriptedConsole console;
  double v[5] = {};
  int count = 0;
  // The comma separates, so "3,0" gives 3 and 0, not a decimal; "x" is passed over.
  RawFile::free_numbers("# 3,0 12;7e1 x -2.5", 5, count, v);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(v[0], 3.0);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], 12.0);
  EXPECT_EQ(v[3], 70.0);
  EXPECT_EQ(v[4], -2.5);
  RawFile::free_numbers("1 2 3 4 5", 4, count, v);
  EXPECT_EQ(count, 5);  // more than the capacity
  RawFile::free_numbers("no numbers", 4, count, v);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(console.output(), "");  // a "#" of the file is no misuse
}

TEST(RawFile, NamesFromTheSetupDirectory) {
  struct Case {
    const char* dir;
    const char* tail;
    const char* name;  // blank: refused
  };
  const std::string long_dir(70, 'd');
  const Case cases[] = {
      {"bs/&inst/", "004711", "bs/in16/004711"},
      {"/data/&cycle/&inst/&inst", "000012", "/data/973/in16/in16000012"},
      {"plain/", "001234", "plain/001234"},
      {"", "001234", "001234"},
      {"&inst&inst&inst&inst&inst&inst&inst&inst&inst&inst&inst&inst&inst"
       "&inst&inst", "000001", ""},  // 75 characters become 60, + 6 > 64
  };
  for (const Case& c : cases) {
    Err error;
    Text<64> path;
    raw_file_name(c.dir, {{"&inst", "in16"}, {"&cycle", "973"}}, c.tail,
                  path, "ILL_In", error);
    // A refused name leaves the path blank, which equals the empty expected name.
    EXPECT_EQ(path.used(), c.name) << c.dir;
    EXPECT_EQ(error.ok(), *c.name != '\0') << c.dir;
    if (*c.name == '\0') {
      EXPECT_EQ(error.used(), "ILL_In/ file name too long");
    }
  }
  Err error;
  Text<80> path;
  // Either part alone fits the path, but 70 + 12 = 82 characters exceed its 80.
  raw_file_name(long_dir, {}, "123456789012", path, "FileX", error);
  EXPECT_EQ(error.used(), "FileX/ file name too long");
}

}  // namespace
}  // namespace orv
