/*
 * Checks the selection stack alone, through push, pop and purge, and then its automatic move when
 * the number of on-line files changes. The stack and the remembered file count are program-wide
 * state that outlives a test. The stack tests that pop therefore fill all eight levels first, and
 * the move test first brings the count into step.
 */
#include "shell/selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "shell/memory/block_store.h"
#include "shell/command_loop_test.h"
#include "shell/memory/online_memory_test.h"
#include "support/crash_capture_test.h"

namespace orv {
namespace {

using testing::ElementsAreArray;

Numbers pop() { return pop_selection(); }

// Fills all eight levels, so that a test knows the whole stack: level k
// (from the top) holds the single number 100 - k.
void fill_stack() {
  // Pushes 92 first and 99 last, so that 99 ends on top.
  for (int k = 8; k >= 1; --k) push_selection({100 - k});
}

TEST(SelectionStack, PopsInReverseOrderAndRepeatsTheOldest) {
  fill_stack();
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(pop(), Numbers{100 - k}) << k;
  // A pop leaves the bottom level in place, so 92 comes back however often the stack is popped.
  EXPECT_EQ(pop(), Numbers{92});
  EXPECT_EQ(pop(), Numbers{92});
}

TEST(SelectionStack, NinthPushDropsTheFirstPushed) {
  fill_stack();
  FileSelection ninth = selection_of({1, 2, 3});
  listackio(1, ninth);
  // The push copies the selection and leaves the caller's unchanged.
  EXPECT_THAT(numbers_of(ninth), ElementsAreArray({1, 2, 3}));
  EXPECT_EQ(pop(), (Numbers{1, 2, 3}));
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(pop(), Numbers{100 - k});
  EXPECT_EQ(pop(), Numbers{93});  // 92 was lost
}

TEST(SelectionStack, PurgeRemovesEveryOccurrenceAndKeepsTheOrder) {
  fill_stack();
  push_selection({2, 2, 5});
  push_selection({4, 7});
  push_selection({9, 2, 6, 2, 2, 3});
  FileSelection gone = selection_of({2, 6});
  listackio(0, gone);
  EXPECT_EQ(numbers_of(gone), (Numbers{2, 6}));
  // Without 2 and 6, the level 9, 2, 6, 2, 2, 3 closes up to 9, 3.
  EXPECT_EQ(pop(), (Numbers{9, 3}));
  EXPECT_EQ(pop(), (Numbers{4, 7}));
  EXPECT_EQ(pop(), (Numbers{5}));
}

TEST(SelectionStackDeath, UnknownOperationCrashes) {
  FileSelection s;
  EXPECT_DEATH(capture_crash([&] {
                 listackio(2, s);
               }),
               "CRASH in : LiStackIO\nMESSAGE  : io o.o.r.");
}

class SelectionMove : public OnlineMemoryTest {
 protected:
  // Makes n files of one spectrum.
  void add_files(int n) {
    for (int i = 0; i < n; ++i) file_with_spectra(1, 0, 2);
  }
  void delete_last_file() {
    int j = memblockinq("nF");
    Err error;
    memblockput(j, 0, 0, nullptr, error);
  }
};

TEST_F(SelectionMove, AddedFilesAreSelectedAndFewerFilesRestore) {
  FileSelection sel = selection_of({});
  ligetdef(sel);  // in step with the empty memory
  add_files(3);
  ligetdef(sel);
  EXPECT_EQ(numbers_of(sel), (Numbers{1, 2, 3}));

  // Differs from the 1, 2, 3 set by the call before, so the later restore proves that the caller's
  // current selection was pushed.
  sel = selection_of({1, 3});
  add_files(2);
  ligetdef(sel);
  EXPECT_EQ(numbers_of(sel), (Numbers{4, 5}));

  ligetdef(sel);  // nothing changed
  EXPECT_EQ(numbers_of(sel), (Numbers{4, 5}));

  delete_last_file();
  ligetdef(sel);
  // Going from 5 files to 4 pops once and brings back 1, 3, although file 4 still exists.
  EXPECT_EQ(numbers_of(sel), (Numbers{1, 3}));
  delete_last_file();
  ligetdef(sel);
  // The next pop yields the empty selection that was pushed when the first three files appeared.
  EXPECT_EQ(numbers_of(sel), (Numbers{}));
  empty_online_memory();
  ligetdef(sel);
}

}  // namespace
}  // namespace orv
