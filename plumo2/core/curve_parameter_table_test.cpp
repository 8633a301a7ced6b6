#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/online_objects.h"

namespace {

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
    c.kd = static_cast<unsigned>(-1);
    c.kconv = 2;
    c.weight_y_log = true;
    c.VC.clear();
    EXPECT_EQ(c.pInfoCat(),
              "p0*exp(-t/p1)\n"
              "convolute with: 2\n"
              "weight(ylog):    y\n"
              "j   z0           p0            p1            \n");
}

TEST(CurveParameterTable, FieldsAreCutTo14Characters)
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
    EXPECT_EQ(head.substr(4 + 10 * 14), "p10           p11           ");
    EXPECT_EQ(lines[3].substr(0, 4 + 14), "0    -1.234568e-30");
    EXPECT_EQ(lines[3].size(), 4u + 12 * 14);
}

}  // namespace
