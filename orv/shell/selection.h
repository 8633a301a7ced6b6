// File selection of the command loop and the selection stack.
//
// The selection is the list of on-line file numbers a command works on, in
// the order given (neither sorted nor made unique). The command loop moves
// it after every command: files added by a command become the selection,
// and when files were removed the selection before returns. Replaced
// selections are saved on a stack of 8 levels, so that an empty answer at
// the command prompt steps back through them.
#pragma once

#include <array>

namespace orv {

constexpr int kMaxSelected = 99;  // file numbers a selection holds

struct FileSelection {
  int count = 0;                              // numbers in use, 0 .. 99
  std::array<int, kMaxSelected> numbers{};    // numbers[0 .. count-1]
};

// The selection stack. io = 1 pushes a copy of the selection (the oldest
// of 8 levels is lost); io = -1 pops: the selection becomes the top level
// and the bottom level stays as it was, so popping past the oldest saved
// selection yields it again; io = 0 removes every occurrence of the
// selection's numbers from all levels. Another io is a program error.
void listackio(int io, FileSelection& selection);

// Compares the number of on-line files with the number at the previous
// call (0 before the first): more files push the selection and select the
// added ones in ascending order, fewer files pop the stack.
void ligetdef(FileSelection& selection);

}  // namespace orv
