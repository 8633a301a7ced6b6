// Snapshot of the on-line memory before a command, which an interrupted command puts back.
#pragma once

#include <utility>
#include <vector>

#include "core/online_memory.h"

namespace NOlm {

// Keeps the files and the selections as they are, and deep copies of the
// files that the command may change in place. Files are never deleted by
// a command that can be interrupted ("fdel" and "fx" have no safe point),
// so the elements kept stay valid.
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
    // come back. When a file of the snapshot is gone nothing is changed,
    // and false is returned.
    bool restore();

private:
    std::vector<CEle> files_;  // MOM as it was (the elements, not the files)
    CList sel_, sel_old_;      // FSel and FSelOld as they were
    std::vector<std::pair<unsigned, CEle>> copies_;  // index, deep copy of the file there
};

}  // namespace NOlm
