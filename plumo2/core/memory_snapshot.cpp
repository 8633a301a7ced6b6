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
    : size_(MOM.size()), last_(MOM.empty() ? nullptr : MOM.back().Ptr), sel_(FSel),
      sel_old_(FSelOld)
{
    std::unordered_set<unsigned> copied;
    for (unsigned k : changed)
        if (k < size_ && copied.insert(k).second)
            copies_.emplace_back(k, copy_of(MOM[k]));
}

Snapshot::~Snapshot()
{
    for (auto& [k, copy] : copies_)
        copy.predelete();
}

bool Snapshot::restore()
{
    if (MOM.size() < size_ || (size_ > 0 && MOM[size_ - 1].Ptr != last_))
        return false;
    for (size_t k = size_; k < MOM.size(); ++k)
        MOM[k].predelete();
    MOM.erase(MOM.begin() + static_cast<std::ptrdiff_t>(size_), MOM.end());
    for (auto& [k, copy] : copies_) {
        MOM[k].predelete();
        MOM[k] = copy;
    }
    copies_.clear();
    FSel = sel_;
    FSelOld = sel_old_;
    return true;
}

}  // namespace NOlm
