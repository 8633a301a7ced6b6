/*
 * Runs filecopy, filekill and fileclean on small on-line files and checks what stays in memory and
 * what is printed. Deleting renumbers the files behind, so a file is recognised by its number of
 * spectra, which spectra_per_file lists in file order. output() gives the text printed since its
 * last call; tests call it once after their set-up to drop that text. The clean-up tests first
 * damage files block by block.
 */
#include "shell/file_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/command_loop_test.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;

class FileCommands : public OnlineMemoryTest {
 protected:
  // Files 1..n; file j has j spectra of 2 channels, y of spectrum K is
  // 100 K + i, so a file is recognised by its number of spectra.
  void files(int n) {
    for (int j = 1; j <= n; ++j) file_with_spectra(j, 1, 2);
    output();
  }
  Values y_of(int j, int K) {
    Values x(kMaxChannels), y(kMaxChannels);
    int n = 0;
    Err error;
    olfgetxy(j, K, n, x.data(), y.data(), error);
    EXPECT_TRUE(error.ok()) << error.used();
    return Values(y.begin(), y.begin() + n);
  }
};

TEST_F(FileCommands, CopyAppendsInListOrderWithTheStatusWord) {
  files(3);
  Err error;
  int j = 3;
  memfilestatp(j, 4, error);  // protected, closed
  // The list is taken as it stands: file 3 becomes file 4 and file 1 becomes file 5, so the status
  // 4 set on file 3 must turn up on file 4.
  const int list[] = {3, 1};
  filecopy(2, list, error);
  EXPECT_TRUE(error.ok()) << error.used();
  EXPECT_EQ(spectra_per_file(), (Numbers{1, 2, 3, 3, 1}));
  int status = 0;
  memfilestatg(4, status, error);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(output().substr(0, 20), "  file 3 -> 4 duplic");
}

// Sorted down and stripped of repeats, {2, 2, 4, 2} becomes 4, 2. Taking 2 first would renumber
// file 4 to 3, and the next deletion would hit the former file 5.
TEST_F(FileCommands, DeleteTakesEachListedFileOnceFromTheHighest) {
  struct Case {
    Numbers list;
    Numbers left;  // spectra per file of the files that stay
  };
  const Case cases[] = {
      {{2, 4}, {1, 3, 5}},
      {{4, 2}, {1, 3, 5}},
      {{2, 2, 4, 2}, {1, 3, 5}},
      {{5, 1, 3}, {2, 4}},
  };
  for (const Case& c : cases) {
    empty_online_memory();
    files(5);
    Err error;
    filekill(static_cast<int>(c.list.size()), c.list.data(), error);
    EXPECT_TRUE(error.ok()) << error.used();
    EXPECT_EQ(spectra_per_file(), c.left);
  }
  EXPECT_EQ(output().substr(0, 15), "  file 5 delete");
}

// The descending order brings up 7 before 1, so the run stops at the missing file while file 1 is
// still untouched.
TEST_F(FileCommands, DeleteOfAMissingFileDeletesNothing) {
  files(2);
  Err error;
  const int list[] = {1, 7};
  filekill(2, list, error);
  EXPECT_EQ(error.used(), "no file 7 in on-line memory");
  EXPECT_EQ(spectra_per_file(), (Numbers{1, 2}));
}

TEST_F(FileCommands, EmptySelectionIsASilentAbort) {
  files(1);
  for (auto command : {filecopy, filekill}) {
    Err error;
    command(0, nullptr, error);
    EXPECT_TRUE(error.silent());
  }
  EXPECT_EQ(spectra_per_file(), (Numbers{1}));
  EXPECT_EQ(output(), "");
}

TEST_F(FileCommands, CleanUpDeletesEmptySpectraAndEmptyFiles) {
  files(3);
  Err error;
  int j = 3;
  // Size 0 empties a block but keeps it, where -1 would remove it. With six header blocks and the
  // order z, x, y, dy, block 4 K + 4 is the x of spectrum K: 12 for K = 2.
  memblockput(j, 4 * 2 + 4, 0, nullptr, error);  // x of spectrum 2 of file 3
  memblockput(j, 4 * 3 + 4, 0, nullptr, error);  // x of spectrum 3
  int empty = 0, nK = 0;
  olfcreate(empty, nK, "&noask", "&noask", error);
  j = 1;
  memblockput(j, 4 + 4, 0, nullptr, error);  // file 1 loses its only spectrum
  output();
  fileclean();
  EXPECT_EQ(output(),
            " .. cleaning up/ delete empty file 4\n"
            " .. cleaning up/ delete empty spectrum 3 in file 3\n"
            " .. cleaning up/ delete empty spectrum 2 in file 3\n"
            " .. cleaning up/ delete empty spectrum 1 in file 1\n"
            " .. cleaning up/ delete empty file 1\n");
  EXPECT_EQ(spectra_per_file(), (Numbers{2, 1}));
  EXPECT_EQ(y_of(2, 1), (Values{101, 102}));
}

TEST_F(FileCommands, CleanUpRemovesOnlyTheBlocksOfAnIncompleteSpectrum) {
  files(2);
  Err error;
  const double z = 7;
  const Values x{1, 2};
  olfputz(2, 3, 1, &z, error);  // spectrum 3 gets its z, then its x block
  int j = 2;
  // File 2 now has 6 + 2 * 4 + 2 = 16 blocks; the remainder 2 sends blocks 16 and 15 away and
  // leaves both whole spectra.
  memblockput(j, memblocknum(2) + 1, 2, x.data(), error);
  ASSERT_TRUE(error.ok()) << error.used();
  output();
  fileclean();
  EXPECT_EQ(output(),
            " .. cleaning up/ delete incomplete spectrum 3 in file 2\n");
  EXPECT_EQ(spectra_per_file(), (Numbers{1, 2}));
  EXPECT_EQ(y_of(2, 1), (Values{101, 102}));
  EXPECT_EQ(y_of(2, 2), (Values{201, 202}));

  olfputz(1, 2, 1, &z, error);  // a lone z block behind spectrum 1
  fileclean();
  EXPECT_EQ(output(),
            " .. cleaning up/ delete incomplete spectrum 2 in file 1\n");
  EXPECT_EQ(spectra_per_file(), (Numbers{1, 2}));
}

// The lone z block gives (7 - 6) % 4 = 1 and goes first; the file is then down to its header, so
// the empty-file step removes it in the same pass.
TEST_F(FileCommands, CleanUpDeletesAFileWithoutACompleteSpectrum) {
  files(1);
  Err error;
  const double z = 7;
  int j = 0, nK = 0;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfputz(j, 1, 1, &z, error);
  output();
  fileclean();
  EXPECT_EQ(output(),
            " .. cleaning up/ delete incomplete spectrum 1 in file 2\n"
            " .. cleaning up/ delete empty file 2\n");
  EXPECT_EQ(spectra_per_file(), (Numbers{1}));
}

}  // namespace
}  // namespace orv
