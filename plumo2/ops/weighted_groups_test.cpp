#include "ops/point_manip.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "core/utilities.h"

namespace {

using V = std::vector<double>;

class WeightedGroups : public MemoryTest {
protected:
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }

    // A file of one scan per sample (key, weight, values...), z value j.
    static COld Samples(const std::vector<V>& samples)
    {
        COld d;
        d.name = "s";
        d.yco = CCoord("n", "1/s");
        d.ZCo = {CCoord("T", "K")};
        for (size_t j = 0; j < samples.size(); ++j) {
            CScan s;
            for (double y : samples[j])
                s.push_xy(0, y);
            s.z = {static_cast<double>(j)};
            d.VS.push_back(s);
        }
        return d;
    }
};

// Hand computation for 3 groups, W = 6, G = 2: sample (1, 5, 10), the
// lower key, fills group 0 and group 1 and gives 1 to group 2; sample
// (2, 1, 40) gives the other 1 to group 2. Group 2: key (1 + 2) / 2,
// mean (10 + 40) / 2, second moment (100 + 1600) / 2, deviation 15.
TEST_F(WeightedGroups, ASampleHeavierThanAGroupFillsTheGroupsItCovers)
{
    COld d = Samples({{2, 1, 40}, {1, 5, 10}});
    Store({&d}, "0");
    Typed("3\n", [] { NManip::PtsGroupWeighted(); });
    ASSERT_EQ(NOlm::MOM.size(), 3u);
    const COld& values = D(1);
    const COld& errors = D(2);
    EXPECT_EQ(values.VS[0].x, (V{1, 1, 1.5}));
    EXPECT_EQ(values.VS[0].y, (V{10, 10, 25}));
    EXPECT_EQ(errors.VS[0].x, (V{1, 1, 1.5}));
    EXPECT_EQ(errors.VS[0].y, (V{0, 0, 15}));
    EXPECT_TRUE(values.ZCo.empty());
    EXPECT_TRUE(values.VS[0].z.empty());
    EXPECT_EQ(errors.yco.str(), "stdv[n] (1/s)");
    EXPECT_EQ(NOlm::FSel.str(), "1,2");
}

// Each sample (key, weight, value) covers the cumulative weights from the
// weights of the samples of lower key on; group g covers g*G to (g+1)*G.
// Checked for each case: every group mean lies between the smallest and
// the largest value of the samples that overlap its interval, every
// deviation is a number, and the groups together hold the whole weight
// with its key and value sums.
TEST_F(WeightedGroups, GroupMeansLieWithinTheirSamples)
{
    struct Case {
        std::vector<V> samples;
        int ng;
    } cases[] = {
        {{{5, 1, 10}, {3, 3, 30}, {1, 2, 7}}, 3},   // key 1 fills group 0 exactly
        {{{1, 1, 5}, {2, 3, 9}}, 2},                // two groups share sample 2
        {{{1, 10, 4}, {2, 1, -3}, {3, 1, 8}}, 4},   // one sample covers three groups
        {{{1, 1, 1}, {2, 1, 2}, {3, 1, 3}}, 3},     // one sample per group
        {{{0.3, 0.7, 1}, {0.1, 0.2, -2}, {0.2, 0.1, 6}, {0.4, 1.3, 0.5}, {0.5, 0.1, 3}}, 7},
        {{{2, 0, 100}, {1, 2, 1}, {3, 1, 2}}, 2},   // a sample of no weight
    };
    for (const Case& c : cases) {
        Clear();
        COld d = Samples(c.samples);
        for (CScan& s : d.VS)
            s.z = {0};  // one run
        Store({&d}, "0");
        Typed(std::to_string(c.ng) + "\n", [] { NManip::PtsGroupWeighted(); });
        ASSERT_EQ(NOlm::MOM.size(), 3u);
        const CScan& v = D(1).VS.at(0);
        const CScan& e = D(2).VS.at(0);
        ASSERT_EQ(v.size(), static_cast<unsigned>(c.ng));

        std::vector<V> sorted = c.samples;
        std::sort(sorted.begin(), sorted.end());
        double W = 0, key_sum = 0, value_sum = 0;
        for (const V& s : sorted) {
            W += s[1];
            key_sum += s[1] * s[0];
            value_sum += s[1] * s[2];
        }
        const double G = W / c.ng;
        double key_back = 0, value_back = 0;
        for (int g = 0; g < c.ng; ++g) {
            double lo = HUGE_VAL, hi = -HUGE_VAL, A = 0;
            for (const V& s : sorted) {
                if (s[1] > 0 && A < (g + 1) * G && A + s[1] > g * G) {
                    lo = std::min(lo, s[2]);
                    hi = std::max(hi, s[2]);
                }
                A += s[1];
            }
            const double slack = 1e-12 * std::max(std::fabs(lo), std::fabs(hi));
            EXPECT_GE(v.y[g], lo - slack) << "group " << g << " of ng " << c.ng;
            EXPECT_LE(v.y[g], hi + slack) << "group " << g << " of ng " << c.ng;
            EXPECT_FALSE(std::isnan(e.y[g])) << "group " << g << " of ng " << c.ng;
            key_back += G * v.x[g];
            value_back += G * v.y[g];
        }
        EXPECT_NEAR(key_back, key_sum, 1e-12 * std::fabs(key_sum)) << "ng " << c.ng;
        EXPECT_NEAR(value_back, value_sum, 1e-12 * std::fabs(value_sum)) << "ng " << c.ng;
    }
}

