/*
 * Exercises labelled entries directly on the blocks of a bare file, without the parameter or
 * coordinate layers above them. Most tests use entries of one value, so a width of 4 cells turns
 * block sizes into entry counts. The helpers store a value under a label and read an entry back by
 * position as "label=value", or as the error text. Together the tests pin down growth, reuse of
 * free entries, both ways of lookup, closing up after a deletion, and the limits on width and
 * label length.
 */
#include "shell/memory/labelled_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/cells.h"
#include "shell/memory/online_memory_test.h"

namespace orv {
namespace {

// Entries of one value in block 3 of a file whose blocks 2 to 6 are empty.
class LabelledEntries : public OnlineMemoryTest {
 protected:
  // A file number of 0 on entry asks for a new file, and memfilestatp puts the number it was given
  // into j_.
  LabelledEntries() {
    Err error;
    memfilestatp(j_, 1, error);
    for (int k = 2; k <= 6; ++k) memblockput(j_, k, 0, nullptr, error);
  }

  void put(CTxt label, double value) {
    Err error;
    olflabp(j_, 3, label, &value, 1, error);
    EXPECT_TRUE(error.ok()) << error.used();
  }

  // Label and value at position i, "&pbn i"; the error text when it fails.
  std::string at(const std::string& position) {
    // The label must be a writable text, because a read by position puts the label it finds back
    // into it.
    Text<24> label(position);
    // The start value of -1 shows when nothing was read: "&eop" comes back with it unchanged,
    // while a free entry gives 0.
    double value = -1;
    Err error;
    olflabg(j_, 3, label, &value, 1, error);
    if (!error.ok()) return error.used();
    return label.used() + "=" + std::to_string(static_cast<int>(value));
  }

  // One value behind 3 label cells makes an entry 4 cells wide.
  int entries() { return memblocksiz(j_, 3) / 4; }

