#include "ops/pearson.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using V = std::vector<double>;

// References: the exact correlation of the doubles given, by rational
// arithmetic (python3's fractions and decimal), rounded to a double.
TEST(Pearson, CoefficientsOfValuesAnywhereInTheDoubles)
{
    const V x = {0, 1, 2, 3, 4};
    struct Case {
        V u, t;
        double r;
    } cases[] = {
        {{1e-300, 2e-300, 3e-300, 4e-300, 5e-300}, x, 1.0},
        {{1e300, 2e300, 3e300, 4e300, 5e300}, x, 1.0},
        {{1e300, 3e300, 2e300, 5e300, 4e300}, x, 0.8},
        {{1e-300, 3e-300, 2e-300, 5e-300, 4e-300}, x, 0.8},
        {{1.7e308, -1.7e308, 1.7e308, -1.7e308, 1.7e308}, {1e-310, -1e-310, 1e-310, -1e-310, 1e-310}, 1.0},
        {{1, 3, 2, 5, 4}, x, 0.8},
        // values that differ in their last digits: the sums leave only
        // rounding, the deviations from the mean do not
        {{0.1, 0.10000000000000003, 0.1, 0.10000000000000002}, {0, 1, 2, 3}, 0.13483997249264842},
        {{0.7, 0.7000000000000001, 0.7000000000000001, 0.7000000000000001}, {0, 1, 2, 3},
         0.7745966692414834},
    };
    for (const Case& c : cases) {
        const NOperate::Pearson p(c.u, c.t);
        ASSERT_TRUE(p.defined()) << c.u[0];
        EXPECT_NEAR(p.r(), c.r, 1e-14) << c.u[0] << " " << c.u[1];
    }
}

TEST(Pearson, OrdinaryValuesGiveTheBitsOfThePlainSums)
{
    const V u = {1.5, 2.25, 0.125, 7, 3.75}, t = {0.3, 0.1, 0.7, 0.2, 0.9};
    double s0 = 0, s1 = 0, s00 = 0, s11 = 0, s01 = 0;
    for (size_t p = 0; p < u.size(); ++p) {
        s0 += u[p];
        s1 += t[p];
        s00 += u[p] * u[p];
        s11 += t[p] * t[p];
        s01 += u[p] * t[p];
    }
    const double c = u.size();
    const double plain = (s01 - s0 * s1 / c) / std::sqrt((s00 - s0 * s0 / c) * (s11 - s1 * s1 / c));
    EXPECT_EQ(NOperate::Pearson(u, t).r(), plain);
    // The same values at 2^-1000 and 2^1000 are scaled back to them.
    V small, large;
    for (double v : u) {
        small.push_back(std::ldexp(v, -1000));
        large.push_back(std::ldexp(v, 1000));
    }
    EXPECT_EQ(NOperate::Pearson(small, t).r(), plain);
    EXPECT_EQ(NOperate::Pearson(large, t).r(), plain);
}

TEST(Pearson, UndefinedCorrelations)
{
    struct Case {
        V u, t;
        bool defined;
        std::vector<bool> without;  // defined without pair p
    } cases[] = {
        {{}, {}, false, {}},
        {{2}, {5}, false, {false}},
        {{0.1, 0.1, 0.1}, {1, 2, 3}, false, {false, false, false}},
        {{1, 2, 3}, {4, 4, 4}, false, {false, false, false}},
        // two pairs: one left without either
        {{1, 2}, {3, 5}, true, {false, false}},
        // without the one differing value the rest is constant
        {{1, 1, 2}, {1, 2, 3}, true, {true, true, false}},
        {{5, 1, 1, 1}, {1, 2, 3, 4}, true, {false, true, true, true}},
        {{1, 2, 3}, {7, 9, 9}, true, {false, true, true}},
        {{1, 2, 1, 2}, {1, 2, 3, 4}, true, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        const NOperate::Pearson p(c.u, c.t);
        EXPECT_EQ(p.defined(), c.defined) << c.u.size();
        for (size_t k = 0; k < c.without.size(); ++k) {
            EXPECT_EQ(p.defined_without(k), c.without[k]) << c.u.size() << " without " << k;
            if (c.without[k]) {
                EXPECT_TRUE(std::isfinite(p.r_without(k)));
                EXPECT_LE(std::fabs(p.r_without(k)), 1 + 1e-12);
            }
        }
    }
}

}  // namespace
