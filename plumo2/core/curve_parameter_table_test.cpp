/*
 * Compares the parameter table of a curve file with literal text, column by column. The curve
 * files are built in memory with just the members the table reads, and the expected rows pin down
 * field widths, the marks for protected scans and fixed parameters, and what happens to numbers
 * too long for their column.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/online_objects.h"

namespace {

// Scan 0 is protected and p1 is fixed in scan 1 only, so "/" and "x" must each appear in one row
// and not in the other.
COlc TwoScans()
{
    COlc c;
    c.expr = "p0*exp(-t/p1)";
    c.kd = 1;
    c.PCo = {CCoord("p0", ""), CCoord("p1", "")};
    c.Fixed = {CList(), CList("1")};
    c.ZCo = {CCoord("T", "K")};
    CCurve a, b;
    a.P = {1, 2.5};
    a.z = {300};
    b.P = {1.23456789, -4e-7};
    b.z = {310.5};
    c.VC = {a, b};
    c.ProtectedScans = CList("0");
    return c;
}

TEST(CurveParameterTable, ListsReferencesHeadingAndScans)
{
    std::vector<std::string> want = {
        "p0*exp(-t/p1)",
        "refers to data:  1",
        "weight(ylog):    n",
        "j   z0           p0            p1            ",
        "0 / 300           1             2.5          ",
        "1   310.5         1.234568     x-4e-07       ",
    };
    EXPECT_EQ(TwoScans().pInfo(), want);
}

TEST(CurveParameterTable, ConvolutionWeightingAndJoinedText)
{
    COlc c = TwoScans();
    // This value means no reference, so the "refers to data" line is left out.
    c.kd = static_cast<unsigned>(-1);
    c.kconv = 2;
    c.weight_y_log = true;
    // Without scans the heading still lists z0, p0 and p1, as it is built from the file's
    // coordinates and not from its curves.
    c.VC.clear();
    EXPECT_EQ(c.pInfoCat(),
              "p0*exp(-t/p1)\n"
              "convolute with: 2\n"
              "weight(ylog):    y\n"
              "j   z0           p0            p1            \n");
}

// The heading's fields lose blanks only: "p10" and "p11" keep 14 columns.
TEST(CurveParameterTable, HeadingFieldsAreCutTo14Characters)
{
    COlc c;
    c.kd = static_cast<unsigned>(-1);
    for (unsigned ip = 0; ip < 12; ++ip)
        c.PCo.push_back(CCoord("p" + std::to_string(ip), ""));
    c.Fixed.resize(12);
    CCurve cu;
    cu.P.assign(12, -1.234567890123e-300);
    c.VC = {cu};
    std::vector<std::string> lines = c.pInfo();
    ASSERT_EQ(lines.size(), 4u);
    std::string head = lines[2];
    // Skips "j   " and ten fields of 14. With two digits the format yields 15 characters, of which
    // one blank is cut.
    EXPECT_EQ(head.substr(4 + 10 * 14), "p10           p11           ");
    std::string row = "0   ";
    // The mark column and a 14-character number make 15, so each field loses its closing blank and
    // grows by one; the next mark column keeps the numbers apart.
    for (int ip = 0; ip < 12; ++ip)
        row += " -1.234568e-300";
    EXPECT_EQ(lines[3], row);
}

// A number that fits its 14 columns is shown as it always was; a longer
// one is shown whole and widens its row, the next field keeping its own
// width after it.
TEST(CurveParameterTable, NumbersAreShownWhole)
{
    // Each value is shown as z0 and as p0. A z field has no mark column, so 14 characters fit
    // there but only 13 in a p field; a fixed p0 after a 14-character z0 therefore puts "x"
    // directly behind the number.
    struct Case {
        double value;
        bool fixed;
        std::string row;
    };
    const Case cases[] = {
        {1.17551e-06, false, "0   1.17551e-06   1.17551e-06   1            "},
        {-0.00312333, false, "0   -0.00312333   -0.00312333   1            "},
        {-1.234568e-05, true, "0   -1.234568e-05 x-1.234568e-05 1            "},
        {-1.234567e-100, false, "0   -1.234567e-100 -1.234567e-100 1            "},
        {-1.7976931348623157e308, true, "0   -1.797693e+308x-1.797693e+308 1            "},
        {1.7976931348623157e308, false, "0   1.797693e+308  1.797693e+308 1            "},
    };
    for (const Case& k : cases) {
        COlc c;
        c.kd = static_cast<unsigned>(-1);
        c.ZCo = {CCoord("T", "K")};
        c.PCo = {CCoord("p0", ""), CCoord("p1", "")};
        c.Fixed = {k.fixed ? CList("0") : CList(), CList()};
        CCurve cu;
        cu.P = {k.value, 1};
        cu.z = {k.value};
        c.VC = {cu};
        EXPECT_EQ(c.pInfo().back(), k.row) << k.value;
    }
}

}  // namespace
