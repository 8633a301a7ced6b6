// On-line memory: storing files, selections, iterators, fdel/fc/fx.
#include "core/online_memory.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/dialog.h"
#include "core/error.h"

namespace NOlm {

std::vector<CEle> MOM;
CList FSel;
CList FSelOld;
bool overwrite = false;

namespace {

// Frees the files when the program ends: MOM (defined above, so destroyed
// after this object) would otherwise take the last pointers to them along.
struct FreeFilesAtExit {
    ~FreeFilesAtExit()
    {
        for (CEle& e : MOM)
            e.predelete();
    }
} free_files_at_exit;

// All files, or the empty list when there are none.
CList AllFiles()
{
    return CList(0, static_cast<unsigned>(MOM.size()) - 1);
}

// Deletes each file named in sel once, from the highest index down, so
// that the lower indices stay valid; returns how many were deleted.
unsigned DeleteFiles(const CList& sel)
{
    std::vector<unsigned> ks = sel.V;
    std::sort(ks.begin(), ks.end(), std::greater<unsigned>());
    ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
    for (unsigned k : ks) {
        MOM[k].predelete();
        MOM.erase(MOM.begin() + k);
    }
    return ks.size();
}

// Appends a new element that owns a copy of file, and selects it.
template <class F>
CEle* Store(F&& file)
{
    using File = std::remove_cvref_t<F>;
    std::unique_ptr<File> copy(new File(std::forward<F>(file)));
    copy->as_on_disk = false;
    MOM.emplace_back(copy.get());
    copy.release();
    FSel.append(MOM.size() - 1);
    return &MOM.back();
}

} // namespace

CEle* OloAdd(const COlo* olo)
{
    if (const COld* d = dynamic_cast<const COld*>(olo))
        return Store(*d);
    if (const COlc* c = dynamic_cast<const COlc*>(olo))
        return Store(*c);
    throw CError("PROGAMM ERROR: invalid on-line object in OloDup");
}

CEle* OloAdd(COld&& d)
{
    return Store(std::move(d));
}

CEle* OloAdd(COlc&& c)
{
    return Store(std::move(c));
}

void SelNew()
{
    FSelOld = FSel;
    FSel = CList();
}

void SelPop()
{
    FSel = FSelOld;
    FSelOld = CList();
}

void JSelAsk(std::string quest, std::string* jSel, CList* jLis)
{
    if (FSel.size() == 0)
        throw CError("query scan selection: no files to operate on");
    unsigned nJmax = 0;
    for (unsigned k : FSel.V)
        nJmax = std::max(nJmax, MOM[k].nScan());
    if (nJmax == 1) {
        *jLis = CList("0", 0, 0);
        return;
    }
    // The answer becomes the next default only when it is a valid list.
    const std::string answer = wask(quest, 1, *jSel);
    *jLis = CList(answer, 0, nJmax - 1);
    *jSel = answer;
}

namespace {
Visits visits;  // what the iterators did since the last take_visits
}  // namespace

Visits take_visits()
{
    const Visits v = visits;
    visits = Visits();
    return v;
}

void Iterate::note_visit(bool found)
{
    visits.asked = true;
    visits.found = visits.found || found;
}

Iterate::Iterate()
{
    Reset();
}

void Iterate::Reset()
{
    Sel = FSel;
    iV = 0;
}

void Iterate::All()
{
    Sel = AllFiles();
    iV = 0;
}

CEle* IterateEle::operator()()
{
    if (iV >= Sel.size())
        return visited<CEle>(nullptr);
    return visited(&MOM[Sel.V[iV++]]);
}

COld* IterateD::operator()()
{
    e = nullptr;
    while (!e && iV < Sel.size())
        e = MOM[Sel.V[iV++]].D();
    return visited(e);
}

COlc* IterateC::operator()()
{
    e = nullptr;
    while (!e && iV < Sel.size())
        e = MOM[Sel.V[iV++]].C();
    return visited(e);
}

void OlfDel()
{
    DeleteFiles(FSel);
    FSelOld = CList();
    FSel = AllFiles();
}

void OlfCopy()
{
    CList snapshot = FSel;
    SelNew();
    for (unsigned k : snapshot.V)
        OloAdd(MOM[k].P());
}

void OlfExchange()
{
    CList snapshot = FSel;
    FSelOld = FSel;
    FSel = CList();
    // Each file moves once, in the order of its first place in the list:
    // a repeated index must not leave an extra copy behind.
    std::vector<unsigned> moved;
    for (unsigned k : snapshot.V)
        if (std::find(moved.begin(), moved.end(), k) == moved.end()) {
            moved.push_back(k);
            OloAdd(MOM[k].P());
        }
    unsigned deleted = DeleteFiles(FSelOld);
    for (unsigned& k : FSel.V)
        k -= deleted;
}

} // namespace NOlm
