/*
 * Checks the axis range from its automatic state through direct limits, rounding and the typed
 * dialog, together with the conversion between values and plot coordinates. An infinite bound
 * stands for an open side, and a range with one is shown as "*". Errors are compared by their
 * text, and after a refused answer the range is checked as well. The dialog tests feed typed input
 * and capture the printed output.
 */
#include "plot/axis.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/test_support.h"

namespace {

constexpr double oo = std::numeric_limits<double>::infinity();

// Writes the bounds directly, without the checks of setLimits, and after the constructor has set
// the log flag.
CAxis Axis(bool log, double inf, double sup)
{
    CAxis A(log);
    A.inf = inf;
    A.sup = sup;
    return A;
}

TEST(Axis, NewAxisIsAutomatic)
{
    CAxis A;
    EXPECT_FALSE(A.finite());
    EXPECT_EQ(A.str(), "*");
    EXPECT_EQ(A.info(), "lin -inf inf");
    EXPECT_EQ(CAxis(true).info(), "log -inf inf");
    EXPECT_TRUE(A.contains(-1e300));
    // The bounds are inclusive, so infinity itself lies in an automatic range; NaN does not, since
    // both comparisons with it are false.
    EXPECT_TRUE(A.contains(oo));
    EXPECT_FALSE(A.force);
    EXPECT_FALSE(A.contains(std::nan("")));
}

TEST(Axis, FiniteRangeTexts)
{
    CAxis A = Axis(false, 0, 10);
    EXPECT_TRUE(A.finite());
    EXPECT_EQ(A.str(), "0 10");
    EXPECT_EQ(A.info(), "lin 0 10");
    EXPECT_TRUE(A.contains(0));
    EXPECT_TRUE(A.contains(10));
    EXPECT_FALSE(A.contains(10.0000001));
    // One infinite bound is enough to make the range not finite, even though the upper one is
    // still 10.
    A.inf = -oo;
    EXPECT_FALSE(A.finite());
    EXPECT_EQ(A.str(), "*");
}

TEST(Axis, PlotCoordinatesLinearAndLogarithmic)
{
    // The range is 8 wide: 0 lies 2 above the lower limit, giving 2/8 = 0.25, and the fraction
    // 0.75 leads back to -2 + 6 = 4.
    CAxis lin = Axis(false, -2, 6);
    EXPECT_DOUBLE_EQ(lin.value2plotcoord(0), 0.25);
    EXPECT_DOUBLE_EQ(lin.pc(6), 10);
    EXPECT_DOUBLE_EQ(lin.plotcoord2value(0.75), 4);
    // Three decades: 10 is one of them from the lower limit, a third of the way, and pc multiplies
    // that by 10.
    CAxis log = Axis(true, 1, 1000);
    EXPECT_DOUBLE_EQ(log.pc(10), 10.0 / 3);
    EXPECT_DOUBLE_EQ(log.plotcoord2value(2.0 / 3), 100);
    EXPECT_EQ(thrown_text([&] { log.pc(-1); }), "negative value in log range");
    CAxis open;
    EXPECT_EQ(thrown_text([&] { open.pc(1); }), "undefined plot range");
    EXPECT_EQ(thrown_text([&] { open.plotcoord2value(0.5); }), "undefined plot range");
}

TEST(Axis, SetLimitsRefusesEmptyAndNonPositiveLogRanges)
{
    CAxis A;
    // Equal bounds are refused, as the conversion to plot coordinates divides by their difference.
    EXPECT_EQ(thrown_text([&] { A.setLimits("x", 2, 2); }), "Cannot set x plot range 2 .. 2");
    CAxis L(true);
    // Zero has no logarithm, so a log axis needs a lower limit above it.
    EXPECT_EQ(thrown_text([&] { L.setLimits("y", 0, 2); }), "Cannot set log y plot range 0 .. 2");
    L.setLimits("y", 0.5, 2);
    EXPECT_EQ(L.str(), "0.5 2");
}

struct Rounding {
    bool log;
    double lo, hi;        // data extremes
    double inf, sup;      // the rounded range
};

// For 3.2 to 97.5 the 5 % margin is 4.715, giving -1.515 and 102.215; two digits make -1.5, held
// at 0 because the data are positive, and 100. On the log axis 0.5 to 2000 is widened by the
// factor 4000^0.05, about 1.51, to 0.33 and 3000. Equal extremes have no range to widen: they
// become 5 - 1 and 5 + 1, or a decade to each side.
TEST(Axis, RoundedRangesAroundTheData)
{
    const Rounding cases[] = {
        {false, 3.2, 97.5, 0, 100},   {false, 0, 7.3, -0.37, 7.7},
        {false, -2.2, 3.9, -2.5, 4.2}, {false, -12.3, -0.4, -13, 0},
        {true, 0.5, 2000, 0.33, 3000}, {true, 3.2, 97.5, 2.7, 120},
        {false, 5, 5, 4, 6},           {true, 5, 5, 0.5, 50},
    };
    for (const Rounding& c : cases) {
        CAxis A(c.log);
        A.setRoundedLimits("x", c.lo, c.hi);
        EXPECT_DOUBLE_EQ(A.inf, c.inf) << c.lo << " " << c.hi;
        EXPECT_DOUBLE_EQ(A.sup, c.sup) << c.lo << " " << c.hi;
    }
}

TEST(Axis, RoundingErrors)
{
    CAxis A;
    EXPECT_EQ(thrown_text([&] { A.setRoundedLimits("x", -oo, 1); }),
              "unexpected inf limits when rounding x plot range");
    EXPECT_EQ(thrown_text([&] { A.setRoundedLimits("y", 3, 2); }), "Cannot round y plot range 3 .. 2");
    CAxis L(true);
    // The log check comes before the widening, which would otherwise divide by the lower extreme
    // of 0.
    EXPECT_EQ(thrown_text([&] { L.setRoundedLimits("x", 0, 2); }),
              "Cannot round log x plot range 0 .. 2");
}

TEST(Axis, LogCommandsMakeTheRangeAutomatic)
{
    CAxis A = Axis(true, 1, 10);
    // The axis is logarithmic already, and the range is still dropped.
    A.setLog(true);
    EXPECT_TRUE(A.logflag);
    EXPECT_FALSE(A.finite());
}

// Answers to "gx" on a fresh axis (or one set to 1 2): the range, what
// was printed and the error.
struct Answer {
    bool log;
    bool preset;         // the range is 1 2 before the question
    const char* typed;
    const char* range;   // str() afterwards
    const char* error;
};

TEST(Axis, RangeDialog)
{
    // The order of the bounds is checked before the scale, so "5 5" on a log axis gets the range
    // error. A lower bound of -inf passes the log check because it means an open side. Reversed or
    // unreadable bounds bring back the old range, while a failed scale check makes it automatic.
    const Answer cases[] = {
        {false, false, "\n", "*", "no error"},
        {false, true, "\n", "1 2", "no error"},
        {false, true, "*\n", "*", "no error"},
        {false, false, "2 1\n", "*", "invalid range 2 .. 1: lower bound not below upper bound"},
        {false, true, "0.6 0.2\n", "1 2", "invalid range 0.6 .. 0.2: lower bound not below upper bound"},
        {true, true, "5 5\n", "1 2", "invalid range 5 .. 5: lower bound not below upper bound"},
        {false, true, "5 -inf\n", "1 2", "invalid range 5 .. -inf: lower bound not below upper bound"},
        {false, false, "0 1e3\n", "0 1000", "no error"},
        {true, false, "0 10\n", "*", "log scale requires range above 0"},
        {true, false, "-inf 10\n", "*", "no error"},
        {false, false, "-1e39 0\n", "*", "lin scale exceeds typical PS implementation range (abs<3e38)"},
        {false, false, "0 4e38\n", "*", "lin scale exceeds typical PS implementation range (abs<3e38)"},
        {false, false, "x 1\n", "*", "invalid lower bound, expecting real number"},
        {false, true, "\\\n", "1 2", "no error"},
    };
    for (const Answer& c : cases) {
        CAxis A(c.log);
        if (c.preset)
            A.setLimits("x", 1, 2);
        TypedInput in(c.typed);
        std::string err;
        // The error is caught inside the capture, so the output printed before a throw is kept.
        Printed p = printed_by([&] { err = thrown_text([&] { A.Ask("Set x range"); }); });
        EXPECT_EQ(A.str(), c.range) << c.typed;
        EXPECT_EQ(err, c.error) << c.typed;
        // Only the beginning is compared, since a message about a bad number can follow the
        // question.
        EXPECT_EQ(p.out.rfind(c.preset ? "Set x range [1 2] ? " : "Set x range [*] ? ", 0), 0u)
            << p.out;
    }
}

// A refused upper bound leaves the range, and so the next default, as it
// was: the lower bound typed before it is not kept.
TEST(Axis, SingleNumberLeavesTheRange)
{
    for (bool preset : {false, true}) {
        CAxis A;
        if (preset)
            A.setLimits("x", 1, 2);
        const std::string before = A.str();
        // The 5 is read as lower bound before the empty rest fails; without the restoring, the
        // preset axis would be left at 5 to 2.
        TypedInput in("5\n");
        std::string err;
        Printed p = printed_by([&] { err = thrown_text([&] { A.Ask("Set x range"); }); });
        EXPECT_EQ(err, "invalid upper bound, expecting real number");
        EXPECT_EQ(A.str(), before);
        EXPECT_EQ(p.out, "Set x range [" + before + "] ? expecting double, found empty input\n");
    }
}

}  // namespace
