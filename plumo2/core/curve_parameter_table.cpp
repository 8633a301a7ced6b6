// The parameter table of a curve file, as "cp", "dz" and the plot show it.
#include <algorithm>
#include <string>
#include <vector>

#include <boost/format.hpp>

#include "core/utilities.h"
#include "core/online_objects.h"

namespace {

using boost::format;

constexpr unsigned kNone = static_cast<unsigned>(-1);

// One field of the table: 14 characters wide where its text fits, so
// that the columns keep their width. Only blanks are cut: a longer
// number stays whole and widens its row.
std::string field(const boost::format& f)
{
    std::string text = str(f);
    size_t end = text.find_last_not_of(' ') + 1;
    return text.substr(0, std::max<size_t>(end, 14));
}

std::string heading(const COlc& c)
{
    std::string line = "j   ";
    for (unsigned iz = 0; iz < c.nZ(); ++iz)
        line += field(format("z%u           ") % iz);
    for (unsigned ip = 0; ip < c.nPar(); ++ip)
        line += field(format("p%u            ") % ip);
    return line;
}

bool is_fixed(const COlc& c, unsigned ip, unsigned j)
{
    return ip < c.Fixed.size() && c.Fixed[ip].contains(j);
}

std::string scan_line(const COlc& c, unsigned j)
{
    const CCurve& cu = c.VC[j];
    std::string line = field(format("%-2u%c ") % j % (c.ProtectedScans.contains(j) ? '/' : ' '));
    for (unsigned iz = 0; iz < c.nZ(); ++iz)
        line += field(format("%-12.7g ") % cu.z.at(iz));
    for (unsigned ip = 0; ip < c.nPar(); ++ip)
        line += field(format("%c%-12.7g ") % (is_fixed(c, ip, j) ? 'x' : ' ') % cu.P.at(ip));
    return line;
}

}  // namespace

std::vector<std::string> COlc::pInfo() const
{
    std::vector<std::string> lines;
    lines.push_back(expr);
    if (kd != kNone)
        lines.push_back("refers to data:  " + strg(kd));
    if (kconv != kNone)
        lines.push_back("convolute with: " + strg(kconv));
    lines.push_back("weight(ylog):    " + strg(weight_y_log));
    lines.push_back(heading(*this));
    for (unsigned j = 0; j < nScan(); ++j)
        lines.push_back(scan_line(*this, j));
    return lines;
}

std::string COlc::pInfoCat() const
{
    std::string out;
    for (const std::string& line : pInfo())
        out += line + "\n";
    return out;
}
