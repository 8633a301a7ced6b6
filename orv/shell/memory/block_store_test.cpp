/*
 * Checks the block store from outside, through its public calls and the helpers that read blocks
 * back and collect printed text. A test usually builds a few files with recognisable cell values,
 * makes one change or one refused call, and then compares block lengths, cell values, the
 * free-cell count, the error text and the printed lines. Refusals get as much attention as
 * successes, because a refused call is expected to leave the stored files as they were. Error
 * objects carry over from call to call, so a test clears one, or takes a new one, before the next
 * call that must work.
 */
#include "shell/memory/block_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "shell/memory/cells.h"
#include "shell/memory/online_memory_test.h"

namespace orv {
namespace {

using Lengths = std::vector<int>;
using Values = std::vector<double>;

class BlockStore : public OnlineMemoryTest {
 protected:
  // A new file with blocks of the given lengths, block k counting 1, 2, ...
  int file_with_blocks(const Lengths& lengths) {
    // Zero makes the first memblockput create the file and return its number here; the later calls
    // then append to that same file. With an empty list no call is made and 0 comes back.
    int j = 0;
    Err error;
    for (size_t k = 0; k < lengths.size(); ++k) {
      Values values(lengths[k]);
      // The value tells block and position: k counts from 0 here, so block 3 holds 300, 301, 302.
      // A cell that ends up in the wrong place after a move therefore shows where it came from, as
      // long as blocks stay below 100 cells.
      for (int i = 0; i < lengths[k]; ++i) values[i] = 100 * (k + 1) + i;
      memblockput(j, static_cast<int>(k) + 1, lengths[k], values.data(), error);
    }
    // One check after the loop is enough, since an error set by an earlier write stays in place.
    // It is an EXPECT because the fatal ASSERT macros need a function returning void.
    EXPECT_TRUE(error.ok()) << error.used();
    return j;
  }
};

TEST_F(BlockStore, BlocksLieInOrderAndCloseUpWhenOneIsDeleted) {
  int j = file_with_blocks({1, 2, 3, 4});
  EXPECT_EQ(j, 1);
  EXPECT_EQ(block_lengths(j), (Lengths{1, 2, 3, 4}));
  EXPECT_EQ(block_values(j, 3), (Values{300, 301, 302}));
  // 1 + 2 + 3 + 4 = 10 cells are taken.
  EXPECT_EQ(memblockinq("fE"), kPoolCells - 10);

  Err error;
  // A negative length removes the block itself, so old blocks 3 and 4 become 2 and 3. No cells are
  // read, hence the null pointer.
  memblockput(j, 2, -1, nullptr, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(block_lengths(j), (Lengths{1, 3, 4}));
  EXPECT_EQ(block_values(j, 1), (Values{100}));
  EXPECT_EQ(block_values(j, 2), (Values{300, 301, 302}));
  EXPECT_EQ(block_values(j, 3), (Values{400, 401, 402, 403}));

  // Length 0 is not a deletion: block 2 stays as an empty block, and the block behind it keeps
  // number 3.
  memblockput(j, 2, 0, nullptr, error);
  EXPECT_EQ(block_lengths(j), (Lengths{1, 0, 4}));
  EXPECT_EQ(block_values(j, 3), (Values{400, 401, 402, 403}));
}

TEST_F(BlockStore, ResizingABlockMovesTheCellsBehindIt) {
  const int j1 = file_with_blocks({2, 3});
  const int j2 = file_with_blocks({2});
  Err error;
  // memblockput takes the file number by reference, so the constant j1 needs a variable copy.
  int j = j1;
  const Values longer{7, 8, 9, 10, 11};
  // Block 1 grows from 2 to 5 cells, so everything behind it moves up by 3, including the cells of
  // the next file. The two checks on block 2 and on file j2 cover both sides of the file boundary.
  memblockput(j, 1, 5, longer.data(), error);
  EXPECT_EQ(block_lengths(j1), (Lengths{5, 3}));
  EXPECT_EQ(block_values(j1, 2), (Values{200, 201, 202}));
  EXPECT_EQ(block_values(j2, 1), (Values{100, 101}));
  const Values shorter{5};
  memblockput(j, 2, 1, shorter.data(), error);
  EXPECT_EQ(block_values(j1, 2), (Values{5}));
  EXPECT_EQ(block_values(j2, 1), (Values{100, 101}));
  EXPECT_TRUE(error.ok());
  // Left over are 5 + 1 cells in the first file and 2 in the second, 8 together.
  EXPECT_EQ(memblockinq("fE"), kPoolCells - 8);
}

TEST_F(BlockStore, RefusedWritesChangeNothing) {
  const int j = file_with_blocks({1, 2, 3, 4});
  struct Case {
    int j, k;
    const char* message;
  };
  // With four blocks, k = 5 would append, and 6 would leave a gap. 3687 is one above
  // kMaxFileBlocks and gets the range message instead, so the fixed limits are tested before the
  // file's own block count. Likewise file 100 is out of range, while file 2 is a possible number
  // that is not in use.
  const Case cases[] = {
      {1, 6, "MemBlockPut/ P-ERR/ k=6 exceeds no. of stored blocks kmx+1=5"},
      {1, -1, "PROG ERR/ MemBlockPut/ k oor"},
      {1, 3687, "PROG ERR/ MemBlockPut/ k oor"},
      {-1, 1, "PROG ERR/ MemBlockPut/ j oor"},
      {100, 1, "PROG ERR/ MemBlockPut/ j oor"},
      {2, 1, "file not load"},
  };
  for (const Case& c : cases) {
    Err error;
    int target = c.j;
    const double value = 1.0;
    memblockput(target, c.k, 1, &value, error);
    EXPECT_EQ(error.used(), c.message) << c.j << " " << c.k;
    EXPECT_EQ(memblockinq("nF"), 1);
    EXPECT_EQ(block_lengths(j), (Lengths{1, 2, 3, 4}));
  }
}

TEST_F(BlockStore, InquiriesAnswerForMissingFilesAndBlocks) {
  const int j = file_with_blocks({3, 0});
  EXPECT_EQ(memblocknum(j), 2);
  EXPECT_EQ(memblocknum(0), 0);
  EXPECT_EQ(memblocknum(2), 0);
  EXPECT_EQ(memblocksiz(j, 1), 3);
  EXPECT_EQ(memblocksiz(j, 2), 0);
  EXPECT_EQ(memblocksiz(j, 3), 0);
  EXPECT_EQ(memblocksiz(j, 0), 0);
  // File 0 is neither below 0 nor above nF, so it gives 0 like a missing block, not -1. Since an
  // empty block gives 0 as well, a length of 0 does not prove that the block is missing;
  // memblocknum tells the two apart.
  EXPECT_EQ(memblocksiz(0, 1), 0);
  EXPECT_EQ(memblocksiz(2, 1), -1);
  EXPECT_EQ(memblocksiz(-1, 1), -1);
  EXPECT_EQ(memblockinq("nF"), 1);
  EXPECT_EQ(memblockinq("MF"), 99);
  EXPECT_EQ(memblockinq("fF"), 98);
  EXPECT_EQ(memblockinq("ME"), 30777216);
  EXPECT_EQ(memblockinq("fE"), 30777216 - 3);
}

TEST_F(BlockStore, DeletingAFileRenumbersTheLaterFiles) {
  const int j1 = file_with_blocks({2});
  const int j2 = file_with_blocks({5, 1});
  const int j3 = file_with_blocks({3});
  EXPECT_EQ(j3, 3);
  Err error;
  memfiledel(j2, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(output(), "  file 2 deleted (6 lines)\n");
  EXPECT_EQ(memblockinq("nF"), 2);
  EXPECT_EQ(block_values(j1, 1), (Values{100, 101}));
  // The former file 3 now answers to number 2. File numbers held across a deletion, such as j2 and
  // j3 here, no longer name the same files.
  EXPECT_EQ(block_values(2, 1), (Values{100, 101, 102}));
  EXPECT_EQ(memblocknum(3), 0);

  // The report line is printed even when the deletion fails, then with 0 lines. It also shows that
  // output() gives just the text printed since it was last asked.
  memfiledel(5, error);
  EXPECT_EQ(error.used(), "file not load");
  EXPECT_EQ(output(), "  file 5 deleted (0 lines)\n");
}

TEST_F(BlockStore, TheHundredthFileIsRefused) {
  Err error;
  for (int n = 1; n <= 99; ++n) {
    // Reset to 0 in each round, because the call writes the new number back and a nonzero j would
    // rewrite that file's status instead of making another file.
    int j = 0;
    memfilestatp(j, 0, error);
    ASSERT_EQ(j, n);
  }
  int j = 0;
  memfilestatp(j, 0, error);
  EXPECT_EQ(error.used(),
            "too many files in memory - new file cannot be saved");
  EXPECT_EQ(output(), "error passed through MFSP\n");
  EXPECT_EQ(memblockinq("nF"), 99);
  EXPECT_EQ(memblockinq("fF"), 0);
}

TEST_F(BlockStore, RoomForNewData) {
  file_with_blocks({10});
  Err error;
  // True means that the data do not fit. One file and 10 cells are in use, so 98 files and
  // kPoolCells - 10 cells are an exact fit and must pass; each of the next two calls asks for one
  // more than that in one of the two counts.
  EXPECT_FALSE(qmemfill(98, kPoolCells - 10, error));
  EXPECT_TRUE(error.ok());
  EXPECT_TRUE(qmemfill(99, 1, error));
  EXPECT_EQ(error.used(),
            " not enough place in memory : 98 more files allowed, 99 required");
  error.clear();
  EXPECT_TRUE(qmemfill(1, kPoolCells - 9, error));
  EXPECT_EQ(error.used(),
            " not enough place in memory : 30777206 lines free, "
            "30777207 required");
}

// The one test that fills the whole pool (about 245 MB).
TEST_F(BlockStore, ExactFillWorksAndOneCellMoreIsRefused) {
  int j = file_with_blocks({1, 0});
  const int rest = 1000;
  Err error;
  // Grows the empty block 2 to 30777215 - 1000 = 30776215 cells, which spares the test a source
  // array of that size.
  memblsubadd(j, 2, 0, memblockinq("fE") - rest, error);
  ASSERT_TRUE(error.ok()) << error.used();
  memrestinfo();
  // The second call prints nothing, as the free count is still the one last reported.
  memrestinfo();
  EXPECT_EQ(output(), " 1000 lines free in run-time memory\n");

  const Values block(rest, 2.5);
  // Takes the last 1000 cells: a block that fills the pool exactly must still be accepted.
  memblockput(j, 3, rest, block.data(), error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(memblockinq("fE"), 0);
  EXPECT_EQ(block_values(j, 3), block);

  const double one = 1.0;
  memblockput(j, 4, 1, &one, error);
  EXPECT_EQ(error.used(),
            "MBP/ not enough space to write file 1 block 4 in on-line-memory");
  error.clear();
  memblsubadd(j, 1, 1, 1, error);
  EXPECT_EQ(error.used(),
            "MBSA/ not enough space to write file 1 block 1 in on-line-memory");
  EXPECT_EQ(block_lengths(j), (Lengths{1, kPoolCells - 1 - rest, rest}));

  error.clear();
  // memrestinfo was not called while 0 cells were free, so 1000 is still the last number reported.
  // The silence shows that it compares free counts and does not notice that memory changed in
  // between.
  memblockput(j, 3, -1, nullptr, error);
  memrestinfo();
  EXPECT_EQ(output(), "");  // back to 1000 free, as at the last warning
}

TEST_F(BlockStore, TheBlockTableHasAFixedCapacity) {
  Err error;
  int blocks = 0;
  int j = 0;
  // The table holds one block less than 99 full files would need: 99 * 3686 = 364914 against
  // 364913. The loop fills 98 files and gives the last one 3685 blocks. The blocks are empty, so
  // no pool cells are used and the table is the limit that is met.
  while (blocks < kMaxStoreBlocks) {
    // Starts a new file when the current one is full. In the first round j is 0 and memblocknum(0)
    // is 0, so the write goes to block 1 of a new file without a special case.
    if (memblocknum(j) == kMaxFileBlocks) j = 0;
    memblockput(j, memblocknum(j) + 1, 0, nullptr, error);
    ++blocks;
  }
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(memblockinq("nF"), 99);
  EXPECT_EQ(memblocknum(99), kMaxFileBlocks - 1);
  const double one = 1.0;
  // 3686 is a permitted block number and the pool is free, so nothing but the full table can
  // refuse this write.
  memblockput(j, kMaxFileBlocks, 1, &one, error);
  EXPECT_EQ(error.used(),
            "MBP/ block table full, cannot write file 99 "
            "block 3686 in on-line-memory");
  EXPECT_EQ(memblocknum(99), kMaxFileBlocks - 1);
  EXPECT_EQ(memblockinq("fE"), kPoolCells);
}

TEST_F(BlockStore, GrowingAndShrinkingPartsOfABlock) {
  const int j = file_with_blocks({2, 3});
  Err error;
  // nold is the caller's idea of the present length and must match the stored one. The printed
  // line gives file 1, block 1, stored length 2 and passed length 1.
  memblsubadd(j, 1, 1, 10, error);
  EXPECT_EQ(output(), "j k nold[intern] nold[extern] 1 1 2 1\n");
  EXPECT_EQ(error.used(), "PROG ERR/ MemBlSubAdd/ nold deviates");
  EXPECT_EQ(block_lengths(j), (Lengths{2, 3}));

  error.clear();
  memblsubadd(j, 1, 2, 10, error);
  EXPECT_TRUE(error.ok());
  Values grown{100, 101};
  grown.resize(12, 0.0);
  EXPECT_EQ(block_values(j, 1), grown);
  EXPECT_EQ(block_values(j, 2), (Values{200, 201, 202}));

  // Skips 1 cell and removes cells 2 to 11 of 12. The old first cell and the last added zero
  // remain.
  memblsubdel(j, 1, 1, 10, error);
  EXPECT_EQ(block_values(j, 1), (Values{100, 0}));
  // Cells 3 and 4 are asked for, but the block has 3. The request is refused as a whole, not cut
  // down to the one cell that exists.
  memblsubdel(j, 2, 2, 2, error);
  EXPECT_EQ(output(), "j k nold[intern] npos ndel 1 2 3 2 2\n");
  EXPECT_EQ(error.used(), "PROG ERR/ MemBlSubDel/ cannot delete so many lines");
  EXPECT_EQ(block_values(j, 2), (Values{200, 201, 202}));
}

TEST_F(BlockStore, PartOperationsRefuseBadNumbers) {
  const int j = file_with_blocks({2});
  struct Case {
    int j, k, nadd;
    const char* add_message;
    const char* del_message;
  };
  // Unlike memblockput, the part operations create nothing: k = number of blocks + 1 does not
  // append, and j = 0 does not make a file.
  const Case cases[] = {
      {1, 0, 1, "PROG ERR/ MemBlSubAdd/ k oor", "PROG ERR/ MemBlSubDel/ k oor"},
      {1, 2, 1, "PROG ERR/ MemBlSubAdd/ k oor", "PROG ERR/ MemBlSubDel/ k oor"},
      {2, 1, 1, "PROG ERR/ MemBlSubAdd/ j oor", "PROG ERR/ MemBlSubDel/ j oor"},
      {0, 1, 1, "PROG ERR/ MemBlSubAdd/ j oor", "PROG ERR/ MemBlSubDel/ j oor"},
  };
  for (const Case& c : cases) {
    Err add_error, del_error;
    memblsubadd(c.j, c.k, 2, c.nadd, add_error);
    EXPECT_EQ(add_error.used(), c.add_message);
    memblsubdel(c.j, c.k, 0, 1, del_error);
    EXPECT_EQ(del_error.used(), c.del_message);
  }
  Err error;
  // Growing by nothing is an error and not a silent no-op, so callers must skip the call when
  // there is nothing to add.
  memblsubadd(j, 1, 2, 0, error);
  EXPECT_EQ(error.used(), "PROG ERR/ MemBlSubAdd/ nadd<=0");
  EXPECT_EQ(block_lengths(j), (Lengths{2}));
}

TEST_F(BlockStore, ReadingAndWritingPartsOfABlock) {
  const int j = file_with_blocks({5});
  Err error;
  Values part(2);
  // i0 counts the cells skipped, so 3 and 2 read cells 4 and 5.
  memblsubget(j, 1, 3, 2, part.data(), error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(part, (Values{103, 104}));
  const Values put{-1, -2};
  memblsubput(j, 1, 1, 2, put.data(), error);
  EXPECT_EQ(block_values(j, 1), (Values{100, -1, -2, 103, 104}));

  struct Case {
    int j, k, i0, nsub;
    const char* get_message;
  };
  // In the first case 4 + 2 = 6 passes the block's end at 5. The next two are wrong whatever the
  // length is, and their message leaves out n.
  const Case cases[] = {
      {1, 1, 4, 2, "PROG ERR/ MemBlSubGet/ k=1; n=5; i0=4; nsub=2"},
      {1, 1, 0, 0, "PROG ERR/ MemBlSubGet/ k=1; i0=0; nsub=0"},
      {1, 1, -1, 1, "PROG ERR/ MemBlSubGet/ k=1; i0=-1; nsub=1"},
      {2, 1, 0, 1, "PROG ERR/ MemBlSubGet/ j oor"},
      {1, 2, 0, 1, "PROG ERR/ MemBlSubGet/ k oor"},
  };
  for (const Case& c : cases) {
    Err get_error, put_error;
    memblsubget(c.j, c.k, c.i0, c.nsub, part.data(), get_error);
    EXPECT_EQ(get_error.used(), c.get_message);
    memblsubput(c.j, c.k, c.i0, c.nsub, put.data(), put_error);
    // Both directions must refuse the same numbers with the same wording, so the expected text for
    // writing is made from the one for reading.
    std::string put_message = c.get_message;
    put_message.replace(put_message.find("Get"), 3, "Put");
    EXPECT_EQ(put_error.used(), put_message);
  }
  // The case with k = 2 goes through both calls but leaves a single line, so just one of them
  // prints the file, the block and the number of blocks.
  EXPECT_EQ(output(), " j, k nK 1 2 1\n");
  EXPECT_EQ(block_values(j, 1), (Values{100, -1, -2, 103, 104}));
}

TEST_F(BlockStore, ReadingABlockNeedsRoomForAllOfIt) {
  const int j = file_with_blocks({1, 20});
  Values room(19, -7.0);
  int n = 0;
  Err error;
  // n receives the true length 20 although the copy is refused, so a caller can see how much room
  // is needed. The buffer is left untouched, with no partial copy.
  memblockget(j, 2, n, 19, room.data(), error);
  EXPECT_EQ(n, 20);
  EXPECT_EQ(error.used(),
            "PROG ERR/ MemBlockGet/ file 1/ block 2/ n=20 > nmax=19");
  EXPECT_EQ(room, Values(19, -7.0));
  error.clear();
  memblockget(j, 3, n, 19, room.data(), error);
  EXPECT_EQ(error.used(), "PROG ERR/ MemBlockGet/ k oor");
  error.clear();
  memblockget(2, 1, n, 19, room.data(), error);
  EXPECT_EQ(error.used(), "PROG ERR/ MemBlockGet/ j oor");
}

TEST_F(BlockStore, CellsAreCopiedBitForBit) {
  double cells[3];
  // Integers and texts lie in cells as raw bytes, so the store must move cells without treating
  // them as numbers. The integer -2 gives fe ff ff ff and four zero bytes; the ten letters fill
  // two cells, with six blanks at the end.
  put_cell_int(cells[0], -2);
  put_cell_text(cells + 1, 2, "abcdefghij");
  // Floating-point arithmetic on a signalling NaN may turn it into a quiet one and so change its
  // bits. The result is compared as an integer, because a NaN is not equal even to itself.
  std::uint64_t nan_bits = 0x7ff0000000000001ULL;  // a signalling NaN
  double nan;
  std::memcpy(&nan, &nan_bits, sizeof nan);
  int j = 0;
  Err error;
  memblockput(j, 1, 3, cells, error);
  memblockput(j, 2, 1, &nan, error);
  Values back = block_values(j, 1);
  unsigned char bytes[24];
  std::memcpy(bytes, back.data(), sizeof bytes);
  const unsigned char expected[24] = {
      0xfe, 0xff, 0xff, 0xff, 0,   0,   0,   0,   'a', 'b', 'c', 'd',
      'e',  'f',  'g',  'h',  'i', 'j', ' ', ' ', ' ', ' ', ' ', ' '};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
  EXPECT_EQ(cell_int(back[0]), -2);
  std::uint64_t nan_back;
  std::memcpy(&nan_back, block_values(j, 2).data(), sizeof nan_back);
  EXPECT_EQ(nan_back, nan_bits);
}

TEST_F(BlockStore, StatusWord) {
  const int j = file_with_blocks({1});
  struct Case {
    int status;
    const char* message;  // "&ff" when stored
  };
  // The cases build on each other, since each starts from the status left before it. 6 is modified
  // + protected; 5 would be open + protected and is refused; 8 and -1 lie outside 0 to 7. 3 is
  // accepted although the file still has status 6, so a protected bit already stored does not
  // prevent a new status without it.
  const Case cases[] = {
      {6, "&ff"},
      {5, "MFSP/ Attempt to modify protected file"},
      {8, "MFSP/ Illegal status bits"},
      {-1, "MFSP/ Illegal status bits"},
      {3, "&ff"},
  };
  for (const Case& c : cases) {
    Err error;
    int target = j;
    int before = 0;
    memfilestatg(j, before, error);
    memfilestatp(target, c.status, error);
    EXPECT_EQ(error.used(), c.message) << c.status;
    int after = -1;
    Err read;
    memfilestatg(j, after, read);
    EXPECT_EQ(after, error.ok() ? c.status : before);
  }
  Err error;
  // Clears the open bit of status 3 and leaves the modified bit, which gives 2.
  memfilebitp(j, 0, 0, error);
  int status = 0;
  memfilestatg(j, status, error);
  EXPECT_EQ(status, 2);

  // A status word is a block 1 of exactly one cell, so a file whose first block is empty has none
  // to read.
  int empty = file_with_blocks({0});
  memfilestatg(empty, status, error);
  EXPECT_EQ(error.used(),
            "MFSG/ Block 1 did not contain 1 R*8 but #elements=0");
}

TEST_F(BlockStore, WritingIntoAFileNeedsItOpen) {
  int j = 0;
  Err error;
  memfilestatp(j, 0, error);
  const double value = 4.0;
  memblockovr(j, 2, 1, &value, error);
  EXPECT_EQ(error.used(), "MBO/ File 1 is not open for modifications");
  EXPECT_EQ(memblocknum(j), 1);
  EXPECT_EQ(output(), "");

  error.clear();
  memfilestatp(j, 1, error);
  // Status 1 permits the write, and the success adds the modified bit: 1 + 2 = 3.
  memblockovr(j, 2, 1, &value, error);
  EXPECT_TRUE(error.ok());
  int status = 0;
  memfilestatg(j, status, error);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(block_values(j, 2), (Values{4.0}));

  // The file has two blocks, so block 4 would leave a gap. The file is open, so this refusal comes
  // from a later check than the one above and is announced by a printed line.
  memblockovr(j, 4, 1, &value, error);
  EXPECT_EQ(output(), "error passed through MBO\n");
  memfilestatg(j, status, error);
  EXPECT_EQ(status, 3);
}

TEST_F(BlockStore, DuplicatingAFile) {
  for (int n = 1; n <= 6; ++n) file_with_blocks({1, 2, n});
  int jout = 0;
  Err error;
  memfiledup(3, jout, 0, error);
  EXPECT_TRUE(error.ok());
  EXPECT_EQ(jout, 7);
  EXPECT_EQ(output(), "  file 3 -> 7 duplicated (6 lines)\n");
  EXPECT_EQ(block_values(7, 3), (Values{300, 301, 302}));

  // The same variable can be used again: jout is a result, and the 7 left in it does not direct
  // the copy into file 7.
  memfiledup(3, jout, 2, error);
  EXPECT_EQ(jout, 8);
  EXPECT_EQ(block_lengths(8), (Lengths{1, 2}));
  output();

  memfiledup(3, jout, 4, error);
  EXPECT_EQ(error.used(), "MemFileDup/ too many blocks required");
  error.clear();
  memfiledup(9, jout, 0, error);
  EXPECT_EQ(error.used(), "MemFileDup/ empty or nonexisting file");
  EXPECT_EQ(memblockinq("nF"), 8);
}

TEST_F(BlockStore, DuplicationStopsAtABlockTooLongForItsBuffer) {
  // Block 3 has 49154 cells against a buffer of 49153. Neither number fits the four places of the
  // message, which shows asterisks instead.
  const int j = file_with_blocks({1, 2, kDupBufferCells + 1, 3});
  int jout = 0;
  Err error;
  memfiledup(j, jout, 0, error);
  EXPECT_EQ(error.used(),
            "PROG ERR/ MemBlockGet/ file 1/ block 3/ n=**** > nmax=****");
  // Blocks are copied one at a time and nothing is taken back on failure. The new file stays with
  // the blocks copied so far, and jout names it for a caller who wants to delete it.
  EXPECT_EQ(jout, 2);
  EXPECT_EQ(block_lengths(2), (Lengths{1, 2}));
  EXPECT_EQ(output(), "");
}

TEST_F(BlockStore, ErrorOnEntryRingsAndChangesNothing) {
  const int j = file_with_blocks({2});
  // All three calls would be valid without the earlier error. With it they ring, print their name
  // and leave both the text and the memory alone, so a chain of calls keeps its first error.
  Err error("earlier");
  int target = j;
  memblockput(target, 2, 0, nullptr, error);
  memblsubadd(j, 1, 2, 1, error);
  memblsubdel(j, 1, 0, 1, error);
  const std::string bell = bells(3);
  EXPECT_EQ(output(), bell + "error on entry in MemBlockPut\n" + bell +
                          "error on entry in MemBlSubAdd\n" + bell +
                          "error on entry in MemBlSubDel\n");
  EXPECT_EQ(error.used(), "earlier");
  EXPECT_EQ(block_lengths(j), (Lengths{2}));
}

TEST_F(BlockStore, Dimensions) {
  memdims();
  // The expected numbers are written out and must follow the constants: 920 is the factor in
  // kMaxFileBlocks, 6 + 4 * 920 = 3686, and the last line is kPoolCells.
  EXPECT_EQ(output(),
            " Current array dimensions (data files and on-line memory) :\n"
            " # files                   99\n"
            " # spectra/file           920\n"
            " # channels/spectrum    16384\n"
            " # tPar/file               40\n"
            " # total channels    30777216\n");
}

// The memory kept at the start of a command comes back after every kind
// of change (new files, deleted files, blocks and parts of blocks
// rewritten, grown and shrunk), and a keeping that ended restores nothing.
TEST_F(BlockStore, TheMemoryOfACommandsStartComesBack) {
  const int j1 = file_with_blocks({2, 3});
  const int j2 = file_with_blocks({4});
  const auto snapshot = [&] {
    return std::vector<Lengths>{block_lengths(1), block_lengths(2)};
  };
  const auto before = snapshot();
  const Values first = block_values(j1, 2);
  memkeepbegin();
  Err error;
  int j = 0;
  memblockput(j, 1, 1, first.data(), error);  // a third file
  const Values parts{9, 9};
  memblsubput(j1, 2, 1, 2, parts.data(), error);
  memblsubadd(j2, 1, 4, 3, error);
  memblsubdel(j1, 1, 0, 1, error);
  // Deleting file 2 moves the new third file down to its number, so nF is 2 again even before the
  // restore. The lengths and values checked below are what prove that the old contents are back.
  memfiledel(j2, error);
  ASSERT_TRUE(error.ok()) << error.used();
  EXPECT_TRUE(memkeeprestore());
  EXPECT_EQ(memblockinq("nF"), 2);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(block_values(j1, 2), first);
  EXPECT_EQ(memblockinq("fE"), kPoolCells - 9);

  // The restore has ended the first keeping, so a new one must be started here.
  memkeepbegin();
  memfiledel(j1, error);
  memkeepend();
  // True means that no copy was refused, not that something was put back. The deletion made before
  // memkeepend stands, and one file is left.
  EXPECT_TRUE(memkeeprestore()) << "nothing kept: nothing to put back";
  EXPECT_EQ(memblockinq("nF"), 1);
}

}  // namespace
}  // namespace orv
