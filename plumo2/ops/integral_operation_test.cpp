/*
 * Checks the two operations that reduce each scan to a point, and the grouping of these points by
 * z that both rely on. The commands run with typed answers against files in the on-line memory,
 * and results are read back from the index behind the inputs; the grouping is also called directly
 * with small z tables. Several tests look at the selection as well, because the commands empty it
 * before they work on the files but after the questions.
 */
#include "ops/integral_operation.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "expr/eval_test_support.h"
#include "ops/z_grouping.h"

namespace {

using V = std::vector<double>;

class IntegralOp : public MemoryTest {
protected:
    void SetUp() override
    {
        MemoryTest::SetUp();
        use_catalogue();
    }
    // The pointer is dereferenced untested, so k must be the index of a data file.
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }

    // Six scans of three points y = (T, q, 1) with z (T, q): T of two
    // values, q of three.
    static COld TemperatureSeries()
    {
        COld d;
        d.name = "series";
        d.xco = CCoord("E", "meV");
        d.yco = CCoord("S", "b");
        d.ZCo = {CCoord("T", "K"), CCoord("q", "A-1")};
        // T is the outer loop, so scans of equal T are neighbours. The grouping compares
        // neighbours only; with q outside, each T would be split over several output scans.
        for (double T : {10, 20})
            for (double q : {0.5, 1.0, 1.5}) {
                CScan s;
                s.push_xy(-1, T);
                s.push_xy(0, q);
                s.push_xy(1, 1);
                s.z = {T, q};
                d.VS.push_back(s);
            }
        return d;
    }
};

TEST_F(IntegralOp, OiGroupsByTheNextToLastZ)
{
    COld d = TemperatureSeries();
    Store({&d}, "0");
    // Points 0 and 1 of a scan hold T and q, so the expression is T + q: 10 + 0.5 = 10.5 for the
    // first scan. The last coordinate q becomes x, and T remains as the z of the two output scans.
    Typed("y[,,0]+y[,,1]\n", [] { NOperate::Integral(); });
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    const COld& r = D(1);
    EXPECT_EQ(r.xco, CCoord("q", "A-1"));
    EXPECT_EQ(r.ZCo, std::vector<CCoord>{CCoord("T", "K")});
    EXPECT_EQ(r.yco.name, "S+S");
    EXPECT_EQ(r.lDoc, std::vector<std::string>{"oi y[,,0]+y[,,1]"});
    ASSERT_EQ(r.nScan(), 2u);
    EXPECT_EQ(r.VS[0].x, (V{0.5, 1.0, 1.5}));
    EXPECT_EQ(r.VS[0].y, (V{10.5, 11, 11.5}));
    EXPECT_EQ(r.VS[0].z, V{10});
    EXPECT_EQ(r.VS[1].y, (V{20.5, 21, 21.5}));
    EXPECT_EQ(r.VS[1].z, V{20});
    EXPECT_EQ(NOlm::FSel.str(), "1");
    // Under "=" the result joins the selection.
    NOlm::FSel = CList("0", 0, 1);
    NOlm::overwrite = true;
    Typed("nj\n", [] { NOperate::Integral(); });
    EXPECT_EQ(NOlm::FSel.str(), "0,2");
    // The file has six scans of three points, so the value 6 shows that nj counts the scans.
    EXPECT_EQ(D(2).VS[1].y, (V{6, 6, 6}));
}

TEST_F(IntegralOp, GroupingStartsAScanAtEachChangeAndAtEveryNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<V> z;  // z values per input scan
        std::vector<V> x;  // expected x per output scan
        std::vector<V> zout;
    };
    // In the first case the last scan has z = 1 like the first two, but z = 2 lies between, so it
    // starts a scan of its own. NaN differs even from itself and splits every time. With a single
    // z coordinate nothing is left to group by, and all points land in one scan without z.
    const Case cases[] = {
        {{{1, 5}, {1, 6}, {2, 7}, {1, 8}}, {{5, 6}, {7}, {8}}, {{1}, {2}, {1}}},
        {{{nan, 5}, {nan, 6}}, {{5}, {6}}, {{nan}, {nan}}},
        {{{3}, {4}, {3}}, {{3, 4, 3}}, {{}}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        COld d;
        d.ZCo.resize(c.z.empty() ? 2 : c.z[0].size());
        for (const V& z : c.z) {
            CScan s;
            s.z = z;
            d.VS.push_back(s);
        }
        V x = NOperate::LastZ(d);
        // x is passed for y too, so equal x and y in the output show that the points stayed
        // paired.
        std::vector<CScan> out = NOperate::GroupByZ(d, x, x);
        ASSERT_EQ(out.size(), c.x.size());
        for (size_t m = 0; m < out.size(); ++m) {
            EXPECT_EQ(out[m].x, c.x[m]);
            EXPECT_EQ(out[m].y, c.x[m]);
            ASSERT_EQ(out[m].z.size(), c.zout[m].size());
            // The z values are compared one by one because NaN == NaN is false and a plain vector
            // comparison would fail on the second case.
            for (size_t iz = 0; iz < out[m].z.size(); ++iz)
                EXPECT_TRUE(out[m].z[iz] == c.zout[m][iz] ||
                            (std::isnan(out[m].z[iz]) && std::isnan(c.zout[m][iz])));
        }
    }
}

