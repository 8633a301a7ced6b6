#include "ops/point_manip.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"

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

// Hand computation for 3 groups, W = 6, G = 2: sample (1, 5, 10) gives 2
// to group 0 and 3 to group 1 (never a third group); sample (2, 1, 40)
// then gives -1 to group 1 and 2 to group 2. Group 1: key 3/2 - 1 = 0.5,
// mean 15 - 20 = -5, second moment 150 - 800, so no real deviation.
TEST_F(WeightedGroups, ASampleSplitsOverTwoGroupsAtMost)
{
    COld d = Samples({{2, 1, 40}, {1, 5, 10}});
    Store({&d}, "0");
    Typed("3\n", [] { NManip::PtsGroupWeighted(); });
    ASSERT_EQ(NOlm::MOM.size(), 3u);
    const COld& values = D(1);
    const COld& errors = D(2);
    EXPECT_EQ(values.VS[0].x, (V{1, 0.5, 2}));
    EXPECT_EQ(values.VS[0].y, (V{10, -5, 40}));
    EXPECT_EQ(errors.VS[0].x, (V{1, 0.5, 2}));
    EXPECT_EQ(errors.VS[0].y[0], 0);
    EXPECT_TRUE(std::isnan(errors.VS[0].y[1]));
    EXPECT_EQ(errors.VS[0].y[2], 0);
    EXPECT_TRUE(values.ZCo.empty());
    EXPECT_TRUE(values.VS[0].z.empty());
    EXPECT_EQ(errors.yco.str(), "stdv[n] (1/s)");
    EXPECT_EQ(NOlm::FSel.str(), "1,2");
}

TEST_F(WeightedGroups, FilesItCannotGroup)
{
    struct Case {
        std::vector<V> samples;
        const char* error;
    } cases[] = {
        {{{1, 1, 5}, {2, 1, 6, 7}}, "ny not constant"},
        {{}, "no scans in file"},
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

}  // namespace
