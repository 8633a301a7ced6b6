// Point manipulations that reorder or cut the points of each scan: sorting by an expression ("mpo") and subscans ("mpb").
#include "ops/point_manip.h"

#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/list.h"
#include "core/restore_on_failure.h"
#include "core/utilities.h"
#include "ops/manip_frame.h"

namespace NManip {

namespace {

// The points from up to but excluding to, with the z values of s and the
// x of the first point as a further z value.
CScan subscan(const CScan& s, unsigned from, unsigned to)
{
    CScan out;
    out.z = s.z;
    out.z.push_back(s.x[from]);
    for (unsigned i = from; i < to; ++i)
        out.push_xy(s.x[i], s.y[i]);
    return out;
}

// The subscans of s at the entries of the list, evaluated for its points.
// Two equal entries would make a subscan without points, which is left out.
void break_scan(const CScan& s, const CList& list, COld* r)
{
    const unsigned n = s.size();
    CList L = list;
    L.evaluate(0, n - 1);
    if (L.V.empty())
        return;
    unsigned start = L.V[0];
    for (size_t b = 1; b < L.V.size(); ++b) {
        const unsigned entry = L.V[b];
        if (entry < start)
            throw CError("invalid break " + strg(entry) + " < " + strg(start));
        if (entry > start)
            r->VS.push_back(subscan(s, start, entry));
        start = entry;
    }
    r->VS.push_back(subscan(s, start, n));
}

}  // namespace

void PtsSort()
{
    const std::string expr = sask("Sort points according to");
    if (expr.empty())
        return;
    const PTree T = parse(expr);
    each_data_file(NOlm::overwrite, "mpo " + expr, [&](unsigned k, const COld& d, COld* r) {
        for (unsigned j = 0; j < d.nScan(); ++j) {
            const CScan& s = d.VS[j];
            std::vector<double> keys(s.size());
            T->tree_vec_val(&keys, k, j);
            if (keys.size() != s.size())
                throw CError("sort key has " + strg(static_cast<unsigned>(keys.size())) +
                             " values for " + strg(s.size()) + " points");
            r->VS.push_back(points_at(s, ascending_order(keys)));
        }
    });
}

void PtsBreak()
{
    static std::string pSel;
    RestoreOnFailure keep(&pSel);
    pSel = wask("Subscans start at entry numbers", 1, pSel);
    const CList list = point_list(pSel);
    each_data_file(false, "mpb " + pSel, [&](unsigned, const COld& d, COld* r) {
        r->ZCo.push_back(CCoord(d.xco.name + "_break", d.xco.unit));
        for (const CScan& s : d.VS)
            break_scan(s, list, r);
        if (r->VS.empty())
            throw CError("no data point left");
    });
}

}  // namespace NManip
