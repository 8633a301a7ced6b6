// ASCII-01 reader: line-keyed data files, the scan blocks read as free-format numbers.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/error.h"
#include "core/utilities.h"
#include "files/file_in.h"

namespace {

std::string items(int n)
{
    return std::to_string(std::max(n, 0));
}

// White space as scanf skips it.
bool is_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The lines of an ASCII-01 file, read into one buffer. The scan blocks
// are free-format numbers, taken across line ends; as in a scanf format
// whose conversions end in a blank, white space after a block's last
// number, blank lines included, belongs to the block, so the keyed line
// that follows begins at its first character that is no white space.
class A01Lines {
public:
    explicit A01Lines(std::FILE* f) : f_(f) {}

    // The next keyed line into *line; false at the end of the file.
    bool keyed_line(std::string* line)
    {
        if (!after_block_)
            return mystd::freadln(f_, line) >= 0;
        after_block_ = false;
        if (!skip_space())
            return false;
        line->assign(buf_, pos_, std::string::npos);
        in_buf_ = false;
        return true;
    }
    // The next number of a block; false when there is none.
    bool number(double* v)
    {
        return convert(v, [](const char* s, char** end) { return std::strtod(s, end); });
    }
    // The next count of a block, as "%u" reads it; *text the characters
    // read.
    NFileIn::CountRead count(unsigned* v, std::string* text)
    {
        if (!skip_space())
            return NFileIn::CountRead::none;
        const char* s = buf_.c_str() + pos_;
        const char* end;
        NFileIn::CountRead r = NFileIn::read_count(s, 10, UINT_MAX, v, &end);
        text->assign(s, end);
        pos_ += static_cast<size_t>(end - s);
        return r;
    }
    // The next four characters after white space, a line end counting as
    // one; false at the end of the file.
    bool head(char head[5])
    {
        if (!skip_space())
            return false;
        for (int c = 0; c < 4; ++c) {
            if (pos_ == buf_.size()) {
                head[c] = '\n';
                if (!next_buffer_line())
                    return false;
            } else {
                head[c] = buf_[pos_++];
            }
        }
        head[4] = '\0';
        return true;
    }
    void end_block() { after_block_ = true; }

private:
    // The value that strto... reads at the next character that is no
    // white space; false when it reads none.
    template <class T, class Strto>
    bool convert(T* v, Strto strto)
    {
        if (!skip_space())
            return false;
        const char* s = buf_.c_str() + pos_;
        char* end;
        *v = strto(s, &end);
        pos_ += static_cast<size_t>(end - s);
        return end != s;
    }
    bool next_buffer_line()
    {
        in_buf_ = mystd::freadln(f_, &buf_) >= 0;
        pos_ = 0;
        return in_buf_;
    }
    // Moves to the next character that is no white space; false at the end
    // of the file.
    bool skip_space()
    {
        for (;;) {
            if (in_buf_) {
                while (pos_ < buf_.size() && is_space(buf_[pos_]))
                    ++pos_;
                if (pos_ < buf_.size())
                    return true;
            }
            if (!next_buffer_line())
                return false;
        }
    }

    std::FILE* f_;
    std::string buf_;          // the line being taken apart
    size_t pos_ = 0;           // the next character of buf_
    bool in_buf_ = false;      // buf_ holds a line not yet used up
    bool after_block_ = false; // a block ended: white space is skipped first
};

// The first four characters and the count of a "Z   " or "XY  " line.
void read_head(A01Lines& L, const std::string& key, const char* what, unsigned* count)
{
    char head[5] = {};
    std::string text;
    NFileIn::CountRead r = NFileIn::CountRead::none;
    int n = L.head(head) ? ((r = L.count(count, &text)) != NFileIn::CountRead::none ? 2 : 1) : 0;
    if (n < 2)
        throw CError(std::string("expecting ") + what + " head line, found " +
                     items(n) + " entries");
    if (key != head)
        throw CError(std::string("found [") + head + "] in " + what + " head line");
    if (r == NFileIn::CountRead::out_of_range)
        throw CError(NFileIn::count_out_of_range(text, std::string("in ") + what + " head line"));
}

// One scan block into *sout (emptied first), with nz z values.
void read_scan_block(A01Lines& L, CScan* sout, int nz)
{
    sout->Clear();
    unsigned count;
    read_head(L, "Z   ", "Z", &count);
    if (count != static_cast<unsigned>(nz))
        throw CError("found " + std::to_string(count) + " Z entries, expecting " +
                     std::to_string(nz));
    for (int i = 0; i < nz; ++i) {
        double z;
        if (!L.number(&z))
            throw CError("expecting z value, found 0 entries");
        sout->z.push_back(z);
    }
    read_head(L, "XY  ", "XY", &count);
    // Room for the points as the head line counts them, up to a bound, so
    // that a damaged count does not claim the memory before the numbers fail.
    const size_t room = std::min(count, 1u << 20);
    sout->x.reserve(room);
    sout->y.reserve(room);
    for (unsigned i = 0; i < count; ++i) {
        double x, y;
        int n = L.number(&x) ? (L.number(&y) ? 2 : 1) : 0;
        if (n != 2)
            throw CError("expecting xy pair, found " + items(n) + " entries");
        sout->push_xy(x, y);
    }
    L.end_block();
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
    // The scans read so far have no value of this coordinate.
    if (!d->VS.empty())
        throw CError("z coordinates must precede the scans");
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

// "#j  ": the number of scans, checked but not used further.
void read_scan_count(const std::string& value)
{
    unsigned n;
    const char* end;
    switch (NFileIn::read_count(value.c_str(), 10, UINT_MAX, &n, &end)) {
    case NFileIn::CountRead::none:
        throw CError("after key #j no no. of scans\n");
    case NFileIn::CountRead::out_of_range:
        throw CError(NFileIn::count_out_of_range(mystd::strip(std::string(value.c_str(), end)),
                                                 "after key #j"));
    case NFileIn::CountRead::ok:
        break;
    }
}

void read_scn(A01Lines& L, const std::string& value, COld* d)
{
    unsigned label;
    if (std::sscanf(value.c_str(), "%u", &label) == 1) {
        if (label != d->VS.size())
            std::printf("warning: scan %u has label %u\n", d->nScan(), label);
    } else {
        std::printf("warning: number of scan not given\n");
    }
    CScan s;
    read_scan_block(L, &s, static_cast<int>(d->ZCo.size()));
    d->VS.push_back(std::move(s));
}

// One keyed line.
void read_line(A01Lines& L, const std::string& line, COld* d, const std::string& fshort)
{
    std::string key = line.substr(0, 4), value = line.substr(4);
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
    else if (key == "#j  ")
        read_scan_count(value);
    else if (key == "scn ")
        read_scn(L, value, d);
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
    A01Lines L(F_in);
    std::string line;
    for (;;) {
        if (!L.keyed_line(&line))
            throw CError("unexpected end-of-file");
        if (line == "eof")
            break;
        if (line.size() < 4)
            throw CError("incomplete line");
        read_line(L, line, &d, fshort);
    }
    NFileIn::add_loaded(std::move(d));
}

}  // namespace NFileIn
