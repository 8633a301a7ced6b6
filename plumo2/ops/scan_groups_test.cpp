#include "ops/scan_manip.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "core/utilities.h"

namespace {

using V = std::vector<double>;

class ScanGroups : public MemoryTest {
protected:
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }
    static const COlc& C(unsigned k) { return *NOlm::MOM.at(k).C(); }

    // Curve scans with p0 = 10 + j, p1 = j * j, z values j and 7.
    static COlc Curves(unsigned nscans)
    {
        COlc c;
        c.name = "c";
        c.ZCo = {CCoord("T", "K"), CCoord("B", "T")};
        c.PCo = {CCoord("p0", ""), CCoord("p1", "")};
        for (unsigned j = 0; j < nscans; ++j) {
            CCurve cu;
            cu.P = {10.0 + j, 1.0 * j * j};
            cu.z = {1.0 * j, 7};
            cu.Quality[0] = 3;
            c.VC.push_back(cu);
        }
        return c;
    }
};

TEST_F(ScanGroups, AveragedCurvesHaveMeanParametersAndNoFitQuality)
{
    COlc c = Curves(4);
    Store({&c}, "0");
    std::string out = Typed("0,1\n", [] { NManip::ScaAvge(); });
    EXPECT_EQ(out.substr(out.find("? ") + 2), " constant z1 becomes r0\n");
    const COlc& r = C(1);
    ASSERT_EQ(r.nScan(), 2u);
    EXPECT_EQ(r.VC[0].P, (V{10, 0}));
    EXPECT_EQ(r.VC[1].P, (V{12, 14.0 / 3}));
    EXPECT_EQ(r.VC[1].z, (V{2}));
    EXPECT_EQ(r.VC[1].Quality[0], -1);
    EXPECT_EQ(r.RPar.at(0).str(), "7 B (T)");
    EXPECT_EQ(r.lDoc.back(), "msa 0,1");
}

// Kept as it stands: a list that does not ascend gives a group without
// scans, whose y values are 0 and whose z values are not numbers.
TEST_F(ScanGroups, AGroupEndingBeforeItStartsHoldsNoScan)
{
    COld d = Data("d", 4, {1, 2}, "T");
    d.VS[3].dy = {0.5, 0.5};
    Store({&d}, "0");
    Typed("0,3,1\n", [] { NManip::ScaAvge(); });
    const COld& r = D(1);
    ASSERT_EQ(r.nScan(), 3u);
    EXPECT_EQ(r.VS[0].y, (V{11, 21}));
    EXPECT_EQ(r.VS[1].x, (V{1, 2}));
    EXPECT_EQ(r.VS[1].y, (V{0, 0}));
    EXPECT_EQ(r.VS[1].dy, (V{0.5, 0.5}));
    EXPECT_TRUE(std::isnan(r.VS[1].z.at(0)));
    EXPECT_EQ(r.VS[2].y, (V{12, 22}));
    EXPECT_EQ(r.nZ(), 1u);
}

TEST_F(ScanGroups, JoinedScansKeepTheFirstScansZAndLoseErrorBars)
{
    COld d = Data("d", 3, {1, 2}, "T");
    for (CScan& s : d.VS) {
        s.dy = {0.1, 0.2};
        s.dz = {0.3};
    }
    COlc c = Curves(3);
    Store({&d, &c}, "0-1");
    Typed("0,2\n", [] { NManip::ScaJoin(); });
    ASSERT_EQ(NOlm::MOM.size(), 3u);  // the curve file is skipped
    const COld& r = D(2);
    ASSERT_EQ(r.nScan(), 2u);
    EXPECT_EQ(r.VS[0].x, (V{1, 2, 1, 2}));
    EXPECT_EQ(r.VS[0].y, (V{10, 20, 11, 21}));
    EXPECT_TRUE(r.VS[0].dy.empty());
    EXPECT_EQ(r.VS[0].z, (V{0}));
    EXPECT_EQ(r.VS[0].dz, (V{0.3}));
    EXPECT_EQ(r.VS[1].x, (V{1, 2}));
}

TEST_F(ScanGroups, SpawnedCurvesKeepParametersAndQuality)
{
    COlc c = Curves(2);
    Store({&c}, "0");
    Typed("2\n", [] { NManip::ScaSpawn(); });
    const COlc& r = C(1);
    ASSERT_EQ(r.nScan(), 4u);
    EXPECT_EQ(r.ZCo.back().str(), "no-in-spawn");
    EXPECT_EQ(r.VC[3].P, (V{11, 1}));
    EXPECT_EQ(r.VC[3].z, (V{1, 7, 1}));
    EXPECT_EQ(r.VC[2].z, (V{0, 7, 1}));
    EXPECT_EQ(r.VC[3].Quality[0], 3);
    EXPECT_EQ(r.lDoc.back(), "ms* 2");
}

// References by rational arithmetic (python3's fractions) on the doubles
// given, rounded to a double.
TEST_F(ScanGroups, AveragesOfValuesNearTheLargestDouble)
{
    COld d = Data("d", 3, {1, 2}, "T");
    const double z[] = {1.7e308, 1.7e308, 1e308};
    for (unsigned j = 0; j < 3; ++j) {
        d.VS[j].y = {1.7e308, j < 2 ? -1.7e308 : -1e308};
        d.VS[j].z = {z[j]};
    }
    COlc c = Curves(2);
    c.VC[0].P = {1.7e308, -1e308};
    c.VC[1].P = {1.7e308, -1.7e308};
    Store({&d, &c}, "0-1");
    Typed("0\n", [] { NManip::ScaAvge(); });
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    const COld& r = D(2);
    ASSERT_EQ(r.nScan(), 1u);
    EXPECT_DOUBLE_EQ(r.VS[0].y[0], 1.7e308);
    EXPECT_DOUBLE_EQ(r.VS[0].y[1], -1.4666666666666666e308);
    // One scan is left: its mean z became a real parameter.
    ASSERT_EQ(r.RPar.size(), 1u);
    EXPECT_DOUBLE_EQ(r.RPar[0].val, 1.4666666666666666e308);
    ASSERT_EQ(C(3).VC[0].P.size(), 2u);
    EXPECT_DOUBLE_EQ(C(3).VC[0].P[0], 1.7e308);
    EXPECT_DOUBLE_EQ(C(3).VC[0].P[1], -1.35e308);
}

TEST_F(ScanGroups, CopiesBeyondTheMemoryAreRefusedBeforeAnyIsMade)
{
    // 2^31 copies of scans of some 200 bytes each exceed any machine here.
    if (mystd::fits_in_memory(4e11))
        GTEST_SKIP() << "the machine holds 2^31 copies";
    COld d = Data("d", 3, {1, 2, 3}, "T");
    COlc c = Curves(2);
    Store({&d, &c}, "0-1");
    EXPECT_EQ(ErrorOf("2147483647\n", [] { NManip::ScaSpawn(); }), "out of memory");
    EXPECT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(NOlm::FSel.str(), "0-1");
    // The refused number is not the next default.
    Typed("\n", [] { NManip::ScaSpawn(); });
    EXPECT_EQ(D(2).nScan(), 6u);
}

}  // namespace
