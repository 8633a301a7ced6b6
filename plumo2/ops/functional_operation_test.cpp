/*
 * Checks the running integral, the difference quotients and the failing autocorrelation on files
 * held in the on-line memory. A test builds its input with File, hands it to Store together with
 * the selection, runs the operation and reads the result back through D. Without the overwrite
 * flag the result is appended behind the inputs and becomes the selection; with it the selected
 * file itself changes. Tests that loop over cases clear the memory first, so that the input is
 * file 0 again in each round.
 */
#include "ops/functional_operation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "core/utilities.h"

namespace {

using V = std::vector<double>;

class Functional : public MemoryTest {
protected:
    // The pointer is dereferenced untested, so k must be the index of a data file, not of a curve
    // file.
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }

    // A one-scan file (x in s, y in "counts") with the points given.
    static COld File(const V& x, const V& y)
    {
        COld d;
        d.name = "f";
        d.xco = CCoord("t", "s");
        d.yco = CCoord("I", "counts");
        CScan s;
        // The error 0.1 on each point lets the tests tell that the integral keeps dy while the
        // derivative drops it. y must have at least as many values as x.
        for (size_t i = 0; i < x.size(); ++i)
            s.push_xyd(x[i], y[i], 0.1);
        // The scan is added even when x is empty, so File({}, {}) has one scan of no points, not
        // zero scans.
        d.VS.push_back(s);
        return d;
    }
};

