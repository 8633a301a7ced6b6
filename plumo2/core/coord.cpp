// Coordinates and real parameters: text forms and the answer decoder.
#include "core/coord.h"

#include <utility>

#include "core/dialog.h"
#include "core/utilities.h"

const char* CCoord::helptext = "a coordinate: <name> (<unit>)";

CCoord::CCoord(std::string name_, std::string unit_)
    : name(std::move(name_)), unit(std::move(unit_))
{
}

bool CCoord::defined() const
{
    return !name.empty();
}

bool CCoord::operator==(const CCoord& other) const
{
    return name == other.name && unit == other.unit;
}

bool CCoord::operator!=(const CCoord& other) const
{
    return !(*this == other);
}

// A unit without a name keeps its blank and parentheses, giving " (s)"; only an empty unit leaves
// them out.
std::string CCoord::str() const
{
    return unit.empty() ? name : name + " (" + unit + ")";
}

std::string CCoord::ps_str() const
{
    return unit.empty() ? name : name + "  (" + unit + ")";
}

std::string CCoord::to_a01() const
{
    return name + "\t" + unit;
}

// Cuts at the first two tabs only: a, b, c and d joined by tabs give name a, unit b and return c,
// tab, d. Blanks are kept, and a text without a tab clears the old unit, so nothing of the earlier
// coordinate survives.
std::string CCoord::load_a01(std::string text)
{
    size_t tab1 = text.find('\t');
    if (tab1 == std::string::npos) {
        name = text;
        unit.clear();
        return "";
    }
    name = text.substr(0, tab1);
    size_t tab2 = text.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) {
        unit = text.substr(tab1 + 1);
        return "";
    }
    unit = text.substr(tab1 + 1, tab2 - tab1 - 1);
    return text.substr(tab2 + 1);
}

std::ostream& operator<<(std::ostream& os, CCoord co)
{
    return os << co.str();
}

namespace {

// Position of the "(" that matches the final ")" of resp, searched
// backwards with nesting; npos when there is none.
size_t MatchingOpen(const std::string& resp)
{
    // The final ")" is counted in advance, so resp must not be empty. In "x (a(b))" the inner ")"
    // raises depth to 2, the "(" at index 4 lowers it to 1 and the one at index 2 to 0, so 2 is
    // returned.
    int depth = 1;
    for (size_t p = resp.size() - 1; p > 0;) {
        --p;
        if (resp[p] == ')')
            ++depth;
        else if (resp[p] == '(' && --depth == 0)
            return p;
    }
    return std::string::npos;
}

} // namespace

// *co is written only where 'v' is returned; a refused or default answer leaves the caller's value
// alone.
char CoordDecode(const std::string& resp, CCoord* co)
{
    if (resp.empty())
        return 'd';
    if (resp == "?")
        return 'h';
    if (resp == "\\EOL") {
        *co = CCoord();
        return 'v';
    }
    if (resp.back() != ')' || resp.size() == 1)
        return 'h';
    size_t open = MatchingOpen(resp);
    if (open == std::string::npos || open == 0)
        return 'h';
    // Blanks and tabs before the "(" separate name and unit and belong to neither; leading blanks
    // stay in the name. If nothing else precedes the "(", the name would be empty and the answer
    // is refused.
    size_t end = open;
    while (end > 0 && (resp[end - 1] == ' ' || resp[end - 1] == '\t'))
        --end;
    if (end == 0)
        return 'h';
    *co = CCoord(resp.substr(0, end), resp.substr(open + 1, resp.size() - open - 2));
    return 'v';
}

// Line mode: names and units may hold blanks.
CCoord CCoord::Ask(const std::string& quest, CCoord def)
{
    *this = myask<CCoord>(quest, 1, def, helptext, CoordDecode);
    return *this;
}

CCoord CCoord::Ask(const std::string& quest)
{
    *this = myask<CCoord>(quest, 0, CCoord(), helptext, CoordDecode);
    return *this;
}

CParam::CParam(CCoord co, double val_) : Co(std::move(co)), val(val_) {}

CParam::CParam(std::string name, std::string unit, double val_)
    : Co(std::move(name), std::move(unit)), val(val_)
{
}

std::string CParam::str() const
{
    // The blank is written even for an empty coordinate, so the text then ends in it.
    return strg(val) + " " + Co.str();
}
