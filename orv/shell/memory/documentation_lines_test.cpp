/*
 * Checks that documentation lines and the "doc" tags grow together, that dated lines keep their
 * columns, and that positions are handled at and beyond both ends. The fixture makes one file per
 * test, and its helpers read back the tags and every line up to the end marker. Most checks
 * therefore go through the public readers, with the block size compared where the storage itself
 * matters.
 */
#include "shell/memory/documentation_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

class DocumentationLines : public OnlineMemoryTest {
 protected:
  std::string doc() {
    Text<64> text;
    Err error;
    tolfg(j_, "doc", text, error);
    return text.used();
  }

  // The lines up to "&eoc".
  std::vector<std::string> lines() {
    std::vector<std::string> all;
    Text<80> line;
    Err error;
    // The loop ends at "&eoc", the position after the last line, or at a read error, which the
    // check below then reports.
    for (int iP = 1; error.ok(); ++iP) {
      olfcomling(j_, iP, line, error);
      if (line == "&eoc") break;
      all.push_back(line.used());
    }
    EXPECT_TRUE(error.ok()) << error.used();
    return all;
  }

  int j_ = file_with_spectra(0, 0, 0);
};

using Lines = std::vector<std::string>;

TEST_F(DocumentationLines, EachOperationAddsATagAndALine) {
  Err error;
  // Setting "doc" to a known text makes the appended tag visible: "fl" becomes "flo".
  tolfp(j_, "doc", "fl", error);
  olfcomadd(j_, "o", "oy 3: y*2", error);
  EXPECT_EQ(doc(), "flo");
  // A blank tag leaves "doc" alone, but the line is still added.
  olfcomadd(j_, " ", "edited", error);
  EXPECT_EQ(doc(), "flo");
  EXPECT_EQ(lines(), (Lines{"oy 3: y*2", "edited"}));
  // Two lines of 80 characters take 10 cells each.
  EXPECT_EQ(memblocksiz(j_, 6), 20);
}

TEST_F(DocumentationLines, DocStopsAtSixtyFourCharacters) {
  Err error;
  tolfp(j_, "doc", std::string(64, 'a'), error);
  olfcomadd(j_, "b", "line", error);
  EXPECT_TRUE(error.ok());
  // The stored parameter is full at 64 characters, so the extra tag is dropped without an error
  // and the line is still written.
  EXPECT_EQ(doc(), std::string(64, 'a'));
}

TEST_F(DocumentationLines, DatedLines) {
  Err error;
  olfcomaddfull(j_, " ", "fs run7", 1, error);
  EXPECT_EQ(lines(), (Lines{"12Dez00 0 :0  fs run7"}));
  const std::string long_line(80, 'x');
  olfcomaddfull(j_, " ", long_line, 1, error);
  // The date, the time and their separators use 14 columns, leaving 66 of the 80 characters for
  // the x's.
  EXPECT_EQ(lines()[1], "12Dez00 0 :0  " + std::string(66, 'x'));
}

TEST_F(DocumentationLines, LinesByPosition) {
  Err error;
  olfcomlinp(j_, 1, "one", error);
  olfcomlinp(j_, 2, "two", error);
  olfcomlinp(j_, 3, "three", error);
  olfcomlinp(j_, 2, "TWO", error);
  EXPECT_EQ(lines(), (Lines{"one", "TWO", "three"}));
  // Only 3 lines exist, so 4 would append but 5 would leave a gap and is refused.
  olfcomlinp(j_, 5, "five", error);
  EXPECT_EQ(error.used(), "OlfComLinP/ iP oor");

  struct Case {
    int iP;
    const char* result;
  };
  // These reads cover the last line, the end marker just behind it, and the first invalid position
  // on either side.
  const Case reads[] = {{3, "three"},
                        {4, "&eoc"},
                        {5, "OlfComLinG/ iP oor"},
                        {0, "OlfComLinG/ iP oor"}};
  for (const Case& c : reads) {
    Text<80> line;
    Err read;
    olfcomling(j_, c.iP, line, read);
    EXPECT_EQ(read.ok() ? line.used() : read.used(), c.result) << c.iP;
  }
  error.clear();
  olfcomlindel(j_, 1, error);
  EXPECT_EQ(lines(), (Lines{"TWO", "three"}));
  // After the deletion 2 lines remain, so position 3 is the end marker for reading but out of
  // range for deleting.
  olfcomlindel(j_, 3, error);
  EXPECT_EQ(error.used(), "OlfComLinG/ iP oor");
  error.clear();
  olfcomlindelall(j_, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(memblocksiz(j_, 6), 0);
}

TEST_F(DocumentationLines, AFileWithoutDocGetsNoLine) {
  Err error;
  int j = 0;
  memfilestatp(j, 1, error);
  // Blocks 2 to 6 exist but are empty, so the tag step finds no "doc" and the line is never added.
  // The expected text says j=2 because the fixture's own file is number 1.
  for (int k = 2; k <= 6; ++k) memblockput(j, k, 0, nullptr, error);
  olfcomadd(j, "o", "line", error);
  EXPECT_EQ(error.used(), "&pnf (2) \"doc\" by OlfLabG in j=2");
  EXPECT_EQ(memblocksiz(j, 6), 0);
}

}  // namespace
}  // namespace orv
