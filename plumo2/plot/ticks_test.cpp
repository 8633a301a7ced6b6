/*
 * Checks calc_ticks through its results: the tacks, the small-tick code and the two bounds, or the
 * message of a refused range. A table pins exact results for chosen ranges, while loops over many
 * ranges check properties such as spacing and order, which need no expected list. The other cases
 * sit where the arithmetic changes, at the decade steps, the 40-decade limit and spans near the
 * largest double.
 */
#include "plot/ticks.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/test_support.h"

namespace {

struct Ticks {
    std::vector<double> tack;
    int ntpt = 0;
    double ticklim[2] = {0, 0};
};

Ticks ticks(int log, double vmin, double vmax)
{
    Ticks t;
    plotaux::calc_ticks(log, vmin, vmax, &t.tack, &t.ntpt, t.ticklim);
    return t;
}

std::string error_of(int log, double vmin, double vmax)
{
    return thrown_text([&] { ticks(log, vmin, vmax); });
}

struct Case {
    int log;
    double vmin, vmax;
    std::vector<double> tack;
    int ntpt;
    double lim0, lim1;
};

TEST(Ticks, RangesWithKnownTicks)
{
    // The width 7.3 lies between 5 and 10, so the step is 2 and the bounds are -2 and 6 + 2.
    // Twenty decades give a step of 3, with exponents from -9 to 9. No power of ten lies in 2 to
    // 8, so the bounds fall back to the decade, 1 to 10.
    const Case cases[] = {
        {0, 0, 100, {0, 25, 50, 75, 100}, 5, -25, 125},
        {0, 0, 7.3, {0, 2, 4, 6}, 4, -2, 8},
        {0, -2.5, 4.2, {-2, 0, 2, 4}, 4, -4, 6},
        {1, 1, 1000, {1, 10, 100, 1000}, 9, 0.1, 10000},
        {1, 1e-10, 1e10, {1e-9, 1e-6, 1e-3, 1, 1e3, 1e6, 1e9}, -3, 1e-12, 1e12},
        {1, 2, 8, {}, 9, 1, 10},
    };
    for (const Case& c : cases) {
        Ticks t = ticks(c.log, c.vmin, c.vmax);
        ASSERT_EQ(t.tack.size(), c.tack.size()) << c.vmin << " " << c.vmax;
        // The tolerance is relative, so 1e-9 is checked as closely as 1e9; an expected 0 must be
        // met exactly.
        for (size_t i = 0; i < c.tack.size(); ++i)
            EXPECT_NEAR(t.tack[i], c.tack[i], 1e-9 * std::fabs(c.tack[i])) << c.vmin;
        EXPECT_EQ(t.ntpt, c.ntpt) << c.vmin << " " << c.vmax;
        EXPECT_NEAR(t.ticklim[0], c.lim0, 1e-9 * std::fabs(c.lim0)) << c.vmin;
        EXPECT_NEAR(t.ticklim[1], c.lim1, 1e-9 * std::fabs(c.lim1)) << c.vmax;
    }
}

TEST(Ticks, TenDecadesGetEveryDecadeAndNoSmallTicks)
{
    // 10 / 7 + 1 truncates to 2, which decade_step turns into a step of 1; above 7 decades ntpt is
    // then 1 instead of 9.
    Ticks t = ticks(1, 1e-5, 1e5);
    ASSERT_EQ(t.tack.size(), 11u);
    EXPECT_DOUBLE_EQ(t.tack.front(), 1e-5);
    EXPECT_DOUBLE_EQ(t.tack.back(), 1e5);
    EXPECT_EQ(t.ntpt, 1);
}

// Every linear range: the tacks lie in the range, one step apart, at least
// two of them, and the small-tick bounds enclose them.
TEST(Ticks, LinearTacksAreEvenlySpacedInsideTheRange)
{
    for (double lo : {-1e6, -37.0, -1.0, 0.0, 0.003, 25.0}) {
        for (double width = 1e-4; width < 1e9; width *= 1.37) {
            Ticks t = ticks(0, lo, lo + width);
            // The width is at least about 2.5 steps (5 gives steps of 2), so two multiples of the
            // step always fit.
            ASSERT_GE(t.tack.size(), 2u) << lo << " " << width;
            const double step = t.tack[1] - t.tack[0];
            const double tol = 1e-9 * (std::fabs(lo) + width);
            for (size_t i = 0; i < t.tack.size(); ++i) {
                EXPECT_GE(t.tack[i], lo - 1e-4 * width - tol);
                EXPECT_LE(t.tack[i], lo + width * 1.0001 + tol);
                if (i > 0) {
                    EXPECT_NEAR(t.tack[i] - t.tack[i - 1], step, tol);
                }
            }
            // Equality is allowed only below: 25 to 125 has step 25 and starts its bounds on the
            // first tack, 25, while the upper bound is a full step past the last.
            EXPECT_LE(t.ticklim[0], t.tack.front());
            EXPECT_GT(t.ticklim[1], t.tack.back());
        }
    }
}

// Every logarithmic range up to 40 decades, 35 to 40 included, ends with
// powers of ten inside the range and a positive step between them.
TEST(Ticks, LogTicksEndForEveryRangeUpToFortyDecades)
{
    for (double lo : {-20.0, -3.3, 0.0, 2.5}) {
        for (double decades = 0.05; decades <= 40; decades += 0.05) {
            double vmin = std::pow(10.0, lo), vmax = std::pow(10.0, lo + decades);
            Ticks t = ticks(1, vmin, vmax);
            // A short range may hold no power of ten, and this loop then checks nothing; the
            // bounds must still be in order.
            for (size_t i = 0; i < t.tack.size(); ++i) {
                double e = std::log10(t.tack[i]);
                EXPECT_NEAR(e, std::round(e), 1e-9);
                EXPECT_GE(t.tack[i], vmin / 1.000001);
                EXPECT_LE(t.tack[i], vmax * 1.000001);
                if (i > 0) {
                    EXPECT_GT(t.tack[i], t.tack[i - 1]);
                }
            }
            EXPECT_LT(t.ticklim[0], t.ticklim[1]);
            if (decades >= 35) {
                EXPECT_GE(t.tack.size(), 3u) << lo << " " << decades;
            }
        }
    }
}

// Ranges whose trial tacks span more than the largest double: the tacks
// still end, inside the range and one step apart.
TEST(Ticks, LinearRangesNearTheLargestDouble)
{
    const double ranges[][2] = {
        {-1.2999999999999999e308, 1.2999999999999999e307},
        {-1.3e307, 1.3e308},
        {-8e307, 8e307},
    };
    for (const auto& r : ranges) {
        // In the first range the step is about 4e307 and the trial values start near -1.6e308.
        // Their span of 2e308 overflows to infinity, so the count comes from the step numbers
        // instead: 0 + 1 + 4 = 5.
        Ticks t = ticks(0, r[0], r[1]);
        ASSERT_GE(t.tack.size(), 2u) << r[0] << " " << r[1];
        const double step = t.tack[1] - t.tack[0];
        for (size_t i = 0; i < t.tack.size(); ++i) {
            EXPECT_GE(t.tack[i], r[0] * 1.0001) << r[0];
            EXPECT_LE(t.tack[i], r[1] * 1.0001) << r[1];
            if (i > 0) {
                EXPECT_DOUBLE_EQ(t.tack[i] - t.tack[i - 1], step) << r[0];
            }
        }
    }
}

TEST(Ticks, ThirtySixDecadesStepNineDecades)
{
    // 36 / 7 + 1 truncates to 6, and 3 * (6 - 3) gives 9, so the exponents are -18, -9, 0, 9 and
    // 18.
    Ticks t = ticks(1, 1e-18, 1e18);
    EXPECT_EQ(t.tack.size(), 5u);
    EXPECT_DOUBLE_EQ(t.tack[0], 1e-18);
    EXPECT_DOUBLE_EQ(t.tack[1], 1e-9);
    EXPECT_EQ(t.ntpt, -9);
}

TEST(Ticks, Errors)
{
    EXPECT_EQ(error_of(0, 2, 2), "PROGRAM ERROR/ Ticks/ Bad Limits: 2, 2");
    EXPECT_EQ(error_of(0, 3, 1), "PROGRAM ERROR/ Ticks/ Bad Limits: 3, 1");
    EXPECT_EQ(error_of(0, std::nan(""), 1), "PROGRAM ERROR/ Ticks/ Bad Limits: nan, 1");
    EXPECT_EQ(error_of(1, 0, 1), "PROGRAM ERROR/ Ticks/ negative log argument");
    // 41 decades are refused, but exactly 40 pass, as the limit itself is allowed.
    EXPECT_EQ(error_of(1, 1e-21, 1e20), "Excessive log range");
    EXPECT_EQ(error_of(1, 1e-20, 1e20), "no error");
}

}  // namespace
