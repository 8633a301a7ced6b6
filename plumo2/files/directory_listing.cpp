// Directory listings: what the on-line memory holds, per file.
#include "files/directory_listing.h"

#include <iostream>
#include <string>
#include <vector>

#include <boost/format.hpp>

#include "core/error.h"
#include "core/utilities.h"
#include "core/online_memory.h"

namespace NEdif {

namespace {

using boost::format;

// The z coordinates in the room of one "df" column.
std::string z_text(const std::vector<CCoord>& zco)
{
    // The widths add up to the 16 characters of the column: 10 + 2 + 4 for two coordinates, 5 + 2
    // + 4 + 2 + 3 for three. They are minimum widths, so a longer name or unit is printed in full
    // and pushes the rest of the line to the right. From four coordinates on, the first three and
    // "&c" are shown.
    switch (zco.size()) {
    case 0:
        return std::string(16, ' ');
    case 1:
        return str(format("%-16s") % zco[0].str());
    case 2:
        return str(format("%-10s, %-4s") % zco[0].str() % zco[1].str());
    case 3:
        return str(format("%-5s, %-4s, %-3s") % zco[0].str() % zco[1].str() % zco[2].str());
    default:
        return str(format("%-3s, %-2s, %-1s &c") % zco[0].str() % zco[1].str() % zco[2].str());
    }
}

// The number of points (or "?" when the scans differ) and the x and y
// coordinates of a data file. A file without scans has no points; it is
// listed as such rather than ending the listing.
std::string xy_text(const COld& d)
{
    // The test for emptiness has to come first, as VS[0] and the point count need a scan. Without
    // scans the loop below does not run, common stays true and the count is printed as 0.
    unsigned n = d.VS.empty() ? 0 : d.nPts();
    bool common = true;
    for (const CScan& s : d.VS)
        common = common && s.size() == d.VS[0].size();
    // Both forms take six characters, so the coordinates after them stay aligned.
    std::string npts = common ? str(format("%-6d") % n) : std::string("     ?");
    return npts + str(format("%-12s %-12s") % d.xco.str() % d.yco.str());
}

void dir_line(unsigned k, const CEle& e)
{
    const COlo* f = e.P();
    // Only the pointer of the matching kind is followed; a curve file has its formula in place of
    // point count and coordinates.
    std::string xy = e.isD() ? xy_text(*e.D()) : e.C()->expr;
    std::cout << format("%3d%1s%-16s %5d %-16s %-32s\n") % k % (f->as_on_disk ? "=" : " ") %
                     f->name % e.nScan() % z_text(f->ZCo) % xy;
}

void dirz_head(const COlo& f)
{
    // Four blanks stand above the scan number and its flag in dirz_scan, and each " %12s" above a
    // " %12.6g" there; the widths must change together.
    std::cout << "    ";
    for (const CCoord& z : f.ZCo)
        std::cout << format(" %12s") % z.str();
    std::cout << format("%8s %38s\n") % "#pts." % "x";
}

void dirz_scan(const COld& d, unsigned j)
{
    const CScan& s = d.VS[j];
    unsigned n = s.size();
    // A slash marks a protected scan.
    std::cout << format("%3u%c") % j % (d.ProtectedScans.contains(j) ? '/' : ' ');
    for (double z : s.z)
        std::cout << format(" %12.6g") % z;
    // A scan without points has no x extent to show.
    if (n == 0)
        std::cout << format("%12s (%4u) %12s\n") % "-" % n % "-";
    else
        std::cout << format("%12.6g (%4u) %12.6g\n") % s.x.front() % n % s.x.back();
}

}  // namespace

void Dir()
{
    for (unsigned k = 0; k < NOlm::MOM.size(); ++k)
        dir_line(k, NOlm::MOM[k]);
}

void DirZ()
{
    for (unsigned k : NOlm::FSel.V) {
        const CEle& e = NOlm::MOM[k];
        std::cout << "file " << k << ":\n";
        dirz_head(*e.P());
        // C() doubles as the test of kind: where it gives null, the loop below takes the file as
        // data and follows D().
        if (const COlc* c = e.C()) {
            std::cout << c->pInfoCat();
            continue;
        }
        for (unsigned j = 0; j < e.D()->nScan(); ++j)
            dirz_scan(*e.D(), j);
    }
}

void DirNumpar()
{
    for (unsigned k : NOlm::FSel.V) {
        std::cout << "file " << k << ":\n   ";
        for (const CParam& p : NOlm::MOM[k].P()->RPar)
            std::cout << "  " << p.str() << "\n";
    }
}

void DirCoord()
{
    for (unsigned k : NOlm::FSel.V) {
        const COlo* f = NOlm::MOM[k].P();
        std::cout << format("%3d") % k << " x: " << f->xco.str()
                  << "  y: " << f->yco.str();
        for (unsigned iz = 0; iz < f->nZ(); ++iz)
            std::cout << "  z" << iz << ": " << f->ZCo[iz].str() << "\n";
        // The z loop ends the line itself, so only a file without z coordinates needs a newline
        // here.
        if (f->nZ() == 0)
            std::cout << "\n";
    }
}

void ListZ()
{
    // sel[0] below needs at least one selected file.
    if (NOlm::FSel.size() == 0)
        return;
    const std::vector<unsigned>& sel = NOlm::FSel.V;
    const std::vector<CCoord>& zco = NOlm::MOM[sel[0]].P()->ZCo;
    for (unsigned iz = 0; iz < zco.size(); ++iz)
        std::cout << format("  %u: %s\n") % iz % zco[iz].str();
    if (zco.empty())
        std::cout << "  there are no z coordinates\n";
    // The list is already printed when a later file turns out to differ, so an error follows the
    // output.
    for (unsigned n = 1; n < sel.size(); ++n) {
        const std::vector<CCoord>& other = NOlm::MOM[sel[n]].P()->ZCo;
        // Sizes are compared first, which keeps other[iz] in range below.
        if (other.size() != zco.size())
            throw CError("file " + strg(sel[n]) + " has different number of z coordinates");
        for (unsigned iz = 0; iz < zco.size(); ++iz)
            if (other[iz] != zco[iz])
                throw CError("file " + strg(sel[n]) + " has different z coordinate " + strg(iz));
    }
}

}  // namespace NEdif
