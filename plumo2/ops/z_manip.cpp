// z manipulations: each command maps z coordinate positions of a copy of every selected data file.
#include "ops/z_manip.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/index_set.h"
#include "core/line_input.h"
#include "core/number_scan.h"
#include "core/online_memory.h"
#include "files/directory_listing.h"

namespace NManip {

namespace {

// Where each z coordinate goes: position iz takes the entry of source(iz).
struct ZMapping {
    enum Kind { rotate, reverse, exchange } kind = rotate;
    unsigned n = 1;       // rotation: the number of steps
    unsigned a = 0;       // exchange: the two positions
    unsigned b = 0;
    std::string docline;  // the copy's documentation line

    // The fewest z coordinates a file needs for the mapping to apply.
    unsigned nzmin() const { return kind == exchange ? std::max(a, b) + 1 : 2; }

    unsigned source(unsigned iz, unsigned nz) const
    {
        switch (kind) {
        case rotate:
            return (iz + nz - n % nz) % nz;
        case reverse:
            return nz - 1 - iz;
        case exchange:
            return iz == a ? b : iz == b ? a : iz;
        }
        return iz;
    }
};

template <class T>
void permute(std::vector<T>* v, const ZMapping& m)
{
    const unsigned nz = v->size();
    std::vector<T> old = *v;
    for (unsigned iz = 0; iz < nz; ++iz)
        (*v)[iz] = old[m.source(iz, nz)];
}

unsigned largest_nz()
{
    unsigned nmax = 0;
    NOlm::IterateD fiter;
    while (const COld* d = fiter())
        nmax = std::max(nmax, d->nZ());
    return nmax;
}

// The exchange partner of coordinate m, asked with N the largest number of
// z coordinates.
unsigned ask_partner(int m, unsigned N)
{
    const int other = iask("exchange with coordinate", 0, 0);
    if (other < 0)
        throw CError("invalid selection");
    if (static_cast<unsigned>(other) >= N)
        throw CError("no more than " + strg(N) + " z coordinates");
    if (other == m)
        throw CError("nothing to exchange");
    return other;
}

// The answer to the first question of "mzx" as a mapping.
ZMapping ask_mapping(unsigned N)
{
    ZMapping map;
    const std::string ans = wask("rotate(r,rr,...), revert(m), exchange(<number>)", 0, "");
    int m;
    if (!ans.empty() && ans[0] == 'r') {
        if (ans.find_first_not_of('r') != std::string::npos)
            throw CError("invalid selection");
        map.n = ans.size();
        map.docline = "rotated z coordinates by " + strg(map.n);
    } else if (ans == "m") {
        map.kind = ZMapping::reverse;
        map.docline = "reverted z coordinates";
    } else if (scan_int(ans, 10, &m)) {
        if (m < 0)
            throw CError("invalid selection");
        if (static_cast<unsigned>(m) >= N)
            throw CError("no more than " + strg(N) + " z coordinates");
        map.kind = ZMapping::exchange;
        map.a = m;
        map.b = ask_partner(m, N);
        map.docline = "exchanged two z coordinates";
    } else {
        throw CError("invalid selection");
    }
    return map;
}

void apply(const ZMapping& map, COld* d)
{
    const unsigned nz = d->nZ();
    permute(&d->ZCo, map);
    for (CScan& s : d->VS) {
        permute(&s.z, map);
        if (s.dz.size() == nz)
            permute(&s.dz, map);
    }
}

// Removes z coordinate iz from the entries and from every scan.
void delete_z(unsigned iz, COld* d)
{
    const unsigned nz = d->nZ();
    d->ZCo.erase(d->ZCo.begin() + iz);
    for (CScan& s : d->VS) {
        s.z.erase(s.z.begin() + iz);
        if (s.dz.size() == nz)
            s.dz.erase(s.dz.begin() + iz);
    }
}

// The index in the on-line memory of the file an iterator visited last.
unsigned last_index(const NOlm::Iterate& fiter)
{
    return fiter.Sel.V[fiter.iV - 1];
}

}  // namespace

void ZExchange()
{
    const unsigned N = largest_nz();
    if (N < 2)
        throw CError("nothing to exchange");
    ZMapping map;
    if (N == 2) {
        std::printf("exchanging two z coordinates\n");
        map.docline = "exchanged two z coordinates";
    } else {
        map = ask_mapping(N);
    }
    NOlm::IterateD fiter;
    NOlm::SelNew();
    while (const COld* d = fiter()) {
        COld copy = *d;
        copy.lDoc.push_back(map.docline);
        if (copy.nZ() < map.nzmin())
            std::printf("WARNING nz<nzmin\n");
        else
            apply(map, &copy);
        NOlm::OloAdd(&copy);
    }
}

void ZDelete()
{
    NEdif::ListZ();
    const std::string ans = wask("Delete z coordinates (-=quit)", 0, "");
    if (ans == "-" || ans == "q") {
        NRead::end_early();
        return;
    }
    NOlm::IterateD fiter;
    NOlm::SelNew();
    while (const COld* d = fiter()) {
        const unsigned k = last_index(fiter);
        COld copy = *d;
        copy.lDoc.push_back("mz- " + ans);
        IndexSet set;
        const unsigned nz = copy.nZ();
        if (set.parse_within(ans, 0, nz) || (!set.T.empty() && *set.T.rbegin() >= nz))
            throw CError("invalid selection for file " + strg(k));
        for (auto it = set.T.rbegin(); it != set.T.rend(); ++it)
            delete_z(*it, &copy);
        NOlm::OloAdd(&copy);
    }
}

}  // namespace NManip
