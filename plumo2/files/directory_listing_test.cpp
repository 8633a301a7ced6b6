/*
 * Checks the directory listings character by character, blanks included, against small files
 * placed in the on-line memory. Each test builds data or curve files, hands them to Store with a
 * selection, and captures the listing through Out; errors are read through ErrorOf. Some tests
 * then change a stored file or the selection directly before listing again. Since the expected
 * strings contain the column widths, a changed format in the listings needs a matching change
 * here.
 */
#include "files/directory_listing.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/memory_test_support.h"
#include "core/test_support.h"

namespace {

class DirectoryListing : public MemoryTest {};

std::string Out(void (*f)())
{
    return printed_by(f).out;
}

TEST_F(DirectoryListing, DfListsEveryFileWhateverTheSelection)
{
    EXPECT_EQ(Out(NEdif::Dir), "");
    COld demo = Data("demo", 3, std::vector<double>(101, 1.0), "T");
    demo.ZCo[0].unit = "K";
    COld ragged = Data("ragged", 2, {1, 2, 3, 4, 5});
    // One scan gets a sixth point while the other keeps five, so the point count is shown as "?".
    ragged.VS[1].push_xy(6, 6);
    COld five = Data("five", 1, {1});
    // Five coordinates reach the "&c" form; each also gets a value in the scan.
    for (const char* z : {"a", "b", "c", "d", "e"}) {
        five.ZCo.push_back(CCoord(z, ""));
        five.VS[0].z.push_back(0);
    }
    COld two = Data("two", 1, {1});
    // "alpha (deg), q (1/A)" has 20 characters for a column of 16: nothing is cut, and the rest of
    // that line moves four places to the right.
    two.ZCo = {CCoord("alpha", "deg"), CCoord("q", "1/A")};
    two.VS[0].z = {0, 0};
    COlc curve;
    curve.name = "fit";
    curve.expr = "p0+p1*t";
    // Two curves without content are enough for a scan count of 2.
    curve.VC.resize(2);
    Store({&demo, &ragged, &five, &two, &curve}, "1");
    // This flag puts the "=" before the name.
    NOlm::MOM[4].P()->as_on_disk = true;
    EXPECT_EQ(Out(NEdif::Dir),
              "  0 demo                 3 T (K)            101   t (s)        I            \n"
              "  1 ragged               2                       ?t (s)        I            \n"
              "  2 five                 1 a  , b , c &c    1     t (s)        I            \n"
              "  3 two                  1 alpha (deg), q (1/A) 1     t (s)        I            \n"
              "  4=fit                  2                  p0+p1*t                         \n");
}

// A file without scans (an ASCII-96 file with no spectra, an empty y08
// table) is listed with no points, and the files after it are listed too.
TEST_F(DirectoryListing, DfListsADataFileWithoutScans)
{
    COld empty = Data("empty", 0, {});
    COld after = Data("after", 1, {1, 2});
    Store({&empty, &after}, "0");
    EXPECT_EQ(Out(NEdif::Dir),
              "  0 empty                0                  0     t (s)        I            \n"
              "  1 after                1                  2     t (s)        I            \n");
}

TEST_F(DirectoryListing, DzShowsScansProtectionAndCurveTables)
{
    COld d = Data("d", 3, {0.5, 1, 2}, "T");
    d.VS[2].Clear();
    // Scan 2 has a z value but no points, so its row shows 2 and then dashes in place of the x
    // extent.
    d.VS[2].z = {2};
    d.ProtectedScans = CList("1");
    COlc c;
    c.expr = "p0";
    c.kd = 0;
    c.PCo = {CCoord("p0", "")};
    // One fixed list per parameter, as setFunction would give.
    c.Fixed.resize(1);
    CCurve cu;
    cu.P = {1};
    c.VC = {cu};
    Store({&d, &c}, "0,1");
    EXPECT_EQ(Out(NEdif::DirZ),
              "file 0:\n"
              "                T   #pts.                                      x\n"
              "  0             0         0.5 (   3)            2\n"
              "  1/            1         0.5 (   3)            2\n"
              "  2             2           - (   0)            -\n"
              "file 1:\n"
              "       #pts.                                      x\n"
              "p0\n"
              "refers to data:  0\n"
              "weight(ylog):    n\n"
              "j   p0            \n"
              "0    1            \n");
}

TEST_F(DirectoryListing, DnAndDcListTheSelectedFiles)
{
    // The selection "1,0" below makes file 1 come first in both listings.
    COld a = Data("a", 1, {1});
    a.RPar = {CParam("T", "K", 300), CParam("E0", "meV", 2.1)};
    COld b = Data("b", 1, {1}, "T");
    b.ZCo.push_back(CCoord("q", "1/A"));
    b.VS[0].z.push_back(0);
    Store({&a, &b}, "1,0");
    EXPECT_EQ(Out(NEdif::DirNumpar), "file 1:\n   file 0:\n     300 T (K)\n  2.1 E0 (meV)\n");
    EXPECT_EQ(Out(NEdif::DirCoord),
              "  1 x: t (s)  y: I  z0: T\n  z1: q (1/A)\n"
              "  0 x: t (s)  y: I\n");
}

TEST_F(DirectoryListing, ListZComparesTheSelectedFiles)
{
    COld a = Data("a", 1, {1}, "T");
    a.ZCo.push_back(CCoord("q", "1/A"));
    a.VS[0].z.push_back(0);
    COld b = a;
    // Only the unit differs, 1/A against 1/nm, and that already counts as another coordinate.
    b.ZCo[1].unit = "1/nm";
    COld c = Data("c", 1, {1});
    Store({&a, &b, &c}, "2");
    EXPECT_EQ(Out(NEdif::ListZ), "  there are no z coordinates\n");
    NOlm::FSel = CList("0,1", 0, 2);
    EXPECT_EQ(ErrorOf("", NEdif::ListZ), "file 1 has different z coordinate 1");
    NOlm::FSel = CList("0,2", 0, 2);
    EXPECT_EQ(ErrorOf("", NEdif::ListZ), "file 2 has different number of z coordinates");
    // Naming the first file twice is no error, as it agrees with itself.
    NOlm::FSel = CList("0,0", 0, 2);
    EXPECT_EQ(Out(NEdif::ListZ), "  0: T\n  1: q (1/A)\n");
    // An empty selection prints nothing, not even the line about missing z coordinates.
    NOlm::FSel = CList();
    EXPECT_EQ(Out(NEdif::ListZ), "");
}

}  // namespace
