// Selection lists: parsing of list texts and their generated text form.
#include "core/list.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/error.h"
#include "core/utilities.h"

namespace {

constexpr unsigned long long kMaxUnsigned = std::numeric_limits<unsigned>::max();
// A list never holds more entries than there are unsigned indices.
constexpr unsigned long long kMaxEntries = 1ull << 32;
// Lists of up to this many entries are made without asking the memory.
constexpr unsigned long long kSmallList = 1ull << 20;

// A non-negative integer with leading blanks and an optional "+", nothing
// after it. Numbers beyond 64 bits saturate: they are valid but too large.
bool ReadNumber(const std::string& text, unsigned long long* val)
{
    size_t p = 0;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
        ++p;
    if (p < text.size() && text[p] == '+')
        ++p;
    // Blanks alone or a lone "+" hold no digit and are refused.
    if (p == text.size())
        return false;
    unsigned long long v = 0;
    for (; p < text.size(); ++p) {
        if (!std::isdigit(static_cast<unsigned char>(text[p])))
            return false;
        unsigned digit = text[p] - '0';
        // Tests before multiplying whether 10 * v + digit would pass the maximum. Once saturated,
        // v stays there, while the loop still checks that the remaining characters are digits.
        if (v > (std::numeric_limits<unsigned long long>::max() - digit) / 10)
            v = std::numeric_limits<unsigned long long>::max();
        else
            v = 10 * v + digit;
    }
    *val = v;
    return true;
}

// Keeps empty pieces, so "1,,3" gives three and an empty text gives one; Parse decides which of
// them are allowed.
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

} // namespace

CList::CList() : instruction("-") {}

// Without bounds, a text with "*" or a leading "/" is only noted as needing them; evaluate fills
// the list later.
CList::CList(const std::string& inp)
{
    Parse(inp);
}

CList::CList(const std::string& inp, unsigned inf_, unsigned sup_)
    : inf(inf_), sup(sup_), limgiven(true)
{
    Parse(inp);
}

CList::CList(unsigned from, unsigned to)
{
    // The unsigned sum wraps on purpose of the comparison: from 5 to 4 is empty, and so is from 0
    // to the largest unsigned, which is what 0 to n - 1 becomes for n = 0.
    if (from == to + 1u) {
        instruction = "-";
        return;
    }
    if (to < from || to == kMaxUnsigned)
        throw CError("abusive CList initialization (from " + std::to_string(from) +
                     " to " + std::to_string(to) + ")");
    for (unsigned long long v = from; v <= to; ++v)
        V.push_back(v);
}

// Rebuilds the entries from the kept text, so it needs a list that still has one: append and the
// sorts clear it, and an empty text parses to an empty list.
void CList::evaluate(unsigned inf_, unsigned sup_)
{
    inf = inf_;
    sup = sup_;
    limgiven = true;
    Parse(instruction);
}

// A linear search, because the entries keep the order in which they were given.
bool CList::contains(unsigned val) const
{
    return std::find(V.begin(), V.end(), val) != V.end();
}

// The text is cleared even when val is already present, so str then generates it from the entries.
// Parsing, unlike this, keeps duplicates.
void CList::append(unsigned val)
{
    instruction.clear();
    if (!contains(val))
        V.push_back(val);
}

void CList::Sort()
{
    std::sort(V.begin(), V.end());
    instruction.clear();
}

void CList::SortReverse()
{
    std::sort(V.begin(), V.end(), std::greater<unsigned>());
    instruction.clear();
}

unsigned CList::size() const
{
    return V.size();
}

std::string CList::str() const
{
    return instruction.empty() ? sel2text() : instruction;
}

// Joins three or more evenly rising values into one range and lists the others singly:
// 1,2,3,7,9,11,20 becomes "1-3,7-11.2,20". Falling values are never joined, so 3,2,1 stays as it
// is.
std::string CList::sel2text() const
{
    if (V.empty())
        return "-";
    const size_t n = V.size();
    std::string out;
    size_t i = 0;
    for (;;) {
        out += std::to_string(V[i]);
        // Must come before the next test, where n - 2 would wrap for a single entry.
        if (i == n - 1)
            return out;
        if (i == n - 2)
            return out + "," + std::to_string(V[i + 1]);
        // Signed 64-bit arithmetic, so that a falling pair gives a negative step and the sums
        // below cannot wrap.
        long long d = static_cast<long long>(V[i + 1]) - V[i];
        if (d >= 1 && V[i + 2] == V[i] + 2 * d) {
            size_t k = i + 2;
            while (k + 1 < n && V[k + 1] == V[k] + d)
                ++k;
            out += "-" + std::to_string(V[k]);
            if (d != 1)
                out += "." + std::to_string(d);
            if (k == n - 1)
                return out;
            i = k + 1;
        } else {
            ++i;
        }
        out += ",";
    }
}

// Bounds with sup one below inf (in unsigned arithmetic) hold no index.
bool CList::BoundsEmpty() const
{
    // The second test catches inf 0 with sup at the largest unsigned, where sup + 1u wraps to 0;
    // these bounds therefore count as empty, not as the full range.
    return sup < inf || sup + 1u == inf;
}

