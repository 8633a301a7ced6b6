/*
 * Checks the commands that reorder or regroup whole scans: sorting by z or by an expression,
 * cutting a file into runs of equal first z, and exchanging x with the last z. Each test stores
 * hand-made files, runs one command through Typed and reads the results, which stand behind the
 * stored files in memory. The y values are chosen so that they tell which input scan a result
 * point came from.
 */
#include "ops/scan_manip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "expr/eval_test_support.h"

namespace {

using V = std::vector<double>;

class ScanReorder : public MemoryTest {
protected:
    void SetUp() override
    {
        MemoryTest::SetUp();
        use_catalogue();
    }
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }

    // A data file of one-point scans with the given z vectors; y = j.
    static COld WithZ(const std::vector<V>& zs, unsigned nz)
    {
        // Each vector in zs must hold nz values, since nothing here matches the two. All scans
        // have x = 1, so y = j alone identifies a scan after it has been moved.
        COld d;
        d.name = "d";
        for (unsigned iz = 0; iz < nz; ++iz)
            d.ZCo.push_back(CCoord("z" + std::to_string(iz), ""));
        for (size_t j = 0; j < zs.size(); ++j) {
            CScan s;
            s.push_xy(1, static_cast<double>(j));
            s.z = zs[j];
            d.VS.push_back(s);
        }
        return d;
    }
};

// z values that are not numbers make the order of scans no ordering at
// all; the sort must still keep every scan once.
TEST_F(ScanReorder, SortingByZKeepsEveryScanWhateverTheValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<V> zs;
    // Every third value is not a number, and the others also contain ties: j = 2 and j = 103 both
    // give 74.
    for (int j = 0; j < 200; ++j)
        zs.push_back({j % 3 == 0 ? nan : static_cast<double>((j * 37) % 101)});
    COld d = WithZ(zs, 1);
    Store({&d}, "0");
    Typed("", [] { NManip::ScaSortByZ(); });
    const COld& r = D(1);
    ASSERT_EQ(r.nScan(), 200u);
    V ys;
    for (const CScan& s : r.VS)
        ys.push_back(s.y[0]);
    // Sorting the collected tags removes the dependence on the order of scans. If they then read 0
    // to 199, no scan was lost or doubled.
    std::sort(ys.begin(), ys.end());
    for (int j = 0; j < 200; ++j)
        EXPECT_EQ(ys[j], j);
    // Unlike the other commands tested here, this one adds no line to the file's history.
    EXPECT_EQ(r.lDoc, d.lDoc);
}

TEST_F(ScanReorder, BreakingIntoFilesCutsRunsOfEqualFirstZ)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    COld d = WithZ({{5, 0}, {5, 1}, {nan, 2}, {nan, 3}}, 2);
    d.ZCo[0] = CCoord("T", "K");
    d.VS[1].dz = {0.5, 0.25};
    Store({&d}, "0");
    std::string out = Typed("", [] { NManip::ScaBreak(); });
    EXPECT_EQ(out, ".. eliminate T (K)\n");
    // The first z values 5, 5, nan, nan make three runs, which with the input file gives four
    // files.
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    const COld& first = D(1);
    ASSERT_EQ(first.nScan(), 2u);
    // The eliminated coordinate is not lost: its common value becomes a real parameter of the new
    // file.
    EXPECT_EQ(first.RPar.at(0).str(), "5 T (K)");
    EXPECT_EQ(first.VS[1].z, (V{1}));
    EXPECT_EQ(first.VS[1].dz, (V{0.5, 0.25}));
    EXPECT_EQ(first.ZCo.size(), 1u);
    EXPECT_EQ(first.lDoc.back(), "scans -> files, eliminating T (K)");
    // Each not-a-number value is a run of its own.
    EXPECT_EQ(D(2).nScan(), 1u);
    EXPECT_EQ(D(3).VS[0].y, (V{3}));
    EXPECT_EQ(NOlm::FSel.str(), "1-3");
}

TEST_F(ScanReorder, ExchangeGroupsByTheZValuesBeforeTheLast)
{
    COld d;
    d.xco = CCoord("E", "meV");
    d.ZCo = {CCoord("T", "K"), CCoord("Q", "1/A")};
    // Each entry is the x list and the z vector of a scan. Scans 0 and 1 share the first z value
    // 10 and form one group; scan 2 with 20 is a group of its own.
    const std::vector<std::pair<V, V>> scans = {
        {{1, 2}, {10, 0.5}}, {{2}, {10, 1.5}}, {{1}, {20, 0.5}}};
    for (const auto& [x, z] : scans) {
        CScan s;
        for (double xv : x)
            s.push_xy(xv, 100 * xv + z[1]);
        s.z = z;
        // Error bars are set only to show below that the exchanged scans carry none.
        s.dy.assign(x.size(), 1);
        d.VS.push_back(s);
    }
    Store({&d}, "0");
    std::string out = Typed("", [] { NManip::ScaExch(); });
    EXPECT_EQ(out,
              "msx # exchanging x=E (meV) against z1=Q (1/A)\n"
              "group of scans 0 .. 1 has 2 different x\n"
              "group of scans 2 .. 2 has 1 different x\n");
    const COld& r = D(1);
    EXPECT_EQ(r.xco.str(), "Q (1/A)");
    EXPECT_EQ(r.ZCo[1].str(), "E (meV)");
    ASSERT_EQ(r.nScan(), 3u);
    // x = 1 occurs in scan 0 only, so the first result scan has one point, at the former z value
    // 0.5.
    EXPECT_EQ(r.VS[0].z, (V{10, 1}));
    EXPECT_EQ(r.VS[0].x, (V{0.5}));
    EXPECT_EQ(r.VS[1].z, (V{10, 2}));
    EXPECT_EQ(r.VS[1].x, (V{0.5, 1.5}));
    // x = 2 occurs in scans 0 and 1, with y = 100*2 + 0.5 and 100*2 + 1.5.
    EXPECT_EQ(r.VS[1].y, (V{200.5, 201.5}));
    EXPECT_TRUE(r.VS[1].dy.empty());
    EXPECT_EQ(r.VS[2].z, (V{20, 1}));
}

TEST_F(ScanReorder, SortingByAnExpressionSkipsCurveFiles)
{
    COld d = WithZ({{3}, {1}, {2}}, 1);
    COlc c;
    Store({&d, &c}, "0-1");
    Typed("z0\n", [] { NManip::ScaSortByExpr(); });
    ASSERT_EQ(NOlm::MOM.size(), 3u);
    const COld& r = D(2);
    // The keys are 3, 1, 2, so the ascending order takes scans 1, 2, 0.
    EXPECT_EQ(r.VS[0].y, (V{1}));
    EXPECT_EQ(r.VS[1].y, (V{2}));
    EXPECT_EQ(r.VS[2].y, (V{0}));
    EXPECT_EQ(r.lDoc.back(), "mso z0");
    EXPECT_EQ(NOlm::FSel.str(), "2");
}

}  // namespace
