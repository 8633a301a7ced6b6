// Table import "ft": plain text tables, from files or written by a script, into data files.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/line_input.h"
#include "core/online_memory.h"
#include "core/restore_on_failure.h"
#include "core/utilities.h"
#include "files/file_in.h"
#include "files/data_entry.h"

namespace {

// The one table that a script of "fts" writes; plumo2 only reads it.
const char* const script_table = "/ram/tab";

// The qualifier of "ft": the layout and the two options.
struct Layout {
    char kind;    // 'h' one scan per line, 'v' x-y pairs, 'c' a chosen column
    bool multi;   // m: each block begins with a line of z values
    bool script;  // s: the table comes from a script
    bool vertical() const { return kind != 'h'; }
};

Layout parse_qualifier(const std::string& q)
{
    if (q.find_first_not_of("hvcsm") != std::string::npos)
        throw CError("ReadTab: invalid qualifier");
    if (q.empty() || !std::strchr("hvc", q[0]))
        throw CError("ReadTab: missing qualifier h or v");
    return {q[0], q.find('m') != std::string::npos, q.find('s') != std::string::npos};
}

// The numbers of a line; other items are skipped. A carriage return
// separates numbers like a blank, so that tables written with CR LF line
// ends import.
std::vector<double> numbers_of(std::string line)
{
    for (char& c : line)
        if (c == '\r')
            c = ' ';
    std::vector<double> v;
    mystd::str2vec(line, &v, 0, false);
    return v;
}

// An empty line ends a block; a line of a CR LF table that holds only its
// carriage return counts as empty.
bool is_empty(const std::string& line)
{
    return line.empty() || line == "\r";
}

// "#rpa <name> <value>": a real parameter with an empty unit.
void real_parameter(const std::string& line, COld* d)
{
    std::string name, rest;
    mystd::string_extract_word(line.substr(4), &name, &rest);
    double val;
    if (mystd::any2dbl(rest, &val))
        d->RPar.push_back(CParam(name, "", val));
    else
        std::printf("invalid parameter line [%s]\n", line.c_str());
}

std::string num(size_t n)
{
    return strg(static_cast<unsigned>(n));
}

// Reads the lines of one table into d. Lines are counted from 0 in the
// file and, among the data lines, from 0 in their block; blocks count from 1.
class TableReader {
public:
    TableReader(const Layout& layout, int col, COld* d) : L(layout), col(col), d(d) {}

    void read(std::FILE* f)
    {
        std::string line;
        while (mystd::freadln(f, &line) >= 0) {
            ++fline;
            if (line.compare(0, 4, "#rpa") == 0)
                real_parameter(line, d);
            else if (!line.empty() && line[0] == '#')
                continue;
            else if (is_empty(line))
                in_block = false;
            else if (in_block || !begin_block(line))
                data_line(line);
        }
        end_scan();
        if (d->VS.empty())
            throw CError("no input lines");
        if (d->VS.size() == 1) {
            d->ZCo.clear();
            d->VS[0].z.clear();
        }
    }

private:
    // The first line of a block; true when it was its header (consumed).
    bool begin_block(const std::string& line)
    {
        in_block = true;
        ++block;
        bline = 0;
        end_scan();
        header.clear();
        if (L.multi)
            header = numbers_of(line);
        if (block == 1) {
            for (size_t i = 0; i < header.size(); ++i)
                d->ZCo.push_back(CCoord("z" + num(i), ""));
            if (!L.vertical())
                d->ZCo.push_back(CCoord("line", ""));
            nz = header.size();
        } else if (header.size() != nz) {
            throw CError("line " + num(fline) + ": header has length " + num(header.size()) +
                         " instead of " + num(nz));
        }
        scan = CScan();
        scan.z = header;
        return L.multi;
    }

    // In the vertical layouts the scan of a block is stored when it has points.
    void end_scan()
    {
        if (L.vertical() && scan.size() > 0)
            d->VS.push_back(scan);
        scan = CScan();
    }

    std::string where(const std::string& line) const
    {
        return "line " + num(fline) + " (line " + num(bline) + " in block " + num(block) + ") [" +
               line + "] contains ";
    }

    void data_line(const std::string& line)
    {
        std::vector<double> v = numbers_of(line);
        if (v.empty())
            throw CError("no data in line " + num(bline) + " in block " + num(block) + " [" +
                         line + "]");
        if (L.kind == 'h') {
            CScan s;
            s.z = header;
            s.z.push_back(static_cast<double>(bline));
            for (size_t i = 0; i < v.size(); ++i)
                s.push_xy(static_cast<double>(i), v[i]);
            d->VS.push_back(s);
        } else if (L.kind == 'v') {
            if (v.size() != 2)
                throw CError(where(line) + num(v.size()) + " values; " +
                             "at present, exactly 2 are required");
            scan.push_xy(v[0], v[1]);
        } else {
            if (v.size() <= static_cast<size_t>(col))
                throw CError(where(line) + "only " + num(v.size()) + " values; " +
                             "cannot read y from col " + strg(col));
            scan.push_xy(static_cast<double>(bline), v[col]);
        }
        ++bline;
    }

    const Layout L;
    const int col;                // the y column of layout c
    COld* const d;                // the file being made
    size_t fline = static_cast<size_t>(-1);  // the current line of the file
    size_t bline = 0;             // the next data line of the block
    size_t block = 0;             // the current block, from 1
    bool in_block = false;        // a block has begun and no empty line ended it
    size_t nz = 0;                // z values per header, fixed by the first block
    std::vector<double> header;   // the z values of the current block
    CScan scan;                   // the scan of the current block (vertical layouts)
};

}  // namespace

namespace NEdif {

void ReadTable(std::FILE* f, const std::string& qualif, int ycol, COld* d)
{
    TableReader(parse_qualifier(qualif), ycol, d).read(f);
}

void ReadTab(std::string qualif)
{
    static std::string script;
    static int ycol = 0;
    RestoreOnFailure keep_script(&script);
    RestoreOnFailure keep_ycol(&ycol);
    const Layout L = parse_qualifier(qualif);
    std::vector<std::string> inputs;
    if (L.script) {
        std::printf("Script must write to %s\n", script_table);
        script = wask("Script", 1, script);
        mystd::system(script);
        inputs.push_back(script_table);
    } else {
        const std::string answer = wask("Read tab from file(s)", 0, "");
        if (mystd::glob_file_list(answer, "", "", &inputs) == 0)
            throw CError("files " + answer + " not found");
    }
    if (L.kind == 'c') {
        std::printf("at present, x:=i\n");
        ycol = iask("Read y from column", 1, ycol);
        if (ycol < 0) {
            NRead::end_early();
            return;
        }
    }
    NOlm::SelNew();
    for (const std::string& path : inputs) {
        InFile f(mystd::fopen_regular(path));
        if (!f)
            throw CError("cannot open file " + path);
        std::printf(".. reading from %s\n", path.c_str());
        COld d;
        d.lDoc.push_back("ft" + qualif + " " + (L.script ? script : path));
        if (L.script)
            d.name = script;
        else
            mystd::fname_divide(path, nullptr, &d.name, nullptr);
        if (L.kind == 'c') {
            d.xco = CCoord("i", "");
            d.yco = CCoord("y" + strg(ycol), "");
            if (!L.script) {
                d.lDoc.push_back("y from column " + strg(ycol));
                d.name += "_" + strg(ycol);
            }
        } else {
            d.xco = CCoord("x", "");
            d.yco = CCoord("y", "");
        }
        ReadTable(f.get(), qualif, ycol, &d);
        NOlm::OloAdd(&d);
    }
}

}  // namespace NEdif
