/*
 * Runs the commands that average equal x, groups of points and mirror partners on typed answers,
 * then compares the file they add to the on-line memory, or the text of the error they throw. A
 * test stores its inputs first, so they take the lowest indices and the results follow. Memory and
 * selection are shared state: a command starts a new selection, so a second one on the same input
 * needs the selection set back.
 */
#include "ops/point_manip.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "expr/eval_test_support.h"

namespace {

using V = std::vector<double>;

class PointAveraging : public MemoryTest {
protected:
    void SetUp() override
    {
        MemoryTest::SetUp();
        use_catalogue();
    }
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }
};

TEST_F(PointAveraging, GroupsOnAScanWithoutPointsGiveAnEmptyScan)
{
    COld d = Data("d", 2, {1, 2, 3, 4}, "T");
    d.VS[0].x.clear();
    d.VS[0].y.clear();
    Store({&d}, "0");
    Typed("0,2\n", [] { NManip::PtsAvge(); });
    const COld& r = D(1);
    ASSERT_EQ(r.nScan(), 2u);
    EXPECT_EQ(r.VS[0].size(), 0u);
    EXPECT_EQ(r.VS[0].z, (V{0}));
    // The starts 0 and 2 and the scan size 4 bound two groups. With y = 10 x + scan index, scan 1
    // gives (11 + 21) / 2 = 16 and (31 + 41) / 2 = 36.
    EXPECT_EQ(r.VS[1].x, (V{1.5, 3.5}));
    EXPECT_EQ(r.VS[1].y, (V{16, 36}));
    EXPECT_EQ(r.lDoc.back(), "mpa 0,2");
}

TEST_F(PointAveraging, GroupsOutsideTheScanNameFileAndScan)
{
    COld d = Data("d", 2, {1, 2, 3});
    // Only the second copy is selected, so the message must carry its index in memory, 1, not its
    // place in the selection, 0.
    Store({&d, &d}, "1");
    std::string err = ErrorOf("0,7\n", [] { NManip::PtsAvge(); });
    EXPECT_EQ(err, "File 1, scan 0 invalid group");
}

TEST_F(PointAveraging, EqualXMergesOnlyNeighboursAndNeverNotANumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    COld d = Data("d", 1, {nan, nan, 2, 2});
    d.VS[0].dy = {1, 1, 1, 1};
    Store({&d}, "0");
    Typed("", [] { NManip::PtsAvgeEq(); });
    const CScan& s = D(1).VS[0];
    // NaN does not equal itself, so both NaN points stay single, while the two points at 2 merge.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(std::isnan(s.y[0]));  // 10 * nan
    EXPECT_EQ(s.x[2], 2);
    EXPECT_EQ(s.y[2], 20);
    EXPECT_TRUE(s.dy.empty());
}

TEST_F(PointAveraging, SymmetrizeRefusesScansItCannotFold)
{
    // For x = 0, 1, 2 the mirror 2 gives c = 2, leaving no point c + 1, and -1.5 gives c = -1.
    struct Case {
        V x;
        const char* mirror;
        const char* error;
    } cases[] = {
        {{3, 2, 1}, "2", "not sorted"},
        {{1, 2, 4}, "2", "not equidistant"},
        {{1}, "1", "vector too short to determine sorting"},
        {{0, 1, 2}, "2", "nothing to symmetrize"},   // no point above the mirror
        {{0, 1, 2}, "-1.5", "nothing to symmetrize"},  // none at or below it
    };
    for (const Case& c : cases) {
        Clear();
        COld d = Data("d", 1, c.x);
        Store({&d}, "0");
        EXPECT_EQ(ErrorOf(std::string(c.mirror) + "\n", [] { NManip::PtsSymmetrize(); }), c.error)
            << c.mirror;
        EXPECT_EQ(NOlm::MOM.size(), 1u);
    }
}

TEST_F(PointAveraging, SymmetrizedScansKeepZButNoErrorBars)
{
    COld d = Data("d", 1, {-1, 0, 1}, "T");
    d.VS[0].dy = {1, 1, 1};
    d.VS[0].dz = {2};
    Store({&d}, "0");
    // The mirror halfway between points 0 and 1, from the data: c = 0.
    Typed("x[,,0]+0.5\n", [] { NManip::PtsSymmetrize(); });
    const CScan& s = D(1).VS[0];
    // Points 0 and 1 pair to x = (0 + 1) / 2 and y = (-10 + 0) / 2; point 2 has no partner and is
    // kept as it is.
    EXPECT_EQ(s.x, (V{0.5, 1}));
    EXPECT_EQ(s.y, (V{-5, 10}));
    EXPECT_EQ(s.z, (V{0}));
    EXPECT_TRUE(s.dy.empty());
    EXPECT_TRUE(s.dz.empty());
}

// References by rational arithmetic (python3's fractions) on the doubles
// given, rounded to a double.
TEST_F(PointAveraging, SymmetrizeAGridWiderThanTheLargestDouble)
{
    COld d = Data("d", 1, {-1.5e308, -0.5e308, 0.5e308, 1.5e308});
    d.VS[0].y = {1e308, 1.5e308, 1.7e308, 1.2e308};
    Store({&d}, "0");
    Typed("0\n", [] { NManip::PtsSymmetrize(); });
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    const CScan& s = D(1).VS[0];
    // The step is 1e308, the mirror after point 1: two pairs.
    EXPECT_EQ(s.x, (V{0.5e308, 1.5e308}));
    ASSERT_EQ(s.y.size(), 2u);
    // The sum 1.5e308 + 1.7e308 overflows, so half_sum adds the halves instead.
    EXPECT_DOUBLE_EQ(s.y[0], 1.6e308);
    EXPECT_DOUBLE_EQ(s.y[1], 1.1e308);
    // A mirror beyond the doubles from the first point.
    Clear();
    // By halves, 1.25e308 / 1.5e308 truncates to c = 0: one pair.
    COld two = Data("two", 1, {-1.5e308, 1.5e308});
    Store({&two}, "0");
    Typed("1e308\n", [] { NManip::PtsSymmetrize(); });
    EXPECT_EQ(D(1).VS[0].x, V{1.5e308});
}

TEST_F(PointAveraging, MeansOfValuesNearTheLargestDouble)
{
    COld d = Data("d", 1, {1.7e308, 1.7e308, 1e308});
    d.VS[0].y = {-1.7e308, -1.7e308, 1};
    Store({&d}, "0");
    Typed("0\n", [] { NManip::PtsAvge(); });
    ASSERT_EQ(D(1).VS[0].size(), 1u);
    EXPECT_DOUBLE_EQ(D(1).VS[0].x[0], 1.4666666666666666e308);
    EXPECT_DOUBLE_EQ(D(1).VS[0].y[0], -1.1333333333333334e308);
    // The first command selected its own result; this goes back to the input.
    NOlm::FSel = CList("0", 0, 1);
    Typed("", [] { NManip::PtsAvgeEq(); });
    EXPECT_EQ(D(2).VS[0].x, (V{1.7e308, 1e308}));
    EXPECT_EQ(D(2).VS[0].y, (V{-1.7e308, 1}));
}

}  // namespace
