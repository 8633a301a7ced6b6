// ASCII-01 writer: the line-keyed text format of data files.
#include <cstdio>

#include "core/error.h"
#include "files/file_out.h"
#include "files/finite_digits.h"

namespace {

// The coordinates go out before any scan because the reader refuses a z coordinate that comes
// after one.
void write_header(std::FILE* f, const COld* d)
{
    std::fprintf(f, "typ D\n");
    std::fprintf(f, "fil %s\n", d->name.c_str());
    for (const std::string& line : d->lDoc)
        std::fprintf(f, "doc %s\n", line.c_str());
    std::fprintf(f, "x   %s\n", d->xco.to_a01().c_str());
    std::fprintf(f, "y   %s\n", d->yco.to_a01().c_str());
    for (unsigned i = 0; i < d->ZCo.size(); ++i)
        std::fprintf(f, "z%-2u %s\n", i, d->ZCo[i].to_a01().c_str());
    for (const CParam& p : d->RPar)
        std::fprintf(f, "rpa %20.*g %s\n", finite_digits(p.val, 15), p.val, p.Co.to_a01().c_str());
}

// The label j is the position of the scan counted from 0, which the reader compares and warns
// about. z is normally written with 10 digits, x and y with 15, so a z value with more digits
// comes back rounded.
void write_scan(std::FILE* f, unsigned j, const CScan& s)
{
    std::fprintf(f, "scn %u\n", j);
    std::fprintf(f, "Z   %u\n", static_cast<unsigned>(s.z.size()));
    for (double z : s.z)
        std::fprintf(f, "%18.*g\n", finite_digits(z, 10), z);
    unsigned n = s.size();
    std::fprintf(f, "XY  %u\n", n);
    for (unsigned i = 0; i < n; ++i)
        std::fprintf(f, "%20.*g %20.*g\n", finite_digits(s.x[i], 15), s.x[i],
                     finite_digits(s.y[i], 15), s.y[i]);
}

}  // namespace

namespace NFileOut {

// Throws CError when e holds no data file, and by then the first line is already in the file, so
// the caller is left with a partial output. The file is not closed here.
void Save_a01(std::FILE* file, const CEle* e)
{
    std::fprintf(file, "ASCII-01 Hzq\n");
    const COld* d = e->D();
    if (!d)
        throw CError("ASCII-01 save only for data files");
    write_header(file, d);
    std::fprintf(file, "#j  %u\n", d->nScan());
    for (unsigned j = 0; j < d->VS.size(); ++j)
        write_scan(file, j, d->VS[j]);
    std::fprintf(file, "eof\n");
}

}  // namespace NFileOut
