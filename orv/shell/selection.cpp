// File selection: the selection stack and its move after every command.
#include "shell/selection.h"

#include <algorithm>

#include "shell/memory/block_store.h"
#include "support/crash.h"

namespace orv {

namespace {

constexpr int kLevels = 8;

// stack[0] is the top level.
std::array<FileSelection, kLevels> stack;

// The number of on-line files at the previous call of ligetdef.
int files_seen = 0;

void push(const FileSelection& selection) {
  std::copy_backward(stack.begin(), stack.end() - 1, stack.end());
  stack[0] = selection;
}

void pop(FileSelection& selection) {
  selection = stack[0];
  std::copy(stack.begin() + 1, stack.end(), stack.begin());
}

// Removes each occurrence of number from the level; the rest keeps its
// order.
void remove_from(FileSelection& level, int number) {
  auto end = level.numbers.begin() + level.count;
  auto kept = std::remove(level.numbers.begin(), end, number);
  level.count = static_cast<int>(kept - level.numbers.begin());
}

void purge(const FileSelection& selection) {
  for (FileSelection& level : stack) {
    for (int i = 0; i < selection.count; ++i)
      remove_from(level, selection.numbers[i]);
  }
}

}  // namespace

void listackio(int io, FileSelection& selection) {
  switch (io) {
    case 1:
      return push(selection);
    case -1:
      return pop(selection);
    case 0:
      return purge(selection);
    default:
      absturz("LiStackIO", "io o.o.r.");
  }
}

void ligetdef(FileSelection& selection) {
  const int old_files = files_seen;
  files_seen = memblockinq("nF");
  if (files_seen > old_files) {
    listackio(1, selection);
    selection.count = files_seen - old_files;
    for (int i = 0; i < selection.count; ++i)
      selection.numbers[i] = old_files + 1 + i;
  } else if (files_seen < old_files) {
    listackio(-1, selection);
  }
}

}  // namespace orv
