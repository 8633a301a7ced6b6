// ASCII-96 reader: the exchange files of orv, taken as data files with one z coordinate.
//
// The reader checks the order of the blocks and the lines it takes, and
// drops what a data file of plumo2 has no place for: the directory and
// other text parameters, the integer parameters and the dy values.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/error.h"
#include "core/utilities.h"
#include "files/file_in.h"

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads the next number of the text at p as orv writes it, and moves p
// behind it: a number whose exponent has three digits stands without its
// "E", as Fortran writes it ("0.10000000-299" for 1e-300). False when the
// field up to the next blank is no number.
bool next_number(const char*& p, double* v)
{
    while (is_blank(*p))
        ++p;
    char* stop;
    double x = std::strtod(p, &stop);
    const char* end = stop;
    if (end == p)
        return false;
    if ((*end == '+' || *end == '-') && std::isdigit(static_cast<unsigned char>(end[1]))) {
        for (const char* c = p; c < end; ++c)
            if (*c == 'e' || *c == 'E')
                return false;
        const char* e = end + 1;
        while (std::isdigit(static_cast<unsigned char>(*e)))
            ++e;
        std::string text(p, end);
        text += 'e';
        text.append(end, e);
        x = std::strtod(text.c_str(), nullptr);
        end = e;
    }
    if (*end != '\0' && !is_blank(*end))
        return false;
    *v = x;
    p = end;
    return true;
}

// The first n numbers of the text; false when one of them cannot be read.
bool read_numbers(const std::string& text, int n, double* v)
{
    const char* p = text.c_str();
    for (int i = 0; i < n; ++i)
        if (!next_number(p, &v[i]))
            return false;
    return true;
}

// Lines of the file; a line "begins with" a text when its first
// characters equal that text.
class Lines {
public:
    explicit Lines(std::FILE* f) : f_(f) {}
    // The next line into line; false at the end of the file (line then
    // empty) or at an empty line.
    bool read()
    {
        if (mystd::freadln(f_, &line) < 0)
            line.clear();
        return !line.empty();
    }
    bool begins(const char* text) const
    {
        return line.compare(0, std::strlen(text), text) == 0;
    }
    // Longer than n characters and beginning with text.
    bool longer_and_begins(size_t n, const char* text) const
    {
        return line.size() > n && begins(text);
    }
    // The next line must be longer than n and begin with text, else error.
    void expect(size_t n, const char* text, const char* error)
    {
        if (!read() || !longer_and_begins(n, text))
            throw CError(error);
    }
    // Skips lines up to one that begins with "&eob " and the block number;
    // the end of the file or an empty line ends the skipping too.
    void skip_to_eob(const char* eob)
    {
        while (read())
            if (line.size() >= 6 && begins(eob))
                return;
    }
    // Columns from (counted from 1) for at most n characters.
    std::string cols(size_t from, size_t n = std::string::npos) const
    {
        return from - 1 < line.size() ? line.substr(from - 1, n) : "";
    }

    std::string line;  // the line last read

private:
    std::FILE* f_;
};

// The count that begins the next line, as "%i" reads it, into *v, *end
// behind it; none also when there is no next line. orv's counts are ints.
NFileIn::CountRead leading_count(Lines& L, unsigned* v, const char** end)
{
    if (!L.read())
        return NFileIn::CountRead::none;
    return NFileIn::read_count(L.line.c_str(), 0, INT_MAX, v, end);
}

// The message on the count field that ends at end of the line at line.
std::string count_text(const char* line, const char* end, const std::string& where)
{
    return NFileIn::count_out_of_range(mystd::strip(std::string(line, end)), where);
}

void read_magic(Lines& L)
{
    if (!L.read())
        throw CError("file empty or starting with empty line");
    if (L.line != "ASCII-96")
        throw CError(".i96 file starts with illegal header [" + L.line + "]");
}

// Block 2: "fil" (checked against the short name), "tit" and "doc" as
// documentation lines, then "dir"; the rest is skipped.
void read_texts(Lines& L, COld* d, const std::string& fshort)
{
    L.expect(8, "(a24,a56)", "no valid intro to block 2");
    L.expect(23, "fil", "tag 'fil' not found in block 2");
    if (mystd::strip(L.cols(25)) != fshort)
        std::printf("warning: i96 file '%s' renamed from '%s'\n", fshort.c_str(),
                    L.cols(25).c_str());
    L.expect(23, "tit", "tag 'tit' not found in block 2");
    d->lDoc.push_back(mystd::strip(L.cols(25)));
    while (L.read() && L.longer_and_begins(23, "doc"))
        d->lDoc.push_back(mystd::strip(L.cols(25)));
    if (!L.begins("dir"))
        throw CError("tag 'dir' not found in block 2");
    L.skip_to_eob("&eob 2");
}

