// y08 reader: walks the YAML events of one document in the fixed order of the y08 layout.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "core/error.h"
#include "core/utilities.h"
#include "files/curve_formula.h"
#include "files/file_in.h"
#include "files/yaml_pull_reader.h"

namespace {

const std::string y08_format = "plumo/y08 for yaml1";

// A number as the writer printed it. The C library prints a not-a-number
// as "nan" or "-nan"; any2dbl, made for typed answers, refuses "nan", so
// it is taken here. Everything else goes through any2dbl.
bool y08_number(const std::string& text, double* v)
{
    if (text == "nan") {
        *v = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return mystd::any2dbl(text, v);
}

// The value of a key as a number, else "<what>: invalid value <text>".
double read_number(CYamlRead& Y, const std::string& what)
{
    std::string text = Y.getscalar(what + ".value");
    double v;
    if (!y08_number(text, &v))
        throw CError(what + ": invalid value " + text);
    return v;
}

// Meta: the format tag and the type; true for a curve file.
bool read_meta(CYamlRead& Y, const std::string& flong)
{
    Y.checkvalue("Meta");
    Y.checktype(YAML_MAPPING_START_EVENT, "Meta: no map\n");
    Y.checkvalue("format");
    Y.checkvalue(y08_format);
    Y.checkvalue("type");
    std::string type = Y.getscalar("type");
    bool curve;
    if (type == "generic tabular data")
        curve = false;
    else if (type == "plumo2 curve")
        curve = true;
    else
        throw CError("File " + flong + " has invalid type " + type);
    Y.checktype(YAML_MAPPING_END_EVENT, "Meta: no end of map\n");
    return curve;
}

void read_history(CYamlRead& Y, COlo* o)
{
    Y.checkvalue("History");
    Y.checktype(YAML_SEQUENCE_START_EVENT, "History: no seq\n");
    std::string line;
    while (Y.scalar_from_seq("history", &line))
        o->lDoc.push_back(line);
}

void read_coords(CYamlRead& Y, COlo* o)
{
    Y.checkvalue("Coord");
    Y.checktype(YAML_MAPPING_START_EVENT, "Coord: no map\n");
    if (!Y.getCoord("x", &o->xco))
        throw CError("no x coord");
    if (!Y.getCoord("y", &o->yco))
        throw CError("no y coord");
    CCoord co;
    while (Y.getCoord("z" + std::to_string(o->ZCo.size()), &co))
        o->ZCo.push_back(co);
    Y.done();
}

void read_param(CYamlRead& Y, COlo* o)
{
    Y.checkvalue("name");
    std::string name = Y.getscalar("param.name");
    Y.checkvalue("unit");
    std::string unit = Y.getscalar("param(" + name + ").unit");
    Y.checkvalue("value");
    double val = read_number(Y, "param(" + name + ")");
    Y.checktype(YAML_MAPPING_END_EVENT, "Param " + name + ": no end of map\n");
    o->RPar.push_back(CParam(name, unit, val));
}

// Param: a sequence of parameters, or (no parameters) an empty value.
void read_params(CYamlRead& Y, COlo* o)
{
    Y.checkvalue("Param");
    Y.next();
    if (Y.event_type() != YAML_SEQUENCE_START_EVENT) {
        Y.done();
        return;
    }
    for (;;) {
        Y.next();
        if (Y.event_type() == YAML_SEQUENCE_END_EVENT)
            break;
        if (Y.event_type() != YAML_MAPPING_START_EVENT)
            throw CError("Param: no map");
        read_param(Y, o);
    }
    Y.done();
}

// The z values of one table entry, one per z coordinate of the file.
std::vector<double> read_z(CYamlRead& Y, const COlo* o)
{
    std::vector<double> z;
    for (unsigned i = 0; i < o->nZ(); ++i) {
        std::string key = "z" + std::to_string(i);
        Y.checkvalue(key);
        z.push_back(read_number(Y, key));
    }
    return z;
}

// The block text of an "xy" or "xyd" table: one point per line; the
// lines are read where they stand in the text.
void read_points(const std::string& tag, const std::string& text, CScan* s)
{
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) +
                         (!text.empty() && text.back() != '\n');
    s->x.reserve(lines);
    s->y.reserve(lines);
    if (tag != "xy")
        s->dy.reserve(lines);
    std::string line;
    for (size_t pos = 0; pos < text.size();) {
        const size_t nl = std::min(text.find('\n', pos), text.size());
        line.assign(text, pos, nl - pos);
        pos = nl + 1;
        double x, y, dy;
        if (tag == "xy") {
            if (std::sscanf(line.c_str(), "%lg %lg\n", &x, &y) != 2)
                throw CError("xy: bad data line: " + line);
            s->push_xy(x, y);
        } else {
            if (std::sscanf(line.c_str(), "%lg %lg %lg\n", &x, &y, &dy) != 3)
                throw CError("xyd: bad data line: " + line);
            s->push_xyd(x, y, dy);
        }
    }
}

void read_scan(CYamlRead& Y, COld* d)
{
    CScan s;
    s.z = read_z(Y, d);
    std::string tag = Y.getscalar("core data tag");
    if (tag != "xy" && tag != "xyd")
        throw CError("invalid xytag " + tag);
    read_points(tag, Y.getscalar(tag + " core data"), &s);
    d->VS.push_back(std::move(s));
}

// The end of a table entry's mapping after scan or curve k.
void end_of_entry(CYamlRead& Y, const char* kind, size_t k)
{
    Y.next();
    if (Y.event_type() != YAML_MAPPING_END_EVENT)
        throw CError("Table: no end of map after " + std::string(kind) +
                     std::to_string(k) + ", type " + std::to_string(Y.event_type()) +
                     " instead of " + "10\n");
    Y.done();
}

// Tables: one mapping per scan or curve, read by read_entry; reading ends
// with the sequence.
template <class ReadEntry>
void read_tables(CYamlRead& Y, const char* kind, ReadEntry read_entry)
{
    Y.checkvalue("Tables");
    Y.checktype(YAML_SEQUENCE_START_EVENT, "Tables: no seq\n");
    for (size_t k = 0;; ++k) {
        Y.next();
        if (Y.event_type() == YAML_SEQUENCE_END_EVENT)
            return;
        if (Y.event_type() != YAML_MAPPING_START_EVENT)
            throw CError("Tables: no map");
        read_entry();
        end_of_entry(Y, kind, k);
    }
}

// The z values and the parameters p0, p1, ... of the formula.
void read_curve(CYamlRead& Y, COlc* c)
{
    CCurve cu;
    cu.z = read_z(Y, c);
    for (unsigned j = 0; j < c->nPar(); ++j) {
        std::string key = "p" + std::to_string(j);
        Y.checkvalue(key);
        cu.P.push_back(read_number(Y, key));
    }
    c->VC.push_back(cu);
}

// The name from the path, the loading line, then into the on-line memory.
template <class F>
void store(F* file, const std::string& flong)
{
    std::string fshort;
    mystd::fname_divide(flong, nullptr, &fshort, nullptr);
    file->name = fshort;
    file->lDoc.push_back("loaded as " + flong);
    NFileIn::add_loaded(std::move(*file));
}

// History, coordinates and real parameters, which both kinds share.
void read_header(CYamlRead& Y, COlo* o)
{
    read_history(Y, o);
    read_coords(Y, o);
    read_params(Y, o);
}

void read_data_file(CYamlRead& Y, const std::string& flong)
{
    COld d;
    read_header(Y, &d);
    read_tables(Y, "scan ", [&] { read_scan(Y, &d); });
    store(&d, flong);
}

// The formula gets its tree and parameter coordinates from the parser of
// curve files. The file belongs to no data file.
void read_curve_file(CYamlRead& Y, const std::string& flong)
{
    COlc c;
    c.kd = static_cast<unsigned>(-1);
    read_header(Y, &c);
    Y.checkvalue("Formula");
    NCurveFile::setFunction(&c, Y.getscalar("formula"));
    read_tables(Y, "curve ", [&] { read_curve(Y, &c); });
    store(&c, flong);
}

}  // namespace

namespace NFileIn {

void Load_08(std::FILE* F_in, std::string flong)
{
    CYamlRead Y(F_in);
    Y.checktype(YAML_STREAM_START_EVENT, "no stream\n");
    Y.checktype(YAML_DOCUMENT_START_EVENT, "no document\n");
    Y.checktype(YAML_MAPPING_START_EVENT, "main: no map\n");
    if (read_meta(Y, flong))
        read_curve_file(Y, flong);
    else
        read_data_file(Y, flong);
}

}  // namespace NFileIn
