/*
 * Follows files through creation, header duplication, opening and closing, and checks status
 * words, block lengths and printed lines after each step. The fixture starts every test with an
 * empty store, so file numbers follow from how many files a test makes first. Reading the output
 * also empties it, so each comparison covers what was printed since the last one. An error text
 * stays set until cleared, and several tests clear it between calls or leave it set to try the
 * entry checks.
 */
#include "shell/memory/online_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/labelled_entries.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"

namespace orv {
namespace {

using Lengths = std::vector<int>;

class OnlineFile : public OnlineMemoryTest {};

// Starts from -1, so a read that stores nothing cannot pass for a real status.
int status_of(int j) {
  int status = -1;
  Err error;
  memfilestatg(j, status, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return status;
}

// The labels of the entries of block 2, by position up to "&eop".
std::vector<std::string> text_labels(int j) {
  std::vector<std::string> labels;
  for (int i = 1; i <= 100; ++i) {
    // "&pbn 3" asks for the entry at position 3; the call replaces the label with the one found
    // there. "&eop" marks the end, and the bound of 100 stops the loop if it never comes.
    Text<24> label("&pbn " + std::to_string(i));
    Text<64> text;
    Err error;
    tolfg(j, label, text, error);
    EXPECT_TRUE(error.ok()) << error.used();
    labels.push_back(label.used());
    if (label == "&eop") break;
  }
  return labels;
}

TEST_F(OnlineFile, ANewFileHasItsHeaderBlocks) {
  // One file exists already, so the new one must get number 2. Starting jout and nKout from -5
  // shows that both are set.
  file_with_spectra(1, 0, 1);
  int jout = -5, nKout = -5;
  Err error;
  olfcreate(jout, nKout, "&noask", "&noask", error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(jout, 2);
  EXPECT_EQ(nKout, 0);
  EXPECT_EQ(status_of(jout), 1);
  // The 88 cells of block 2 are eight entries of 11 cells: four filled and four "&empty", as the
  // labels below show.
  EXPECT_EQ(block_lengths(jout), (Lengths{1, 8 * 11, 0, 0, 0, 0}));
  EXPECT_EQ(text_labels(jout),
            (std::vector<std::string>{"fil", "tit", "doc", "dir", "&empty",
                                      "&empty", "&empty", "&empty", "&eop"}));
  Text<64> text("x");
  tolfg(jout, "fil", text, error);
  EXPECT_EQ(lenu(text), 0);
  // A header without spectra has exactly six blocks, which the count reports as an error and not
  // as 0.
  iolfg(jout, "#spectra", error);
  EXPECT_EQ(error.used(), "iOlfG/ File has uncomplete header");
  EXPECT_EQ(output(), "");
}

TEST_F(OnlineFile, CreationAsksForNameAndTitle) {
  // Four answers, two for each call: the empty first line accepts "run7", and the empty last one
  // accepts the title kept from the first call.
  ScriptedConsole console("\ncold sample\nrun8\n\n");
  int jout = 0, nKout = 0;
  Err error;
  olfcreate(jout, nKout, "run7", "&nodef", error);
  olfcreate(jout, nKout, "&olddef", "&olddef", error);
  EXPECT_TRUE(error.ok());
  Text<64> text;
  tolfg(1, "fil", text, error);
  EXPECT_EQ(text.used(), "run7");
  tolfg(1, "tit", text, error);
  EXPECT_EQ(text.used(), "cold sample");
  tolfg(2, "fil", text, error);
  EXPECT_EQ(text.used(), "run8");
  tolfg(2, "tit", text, error);
  EXPECT_EQ(text.used(), "cold sample");
  EXPECT_EQ(console.output(),
            "File name [run7] ?  and Title  "
            "File name [run7] ?  and Title [cold sample] ?  ");
}

TEST_F(OnlineFile, DuplicatingTheHeaderOfAnInput) {
  // Six files make the duplicate number 7, and file 3 as input shows that neither the first nor
  // the last is taken by default.
  for (int n = 1; n <= 6; ++n) file_with_spectra(2, 1, 3);
  Err error;
  int jout = 0, nKin = 0, nKout = -1;
  olfheaddup(3, 0, jout, nKin, nKout, error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(output(), "  file 3 -> 7 duplicated (89 lines)\n");
  EXPECT_EQ(jout, 7);
  EXPECT_EQ(nKin, 2);
  EXPECT_EQ(nKout, 0);
  EXPECT_EQ(block_lengths(7), (Lengths{1, 88, 0, 0, 0, 0}));
  // Block 1 is left out because it holds the status word, which is stored anew.
  for (int k = 2; k <= 6; ++k)
    EXPECT_EQ(block_values(7, k), block_values(3, k));
  EXPECT_EQ(status_of(7), 1);
}

TEST_F(OnlineFile, InPlaceTheInputItselfIsOpened) {
  int j = file_with_spectra(1, 0, 2);
  Err error;
  // Status 4 is the protected bit alone; opening in place replaces it with 1.
  memfilestatp(j, 4, error);
  int jout = 0, nKin = 0, nKout = 0;
  olfheaddup(j, 1, jout, nKin, nKout, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(jout, j);
  EXPECT_EQ(nKin, 1);
  EXPECT_EQ(status_of(j), 1);
  // Still one file: in place, nothing is duplicated.
  EXPECT_EQ(memblockinq("nF"), 1);
  EXPECT_EQ(output(), "");
}

TEST_F(OnlineFile, HeaderDuplicationNeedsACompleteInput) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  int jout = 0, nKin = 0, nKout = 0;
  // The input has its six header blocks but no spectrum, which is not enough.
  olfheaddup(j, 0, jout, nKin, nKout, error);
  EXPECT_EQ(error.used(), "OlfHeadDup/ input File has uncomplete header");
  error.clear();
  olfheaddup(5, 0, jout, nKin, nKout, error);
  EXPECT_EQ(error.used(), "OlfHeadDup/ input file does not exist");
  EXPECT_EQ(output(), "jin = 5\n");
  // The error of the call before is still set on purpose, so this one stops at the entry check.
  olfheaddup(j, 0, jout, nKin, nKout, error);
  EXPECT_EQ(output(), " OlfHeadDup/ error on entry\n");
  EXPECT_EQ(memblockinq("nF"), 1);
}

TEST_F(OnlineFile, Opening) {
  int j = file_with_spectra(1, 0, 2);
  Err error;
  // 6 is modified (2) plus protected (4); both bits are gone after opening.
  memfilestatp(j, 6, error);
  int nKout = 7;
  olfopen(j, 1, nKout, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(nKout, 0);
  EXPECT_EQ(status_of(j), 1);

  olfopen(0, 1, nKout, error);
  EXPECT_EQ(error.used(), "PROG ERR/ OlfOpen now restricted to existing files");
  error.clear();
  // Only file 1 exists, so the failure comes from the store and gets the "OO/ " prefix.
  olfopen(3, 1, nKout, error);
  EXPECT_EQ(error.used(), "OO/ file not load");
  EXPECT_EQ(output(), "error passed through MFSP\n");
}

TEST_F(OnlineFile, ClosingReportsTheSpectraStored) {
  for (int n = 1; n <= 5; ++n) file_with_spectra(1, 0, 2);
  struct Case {
    int j, nK;
    const char* report;
  };
  // The counts are free choices: file 5 holds one spectrum, yet 12 is reported because the caller
  // said so.
  const Case cases[] = {
      {5, 12, "  stored 12 spectra as file 5\n"},
      {1, 1, "  stored spectrum as file 1\n"},
      {2, 0, ""},
  };
  for (const Case& c : cases) {
    Err error;
    olfclos(c.j, c.nK, error);
    EXPECT_TRUE(error.ok());
    EXPECT_EQ(output(), c.report);
    EXPECT_EQ(status_of(c.j), 2) << "open bit cleared, modified kept";
  }
  Err error("earlier");
  olfclos(3, 1, error);
  EXPECT_EQ(output(), "error on entry in OlfClos\n");
  // Status 3, open and modified, shows that the refused call did not reach the bit.
  EXPECT_EQ(status_of(3), 3);
}

TEST_F(OnlineFile, CreationStopsOnAnEarlierError) {
  int jout = 0, nKout = 0;
  Err error("earlier");
  olfcreate(jout, nKout, "&noask", "&noask", error);
  EXPECT_EQ(output(), " OlfCreate/ error on entry\n");
  // No file was made, so the entry check came before the store was used.
  EXPECT_EQ(memblockinq("nF"), 0);
}

}  // namespace
}  // namespace orv
