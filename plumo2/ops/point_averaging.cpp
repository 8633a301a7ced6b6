// Point manipulations that merge points into means: equal x ("mpq"), groups of points ("mpa"), mirror partners ("mpsym").
#include "ops/point_manip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/index_set.h"
#include "core/restore_on_failure.h"
#include "core/scaled_sums.h"
#include "core/utilities.h"
#include "ops/manip_frame.h"

namespace NManip {

namespace {

constexpr unsigned kNoPoint = CContext::none;

// A scan with the z and dz of s and no points.
CScan without_points(const CScan& s)
{
    CScan out;
    out.z = s.z;
    out.dz = s.dz;
    return out;
}

double mean(const std::vector<double>& v, unsigned from, unsigned to)
{
    return mystd::mean_of(to - from, [&](size_t i) { return v[from + i]; });
}

// Runs of consecutive points whose x equals the x of the run's first
// point, each averaged into one point.
CScan average_equal_x(const CScan& s)
{
    CScan out = without_points(s);
    const unsigned n = s.size();
    for (unsigned i = 0; i < n;) {
        unsigned end = i + 1;
        while (end < n && s.x[end] == s.x[i])
            ++end;
        out.push_xy(s.x[i], mean(s.y, i, end));
        i = end;
    }
    return out;
}

// The means of the groups that start at the members of starts.
CScan average_groups(const CScan& s, const IndexSet& starts)
{
    CScan out = without_points(s);
    IndexSet bounds = starts;
    bounds.insert(s.size());
    auto t = bounds.T.begin();
    for (auto from = t++; t != bounds.T.end(); from = t++)
        out.push_xy(mean(s.x, *from, *t), mean(s.y, *from, *t));
    return out;
}

// The step of the ascending, equidistant x of s.
double ascending_step(const CScan& s)
{
    if (mystd::sorted(s.x) != 1)
        throw CError("not sorted");
    double h;
    if (!mystd::is_equidist(&h, s.x))
        throw CError("not equidistant");
    return h;
}

// Half the sum of a and b, by halves where the sum is beyond the doubles.
double half_sum(double a, double b)
{
    const double h = (a + b) / 2;
    return std::isfinite(h) || !std::isfinite(a) || !std::isfinite(b) ? h : a / 2 + b / 2;
}

// The number of steps h from x0 to m, truncated toward zero; by halves
// where m - x0 or h is beyond the doubles (h is then that of two points).
double steps_to_mirror(const std::vector<double>& x, double h, double m)
{
    const double c = std::trunc((m - x[0]) / h);
    if (std::isfinite(m - x[0]) && std::isfinite(h))
        return c;
    const double half_h = std::isfinite(h) ? h / 2 : (x.back() / 2 - x[0] / 2) / (x.size() - 1);
    return std::trunc((m / 2 - x[0] / 2) / half_h);
}

// The scan of step h folded at the mirror position m: pairs of points on
// either side averaged, the unpaired ones kept (lower ones with x negated).
CScan symmetrize(const CScan& s, double h, double m)
{
    const long n = s.size();
    const double c_real = steps_to_mirror(s.x, h, m);
    // nl = c + 1 points at or below the mirror, nh = n - nl above it.
    if (!(c_real >= 0 && c_real + 1 < n))
        throw CError("nothing to symmetrize");
    const long c = static_cast<long>(c_real);
    const long nl = c + 1;
    const long nh = n - nl;
    CScan out;
    out.z = s.z;
    for (long p = 0; p < std::min(nl, nh); ++p)
        out.push_xy(half_sum(s.x[c + 1 + p], -s.x[c - p]), half_sum(s.y[c - p], s.y[c + 1 + p]));
    for (long i = 2 * nl; i < n; ++i)
        out.push_xy(s.x[i], s.y[i]);
    for (long i = c - nh; i >= 0; --i)
        out.push_xy(-s.x[i], s.y[i]);
    return out;
}

}  // namespace

void PtsAvgeEq()
{
    each_data_file(false, "mpq # average points when x equal", [](unsigned, const COld& d, COld* r) {
        for (const CScan& s : d.VS)
            r->VS.push_back(average_equal_x(s));
    });
}

void PtsAvge()
{
    static std::string groups;
    RestoreOnFailure keep(&groups);
    groups = index_ask("Start groups at points", groups, 0, 0);
    if (groups.empty())
        return;
    each_data_file(false, "mpa " + groups, [&](unsigned k, const COld& d, COld* r) {
        for (unsigned j = 0; j < d.nScan(); ++j) {
            const CScan& s = d.VS[j];
            // A scan without points has no index to start a group at.
            if (s.size() == 0) {
                r->VS.push_back(without_points(s));
                continue;
            }
            IndexSet starts;
            if (starts.parse(groups, 0, s.size()))
                throw CError("File " + strg(k) + ", scan " + strg(j) + " invalid group");
            if (!starts.contains(0))
                throw CError("Group must start at 0");
            r->VS.push_back(average_groups(s, starts));
        }
    });
}

void PtsSymmetrize()
{
    static std::string expr = "0";
    RestoreOnFailure keep(&expr);
    expr = sask("Assume symmetry with mirror positioned at", 1, expr);
    if (expr.empty())
        return;
    const PTree T = parse(expr);
    each_data_file(NOlm::overwrite, "mpsym " + expr, [&](unsigned k, const COld& d, COld* r) {
        for (unsigned j = 0; j < d.nScan(); ++j) {
            const double h = ascending_step(d.VS[j]);
            double m;
            T->tree_point_val(&m, k, j, kNoPoint);
            r->VS.push_back(symmetrize(d.VS[j], h, m));
        }
    });
}

}  // namespace NManip
