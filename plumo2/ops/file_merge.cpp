// File merges: the selected data files checked against the first one and joined into a single new file.
#include "ops/file_merge.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/line_input.h"
#include "core/online_memory.h"

namespace NManip {

namespace {

// The selected data files and their positions in the selection snapshot
// (curve files count for the positions).
struct Inputs {
    std::vector<const COld*> files;
    std::vector<unsigned> positions;
};

// Takes the snapshot, then starts a new selection; throws when no data
// file is selected.
Inputs collect_inputs()
{
    Inputs in;
    NOlm::IterateD fiter;
    NOlm::SelNew();
    while (const COld* d = fiter()) {
        in.files.push_back(d);
        in.positions.push_back(fiter.iV - 1);
    }
    if (in.files.empty())
        throw CError("no input files given");
    return in;
}

void check_coordinates(const COld& first, const COld& d)
{
    if (d.xco != first.xco)
        throw CError("different x coordinates");
    if (d.yco != first.yco)
        throw CError("different y coordinates");
    if (d.nZ() != first.nZ())
        throw CError("different numer of z coordinates");
    for (unsigned iz = 0; iz < first.nZ(); ++iz)
        if (d.ZCo[iz] != first.ZCo[iz])
            throw CError("different z" + strg(iz) + " coordinate");
}

// Checks the real parameters of every file against the first's; returns
// the indices of those whose value differs in some file (NaN differs).
std::vector<unsigned> varying_parameters(const std::vector<const COld*>& files)
{
    const std::vector<CParam>& first = files[0]->RPar;
    std::vector<bool> varies(first.size(), false);
    for (const COld* d : files) {
        if (d->RPar.size() != first.size())
            throw CError("different numer of r parameters");
        for (unsigned ip = 0; ip < first.size(); ++ip) {
            if (d->RPar[ip].Co != first[ip].Co)
                throw CError("different r parameter");
            if (!(d->RPar[ip].val == first[ip].val))
                varies[ip] = true;
        }
    }
    std::vector<unsigned> result;
    for (unsigned ip = 0; ip < first.size(); ++ip)
        if (varies[ip])
            result.push_back(ip);
    return result;
}

// What the names of all files have in common position by position, without
// blanks; "merge%03u" with the next number of the run when nothing is left.
std::string default_name(const std::vector<const COld*>& files)
{
    static unsigned callNo = 0;
    std::string def = files[0]->name;
    for (const COld* d : files) {
        if (d->name.size() < def.size())
            def.resize(d->name.size());
        for (unsigned i = 0; i < def.size(); ++i)
            if (def[i] != d->name[i])
                def[i] = ' ';
    }
    std::string result;
    for (char c : def)
        if (c != ' ')
            result += c;
    if (result.empty()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "merge%03u", callNo++);
        result = buf;
    }
    return result;
}

void append_history(const std::vector<const COld*>& files, COld* merged)
{
    merged->lDoc.push_back(merged->name + " is merger of:");
    for (const COld* d : files) {
        merged->lDoc.push_back("  " + d->name);
        for (const std::string& line : d->lDoc)
            merged->lDoc.push_back("    " + line);
    }
}

// The points of s appended to r (which has no dy), after the checks of
// their z values.
void append_points(const CScan& s, CScan* r)
{
    if (s.z.size() != r->z.size())
        throw CError("different # z entries");
    for (unsigned iz = 0; iz < s.z.size(); ++iz)
        if (!(s.z[iz] == r->z[iz]))
            throw CError("different # z values");
    const unsigned n = s.size();
    for (unsigned i = 0; i < n; ++i)
        r->push_xy(s.x[i], s.y[i]);
}

}  // namespace

void FilMerge(std::string const& opts)
{
    const bool add_number = opts == "+";
    const Inputs in = collect_inputs();
    const COld& first = *in.files[0];
    for (const COld* d : in.files)
        check_coordinates(first, *d);
    const std::vector<unsigned> varying = varying_parameters(in.files);

    COld merged;
    merged.xco = first.xco;
    merged.yco = first.yco;
    merged.ZCo = first.ZCo;
    if (add_number)
        merged.ZCo.push_back(CCoord("number-of-input-file", ""));
    for (unsigned ip : varying)
        merged.ZCo.push_back(first.RPar[ip].Co);

    merged.name = wask("Joined file name", 1, default_name(in.files));
    if (merged.name.empty()) {
        NRead::end_early();
        return;
    }
    append_history(in.files, &merged);

    for (unsigned n = 0; n < in.files.size(); ++n) {
        const COld& d = *in.files[n];
        for (const CScan& s : d.VS) {
            CScan c = s;
            if (add_number)
                c.z.push_back(in.positions[n]);
            for (unsigned ip : varying)
                c.z.push_back(d.RPar[ip].val);
            merged.VS.push_back(c);
        }
    }
    NOlm::OloAdd(&merged);
}

void FilMergePointwise()
{
    const Inputs in = collect_inputs();
    const COld& first = *in.files[0];
    COld result = first;
    for (CScan& s : result.VS)
        s.dy.clear();
    for (unsigned n = 1; n < in.files.size(); ++n) {
        const COld& d = *in.files[n];
        if (d.nScan() != result.nScan())
            throw CError("different # scans");
        if (d.xco != first.xco || d.yco != first.yco)
            throw CError("different x/y coordinates");
        for (unsigned j = 0; j < d.nScan(); ++j)
            append_points(d.VS[j], &result.VS[j]);
        result.lDoc.push_back("appended pointwise " + d.name);
    }
    NOlm::OloAdd(&result);
}

}  // namespace NManip
