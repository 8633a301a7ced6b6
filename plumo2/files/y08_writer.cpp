// y08 writer: one YAML document per on-line file, in fixed lines.
//
// Every text (documentation line, coordinate name and unit, formula) goes
// through yaml_scalar, so that the reader gets it back unchanged. x, y and
// real parameters keep 15 significant digits, z values and curve
// parameters 10, or 17 where fewer would read back as infinity. A scan with error bars is written as an "xyd" table, so
// that its dy comes back on loading; the others as "xy" tables.
#include <cstdio>

#include "core/error.h"
#include "files/file_out.h"
#include "files/finite_digits.h"
#include "files/yaml_scalar.h"

namespace {

const char* q(const std::string& s, std::string* keep)
{
    *keep = yaml_scalar(s);
    return keep->c_str();
}

void write_meta(std::FILE* f, bool curve)
{
    std::fprintf(f, "Meta:\n  format:  plumo/y08 for yaml1\n  type:    %s\n",
                 curve ? "plumo2 curve" : "generic tabular data");
}

// The history always ends with one empty entry.
void write_history(std::FILE* f, const COlo* o)
{
    std::string t;
    std::fprintf(f, "History:\n");
    for (const std::string& line : o->lDoc)
        std::fprintf(f, "- %s\n", q(line, &t));
    std::fprintf(f, "- %s\n", "");
}

void write_coord(std::FILE* f, const std::string& label, const CCoord& co)
{
    std::string n, u;
    std::fprintf(f, "  %s:\n    name: %s\n    unit: %s\n", label.c_str(),
                 q(co.name, &n), q(co.unit, &u));
}

void write_coords(std::FILE* f, const COlo* o)
{
    std::fprintf(f, "Coord:\n");
    write_coord(f, "x", o->xco);
    write_coord(f, "y", o->yco);
    for (unsigned i = 0; i < o->ZCo.size(); ++i)
        write_coord(f, "z" + std::to_string(i), o->ZCo[i]);
}

void write_params(std::FILE* f, const COlo* o)
{
    std::string n, u;
    std::fprintf(f, "Param:\n");
    for (const CParam& p : o->RPar)
        std::fprintf(f, "  -\n    name:  %s\n    unit:  %s\n    value: %20.*g\n",
                     q(p.Co.name, &n), q(p.Co.unit, &u), finite_digits(p.val, 15), p.val);
}

// The values of a table entry must match the keys that the reader expects.
void check_count(size_t have, size_t want, unsigned k, const char* what)
{
    if (have != want)
        throw CError("PROGRAM ERROR: table " + std::to_string(k) + " has " +
                     std::to_string(have) + " " + what + " instead of " +
                     std::to_string(want));
}

void write_z(std::FILE* f, const COlo* o, const std::vector<double>& z, unsigned k)
{
    check_count(z.size(), o->nZ(), k, "z values");
    for (unsigned j = 0; j < z.size(); ++j)
        std::fprintf(f, "    z%u: %18.*g\n", j, finite_digits(z[j], 10), z[j]);
}

// The key of the tables; with none its value is the empty sequence, so
// that the file reads back.
void write_tables_key(std::FILE* f, unsigned n)
{
    std::fprintf(f, "Tables:%s # %u tables follow\n", n == 0 ? " []" : "", n);
}

void write_scans(std::FILE* f, const COld* d)
{
    write_tables_key(f, d->nScan());
    for (unsigned k = 0; k < d->VS.size(); ++k) {
        const CScan& s = d->VS[k];
        std::fprintf(f, "  - # table %u\n", k);
        write_z(f, d, s.z, k);
        const bool with_dy = !s.dy.empty();
        std::fprintf(f, "    %s: |2 # %u entries\n", with_dy ? "xyd" : "xy", s.size());
        for (unsigned i = 0; i < s.x.size(); ++i) {
            if (with_dy)
                std::fprintf(f, "      %20.*g %20.*g %20.*g\n", finite_digits(s.x[i], 15),
                             s.x[i], finite_digits(s.y[i], 15), s.y[i],
                             finite_digits(s.dy[i], 15), s.dy[i]);
            else
                std::fprintf(f, "      %20.*g %20.*g\n", finite_digits(s.x[i], 15), s.x[i],
                             finite_digits(s.y[i], 15), s.y[i]);
        }
    }
}

// A curve without z values and parameters is written as an empty mapping,
// which the reader accepts as such.
void write_curves(std::FILE* f, const COlc* c)
{
    std::string t;
    std::fprintf(f, "Formula: %s\n", q(c->expr, &t));
    write_tables_key(f, c->nScan());
    for (unsigned k = 0; k < c->VC.size(); ++k) {
        const CCurve& cu = c->VC[k];
        std::fprintf(f, "  - # table %u\n", k);
        check_count(cu.P.size(), c->nPar(), k, "parameters");
        if (c->nZ() == 0 && c->nPar() == 0)
            std::fprintf(f, "    {}\n");
        write_z(f, c, cu.z, k);
        for (unsigned j = 0; j < cu.P.size(); ++j)
            std::fprintf(f, "    p%u: %18.*g\n", j, finite_digits(cu.P[j], 10), cu.P[j]);
    }
}

}  // namespace

namespace NFileOut {

void Save_y08(std::FILE* file, const CEle* e)
{
    const COlo* o = e->P();
    write_meta(file, !e->isD());
    write_history(file, o);
    write_coords(file, o);
    write_params(file, o);
    if (e->isD())
        write_scans(file, e->D());
    else
        write_curves(file, e->C());
}

}  // namespace NFileOut
