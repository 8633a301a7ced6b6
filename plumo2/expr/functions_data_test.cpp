#include "expr/functions.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/olm.h"

namespace {

// The on-line memory holds a curve file (0) and a data file (1) with two
// scans: x 0, 1, 2, 4 and y 10, 20, 0, 8, and a single point.
class Interpolation : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clear();
        COlc c;
        c.name = "c";
        NOlm::OloAdd(&c);
        COld d;
        d.name = "d";
        d.VS.resize(2);
        for (auto [x, y] : {std::pair{0.0, 10.0}, {1.0, 20.0}, {2.0, 0.0}, {4.0, 8.0}})
            d.VS[0].push_xy(x, y);
        d.VS[1].push_xy(3, 7);
        NOlm::OloAdd(&d);
    }
    void TearDown() override { Clear(); }

    static void Clear()
    {
        for (CEle& e : NOlm::MOM)
            e.predelete();
        NOlm::MOM.clear();
        NOlm::FSel = CList();
        NOlm::FSelOld = CList();
    }

    static std::string error_of(double v, double k, double j)
    {
        try {
            func_data_intp_lin(v, k, j);
        } catch (const CError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(Interpolation, LinearBetweenPoints)
{
    struct Case {
        double v, want;
    };
    for (Case c : {Case{0, 10}, {0.25, 12.5}, {1, 20}, {1.5, 10}, {3, 4}, {4, 8}, {-0.1, 0}, {4.1, 0}})
        EXPECT_DOUBLE_EQ(func_data_intp_lin(c.v, 1, 0), c.want) << c.v;
    EXPECT_DOUBLE_EQ(func_data_intp_lin(0.5, 0.6, -0.4), 15);  // indices are rounded
    EXPECT_EQ(func_data_intp_lin(3, 1, 1), 7);
    EXPECT_EQ(func_data_intp_lin(3.5, 1, 1), 0);
}

TEST_F(Interpolation, InvalidIndices)
{
    EXPECT_EQ(error_of(1, 0, 0), "f0 is no data file");
    EXPECT_EQ(error_of(1, 2, 0), "intp: invalid k");
    EXPECT_EQ(error_of(1, -1, 0), "intp: invalid k");
    EXPECT_EQ(error_of(1, NAN, 0), "intp: invalid k");
    EXPECT_EQ(error_of(1, 1e300, 0), "intp: invalid k");
    EXPECT_EQ(error_of(1, 1, 2), "intp: invalid j");
    EXPECT_EQ(error_of(1, 1, -1), "intp: invalid j");
    EXPECT_EQ(error_of(1, 1, NAN), "intp: invalid j");
}

TEST(Random, UniformBetweenEitherOrder)
{
    for (int n = 0; n < 200; ++n) {
        double r = func_ran(3, 1);
        EXPECT_GE(r, 1);
        EXPECT_LT(r, 3);
    }
    EXPECT_EQ(func_ran(2, 2), 2);
}

}  // namespace