  int j_ = 0;
};

TEST_F(LabelledEntries, AFullBlockGrowsToTwiceItsEntriesPlusEight) {
  EXPECT_EQ(entries(), 0);
  put("a", 1);
  EXPECT_EQ(entries(), 8);
  // "p2" to "p8" fill the 7 free entries left behind "a". "p9" finds none free, so the block grows
  // from 8 to 2 * 8 + 8 = 24 entries and "p9" lands at position 9.
  for (int i = 2; i <= 9; ++i) put("p" + std::to_string(i), i);
  EXPECT_EQ(entries(), 24);
  EXPECT_EQ(at("&pbn 9"), "p9=9");
  EXPECT_EQ(at("&pbn 10"), "&empty=0");
  EXPECT_EQ(at("&pbn 25"), "&eop=-1");
  // A label already stored is overwritten where it stands, so neither the size nor its neighbours
  // change.
  put("a", 11);
  EXPECT_EQ(entries(), 24);
  EXPECT_EQ(at("&pbn 1"), "a=11");
  EXPECT_EQ(at("&pbn 2"), "p2=2");
}

TEST_F(LabelledEntries, ByPosition) {
  for (int i = 1; i <= 4; ++i) put("e" + std::to_string(i), 10 * i);
  struct Case {
    const char* label;
    const char* result;
  };
  // Four of the 8 entries are used: position 6 is free, 9 is just behind the block and 10 is too
  // far. In the last case the first number is replaced by "#", and the "3" left over makes the
  // form invalid.
  const Case cases[] = {
      {"&pbn 2", "e2=20"},
      {"&pbn 002", "e2=20"},
      {"&pbn 6", "&empty=0"},
      {"&pbn 9", "&eop=-1"},
      {"&pbn 10", "OlfLabG/ invalid iP>>nP"},
      {"&pbn 0", "OlfLabG/ invalid iP<1"},
      {"&pbn x", "OlfLabG/ invalid Macro &pbn x"},
      {"&pbn 2 3", "OlfLabG/ invalid Macro &pbn # 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.label), c.result) << c.label;
}

TEST_F(LabelledEntries, ByLabel) {
  put("E0", 3);
  put("e0", 4);
  double value = 0;
  Err error;
  olflabg(j_, 3, "E0", &value, 1, error);
  EXPECT_EQ(value, 3);
  olflabg(j_, 3, "e0", &value, 1, error);
  EXPECT_EQ(value, 4);
  EXPECT_TRUE(error.ok());
  olflabg(j_, 3, "T", &value, 1, error);
  EXPECT_EQ(error.used(), "&pnf (3) \"T\" by OlfLabG in j=1");
  // A label that is not found leaves the caller's value as it was.
  EXPECT_EQ(value, 4);
  error.clear();
  // A block that does not exist counts as empty, so the lookup reports a missing label rather than
  // a bad block number.
  olflabg(j_, 7, "T", &value, 1, error);
  EXPECT_EQ(error.used(), "&pnf (7) \"T\" by OlfLabG in j=1");
}

TEST_F(LabelledEntries, DeletingAnEntryClosesUp) {
  put("a", 1);
  put("b", 2);
  put("c", 3);
  Err error;
  olflabdel(j_, 3, "b", 1, error);
  EXPECT_TRUE(error.ok());
  // Deleting removes the 4 cells from the block instead of marking the entry free, so 8 entries
  // become 7.
  EXPECT_EQ(entries(), 7);
  EXPECT_EQ(at("&pbn 1"), "a=1");
  EXPECT_EQ(at("&pbn 2"), "c=3");
  EXPECT_EQ(at("&pbn 3"), "&empty=0");
  olflabdel(j_, 3, "b", 1, error);
  EXPECT_EQ(error.used(), "&pnf (3) \"b\" in OlfLabDel");
}

TEST_F(LabelledEntries, EntriesOfTenValuesAtMost) {
  double values[11] = {};
  Err error;
  olflabp(j_, 3, "a", values, 11, error);
  EXPECT_EQ(error.used(), "OlfLabP/ nR>MRmax");
  error.clear();
  olflabg(j_, 3, "a", values, 11, error);
  EXPECT_EQ(error.used(), "OlfLabG/ nR>MRmax");
  error.clear();
  // Ten values and 3 label cells fill exactly the 13 cells of kMaxEntryCells, the widest entry
  // accepted.
  for (int i = 0; i < 10; ++i) values[i] = i;
  olflabp(j_, 2, "ten", values, 10, error);
  double back[10] = {};
  olflabg(j_, 2, "ten", back, 10, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(back[9], 9);
  EXPECT_EQ(memblocksiz(j_, 2), 8 * 13);
}

TEST_F(LabelledEntries, PutFailures) {
  Err error("earlier");
  const double value = 1;
  // An error set on entry stops the store before it touches the block, so only the printed line
  // shows the call.
  olflabp(j_, 3, "a", &value, 1, error);
  EXPECT_EQ(output(), "error on entry in OlfLabP\n");
  EXPECT_EQ(entries(), 0);

  error.clear();
  const double odd[2] = {};
  int j = j_;
  memblockput(j, 4, 2, odd, error);  // not a multiple of the entry width
  // With 2 cells and a width of 4 the entry count is 0, so the growth step states an old length of
  // 0 where the block has 2, and is refused.
  olflabp(j_, 4, "a", &value, 1, error);
  EXPECT_EQ(error.used(),
            "OlfLabP (add many)/ PROG ERR/ MemBlSubAdd/ nold deviates");
  error.clear();
  olflabp(j_, 7, "a", &value, 1, error);
  EXPECT_EQ(error.used(), "OlfLabP (add many)/ PROG ERR/ MemBlSubAdd/ k oor");
}

TEST_F(LabelledEntries, LabelsAreCutToTwentyFourCharacters) {
  put("a-label-of-exactly-24-ch", 5);
  Text<24> label("&pbn 1");
  double value = 0;
  Err error;
  olflabg(j_, 3, label, &value, 1, error);
  EXPECT_EQ(label.str(), "a-label-of-exactly-24-ch");
  // The label given back is cut to the length of the caller's text, here its first 6 characters.
  Text<6> position("&pbn 1");
  olflabg(j_, 3, position, &value, 1, error);
  EXPECT_EQ(position.str(), "a-labe");
  EXPECT_TRUE(error.ok());
}

}  // namespace
}  // namespace orv
