/*
 * Runs the commands that keep, delete or split points on typed answers and checks the printed
 * ranges, the resulting files and the error texts. Besides the memory and the selection, the
 * commands share state across calls: their last accepted answer is a static default that RETURN
 * takes again. Some refusals come before the selection is replaced and others after it, so the
 * tests check the selection or set it back between commands.
 */
#include "ops/point_manip.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"

namespace {

using V = std::vector<double>;

class PointSelection : public MemoryTest {
protected:
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }
};

TEST_F(PointSelection, BlocksBreakAtStepsThatDoNotFit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the first case the step is 1 and blocks have 2 points: 0 and 1 stay, point 2 fails
    // against its successor, 3 and 4 stay, and point 5 is too few for a block. In the last case
    // the step 1.00001 is off by 1e-5, so points 0 to 1 go, then 2 to 3 as overhang.
    struct Case {
        V x;
        const char* answer;
        const char* printed;
        V kept;
    } cases[] = {
        // A not-a-number x fits no step: its point goes alone.
        {{0, 1, nan, 3, 4, 5}, "2\n", "unselect 2 to 2\noverhang 5 to 5\n", {0, 1, 3, 4}},
        // Steps within 1e-6 of the first one fit.
        {{0, 1, 2.0000005, 3}, "4\n", "", {0, 1, 2.0000005, 3}},
        {{0, 1, 2.00001, 3}, "4\n", "error no data point left", {}},
    };
    for (const Case& c : cases) {
        Clear();
        COld d = Data("d", 1, c.x);
        Store({&d}, "0");
        std::string out;
        try {
            out = Typed(c.answer, [] { NManip::PtsRetainEqui(); });
            // The captured text starts with the prompt, which is cut off up to its question mark.
            out = out.substr(out.find("? ") + 2);
        } catch (const CError& e) {
            // A throw leaves out unassigned, so ranges printed before the error are not compared.
            out = std::string("error ") + e.what();
        }
        EXPECT_EQ(out, c.printed) << c.answer;
        if (c.kept.empty()) {
            EXPECT_EQ(NOlm::MOM.size(), 1u) << c.answer;
            continue;
        }
        ASSERT_EQ(NOlm::MOM.size(), 2u);
        const V& x = D(1).VS[0].x;
        ASSERT_EQ(x.size(), c.kept.size());
        for (size_t i = 0; i < x.size(); ++i)
            EXPECT_EQ(std::isnan(x[i]), std::isnan(c.kept[i])) << i;
    }
}

TEST_F(PointSelection, RefusalsLeaveTheMemoryAlone)
{
    // One point gives no first step, which the block command needs to compare the others with.
    COld one = Data("one", 1, {5});
    Store({&one}, "0");
    EXPECT_EQ(ErrorOf("3\n", [] { NManip::PtsRetainEqui(); }), "not enough data points");
    // The failed command has started a new, empty selection.
    EXPECT_EQ(NOlm::FSel.size(), 0u);
    NOlm::FSel = CList("0", 0, 0);
    // A negative block size is refused before anything changes, and the
    // size before it stays the default.
    EXPECT_EQ(ErrorOf("-1\n", [] { NManip::PtsRetainEqui(); }), "Block size -1 is negative");
    // The size is checked before the files are visited, so the selection is still the input.
    EXPECT_EQ(NOlm::FSel.str(), "0");
    // RETURN must reach the check of the points: had -1 become the default, the message would be
    // the one on negative sizes.
    EXPECT_EQ(ErrorOf("\n", [] { NManip::PtsRetainEqui(); }), "not enough data points");
    NOlm::FSel = CList("0", 0, 0);
    EXPECT_EQ(ErrorOf("", [] { NManip::PtsSelect("x"); }), "FATAL: invalid del_or_ret");
    EXPECT_EQ(ErrorOf("3\n", [] { NManip::PtsSelect("r"); }),
              "list value [3] out of bounds (0,0)");
    // Neither an answer that is no list nor one that fails at the bounds
    // of a scan becomes the default: RETURN takes the last accepted one.
    NOlm::FSel = CList("0", 0, 0);
    EXPECT_EQ(ErrorOf("gw\n", [] { NManip::PtsSelect("r"); }), "invalid list value [gw]");
    EXPECT_EQ(NOlm::MOM.size(), 1u);
    NOlm::FSel = CList("0", 0, 0);
    // This accepted answer becomes the default, and adds the second file.
    Typed("0\n", [] { NManip::PtsSelect("r"); });
    NOlm::FSel = CList("0", 0, 0);
    EXPECT_EQ(ErrorOf("3\n", [] { NManip::PtsSelect("d"); }),
              "list value [3] out of bounds (0,0)");
    NOlm::FSel = CList("0", 0, 0);
    // Deleting and retaining share one default, so the prompt shows 0 from the retain command, not
    // the 3 refused by the delete command in between.
    EXPECT_EQ(Typed("\n", [] { NManip::PtsSelect("r"); }), "Retain which points [0] ? ");
    EXPECT_EQ(NOlm::MOM.size(), 3u);
}

