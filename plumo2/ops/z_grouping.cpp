// Grouping of per-scan results by the next-to-last z value.
#include "ops/z_grouping.h"

#include "core/error.h"
#include "core/utilities.h"

namespace NOperate {

namespace {

const std::vector<double>& scan_z(const COlo& f, unsigned j)
{
    // Whatever is not a COld must be a COlc; the reference cast throws std::bad_cast otherwise.
    if (const COld* d = dynamic_cast<const COld*>(&f))
        return d->VS[j].z;
    return dynamic_cast<const COlc&>(f).VC[j].z;
}

// The z values of scan j less the last.
std::vector<double> leading_z(const COlo& f, unsigned j)
{
    const std::vector<double>& z = scan_z(f, j);
    // Needs at least one z coordinate, since nZ() - 1 is unsigned and would wrap at 0.
    return std::vector<double>(z.begin(), z.begin() + (f.nZ() - 1));
}

// A new output scan follows scan j.
bool group_ends(const COlo& f, unsigned j)
{
    const unsigned nz = f.nZ();
    // The last scan never ends a group here; GroupByZ stores the final group after its loop.
    if (nz < 2 || j + 1 >= f.nScan())
        return false;
    return !(scan_z(f, j + 1)[nz - 2] == scan_z(f, j)[nz - 2]);
}

}  // namespace

void RequireZ(const COlo& f)
{
    for (unsigned j = 0; j < f.nScan(); ++j)
        if (scan_z(f, j).size() < f.nZ())
            throw CError("scan " + strg(j) + " lacks z values");
}

COld GroupHeader(const COld& d)
{
    COld r = COld::Header(d);
    if (r.nZ() >= 1) {
        r.xco = r.ZCo.back();
        r.ZCo.pop_back();
    }
    return r;
}

std::vector<double> LastZ(const COlo& f)
{
    RequireZ(f);
    std::vector<double> x(f.nScan());
    // Indexed by the file's coordinate count, because RequireZ also lets scans with surplus z
    // values pass.
    for (unsigned j = 0; j < f.nScan(); ++j)
        x[j] = scan_z(f, j)[f.nZ() - 1];
    return x;
}

std::vector<CScan> GroupByZ(const COlo& f, const std::vector<double>& x,
                            const std::vector<double>& y)
{
    RequireZ(f);
    std::vector<CScan> out;
    // Without this return, leading_z would read a scan that does not exist.
    if (f.nScan() == 0)
        return out;
    CScan s;
    s.z = leading_z(f, 0);
    for (unsigned j = 0; j < f.nScan(); ++j) {
        s.push_xy(x.at(j), y.at(j));
        // For z values (1,10), (1,20), (2,10) the group ends after scan 1: the first output scan
        // has z {1} and two points, the second z {2} and one.
        if (group_ends(f, j)) {
            out.push_back(s);
            s = CScan();
            s.z = leading_z(f, j + 1);
        }
    }
    out.push_back(s);
    return out;
}

}  // namespace NOperate
