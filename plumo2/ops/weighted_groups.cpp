// "mpgw": samples (one per scan: key y0, weight y1, values y2 on) grouped into bins of equal summed weight.
#include "ops/point_manip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/line_input.h"
#include "core/restore_on_failure.h"
#include "core/utilities.h"
#include "ops/manip_frame.h"

namespace NManip {

namespace {

// The weighted means of the groups of one run of samples.
struct Groups {
    double G;                                 // nominal weight of a group
    std::vector<double> key;                  // key mean per group
    std::vector<std::vector<double>> mean;    // value means per group and value
    std::vector<std::vector<double>> moment;  // second moments per group and value

    Groups(unsigned ng, unsigned ny, double G)
        : G(G), key(ng, 0.0), mean(ng, std::vector<double>(ny, 0.0)),
          moment(ng, std::vector<double>(ny, 0.0))
    {
    }
    // Adds the share q of the sample s to group g.
    void add(unsigned g, double q, const CScan& s)
    {
        key[g] += q * s.y[0] / G;
        for (size_t iy = 0; iy < mean[g].size(); ++iy) {
            const double y = s.y[2 + iy];
            mean[g][iy] += q * y / G;
            moment[g][iy] += q * y * y / G;
        }
    }
};

// Distributes the samples first..last of d, in ascending order of their
// keys, over ng groups of equal nominal weight G = W / ng: a sample fills
// what is left of the current group and goes on into the next ones, so
// that every share is >= 0 and every full group holds the weight G. What
// exceeds the last group (a rounding rest) is dropped.
Groups group_run(const COld& d, unsigned first, unsigned last, unsigned ng, unsigned ny)
{
    std::vector<double> keys;
    double W = 0;
    for (unsigned j = first; j <= last; ++j) {
        const double w = d.VS[j].y[1];
        if (!(w >= 0) || !std::isfinite(w))
            throw CError("weight " + strg(w) + " of scan " + strg(j) +
                         " is not a finite number >= 0");
        keys.push_back(d.VS[j].y[0]);
        W += w;
    }
    if (!(W > 0) || !std::isfinite(W))
        throw CError("total weight of scans " + strg(first) + " to " + strg(last) +
                     " is not a finite number > 0");
    const double G = W / ng;
    Groups groups(ng, ny, G);
    double A = 0;  // summed weight distributed so far
    unsigned g = 0;
    for (size_t pos : ascending_order(keys)) {
        const CScan& s = d.VS[first + pos];
        double rest = s.y[1];
        while (rest > 0 && g < ng) {
            const double room = std::max(0.0, (g + 1) * G - A);
            const double q = std::min(rest, room);
            if (q > 0)
                groups.add(g, q, s);
            A += q;
            rest -= q;
            if (rest > 0)
                ++g;
        }
        if (g >= ng)
            break;
    }
    return groups;
}

// Appends the value and error-bar scans of a run whose last scan has the
// z values z.
void append_run(const Groups& groups, std::vector<double> z, unsigned ny, COld* values,
                COld* errors)
{
    if (!z.empty())
        z.pop_back();
    for (unsigned iy = 0; iy < ny; ++iy) {
        CScan v, e;
        v.z = z;
        if (ny > 1)
            v.z.push_back(iy);
        e.z = v.z;
        for (size_t g = 0; g < groups.key.size(); ++g) {
            const double m = groups.mean[g][iy];
            const double var = groups.moment[g][iy] - m * m;
            v.push_xy(groups.key[g], m);
            // The shares of a group add up to G, so the variance is a
            // mean of squares; below 0 it is only rounding.
            e.push_xy(groups.key[g], std::sqrt(std::max(0.0, var)));
        }
        values->VS.push_back(v);
        errors->VS.push_back(e);
    }
}

// The number of values per sample; every scan must have that many plus 2.
void check_samples(const COld& d, int ny)
{
    for (const CScan& s : d.VS)
        if (static_cast<int>(s.size()) - 2 != ny)
            throw CError("ny not constant");
}

// Scans j and j+1 belong to one run: equal values of the last but one z
// coordinate, or fewer than two z coordinates.
bool same_run(const COld& d, unsigned j)
{
    const unsigned nz = d.nZ();
    return nz < 2 || d.VS[j].z[nz - 2] == d.VS[j + 1].z[nz - 2];
}

// The value and error-bar files of one input; false after "ny<1".
bool group_file(const COld& d, unsigned ng)
{
    if (d.nScan() == 0)
        throw CError("no scans in file");
    if (d.nZ() == 0)
        throw CError("no input z coordinate");
    const int ny = static_cast<int>(d.VS[0].size()) - 2;
    if (ny < 1) {
        std::printf("ny<1\n");
        return false;
    }
    check_samples(d, ny);
    COld values = header_of(d);
    values.xco = CCoord("group", "");
    values.ZCo.pop_back();
    if (ny > 1)
        values.ZCo.push_back(CCoord("iy", ""));
    COld errors = values;
    errors.yco.name = "stdv[" + d.yco.name + "]";
    values.lDoc.push_back("mpgw " + strg(static_cast<int>(ng)));
    errors.lDoc.push_back("error bars of mpgw " + strg(static_cast<int>(ng)));
    for (unsigned first = 0; first < d.nScan();) {
        unsigned last = first;
        while (last + 1 < d.nScan() && same_run(d, last))
            ++last;
        append_run(group_run(d, first, last, ng, ny), d.VS[last].z, ny, &values, &errors);
        first = last + 1;
    }
    NOlm::OloAdd(&values);
    NOlm::OloAdd(&errors);
    return true;
}

}  // namespace

void PtsGroupWeighted()
{
    static int ng = 40;
    RestoreOnFailure keep(&ng);
    ng = iask("number of groups", 1, ng);
    if (ng <= 1) {
        NRead::end_early();
        return;
    }
    NOlm::IterateD fiter;
    start_selection(NOlm::overwrite);
    while (const COld* d = fiter())
        if (!group_file(*d, static_cast<unsigned>(ng)))
            return;
}

}  // namespace NManip
