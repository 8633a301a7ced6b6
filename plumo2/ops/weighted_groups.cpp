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
#include "core/scaled_sums.h"
#include "core/utilities.h"
#include "ops/manip_frame.h"

namespace NManip {

namespace {

// Powers of two by which the keys, weights and values of a run are
// multiplied before they are summed: 0 for ordinary data, so that values
// whose squares or sums would leave the doubles are summed near 1.
struct Exponents {
    int key = 0, weight = 0, value = 0;
};

// The weighted means of the groups of one run of samples, summed in the
// units that the exponents give and scaled back when they are read.
struct Groups {
    Exponents e;                              // scales of the sums
    double G;                                 // nominal weight of a group (scaled)
    std::vector<double> key;                  // key mean per group
    std::vector<std::vector<double>> mean;    // value means per group and value
    std::vector<std::vector<double>> moment;  // second moments per group and value

    Groups(unsigned ng, unsigned ny, double G, Exponents e)
        : e(e), G(G), key(ng, 0.0), mean(ng, std::vector<double>(ny, 0.0)),
          moment(ng, std::vector<double>(ny, 0.0))
    {
    }
    // Adds the share q (scaled) of the sample s to group g.
    void add(unsigned g, double q, const CScan& s)
    {
        key[g] += q * std::ldexp(s.y[0], e.key) / G;
        for (size_t iy = 0; iy < mean[g].size(); ++iy) {
            const double y = std::ldexp(s.y[2 + iy], e.value);
            mean[g][iy] += q * y / G;
            moment[g][iy] += q * y * y / G;
        }
    }
    double key_mean(size_t g) const { return std::ldexp(key[g], -e.key); }
    double value_mean(size_t g, size_t iy) const { return std::ldexp(mean[g][iy], -e.value); }
    // The spread of value iy in group g. The shares of a group add up to
    // G, so the variance is a mean of squares; below 0 it is only rounding.
    double spread(size_t g, size_t iy) const
    {
        const double m = mean[g][iy];
        return std::ldexp(std::sqrt(std::max(0.0, moment[g][iy] - m * m)), -e.value);
    }
};

// The exponents of the run first..last of d with ny values per sample.
Exponents exponents_of(const COld& d, unsigned first, unsigned last, unsigned ny)
{
    std::vector<double> keys, weights, values;
    for (unsigned j = first; j <= last; ++j) {
        const std::vector<double>& y = d.VS[j].y;
        keys.push_back(y[0]);
        weights.push_back(y[1]);
        values.insert(values.end(), y.begin() + 2, y.begin() + 2 + ny);
    }
    Exponents e;
    e.key = mystd::scale_exponent(mystd::largest_magnitude(keys));
    e.weight = mystd::scale_exponent(mystd::largest_magnitude(weights));
    e.value = mystd::scale_exponent(mystd::largest_magnitude(values));
    return e;
}

// Distributes the samples first..last of d, in ascending order of their
// keys, over ng groups of equal nominal weight G = W / ng: a sample fills
// what is left of the current group and goes on into the next ones, so
// that every share is >= 0 and every full group holds the weight G. What
// exceeds the last group (a rounding rest) is dropped.
Groups group_run(const COld& d, unsigned first, unsigned last, unsigned ng, unsigned ny)
{
    const Exponents e = exponents_of(d, first, last, ny);
    std::vector<double> keys;
    double W = 0;
    for (unsigned j = first; j <= last; ++j) {
        const double w = d.VS[j].y[1];
        if (!(w >= 0) || !std::isfinite(w))
            throw CError("weight " + strg(w) + " of scan " + strg(j) +
                         " is not a finite number >= 0");
        keys.push_back(d.VS[j].y[0]);
        W += std::ldexp(w, e.weight);
    }
    if (!(W > 0) || !std::isfinite(W))
        throw CError("total weight of scans " + strg(first) + " to " + strg(last) +
                     " is not a finite number > 0");
    const double G = W / ng;
    Groups groups(ng, ny, G, e);
    double A = 0;  // summed weight distributed so far
    unsigned g = 0;
    for (size_t pos : ascending_order(keys)) {
        const CScan& s = d.VS[first + pos];
        double rest = std::ldexp(s.y[1], e.weight);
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
            v.push_xy(groups.key_mean(g), groups.value_mean(g, iy));
            e.push_xy(groups.key_mean(g), groups.spread(g, iy));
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

// The bytes that grouping the selected data files into ng groups takes:
// the sums of a run, and the value and error-bar scans of every run, each
// made once and copied once into the on-line memory.
double grouping_bytes(unsigned ng)
{
    double bytes = 0;
    NOlm::IterateD fiter;
    while (const COld* d = fiter()) {
        if (d->nScan() == 0)
            continue;
        const double ny = std::max(1, static_cast<int>(d->VS[0].size()) - 2);
        double runs = 1;
        for (unsigned j = 0; j + 1 < d->nScan(); ++j)
            runs += same_run(*d, j) ? 0 : 1;
        const double scan = sizeof(CScan) + 2.0 * ng * sizeof(double);
        bytes += (1 + 2 * ny) * ng * sizeof(double) + runs * ny * 4 * scan;
    }
    return bytes;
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
    // A number of groups that memory could never hold is refused before
    // any group is made.
    if (!mystd::fits_in_memory(grouping_bytes(static_cast<unsigned>(ng))))
        throw CError("out of memory");
    NOlm::IterateD fiter;
    start_selection(NOlm::overwrite);
    while (const COld* d = fiter())
        if (!group_file(*d, static_cast<unsigned>(ng)))
            return;
}

}  // namespace NManip