void CList::Parse(const std::string& inp)
{
    instruction = inp;
    V.clear();
    if (!inp.empty() && inp[0] == '/') {
        limneeded = true;
        if (limgiven)
            ParseComplement(inp.substr(1));
        return;
    }
    limneeded = false;
    if (inp.empty() || inp == "-")
        return;
    std::vector<std::string> pieces = SplitAtCommas(inp);
    // One trailing comma is tolerated: "1,2," equals "1,2". A lone "," still leaves an empty piece
    // and is refused.
    if (pieces.size() > 1 && pieces.back().empty())
        pieces.pop_back();
    for (const std::string& piece : pieces) {
        if (piece.empty())
            throw CError("invalid list value []");
        ParsePiece(piece);
    }
}

// With bounds 1 to 5, "/2-3" gives 1,4,5. The inner text is parsed as a list with the same bounds,
// so a value outside them is an error here too. The result is ascending whatever the order of the
// inner list.
void CList::ParseComplement(const std::string& inner)
{
    if (BoundsEmpty())
        return;
    CList excluded(inner, inf, sup);
    std::vector<unsigned> sorted = excluded.V;
    std::sort(sorted.begin(), sorted.end());
    MakeRoom(1ull * sup - inf + 1);
    // The 64-bit counter lets the loop end when sup is the largest unsigned.
    for (unsigned long long v = inf; v <= sup; ++v)
        if (!std::binary_search(sorted.begin(), sorted.end(), v))
            V.push_back(v);
}

// The part after the first dot is the step: "2-10.3" gives 2,5,8. A second dot ends up in the step
// text and is refused as no number.
void CList::ParsePiece(const std::string& piece)
{
    size_t dot = piece.find('.');
    if (dot == std::string::npos) {
        ParseRange(piece, 1);
        return;
    }
    std::string steptext = piece.substr(dot + 1);
    unsigned long long step;
    // A step of 0 would divide by zero in ParseRange.
    if (!ReadNumber(steptext, &step) || step < 1)
        throw CError("invalid skip factor [" + steptext + "]");
    ParseRange(piece.substr(0, dot), step);
}

void CList::ParseRange(const std::string& range, unsigned long long step)
{
    unsigned long long lo, hi;
    bool star = false;
    size_t dash = range.find('-');
    if (range == "*") {
        star = true;
        lo = inf;
        hi = sup;
    } else if (dash != std::string::npos) {
        std::string lotext = range.substr(0, dash);
        std::string hitext = range.substr(dash + 1);
        if (hitext == "*") {
            star = true;
            hi = sup;
        } else {
            hi = ReadValue(hitext);
        }
        if (lotext == "*") {
            star = true;
            lo = inf;
        } else {
            lo = ReadValue(lotext);
        }
    } else {
        lo = hi = ReadValue(range);
    }
    if (star)
        limneeded = true;
    // The numbers have been read by now, so a malformed "x-*" is refused even without bounds.
    // Entries collected from earlier pieces are cleared when evaluate parses again.
    if (limneeded && !limgiven)
        return;
    if (star && BoundsEmpty())
        return;
    // Must precede the count, whose unsigned difference would wrap.
    if (hi < lo)
        throw CError("invalid interval [" + range + "]");
    // Only without bounds can a value lie beyond the unsigned indices.
    unsigned long long count = (hi - lo) / step + 1;
    // The test of hi comes first because count itself can wrap only for values beyond that limit.
    if (hi > kMaxUnsigned || V.size() + count > kMaxEntries)
        throw CError("invalid interval [" + range + "]");
    MakeRoom(count);
    for (unsigned long long v = lo; v <= hi; v += step)
        V.push_back(v);
}

// Room for count more entries; a list that memory could never hold (the
// vector may double, and handlers copy lists) is refused before it is made.
void CList::MakeRoom(unsigned long long count)
{
    // Reserves nothing, it only refuses. In floating point the product cannot wrap; 2097152
    // entries of 4 bytes ask for 32 MiB.
    const double entries = static_cast<double>(V.size()) + static_cast<double>(count);
    if (entries > kSmallList && !mystd::fits_in_memory(4 * entries * sizeof(unsigned)))
        throw CError("out of memory");
}

unsigned long long CList::ReadValue(const std::string& text) const
{
    unsigned long long v;
    if (!ReadNumber(text, &v))
        throw CError("invalid list value [" + text + "]");
    // With empty bounds every number is out of bounds, while "*" just adds nothing.
    if (limgiven && (BoundsEmpty() || v < inf || v > sup))
        throw CError("list value [" + text + "] out of bounds (" +
                     std::to_string(inf) + "," + std::to_string(sup) + ")");
    return v;
}

ListIter::ListIter(const CList& list) : L(list) {}

// The position returns to 0 with the new list, since the old one may lie beyond its end.
void ListIter::Reset(const CList& list)
{
    L = list;
    i = 0;
}

void ListIter::Reset()
{
    i = 0;
}

// Gives the entries in list order, so "3,1" yields 3, then 1. At the end it returns 0, leaves *val
// unchanged and keeps doing so until a Reset.
int ListIter::operator()(unsigned* val)
{
    if (i >= L.V.size())
        return 0;
    *val = L.V[i++];
    return 1;
}