TEST_F(IntegralOp, OiWithoutZPrintsTheValueOfScanZero)
{
    COld d = Data("d", 3, {1, 2});
    Store({&d}, "0");
    // The expression doubles the y of point 1 in scan 0, which is 20 here.
    EXPECT_EQ(Typed("y[,,1]*2\n", [] { NOperate::Integral(); }), "Functional ? results: 40\n");
    EXPECT_EQ(NOlm::MOM.size(), 1u);
    // Printing stores no file, yet the selection was already emptied.
    EXPECT_EQ(NOlm::FSel.str(), "-");
    // An empty answer ends the command before the selection changes.
    NOlm::FSel = CList("0", 0, 0);
    Typed("\\\n", [] { NOperate::Integral(); });
    EXPECT_EQ(NOlm::FSel.str(), "0");
}

TEST_F(IntegralOp, FilesThatCannotBeReduced)
{
    COld noscans;
    noscans.ZCo = {CCoord("T", "")};
    COld short_z = TemperatureSeries();
    short_z.VS[4].z.pop_back();
    COld noz = Data("d", 1, {1, 2});
    COld two = TemperatureSeries();
    for (CScan& s : two.VS)
        s.erase(2, 3);
    Store({&noscans, &short_z, &noz, &two}, "0");
    struct Case {
        const char* sel;
        const char* typed;
        void (*op)();
        std::string error;
    };
    const Case cases[] = {
        {"0", "y\n", NOperate::Integral, "input file has no scans"},
        {"1", "y\n", NOperate::Integral, "scan 4 lacks z values"},
        {"0", "0\n1\n", NOperate::IntXY, "input file has no scans"},
        {"1", "0\n1\n", NOperate::IntXY, "scan 4 lacks z values"},
        {"2", "0\n1\n", NOperate::IntXY, "no z in file 2"},
        {"3", "0\n2\n", NOperate::IntXY, "not enough columns in scan 0"},
        {"3", "2\n0\n", NOperate::IntXY, "not enough columns in scan 0"},
    };
    for (const Case& c : cases) {
        // Each failing command has already emptied the selection, so it is set anew for each case.
        NOlm::FSel = CList(c.sel, 0, 3);
        EXPECT_EQ(ErrorOf(c.typed, c.op), c.error) << c.typed;
    }
    EXPECT_EQ(NOlm::MOM.size(), 4u);
}

TEST_F(IntegralOp, OixyTakesTwoColumnsOfEachScan)
{
    COld d = TemperatureSeries();
    Store({&d}, "0");
    // x comes from column 2, which is 1 in each scan, and y from column 0, which is T. The points
    // are still grouped by T, so three points share x = 1 in each output scan.
    Typed("2\n0\n", [] { NOperate::IntXY(); });
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    const COld& r = D(1);
    EXPECT_EQ(r.xco, CCoord("x", ""));
    EXPECT_EQ(r.yco, CCoord("y", ""));
    EXPECT_EQ(r.ZCo, std::vector<CCoord>{CCoord("T", "K")});
    EXPECT_EQ(r.lDoc, std::vector<std::string>{"oixy 2 0"});
    ASSERT_EQ(r.nScan(), 2u);
    EXPECT_EQ(r.VS[1].x, (V{1, 1, 1}));
    EXPECT_EQ(r.VS[1].y, (V{20, 20, 20}));
    // The answers are the next defaults; a negative one ends at once.
    NOlm::FSel = CList("0", 0, 1);
    // A negative first answer ends the command before the second question is printed. In the next
    // call the empty line accepts the default 2 and the second question is reached.
    EXPECT_EQ(Typed("-1\n", [] { NOperate::IntXY(); }), "x from column [2] ? ");
    EXPECT_EQ(Typed("\n-1\n", [] { NOperate::IntXY(); }),
              "x from column [2] ? y from column [0] ? ");
    EXPECT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(NOlm::FSel.str(), "0");
}

}  // namespace
