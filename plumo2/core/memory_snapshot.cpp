// Snapshot of the on-line memory, put back after an interrupt.
#include "core/memory_snapshot.h"

#include <unordered_set>

namespace NOlm {

namespace {

// An element that owns a new deep copy of e's file.
CEle copy_of(const CEle& e)
{
    COlo* c = e.copy();
    return e.isD() ? CEle(static_cast<COld*>(c)) : CEle(static_cast<COlc*>(c));
}

}  // namespace

Snapshot::Snapshot(const std::vector<unsigned>& changed)
    : files_(MOM), sel_(FSel), sel_old_(FSelOld)
{
    std::unordered_set<unsigned> copied;
    for (unsigned k : changed)
        if (k < files_.size() && copied.insert(k).second)
            copies_.emplace_back(k, copy_of(files_[k]));
}

Snapshot::~Snapshot()
{
    for (auto& [k, copy] : copies_)
        copy.predelete();
}

bool Snapshot::restore()
{
    std::unordered_set<const COlo*> now, before;
    for (const CEle& e : MOM)
        now.insert(e.Ptr);
    for (const CEle& e : files_) {
        if (!now.count(e.Ptr))
            return false;
        before.insert(e.Ptr);
    }
    for (CEle& e : MOM)
        if (!before.count(e.Ptr))
            e.predelete();
    for (auto& [k, copy] : copies_) {
        files_[k].predelete();
        files_[k] = copy;
    }
    copies_.clear();
    MOM = files_;
    FSel = sel_;
    FSelOld = sel_old_;
    return true;
}

}  // namespace NOlm
