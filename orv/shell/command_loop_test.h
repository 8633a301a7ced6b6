// Test support for the command loop: selections from number lists and
// back, the selection stack, and files told apart by their spectra.
#pragma once

#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/online_file.h"
#include "shell/selection.h"

namespace orv {

using Numbers = std::vector<int>;

inline FileSelection selection_of(const Numbers& numbers) {
  FileSelection s;
  s.count = static_cast<int>(numbers.size());
  for (int i = 0; i < s.count; ++i) s.numbers[i] = numbers[i];
  return s;
}

inline Numbers numbers_of(const FileSelection& s) {
  return Numbers(s.numbers.begin(), s.numbers.begin() + s.count);
}

inline void push_selection(const Numbers& numbers) {
  FileSelection s = selection_of(numbers);
  listackio(1, s);
}

inline Numbers pop_selection() {
  FileSelection s;
  listackio(-1, s);
  return numbers_of(s);
}

// The number of spectra of each on-line file, in file order.
inline Numbers spectra_per_file() {
  Numbers counts;
  for (int j = 1; j <= memblockinq("nF"); ++j)
    counts.push_back((memblocknum(j) - kHeaderBlocks) / 4);
  return counts;
}

}  // namespace orv