TEST_F(PointSelection, RetainedPointsKeepErrorBarsAndZ)
{
    // Only scan 1 gets error bars, so the result must keep the two scans apart in this.
    COld d = Data("d", 2, {1, 2, 3}, "T");
    d.VS[1].dy = {0.1, 0.2, 0.3};
    d.VS[1].dz = {0.5};
    Store({&d}, "0");
    Typed("2,0\n", [] { NManip::PtsSelect("r"); });
    const COld& r = D(1);
    ASSERT_EQ(r.nScan(), 2u);
    // The list only sets a flag per point, so 2,0 still yields the points in scan order; the doc
    // line keeps the order typed.
    EXPECT_EQ(r.VS[0].x, (V{1, 3}));
    EXPECT_TRUE(r.VS[0].dy.empty());
    EXPECT_EQ(r.VS[1].y, (V{11, 31}));
    EXPECT_EQ(r.VS[1].dy, (V{0.1, 0.3}));
    EXPECT_EQ(r.VS[1].z, (V{1}));
    EXPECT_EQ(r.VS[1].dz, (V{0.5}));
    EXPECT_EQ(r.lDoc.back(), "mpr 2,0");
}

TEST_F(PointSelection, ListsBeyondEveryScanAreRefusedBeforeTheyAreMade)
{
    // The bound 4 is the last index of the longest selected scan, here in the second file. The
    // entry 5 is the first beyond it, and the large ones would make a list of billions of entries
    // if a range were expanded before the check.
    struct Case {
        const char* answer;
        void (*command)();
        const char* error;
    } cases[] = {
        {"0-4294967294\n", [] { NManip::PtsSelect("d"); }, "list value [4294967294] out of bounds (0,4)"},
        {"0-4294967294\n", [] { NManip::PtsSelect("r"); }, "list value [4294967294] out of bounds (0,4)"},
        {"0,4294967295\n", NManip::PtsBreak, "list value [4294967295] out of bounds (0,4)"},
        {"5\n", NManip::PtsBreak, "list value [5] out of bounds (0,4)"},
    };
    for (const Case& c : cases) {
        Clear();
        COld shorter = Data("shorter", 2, {1, 2, 3});
        COld longer = Data("longer", 1, {1, 2, 3, 4, 5});
        Store({&shorter, &longer}, "0-1");
        EXPECT_EQ(ErrorOf(c.answer, c.command), c.error) << c.answer;
        // Nothing is made and the selection stays.
        EXPECT_EQ(NOlm::MOM.size(), 2u) << c.answer;
        EXPECT_EQ(NOlm::FSel.str(), "0-1") << c.answer;
    }
    // A list within the longest scan still meets the bounds of each scan.
    COld shorter = Data("shorter", 1, {1, 2, 3});
    COld longer = Data("longer", 1, {1, 2, 3, 4, 5});
    Clear();
    // The longer scan comes first: point 4 is deleted there and the result stored as file 2,
    // before the shorter scan refuses the same list. That result stays in memory after the error.
    Store({&longer, &shorter}, "0-1");
    EXPECT_EQ(ErrorOf("4\n", [] { NManip::PtsSelect("d"); }), "list value [4] out of bounds (0,2)");
    EXPECT_EQ(NOlm::MOM.size(), 3u);
    EXPECT_EQ(D(2).VS[0].x, (V{1, 2, 3, 4}));
}

}  // namespace