TEST_F(Functional, RunningIntegralByTrapezoids)
{
    struct Case {
        V x, y, want;
    };
    // Third case: 0 + 1 * (0 + 2) / 2 = 1, then 1 + 2 * (2 + 2) / 2 = 5. The inputs and sums are
    // exact in binary, which is why the vectors can be compared with plain equality.
    const Case cases[] = {
        {{0, 1, 2}, {1, 1, 1}, {0, 1, 2}},
        {{0, 0.25, 0.5}, {1, 1, 1}, {0, 0.25, 0.5}},
        {{0, 1, 3}, {0, 2, 2}, {0, 1, 5}},
        {{5}, {3}, {0}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        MemoryTest::Clear();
        COld d = File(c.x, c.y);
        Store({&d}, "0");
        NOperate::FunctionalIntegrate();
        ASSERT_EQ(NOlm::MOM.size(), 2u);
        EXPECT_EQ(D(1).VS[0].y, c.want);
        EXPECT_EQ(D(1).VS[0].x, c.x);
        EXPECT_EQ(D(1).VS[0].dy, V(c.x.size(), 0.1));
        EXPECT_EQ(D(0).VS[0].y, c.y);
    }
    // After the loop the memory holds the last case, the scan without points: name, unit and
    // history line are set even where there is nothing to integrate.
    EXPECT_EQ(D(1).yco, CCoord("Int dt I", "s * counts"));
    EXPECT_EQ(D(1).lDoc, std::vector<std::string>{"ofi"});
    EXPECT_EQ(NOlm::FSel.str(), "1");
}

// The integral of sin over [0, pi] with 1000 trapezoids is
// (pi/1000) cot(pi/2000), a little below 2.
TEST_F(Functional, IntegralOfSineMatchesTheClosedForm)
{
    V x, y;
    for (int j = 0; j <= 1000; ++j) {
        x.push_back(j * mystd::PI / 1000);
        y.push_back(std::sin(x.back()));
    }
    COld d = File(x, y);
    Store({&d}, "0");
    NOperate::FunctionalIntegrate();
    const double h = mystd::PI / 1000;
    EXPECT_NEAR(D(1).VS[0].y.back(), h / std::tan(h / 2), 1e-13);
    // The trapezoid error is about h^2 / 6 = 1.6e-6, far above the tolerance, so the exact value 2
    // would fail here. At the half-way point it is about h^2 / 12 = 8.2e-7, just inside the 1e-6
    // allowed below.
    EXPECT_NEAR(D(1).VS[0].y.back(), 1.99999835506566, 1e-13);
    // The running values follow 1 - cos x within the same error.
    EXPECT_NEAR(D(1).VS[0].y[500], 1 - std::cos(x[500]), 1e-6);
}

TEST_F(Functional, DerivativeAtMidpoints)
{
    struct Case {
        V x, y, want_x, want_y;
    };
    // First case: the midpoints are 0.5 and 2, the quotients 2 / 1 and 1 / 2. In the second the
    // two points at x = 1 give the quotient 0 instead of a division by zero, and the next pair
    // gives (9 - 7) / 1 = 2 at 1.5. A single point has no neighbour and leaves an empty scan.
    const Case cases[] = {
        {{0, 1, 3}, {0, 2, 3}, {0.5, 2}, {2, 0.5}},
        {{1, 1, 2}, {5, 7, 9}, {1, 1.5}, {0, 2}},
        {{4}, {1}, {}, {}},
    };
    for (const Case& c : cases) {
        MemoryTest::Clear();
        COld d = File(c.x, c.y);
        // The derivative builds a fresh scan, so z survives only because it is copied over; a
        // value is set here to see that.
        d.VS[0].z = {7};
        d.ZCo = {CCoord("T", "K")};
        Store({&d}, "0");
        NOperate::FunctionalDerivate();
        const CScan& s = D(1).VS.at(0);
        EXPECT_EQ(s.x, c.want_x);
        EXPECT_EQ(s.y, c.want_y);
        EXPECT_TRUE(s.dy.empty());
        EXPECT_EQ(s.z, V{7});
    }
    EXPECT_EQ(D(1).yco, CCoord("dI / dt", "counts / s"));
    EXPECT_EQ(D(1).lDoc, std::vector<std::string>{"ofd"});
}

// For y = x^2 the quotient (b^2 - a^2) / (b - a) is a + b, exactly twice the midpoint whatever the
// spacing, hence the uneven grid. The first pair, -1 and -0.963, gives -1.963. Only rounding is
// left for the tolerance to cover.
TEST_F(Functional, DerivativeOfASquareIsTwiceTheMidpoint)
{
    V x, y;
    for (int j = 0; j <= 50; ++j) {
        x.push_back(-1 + 0.037 * j * j);
        y.push_back(x.back() * x.back());
    }
    COld d = File(x, y);
    Store({&d}, "0");
    NOperate::FunctionalDerivate();
    const CScan& s = D(1).VS[0];
    ASSERT_EQ(s.size(), 50u);
    for (unsigned i = 0; i < 50; ++i) {
        EXPECT_DOUBLE_EQ(s.x[i], (x[i] + x[i + 1]) / 2);
        EXPECT_NEAR(s.y[i], 2 * s.x[i], 1e-12 * (1 + std::fabs(s.x[i])));
    }
}

TEST_F(Functional, OverwriteGivesTheSameNumbersInPlace)
{
    COld d = File({0, 0.5, 2}, {1, 3, 2});
    Store({&d}, "0");
    // The integral becomes file 1 and the new selection, so the derivative works on it and stores
    // file 2. The values go from y = (1, 3, 2) to (0, 1, 4.75) and then to the quotients 2 and 2.5
    // at x = 0.25 and 1.25.
    NOperate::FunctionalIntegrate();
    NOperate::FunctionalDerivate();
    // File 0 is still the untouched input and must be selected again before the flag is set, so
    // that both operations now run on it in turn.
    NOlm::FSel = CList("0", 0, 2);
    NOlm::overwrite = true;
    NOperate::FunctionalIntegrate();
    NOperate::FunctionalDerivate();
    ASSERT_EQ(NOlm::MOM.size(), 3u);
    EXPECT_EQ(D(0).VS[0].x, D(2).VS[0].x);
    EXPECT_EQ(D(0).VS[0].y, D(2).VS[0].y);
    EXPECT_EQ(D(0).yco, D(2).yco);
    EXPECT_EQ(D(0).lDoc, (std::vector<std::string>{"ofi", "ofd"}));
    EXPECT_EQ(NOlm::FSel.str(), "0");
}

TEST_F(Functional, CurveFilesAreSkipped)
{
    COld d = File({0, 1}, {1, 1});
    COlc c;
    c.name = "c";
    // The curve is file 0 and the data file is file 1; the one result is file 2, and the curve
    // drops out of the selection although it was selected.
    Store({&c, &d}, "0,1");
    NOperate::FunctionalIntegrate();
    ASSERT_EQ(NOlm::MOM.size(), 3u);
    EXPECT_EQ(NOlm::FSel.str(), "2");
    EXPECT_EQ(D(2).VS[0].y, (V{0, 1}));
}

TEST_F(Functional, AutocorrelationIsOutOfService)
{
    struct Case {
        V x;
        const char* error;
    };
    const Case cases[] = {{{0, 1, 2}, "AC ausser Betrieb"}, {{0, 1}, "AC n<=2"}};
    for (const Case& c : cases) {
        MemoryTest::Clear();
        COld d = File(c.x, c.x);
        Store({&d}, "0");
        EXPECT_EQ(ErrorOf("", [] { NOperate::FunctionalAutocorrelate(); }), c.error);
        // The error comes before the working copy is stored, so the copy with its new labels is
        // lost and file 0 stays as it was. The selection had already been emptied for the results
        // and remains so.
        EXPECT_EQ(NOlm::MOM.size(), 1u);
        EXPECT_TRUE(D(0).lDoc.empty());
        EXPECT_EQ(NOlm::FSel.str(), "-");
    }
    // In place the failing file keeps its new name and line.
    NOlm::FSel = CList("0", 0, 0);
    NOlm::overwrite = true;
    EXPECT_EQ(ErrorOf("", [] { NOperate::FunctionalAutocorrelate(); }), "AC n<=2");
    EXPECT_EQ(D(0).yco, CCoord("ac{I}", "counts^2"));
    EXPECT_EQ(D(0).lDoc, std::vector<std::string>{"ofac"});
    // A file without scans is stored with the new names.
    MemoryTest::Clear();
    COld empty = File({}, {});
    // File always adds a scan, and an empty one would still raise "AC n<=2"; only a file with no
    // scan at all passes. The count of 2 below also needs the overwrite flag to be off again after
    // Clear.
    empty.VS.clear();
    Store({&empty}, "0");
    NOperate::FunctionalAutocorrelate();
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(D(1).yco, CCoord("ac{I}", "counts^2"));
    EXPECT_EQ(D(1).lDoc, std::vector<std::string>{"ofac"});
}

}  // namespace
