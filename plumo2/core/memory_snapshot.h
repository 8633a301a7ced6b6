// Snapshot of the on-line memory before a command, which an interrupted command puts back.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/online_memory.h"

namespace NOlm {

// Keeps the number of files and the selections, and deep copies of the
// files that the command may change in place. A command that can be
// interrupted only appends files ("fdel" and "fx", which delete, have no
// safe point), so the files before it stay where they are; taking a
// snapshot costs nothing per file, as it is taken before every command.
class Snapshot {
public:
    // changed: the indices of the files that the command may change in place.
    explicit Snapshot(const std::vector<unsigned>& changed);
    // Frees the copies that were not put back.
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Puts the memory back: the files that the command added are deleted,
    // those it may have changed get their old contents, the selections
    // come back. When files of the snapshot are gone (the last of them is
    // no longer in its place) nothing is changed, and false is returned.
    bool restore();

private:
    size_t size_;              // MOM.size() as it was
    const COlo* last_;         // the file that was last, or null
    CList sel_, sel_old_;      // FSel and FSelOld as they were
    std::vector<std::pair<unsigned, CEle>> copies_;  // index, deep copy of the file there
};

}  // namespace NOlm
