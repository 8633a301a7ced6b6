/*
 * Exercises CScan through its public vectors and its methods: the length check, appending and
 * erasing, and interpolation inside, at and outside the range. Two further tests cover the
 * ordering by z values and the start values of CCurve. Where a test needs lengths that disagree,
 * it mostly sets the vectors directly, since size() is what detects them.
 */
#include "core/scan.h"

#include <gtest/gtest.h>

#include "core/error.h"

namespace {

std::string SizeError(const CScan& s)
{
    try {
        s.size();
    } catch (const CError& e) {
        return e.what();
    }
    return "no error";
}

TEST(CScan, SizeChecksTheLengths)
{
    CScan s;
    EXPECT_EQ(s.size(), 0u);
    s.x = {1, 2, 3};
    s.y = {4, 5, 6};
    EXPECT_EQ(s.size(), 3u);
    s.dy = {1, 1};
    EXPECT_EQ(SizeError(s), "SEVERE BUG detected by scan::size: #y [3] <> #dy [2]\n");
    // An empty dy means no error bars, so the next error comes from x and y alone.
    s.dy.clear();
    s.x.pop_back();
    EXPECT_EQ(SizeError(s), "SEVERE BUG detected by scan::size: #x [2] <> #y [3]\n");
}

TEST(CScan, PushEraseClear)
{
    CScan plain;
    plain.push_xy(0, 1);
    plain.push_xy(2, 3);
    EXPECT_EQ(plain.size(), 2u);
    EXPECT_TRUE(plain.dy.empty());

    CScan s;
    for (int i = 0; i < 5; ++i)
        s.push_xyd(i, 10 * i, 0.1 * i);
    s.z = {7};
    // Removes the points 1 and 2; point 3 is the excluded end.
    s.erase(1, 3);
    EXPECT_EQ(s.x, (std::vector<double>{0, 3, 4}));
    EXPECT_EQ(s.y, (std::vector<double>{0, 30, 40}));
    // The products repeat those of the loop, since 0.1 * 3 is not the same double as 0.3.
    EXPECT_EQ(s.dy, (std::vector<double>{0, 0.1 * 3, 0.1 * 4}));
    EXPECT_EQ(s.z, std::vector<double>{7});
    // A point without error bar breaks a scan that has error bars.
    s.push_xy(5, 50);
    EXPECT_THROW(s.size(), CError);
    s.dz = {1};
    s.Clear();
    EXPECT_TRUE(s.x.empty() && s.y.empty() && s.dy.empty() && s.z.empty() && s.dz.empty());
}

TEST(CScan, Interpolation)
{
    CScan s;
    s.x = {0, 1, 2};
    s.y = {0, 10, 20};
    // The old content must not survive: intpol sets yy to the length of xx.
    std::vector<double> yy = {99};
    s.intpol({-1, 0, 0.5, 1.5, 2, 3}, yy);
    // The last abscissa, 2, already counts as outside and gives 0 instead of 20.
    EXPECT_EQ(yy, (std::vector<double>{0, 0, 5, 15, 0, 0}));

    CScan uneven;
    uneven.x = {1, 2, 4};
    uneven.y = {3, 5, -1};
    uneven.intpol({1, 1.25, 2, 3, 3.5, 3.999}, yy);
    // 3.999 lies in the interval from 2 to 4: 5 + 1.999 * -6 / 2 = -0.997.
    const double expected[] = {3, 3.5, 5, 2, 0.5, -1 + 6 * 0.001 / 2};
    ASSERT_EQ(yy.size(), 6u);
    for (int m = 0; m < 6; ++m)
        EXPECT_DOUBLE_EQ(yy[m], expected[m]) << m;
}

TEST(CScan, InterpolationOfShortScans)
{
    std::vector<double> yy;
    CScan one;
    one.push_xy(1, 5);
    one.intpol({0, 1, 2}, yy);
    EXPECT_EQ(yy, (std::vector<double>{0, 0, 0}));
    CScan none;
    none.intpol({0, 1}, yy);
    EXPECT_EQ(yy, (std::vector<double>{0, 0}));
    CScan broken;
    broken.x = {0, 1};
    broken.y = {0};
    // intpol calls size() before it looks at any point, so unequal lengths throw even in a very
    // short scan.
    EXPECT_THROW(broken.intpol({0.5}, yy), CError);
}

TEST(CompareZ, OrdersBySameLengthZ)
{
    auto withZ = [](std::vector<double> z) {
        CScan s;
        s.z = z;
        return s;
    };
    EXPECT_TRUE(CompareZ(withZ({1, 2}), withZ({1, 3})));
    EXPECT_FALSE(CompareZ(withZ({1, 3}), withZ({1, 2})));
    EXPECT_FALSE(CompareZ(withZ({1, 2}), withZ({1, 2})));
    // As a prefix, {1} would be lexicographically less; the different lengths alone make this
    // false.
    EXPECT_FALSE(CompareZ(withZ({1}), withZ({1, 0})));
    EXPECT_FALSE(CompareZ(withZ({0}), withZ({1, 0})));
    EXPECT_FALSE(CompareZ(withZ({}), withZ({})));
    EXPECT_TRUE(CompareZ(withZ({-5}), withZ({2})));
}

TEST(CCurve, NewCurveHasNoFitYet)
{
    CCurve c;
    EXPECT_TRUE(c.P.empty());
    EXPECT_TRUE(c.z.empty());
    for (double q : c.Quality)
        EXPECT_EQ(q, -1);
}

} // namespace
