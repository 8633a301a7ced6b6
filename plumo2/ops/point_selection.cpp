// Point manipulations that keep some points of each scan: by a list ("mpd", "mpr") and by equidistant blocks ("mpdb").
#include "ops/point_manip.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/list.h"
#include "core/restore_on_failure.h"
#include "ops/manip_frame.h"

namespace NManip {

namespace {

// The points of s where keep is true.
CScan kept_points(const CScan& s, const std::vector<bool>& keep)
{
    std::vector<size_t> indices;
    for (size_t i = 0; i < keep.size(); ++i)
        if (keep[i])
            indices.push_back(i);
    return points_at(s, indices);
}

// Adds the scan unless it has no point left.
void add_unless_empty(const CScan& s, COld* r)
{
    if (s.size() > 0)
        r->VS.push_back(s);
}

void require_points_left(const COld& r)
{
    if (r.VS.empty())
        throw CError("no data point left");
}

// Marks the points mpdb deletes in a scan of n points with the block size
// b, printing each deleted range.
void unselect_blocks(const std::vector<double>& x, std::uint64_t b, std::vector<bool>* keep)
{
    const std::uint64_t n = x.size();
    if (n < 2)
        throw CError("not enough data points");
    const double step = x[1] - x[0];
    auto fits = [&](std::uint64_t m) { return std::fabs(x[m] - x[m - 1] - step) <= 1e-6; };
    std::uint64_t i = 0;
    while (i + b <= n) {
        std::uint64_t m = i + 1;
        while (m < i + b && fits(m))
            ++m;
        if (m == i + b) {
            i += b;
            continue;
        }
        std::printf("unselect %u to %u\n", static_cast<unsigned>(i), static_cast<unsigned>(m - 1));
        for (std::uint64_t d = i; d < m; ++d)
            (*keep)[d] = false;
        i = m;
    }
    if (i < n) {
        std::printf("overhang %u to %u\n", static_cast<unsigned>(i), static_cast<unsigned>(n - 1));
        for (std::uint64_t d = i; d < n; ++d)
            (*keep)[d] = false;
    }
}

}  // namespace

void PtsSelect(std::string del_or_ret)
{
    if (del_or_ret != "d" && del_or_ret != "r")
        throw CError("FATAL: invalid del_or_ret");
    const bool del = del_or_ret == "d";
    static std::string pSel;
    RestoreOnFailure keep(&pSel);
    pSel = wask(std::string(del ? "Delete" : "Retain") + " which points", 1, pSel);
    const CList list = point_list(pSel);
    each_data_file(false, "mp" + del_or_ret + " " + pSel, [&](unsigned, const COld& d, COld* r) {
        for (const CScan& s : d.VS) {
            const unsigned n = s.size();
            CList L = list;
            L.evaluate(0, n - 1);
            std::vector<bool> keep(n, del);
            for (unsigned i : L.V)
                keep[i] = !del;
            add_unless_empty(kept_points(s, keep), r);
        }
        require_points_left(*r);
    });
}

void PtsRetainEqui()
{
    static unsigned nblock = 1;
    RestoreOnFailure keep(&nblock);
    const int answer = iask("Block size", 1, static_cast<int>(nblock));
    // A negative size is no count of points: it is refused.
    if (answer < 0)
        throw CError("Block size " + strg(answer) + " is negative");
    nblock = static_cast<unsigned>(answer);
    if (nblock == 0) {
        NRead::end_early();
        return;
    }
    const std::uint64_t b = nblock;
    each_data_file(false, "mpdb # delete points unless x is equidistant...",
                   [&](unsigned, const COld& d, COld* r) {
                       for (const CScan& s : d.VS) {
                           std::vector<bool> keep(s.size(), true);
                           unselect_blocks(s.x, b, &keep);
                           add_unless_empty(kept_points(s, keep), r);
                       }
                       require_points_left(*r);
                   });
}

}  // namespace NManip
