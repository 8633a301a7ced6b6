/*
 * Checks mean_of on sums that overflow, on infinite terms and on ordinary data, then the threshold
 * and the result of scale_exponent. Both tests run a table of cases through a loop that prints a
 * value of the failing case.
 */
#include "core/scaled_sums.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using V = std::vector<double>;

double Mean(const V& v)
{
    return mystd::mean_of(v.size(), [&](size_t i) { return v[i]; });
}

// References: the exact mean of the doubles given (python3's fractions),
// rounded to a double.
TEST(ScaledSums, MeansThatFitAreFoundWhereTheSumOverflows)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        V values;
        double mean;
    } cases[] = {
        {{1.7e308, 1.7e308}, 1.7e308},
        {{-1.7e308, -1.7e308}, -1.7e308},
        {{1.7e308, 1.7e308, 1e308}, 1.4666666666666666e308},
        {{1e308, 1e308, -1e308}, 3.3333333333333333e307},
        {{1.7e308, inf}, inf},
        {{1, 2, 3, 4}, 2.5},
    };
    // In the first case the plain sum is infinite; n = 2 gives k = 2, so each term is divided by 4
    // before adding and the mean is multiplied by 4.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Mean(c.values), c.mean) << c.values[0];
    // The second pass meets a term that is not finite and returns the plain sum, not a number,
    // divided by n.
    EXPECT_TRUE(std::isnan(Mean({inf, -inf})));
    EXPECT_TRUE(std::isnan(Mean({})));
    // Ordinary values: the bits of the plain sum in order.
    EXPECT_EQ(Mean({0.1, 0.2, 0.3}), (0.1 + 0.2 + 0.3) / 3);
    // Holds because mean_of starts from term(0); starting from 0 would turn -0.0 into +0.
    EXPECT_EQ(std::signbit(Mean({-0.0})), true);
}

TEST(ScaledSums, OnlyMagnitudesNearTheEndsAreScaled)
{
    struct Case {
        double largest;
        int exponent;
    } cases[] = {
        {1, 0},
        {1e60, 0},
        {std::ldexp(1, 200), 0},
        {std::ldexp(1, -200), 0},
        {std::ldexp(1.5, 201), -201},
        {1e300, -996},
        {1e-300, 997},
        {4.9e-324, 1074},
        {0, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        const int e = mystd::scale_exponent(c.largest);
        EXPECT_EQ(e, c.exponent) << c.largest;
        if (e != 0) {
            EXPECT_GE(std::ldexp(c.largest, e), 1);
            EXPECT_LT(std::ldexp(c.largest, e), 2);
        }
    }
    EXPECT_EQ(mystd::largest_magnitude({-3, std::nan(""), 2, -std::numeric_limits<double>::infinity()}),
              3);
}

}  // namespace
