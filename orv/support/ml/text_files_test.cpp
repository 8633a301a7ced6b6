/*
 * Runs readfile on small files and checks the three things it hands back: the error text, the
 * count and the lines. Most tests go through read_text, which writes the contents to a scratch
 * file, opens it on a unit and fills the results with recognisable values first, so that whatever
 * readfile left alone shows up. A successful read leaves the error text "&ff".
 */
#include "support/ml/text_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files/file_names.h"
#include "support/files/file_opening.h"
#include "support/files/file_units.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

constexpr int kUnit = 37;

struct Read {
  std::string error;
  int count;
  std::vector<std::string> lines;  // the used parts of the lines read
};

// Reads the file with the given contents into capacity lines.
Read read_text(const std::string& contents, int capacity, CTxt marker) {
  ScratchDirectory dir;
  write_file("raw.txt", contents);
  Err error;
  openfile(kUnit, "raw.txt", kNoExtension, "a", error);
  EXPECT_TRUE(error.ok());
  // Declared after dir, so it is destroyed first; the unit has to be free again for the next call.
  UnitCloser closer(kUnit);
  std::vector<Text<80>> lines(capacity, Text<80>("untouched"));
  // A count of -1 cannot come from readfile, so it proves that count was not set.
  Read r{"", -1, {}};
  readfile(kUnit, lines, r.count, marker, error);
  r.error = error.used();
  for (const Text<80>& line : lines) r.lines.push_back(line.used());
  return r;
}

TEST(ReadFile, ToTheEndOfTheFile) {
  Read r = read_text("first\r\n  second\nlast without newline", 5, kEndOfFile);
  EXPECT_EQ(r.error, "&ff");
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"first", "  second",
                                               "last without newline",
                                               "untouched", "untouched"}));
}

TEST(ReadFile, LongLinesAreCut) {
  Read r = read_text(std::string(100, 'x') + "\n", 2, kEndOfFile);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.lines[0], std::string(80, 'x'));
}

TEST(ReadFile, EmptyFileHasNoLines) {
  Read r = read_text("", 3, kEndOfFile);
  EXPECT_EQ(r.error, "&ff");
  EXPECT_EQ(r.count, 0);
}

// The end of the file is not looked for behind the last line that fits.
TEST(ReadFile, FileOfExactlyTheCapacityIsTooLong) {
  Read r = read_text("1\n2\n3\n", 3, kEndOfFile);
  EXPECT_EQ(r.error, "file too long: 4 lines read");
  EXPECT_EQ(r.count, -1);
  EXPECT_EQ(r.lines[2], "3");
  // With no capacity the loop never runs, and the message still reports capacity + 1, here 1.
  EXPECT_EQ(read_text("1\n", 0, kEndOfFile).error,
            "file too long: 1 lines read");
}

TEST(ReadFile, EndMarker) {
  Read found = read_text("a\nb\nENDING here\nc\n", 5, "END");
  EXPECT_EQ(found.error, "&ff");
  EXPECT_EQ(found.count, 2);
  // The marker line is stored before it is compared, so it stands in the array just behind the
  // counted lines.
  EXPECT_EQ(found.lines[2], "ENDING here");

  // The marker's blanks count: "END  " matches "END" alone, not "ENDING".
  Read padded = read_text("ENDING\nEND\n", 5, Text<5>("END"));
  // Five characters are compared: "ENDIN" differs from "END  ", while the second line, padded to
  // 80, agrees.
  EXPECT_EQ(padded.count, 1);

  Read missing = read_text("a\nb\n", 5, "END");
  EXPECT_EQ(missing.error, "reached end-of-file without finding END");
  EXPECT_EQ(missing.count, -1);
  EXPECT_EQ(read_text("a\n", 5, Text<6>("END")).error,
            "reached end-of-file without finding END");
}

TEST(ReadFile, ReservedEndOfFileMarkerInTheFile) {
  Read r = read_text("a\n&eof here\nb\n", 5, kEndOfFile);
  EXPECT_EQ(r.error, "line 2 contains reserved string &eof");
  // Unlike the other errors, this one comes with a count: the lines before the reserved one.
  EXPECT_EQ(r.count, 1);
}

TEST(ReadFile, UnitNotOpenIsAReadError) {
  Text<80> lines[2];
  int count = -1;
  Err error;
  readfile(99, lines, count, kEndOfFile, error);
  EXPECT_EQ(error.used(), "error while reading line 1");
  EXPECT_EQ(count, -1);
}

TEST(ReadFile, PendingErrorIsReportedAndNothingRead) {
  ScriptedConsole console;
  Text<80> lines[2];
  int count = -1;
  Err error("abc");
  // The entry check returns before the unit is looked up, otherwise unit 99 would give the read
  // error of the test above.
  readfile(99, lines, count, kEndOfFile, error);
  EXPECT_EQ(console.output(), " old error = abc\n" + bells(1));
  EXPECT_EQ(error.used(), "Error on entry in module ReadFile");
}

}  // namespace
}  // namespace orv
