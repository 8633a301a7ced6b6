// Scan manipulations that regroup or reorder scans: files by first z ("msb"), x exchanged with the last z ("msx"), sorting ("mso", "msoz").
#include "ops/scan_manip.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/online_memory.h"
#include "core/utilities.h"
#include "ops/manip_frame.h"

namespace NManip {

namespace {

constexpr unsigned kNoPoint = CContext::none;

// The files of "msb" for d: one per run of consecutive scans whose first z
// value equals that of the run's first scan.
void break_into_files(const COld& d)
{
    if (d.nZ() == 0)
        throw CError("invalid operation / no z coordinate");
    const CCoord Z = d.ZCo[0];
    std::printf(".. eliminate %s\n", Z.str().c_str());
    COld work = header_of(d);
    work.lDoc.push_back("scans -> files, eliminating " + Z.str());
    work.ZCo.erase(work.ZCo.begin());
    for (unsigned first = 0; first < d.nScan();) {
        // A not-a-number value equals nothing: its scan is a run of its own.
        const double value = d.VS[first].z[0];
        unsigned end = first + 1;
        while (end < d.nScan() && d.VS[end].z[0] == value)
            ++end;
        COld f = work;
        f.RPar.push_back(CParam(Z, value));
        for (unsigned j = first; j < end; ++j) {
            CScan s = d.VS[j];
            s.z.erase(s.z.begin());
            f.VS.push_back(s);
        }
        NOlm::OloAdd(&f);
        first = end;
    }
}

// The distinct x values of the scans first..last, ascending.
std::vector<double> distinct_x(const COld& d, unsigned first, unsigned last)
{
    std::vector<double> xs;
    for (unsigned j = first; j <= last; ++j)
        xs.insert(xs.end(), d.VS[j].x.begin(), d.VS[j].x.end());
    std::sort(xs.begin(), xs.end());
    mystd::unique(xs, 1e-180, 1e-20);
    return xs;
}

// The index of a point of s with x equal to v: the point at guess when it
// fits, else the first such point, else the number of points.
unsigned find_x(const CScan& s, double v, unsigned guess)
{
    if (guess < s.size() && s.x[guess] == v)
        return guess;
    unsigned i = 0;
    while (i < s.size() && !(s.x[i] == v))
        ++i;
    return i;
}

// Scans j0 and j belong to one group of "msx": their first m z values are equal.
bool same_group(const COld& d, unsigned j0, unsigned j, unsigned m)
{
    for (unsigned iz = 0; iz < m; ++iz)
        if (!(d.VS[j].z[iz] == d.VS[j0].z[iz]))
            return false;
    return true;
}

// The scans of "msx" for the group first..last of d: one per distinct x
// value v, with the points (z value m, y) of the scans that have x = v.
void exchange_group(const COld& d, unsigned first, unsigned last, unsigned m, COld* r)
{
    const std::vector<double> xs = distinct_x(d, first, last);
    std::printf("group of scans %u .. %u has %zu different x\n", first, last, xs.size());
    unsigned guess = 0;
    for (double v : xs) {
        CScan out;
        out.z.assign(d.VS[first].z.begin(), d.VS[first].z.begin() + m);
        out.z.push_back(v);
        for (unsigned j = first; j <= last; ++j) {
            const CScan& s = d.VS[j];
            guess = find_x(s, v, guess);
            if (guess < s.size())
                out.push_xy(s.z[m], s.y[guess]);
        }
        r->VS.push_back(out);
        ++guess;
    }
}

void exchange_x_and_z(const COld& d)
{
    if (d.nZ() == 0)
        throw CError("no input z coordinate");
    const unsigned m = d.nZ() - 1;
    const std::string line = "msx # exchanging x=" + d.xco.str() + " against z" + strg(m) +
                             "=" + d.ZCo[m].str();
    std::printf("%s\n", line.c_str());
    if (d.nScan() == 0)
        throw CError("no scans in file");
    COld r = header_of(d);
    r.lDoc.push_back(line);
    r.xco = d.ZCo[m];
    r.ZCo[m] = d.xco;
    for (unsigned first = 0; first < d.nScan();) {
        unsigned last = first;
        while (last + 1 < d.nScan() && same_group(d, first, last + 1, m))
            ++last;
        exchange_group(d, first, last, m, &r);
        first = last + 1;
    }
    NOlm::OloAdd(&r);
}

}  // namespace

void ScaBreak()
{
    NOlm::IterateD fiter;
    start_selection(false);
    while (const COld* d = fiter())
        break_into_files(*d);
}

void ScaExch()
{
    NOlm::IterateD fiter;
    start_selection(false);
    while (const COld* d = fiter())
        exchange_x_and_z(*d);
}

void ScaSortByExpr()
{
    const std::string expr = sask("Sort spectra according to");
    if (expr.empty())
        return;
    const PTree T = parse(expr);
    NOlm::IterateD fiter;
    start_selection(NOlm::overwrite);
    while (const COld* d = fiter()) {
        const unsigned k = last_index(fiter);
        std::vector<double> keys(d->nScan());
        for (unsigned j = 0; j < d->nScan(); ++j)
            T->tree_point_val(&keys[j], k, j, kNoPoint);
        COld r = header_of(*d);
        r.lDoc.push_back("mso " + expr);
        for (size_t j : ascending_order(keys))
            r.VS.push_back(d->VS[j]);
        NOlm::OloAdd(&r);
    }
}

void ScaSortByZ()
{
    NOlm::IterateD fiter;
    start_selection(false);
    while (const COld* d = fiter()) {
        COld r = *d;
        // Not stable: scans of equal z keep no particular order.
        std::sort(r.VS.begin(), r.VS.end(), CompareZ);
        NOlm::OloAdd(&r);
    }
}

}  // namespace NManip
