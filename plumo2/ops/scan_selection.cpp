// Scan manipulations that choose scans: protections ("m/", "m/-"), deleting or retaining scans ("msd", "msr"), and z coordinates left constant.
#include "ops/scan_manip.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/online_memory.h"
#include "core/restore_on_failure.h"
#include "ops/manip_frame.h"

namespace NManip {

namespace {

// z coordinate iz has exactly one value in all scans (a not-a-number
// value differs from every other).
bool constant_z(const COlo& f, unsigned iz)
{
    // Needs at least one scan. With exactly one the loop is empty, so even a not-a-number value
    // counts as constant.
    const double v = f.z(0, iz);
    for (unsigned j = 1; j < f.nScan(); ++j)
        if (!(f.z(j, iz) == v))
            return false;
    return true;
}

}  // namespace

void ScaRemoveConstantZ(COlo* f)
{
    // Runs from the last coordinate down, so that erasing iz never shifts a coordinate still to be
    // tested.
    for (unsigned iz = f->nZ(); iz-- > 0;) {
        if (f->nScan() == 0)
            throw CError("file contains no scan");
        if (!constant_z(*f, iz))
            continue;
        // The size before push_back is the index of the new parameter.
        std::printf(" constant z%i becomes r%zu\n", static_cast<int>(iz), f->RPar.size());
        f->RPar.push_back(CParam(f->ZCo[iz], f->z(0, iz)));
        f->ZCo.erase(f->ZCo.begin() + iz);
        f->erase_z(iz);
    }
}

void ProtectScans(bool on)
{
    const std::string answer = on ? sask("Protect which spectra from forthcoming operations") : "-";
    NOlm::IterateEle fiter;
    while (CEle* e = fiter()) {
        COlo* f = e->P();
        // Evaluated against each file's own scan range; "-" yields an empty list, which lifts
        // earlier protections.
        f->ProtectedScans = CList(answer, 0, f->nScan() - 1);
        f->lDoc.push_back("m/ " + answer);
    }
}

void ScaSelect(std::string del_or_ret)
{
    if (del_or_ret != "d" && del_or_ret != "r")
        throw CError("BUG: invalid del_or_ret");
    const bool del = del_or_ret == "d";
    static std::string jSel;
    RestoreOnFailure keep(&jSel);
    CList jLis;
    NOlm::JSelAsk(std::string(del ? "Delete" : "Retain") + " which scans", &jSel, &jLis);
    NOlm::IterateEle fiter;
    start_selection(false);
    while (const CEle* e = fiter()) {
        std::unique_ptr<COlo> r(e->copy());
        CList L = jLis;
        L.evaluate(0, r->nScan() - 1);
        std::vector<bool> listed(r->nScan(), false);
        for (unsigned j : L.V)
            listed[j] = true;
        // Erases the listed scans for "d" and the unlisted ones for "r": of scans 0 to 2 with 1
        // listed, "d" leaves 0 and 2, "r" leaves 1. Going downwards keeps the indices still to be
        // visited valid.
        for (unsigned j = r->nScan(); j-- > 0;)
            if (listed[j] == del)
                r->erase(j);
        r->lDoc.push_back("ms" + del_or_ret + " " + L.str());
        // Fewer scans can leave a coordinate constant. If z coordinates remain but no scan does,
        // this throws before the copy is stored.
        ScaRemoveConstantZ(r.get());
        NOlm::OloAdd(r.get());
    }
}

}  // namespace NManip
