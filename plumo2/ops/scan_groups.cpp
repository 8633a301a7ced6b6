// Scan manipulations over groups of scans: averaging ("msa"), joining ("msj") and replicating ("ms*").
#include "ops/scan_manip.h"

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/line_input.h"
#include "core/online_memory.h"
#include "core/restore_on_failure.h"
#include "core/scaled_sums.h"
#include "core/utilities.h"
#include "ops/manip_frame.h"

namespace NManip {

namespace {

// A group of scans: from up to but excluding to. A list that is not
// ascending gives groups with to <= from, which hold no scan.
using Group = std::pair<unsigned, unsigned>;

// The scan list evaluated for a file of nscan scans.
CList evaluated(const CList& jLis, unsigned nscan)
{
    CList L = jLis;
    L.evaluate(0, nscan - 1);
    return L;
}

// The groups that start at the members of the evaluated scan list L of a
// file of nscan scans; the first member must be 0.
std::vector<Group> groups_of(const CList& L, unsigned nscan)
{
    if (L.V.empty() || L.V[0] != 0)
        throw CError("scan selection must contain 0");
    std::vector<Group> groups;
    for (size_t g = 0; g < L.V.size(); ++g)
        groups.emplace_back(L.V[g], g + 1 < L.V.size() ? L.V[g + 1] : nscan);
    return groups;
}

// The number of scans in a group.
unsigned count(const Group& g)
{
    return g.second > g.first ? g.second - g.first : 0;
}

// The mean z values of a group; not a number for a group without scans.
std::vector<double> mean_z(const COlo& f, const Group& g)
{
    std::vector<double> z(f.nZ(), 0.0);
    if (count(g) == 0) {
        z.assign(f.nZ(), std::numeric_limits<double>::quiet_NaN());
        return z;
    }
    for (unsigned iz = 0; iz < f.nZ(); ++iz)
        z[iz] = mystd::mean_of(count(g), [&](size_t i) { return f.z(g.first + i, iz); });
    return z;
}

// The group's first scan with the mean y of the group's scans, which must
// share its x values.
CScan average_scans(const COld& d, const Group& g)
{
    const CScan& first = d.VS[g.first];
    CScan out = first;
    out.z = mean_z(d, g);
    if (count(g) == 0) {
        out.y.assign(first.y.size(), 0.0);
        return out;
    }
    for (unsigned j = g.first + 1; j < g.second; ++j) {
        const CScan& s = d.VS[j];
        if (s.size() != first.size())
            throw CError("scan " + strg(j) + " has other size than scan " + strg(g.first));
        if (s.x != first.x)
            throw CError("scan " + strg(j) + " has other x than scan " + strg(g.first));
    }
    for (size_t p = 0; p < out.y.size(); ++p)
        out.y[p] = mystd::mean_of(count(g), [&](size_t i) { return d.VS[g.first + i].y[p]; });
    return out;
}

// A new curve scan with the mean parameters and z values of the group.
CCurve average_curves(const COlc& c, const Group& g)
{
    CCurve out;
    out.P.assign(c.nPar(), 0.0);
    out.z = mean_z(c, g);
    if (count(g) == 0)
        return out;
    for (unsigned ip = 0; ip < c.nPar(); ++ip)
        out.P[ip] = mystd::mean_of(count(g), [&](size_t i) { return c.VC[g.first + i].P.at(ip); });
    return out;
}

// The group's first scan without dy, followed by the points of the
// group's further scans.
CScan join_scans(const COld& d, const Group& g)
{
    CScan out = d.VS[g.first];
    out.dy.clear();
    for (unsigned j = g.first + 1; j < g.second; ++j) {
        const CScan& s = d.VS[j];
        out.x.insert(out.x.end(), s.x.begin(), s.x.end());
        out.y.insert(out.y.end(), s.y.begin(), s.y.end());
    }
    return out;
}

// The bytes of one copy of a scan, with one more z value.
double bytes_of(const CScan& s)
{
    const size_t values = s.x.size() + s.y.size() + s.dy.size() + s.z.size() + 1 + s.dz.size();
    return sizeof(CScan) + values * sizeof(double);
}

double bytes_of(const CCurve& c)
{
    return sizeof(CCurve) + (c.P.size() + c.z.size() + 1) * sizeof(double);
}

template <class Scan>
double bytes_of(const std::vector<Scan>& scans)
{
    double bytes = 0;
    for (const Scan& s : scans)
        bytes += bytes_of(s);
    return bytes;
}

// The bytes of the given number of copies of the scans of the selected
// files, made once and copied once into the on-line memory.
double spawned_bytes(int copies)
{
    double bytes = 0;
    NOlm::IterateEle fiter;
    while (const CEle* e = fiter())
        bytes += e->D() ? bytes_of(e->D()->VS) : bytes_of(e->C()->VC);
    return 2.0 * copies * bytes;
}

// Every scan of from, copy by copy, with the copy number as a last z value.
template <class Scan>
void spawn(const std::vector<Scan>& from, int copies, std::vector<Scan>* to)
{
    if (from.empty())
        return;
    for (int c = 0; c < copies; ++c)
        for (Scan s : from) {
            s.z.push_back(c);
            to->push_back(s);
        }
}

}  // namespace

void ScaAvge()
{
    static std::string jSel;
    RestoreOnFailure keep(&jSel);
    CList jLis;
    NOlm::JSelAsk("Start groups at scans", &jSel, &jLis);
    NOlm::IterateEle fiter;
    start_selection(false);
    while (const CEle* e = fiter()) {
        const CList L = evaluated(jLis, e->nScan());
        const std::vector<Group> groups = groups_of(L, e->nScan());
        std::unique_ptr<COlo> r = header_of(*e);
        if (const COld* d = e->D()) {
            for (const Group& g : groups)
                dynamic_cast<COld&>(*r).VS.push_back(average_scans(*d, g));
        } else {
            for (const Group& g : groups)
                dynamic_cast<COlc&>(*r).VC.push_back(average_curves(*e->C(), g));
        }
        r->lDoc.push_back("msa " + L.str());
        ScaRemoveConstantZ(r.get());
        NOlm::OloAdd(r.get());
    }
}

void ScaJoin()
{
    static std::string jSel;
    RestoreOnFailure keep(&jSel);
    CList jLis;
    NOlm::JSelAsk("Start groups at scans", &jSel, &jLis);
    NOlm::IterateD fiter;
    start_selection(false);
    while (const COld* d = fiter()) {
        const CList L = evaluated(jLis, d->nScan());
        const std::vector<Group> groups = groups_of(L, d->nScan());
        COld r = header_of(*d);
        for (const Group& g : groups)
            r.VS.push_back(join_scans(*d, g));
        r.lDoc.push_back("msj " + L.str());
        ScaRemoveConstantZ(&r);
        NOlm::OloAdd(&r);
    }
}

void ScaSpawn()
{
    static int njj = 2;
    RestoreOnFailure keep(&njj);
    const int copies = iask("output will have how many copies of input scan", 1, njj);
    if (copies <= 0) {
        NRead::end_early();
        return;
    }
    njj = copies;
    // A number of copies that memory could never hold is refused before
    // any is made.
    if (!mystd::fits_in_memory(spawned_bytes(copies)))
        throw CError("out of memory");
    NOlm::IterateEle fiter;
    start_selection(false);
    while (const CEle* e = fiter()) {
        std::unique_ptr<COlo> r = header_of(*e);
        r->ZCo.push_back(CCoord("no-in-spawn", ""));
        r->lDoc.push_back("ms* " + strg(copies));
        if (const COld* d = e->D())
            spawn(d->VS, copies, &dynamic_cast<COld&>(*r).VS);
        else
            spawn(e->C()->VC, copies, &dynamic_cast<COlc&>(*r).VC);
        NOlm::OloAdd(r.get());
    }
}

}  // namespace NManip
