// Spectra organisation: the groups of spectra of a file, by a list of the
// spectra that start a group or by the first z values within a tolerance.
#pragma once

#include <vector>

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The answers a command remembers for its next use.
struct GroupMemory {
  int same_files = 0;  // "Same selection for all files"
  Text<80> answer;     // " First spectrum of each group (z: by z-value)"
  double tolerance = 0.0;
  bool reuse = false;  // this command: later files take the first's choice
};

// starts[K - 1] tells whether spectrum K of file j (nK spectra) starts a
// group; position is the file's place in the command (1 for the first).
// leading_blank 0 drops the blank before the message of a first spectrum
// left out. A blank error text is the user's escape.
void choose_groups(GroupMemory& memory, int position, int j, int nK,
                   std::vector<bool>& starts, bool leading_blank, Err& error);

}  // namespace orv
