// ASCII-01 reader: line-keyed data files, the scan blocks read as free-format numbers.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/error.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "files/file_in.h"

namespace {

std::string items(int n)
{
    return std::to_string(std::max(n, 0));
}

// The first four characters and the count of a "Z   " or "XY  " line.
void read_head(std::FILE* F_in, const std::string& key, const char* what,
               unsigned* count)
{
    char head[5] = {};
    int n = std::fscanf(F_in, "%4c%u ", head, count);
    if (n < 2)
        throw CError(std::string("expecting ") + what + " head line, found " +
                     items(n) + " entries");
    if (key != head)
        throw CError(std::string("found [") + head + "] in " + what + " head line");
}

// First line and "typ " line.
void read_intro(std::FILE* F_in)
{
    std::string line;
    if (mystd::freadln(F_in, &line) <= 0)
        throw CError("file empty or starting with empty line");
    if (line != "ASCII-01 Hzq")
        throw CError(".a01 file starts with illegal header [" + line + "]");
    if (mystd::freadln(F_in, &line) <= 4 || line.compare(0, 4, "typ ") != 0)
        throw CError("no valid typ line");
    std::string rest = line.substr(4);
    if (rest == "C")
        throw CError("reading curve files not implemented");
    if (rest != "D")
        throw CError("invalid type [" + rest + "]");
}

void read_fil(const std::string& value, COld* d, const std::string& fshort)
{
    d->name = fshort;
    if (value != fshort)
        std::printf("warning: file '%s' renamed from '%s'\n", fshort.c_str(),
                    value.c_str());
}

void read_z_coord(const std::string& key, const std::string& value, COld* d)
{
    unsigned iz;
    if (std::sscanf(key.substr(1, 3).c_str(), "%u", &iz) != 1)
        throw CError("z coordinates must be numbered");
    if (iz != d->ZCo.size())
        throw CError("z coordinates must be sorted");
    CCoord co;
    co.load_a01(value);
    d->ZCo.push_back(co);
}

// Real parameters are refused: a checked line ends the reading.
void read_rpa(const std::string& value)
{
    std::string head = value.substr(0, 20);
    size_t b = head.find_first_not_of(" \t");
    double v;
    if (b == std::string::npos || !mystd::any2dbl(value.substr(b, 20), &v))
        throw CError("invalid rpa line\n");
    throw CError("a01 file contains rpa section. Check the source code preceeding "
                 "this error message. It is possibly broken. If not, remove this "
                 "exception.\n");
}

void read_scn(std::FILE* F_in, const std::string& value, COld* d)
{
    unsigned label;
    if (std::sscanf(value.c_str(), "%u", &label) == 1) {
        if (label != d->VS.size())
            std::printf("warning: scan %u has label %u\n", d->nScan(), label);
    } else {
        std::printf("warning: number of scan not given\n");
    }
    CScan s;
    NFileIn::LoadScan_01(F_in, &s, static_cast<int>(d->ZCo.size()));
    d->VS.push_back(s);
}

// One keyed line.
void read_line(std::FILE* F_in, const std::string& line, COld* d,
               const std::string& fshort)
{
    std::string key = line.substr(0, 4), value = line.substr(4);
    unsigned n;
    if (key == "fil ")
        read_fil(value, d, fshort);
    else if (key == "doc ")
        d->lDoc.push_back(value);
    else if (key == "x   ")
        d->xco.load_a01(value);
    else if (key == "y   ")
        d->yco.load_a01(value);
    else if (key[0] == 'z')
        read_z_coord(key, value, d);
    else if (key == "rpa ")
        read_rpa(value);
    else if (key == "#j  ") {
        if (std::sscanf(value.c_str(), "%u", &n) != 1)
            throw CError("after key #j no no. of scans\n");
    } else if (key == "scn ")
        read_scn(F_in, value, d);
    else
        throw CError("Unexpected key [" + key + "]");
}

}  // namespace

namespace NFileIn {

void Load_01(std::FILE* F_in, std::string flong)
{
    std::string fshort;
    mystd::fname_divide(flong, nullptr, &fshort, nullptr);
    read_intro(F_in);
    COld d;
    std::string line;
    for (;;) {
        if (mystd::freadln(F_in, &line) < 0)
            throw CError("unexpected end-of-file");
        if (line == "eof")
            break;
        if (line.size() < 4)
            throw CError("incomplete line");
        read_line(F_in, line, &d, fshort);
    }
    NOlm::OloAdd(&d)->P()->as_on_disk = true;
}

void LoadScan_01(std::FILE* F_in, CScan* sout, int nz)
{
    sout->Clear();
    unsigned count;
    read_head(F_in, "Z   ", "Z", &count);
    if (count != static_cast<unsigned>(nz))
        throw CError("found " + std::to_string(count) + " Z entries, expecting " +
                     std::to_string(nz));
    for (int i = 0; i < nz; ++i) {
        double z;
        int n = std::fscanf(F_in, "%lg ", &z);
        if (n != 1)
            throw CError("expecting z value, found " + items(n) + " entries");
        sout->z.push_back(z);
    }
    read_head(F_in, "XY  ", "XY", &count);
    for (unsigned i = 0; i < count; ++i) {
        double x, y;
        int n = std::fscanf(F_in, "%lg %lg ", &x, &y);
        if (n != 2)
            throw CError("expecting xy pair, found " + items(n) + " entries");
        sout->push_xy(x, y);
    }
}

}  // namespace NFileIn