// The case in numbers: groups 7, 30 and (30 + 10) / 2.
TEST_F(WeightedGroups, AFullGroupPassesTheNextSampleOn)
{
    COld d = Samples({{5, 1, 10}, {3, 3, 30}, {1, 2, 7}});
    for (CScan& s : d.VS)
        s.z = {0};
    Store({&d}, "0");
    Typed("3\n", [] { NManip::PtsGroupWeighted(); });
    EXPECT_EQ(D(1).VS[0].x, (V{1, 3, 4}));
    EXPECT_EQ(D(1).VS[0].y, (V{7, 30, 20}));
    EXPECT_EQ(D(2).VS[0].y, (V{0, 0, 10}));
}

TEST_F(WeightedGroups, FilesItCannotGroup)
{
    struct Case {
        std::vector<V> samples;
        const char* error;
    } cases[] = {
        {{{1, 1, 5}, {2, 1, 6, 7}}, "ny not constant"},
        {{}, "no scans in file"},
        {{{1, 1, 5}, {2, -1, 6}}, "weight -1 of scan 1 is not a finite number >= 0"},
        {{{1, 1, 5}, {2, NAN, 6}}, "weight nan of scan 1 is not a finite number >= 0"},
        {{{1, 0, 5}, {2, 0, 6}}, "total weight of scans 0 to 1 is not a finite number > 0"},
    };
    for (const Case& c : cases) {
        Clear();
        COld d = Samples(c.samples);
        Store({&d}, "0");
        EXPECT_EQ(ErrorOf("2\n", [] { NManip::PtsGroupWeighted(); }), c.error);
        EXPECT_EQ(NOlm::MOM.size(), 1u);
    }
}

// The files before "ny<1" stay; the command then ends.
TEST_F(WeightedGroups, TooFewPointsEndTheCommandAfterTheFilesBefore)
{
    COld good = Samples({{1, 1, 5}});
    COld bad = Samples({{1, 1}});
    Store({&good, &bad, &good}, "0-2");
    std::string out = Typed("2\n", [] { NManip::PtsGroupWeighted(); });
    EXPECT_EQ(out.substr(out.find("? ") + 2), "ny<1\n");
    EXPECT_EQ(NOlm::MOM.size(), 5u);
    EXPECT_EQ(NOlm::FSel.str(), "3,4");
}

// References by rational arithmetic (python3's fractions and decimal) on
// the doubles given, rounded to a double: with ng = 2 and equal weights the
// samples of the two lower keys form group 0, the others group 1.
TEST_F(WeightedGroups, GroupsOfValuesNearTheEndsOfTheDoubles)
{
    struct Case {
        double key, weight, value;
        V keys, means, spreads;
    } cases[] = {
        {1e300, 1, 1e300, {1.5e300, 3.5e300}, {2e300, 4e300}, {1e300, 2e300}},
        {1e-300, 1e308, 1e-300, {1.5e-300, 3.5e-300}, {2e-300, 4e-300}, {1e-300, 2e-300}},
        {1, 1e-310, 1e300, {1.5, 3.5}, {2e300, 4e300}, {1e300, 2e300}},
        {1, 1, 1, {1.5, 3.5}, {2, 4}, {1, 2}},
    };
    for (const Case& c : cases) {
        Clear();
        COld d = Samples({{4 * c.key, c.weight, 6 * c.value},
                          {1 * c.key, c.weight, 1 * c.value},
                          {3 * c.key, c.weight, 2 * c.value},
                          {2 * c.key, c.weight, 3 * c.value}});
        Store({&d}, "0");
        Typed("2\n", [] { NManip::PtsGroupWeighted(); });
        ASSERT_EQ(NOlm::MOM.size(), 3u);
        const CScan& values = D(1).VS[0];
        const CScan& errors = D(2).VS[0];
        for (size_t g = 0; g < 2; ++g) {
            EXPECT_DOUBLE_EQ(values.x[g], c.keys[g]) << c.value << " group " << g;
            EXPECT_DOUBLE_EQ(values.y[g], c.means[g]) << c.value << " group " << g;
            EXPECT_NEAR(errors.y[g], c.spreads[g], 1e-14 * c.spreads[g]) << c.value << " group " << g;
        }
    }
}

TEST_F(WeightedGroups, GroupsBeyondTheMemoryAreRefusedBeforeAnyIsMade)
{
    // 2^31 groups: two scans of as many points, their copies and the sums.
    if (mystd::fits_in_memory(1e11))
        GTEST_SKIP() << "the machine holds 2^31 groups";
    COld d = Samples({{1, 1, 5}, {2, 1, 6}});
    Store({&d}, "0");
    EXPECT_EQ(ErrorOf("2147483647\n", [] { NManip::PtsGroupWeighted(); }), "out of memory");
    EXPECT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_EQ(NOlm::FSel.str(), "0");
}

}  // namespace
