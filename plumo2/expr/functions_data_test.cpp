/*
 * Exercises the interpolation and random-number kernels, the former on a small on-line memory that
 * the fixture builds before each test, by direct calls and once through a parsed expression.
 */
#include "expr/functions.h"

#include <cmath>

#include <gtest/gtest.h>

#include "expr/eval_test_support.h"

namespace {

// File 0 is a curve file, file 1 a data file with two scans: x 0, 1, 2, 4
// with y 10, 20, 0, 8, and the single point (3, 7).
class Interpolation : public OnlineFiles {
protected:
    void SetUp() override
    {
        // The order of the calls fixes the file numbers: after the base's set-up the curve becomes
        // k = 0 and the data k = 1.
        OnlineFiles::SetUp();
        AddCurve("p0", {{1}});
        AddData({Scan({0, 1, 2, 4}, {10, 20, 0, 8}), Scan({3}, {7})});
    }

    static std::string error(double v, double k, double j)
    {
        return error_of([&] { func_data_intp_lin(v, k, j); });
    }
};

TEST_F(Interpolation, LinearBetweenPoints)
{
    struct Case {
        double v, want;
    };
    // At v = 3 the bracket is x 2 to 4, giving 0 + 1/2 * 8 = 4; outside 0 to 4 the result is 0.
    for (Case c : {Case{0, 10}, {0.25, 12.5}, {1, 20}, {1.5, 10}, {3, 4}, {4, 8}, {-0.1, 0}, {4.1, 0}})
        EXPECT_DOUBLE_EQ(func_data_intp_lin(c.v, 1, 0), c.want) << c.v;
    EXPECT_DOUBLE_EQ(func_data_intp_lin(0.5, 0.6, -0.4), 15);  // indices are rounded
    EXPECT_EQ(func_data_intp_lin(3, 1, 1), 7);
    EXPECT_EQ(func_data_intp_lin(3.5, 1, 1), 0);
    EXPECT_EQ(point_value("intp(1.5, 1, 0)"), 10);
}

TEST_F(Interpolation, InvalidIndices)
{
    EXPECT_EQ(error(1, 0, 0), "f0 is no data file");
    EXPECT_EQ(error(1, 2, 0), "intp: invalid k");
    EXPECT_EQ(error(1, -1, 0), "intp: invalid k");
    // Not-a-number fails r >= 0 and 1e300 fails r < n, so neither reaches the cast to unsigned.
    EXPECT_EQ(error(1, NAN, 0), "intp: invalid k");
    EXPECT_EQ(error(1, 1e300, 0), "intp: invalid k");
    EXPECT_EQ(error(1, 1, 2), "intp: invalid j");
    EXPECT_EQ(error(1, 1, -1), "intp: invalid j");
    EXPECT_EQ(error(1, 1, NAN), "intp: invalid j");
}

TEST(Random, UniformBetweenEitherOrder)
{
    for (int n = 0; n < 200; ++n) {
        double r = func_ran(3, 1);
        EXPECT_GE(r, 1);
        EXPECT_LT(r, 3);
    }
    // An interval of zero width gives its end whatever is drawn.
    EXPECT_EQ(func_ran(2, 2), 2);
}

}  // namespace