void skip_integers(Lines& L)
{
    if (!L.read())
        throw CError("missed &eob 2");
    if (!L.longer_and_begins(8, "(a24,i16)"))
        throw CError("no valid intro to block 3");
    L.skip_to_eob("&eob 3");
}

// Block 4: name and unit blank-padded as they stand, the value from column 49.
void read_reals(Lines& L, COld* d)
{
    if (!L.read())
        throw CError("missed &eob 3");
    if (!L.longer_and_begins(15, "(a24,a24,g20.10)"))
        throw CError("no valid intro to block 4");
    while (L.read() && L.line.size() > 47 && !L.begins("&eob")) {
        double v;
        if (!read_numbers(L.cols(49), 1, &v))
            throw CError("no real value in rpar line");
        d->RPar.push_back(CParam(L.cols(1, 24), L.cols(25, 24), v));
    }
    if (!L.begins("&eob 4"))
        throw CError("no valid eob 4");
}

CCoord read_coord(Lines& L, const char* label, const char* error)
{
    L.expect(27, label, error);
    return CCoord(mystd::strip(L.cols(5, 24)), mystd::strip(L.cols(29, 24)));
}

// Block 5: x, y and exactly one z coordinate.
void read_coords(Lines& L, COld* d)
{
    L.expect(8, "(a4,a24,a24)", "no valid intro to block 5");
    d->xco = read_coord(L, "x", "no x coordinate");
    d->yco = read_coord(L, "y", "no y coordinate");
    d->ZCo.push_back(read_coord(L, "z", "no z coordinate"));
    L.expect(5, "&eob 5", "no valid eob 5");
}

// Block 6: documentation lines as they stand.
void read_doc(Lines& L, COld* d)
{
    L.expect(4, "(a80)", "no valid intro to block 6");
    while (L.read() && !L.longer_and_begins(5, "&eob 6"))
        d->lDoc.push_back(L.line);
}

// Block 7: three format lines, then the counts; returns the number of spectra.
int read_counts(Lines& L)
{
    if (!L.read())
        throw CError("missed &eob 6");
    if (!L.read() || !L.read())
        throw CError("no valid intro to block 7");
    unsigned nspec;
    const char* end;
    int nz;
    NFileIn::CountRead r = leading_count(L, &nspec, &end);
    if (r == NFileIn::CountRead::none || std::sscanf(end, "%i", &nz) != 1)
        throw CError("no nspec or 2nd arg in intro to block 7");
    if (r == NFileIn::CountRead::out_of_range)
        throw CError(count_text(L.line.c_str(), end, "in intro to block 7"));
    return static_cast<int>(nspec);
}

void read_spectrum(Lines& L, int k, COld* d)
{
    int label;
    if (!L.read() || !L.longer_and_begins(9, "&spectrum") ||
        std::sscanf(L.cols(11).c_str(), "%i", &label) != 1 || label != k)
        throw CError("no valid intro to spectrum");
    unsigned count;
    const char* end;
    double z;
    NFileIn::CountRead r = leading_count(L, &count, &end);
    if (r == NFileIn::CountRead::none || !read_numbers(end, 1, &z))
        throw CError("no valid header in spectrum");
    if (r == NFileIn::CountRead::out_of_range)
        throw CError(count_text(L.line.c_str(), end, "in header of spectrum " + std::to_string(k)));
    const int nchan = static_cast<int>(count);
    CScan s;
    s.z.push_back(z);
    // Room for the points as the header counts them, up to a bound, so
    // that a damaged count does not claim the memory before the lines fail.
    const size_t room = static_cast<size_t>(std::min(nchan, 1 << 20));
    s.x.reserve(room);
    s.y.reserve(room);
    for (int i = 0; i < nchan; ++i) {
        if (!L.read())
            throw CError("i96: failed to read data line " + std::to_string(i) + " of " +
                         std::to_string(nchan));
        double v[3];
        if (!read_numbers(L.line, 3, v))
            throw CError("i96: bad data line: '" + L.line + "'");
        s.push_xy(v[0], v[1]);
    }
    d->VS.push_back(std::move(s));
}

}  // namespace

namespace NFileIn {

void Load_96(std::FILE* F_in, std::string flong)
{
    std::string fshort;
    mystd::fname_divide(flong, nullptr, &fshort, nullptr);
    Lines L(F_in);
    COld d;
    d.name = fshort;
    read_magic(L);
    read_texts(L, &d, fshort);
    skip_integers(L);
    read_reals(L, &d);
    read_coords(L, &d);
    read_doc(L, &d);
    int nspec = read_counts(L);
    for (int k = 1; k <= nspec; ++k)
        read_spectrum(L, k, &d);
    NFileIn::add_loaded(std::move(d));
}

}  // namespace NFileIn
