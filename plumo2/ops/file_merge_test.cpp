/*
 * Runs FilMerge and FilMergePointwise on small files held in the on-line memory and checks the
 * prompt, the file that is added, the selection and the error texts. Each test builds its inputs
 * with Run or Data, and Store puts them into memory together with a selection such as "0-2". Merge
 * answers the file name prompt of FilMerge and returns what was printed, while the pointwise merge
 * asks nothing. Indices count on through a test, because every successful merge adds a file behind
 * the stored ones.
 */
#include "ops/file_merge.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"

namespace {

using V = std::vector<double>;

// D reads a stored file back by its index in memory. Run gives files that differ in T but agree in
// E0, so by default exactly one parameter varies.
class FileMerge : public MemoryTest {
protected:
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }

    // A data file of two scans with the z coordinate T and the parameters
    // T = t and E0 = 1.
    static COld Run(const std::string& name, double t)
    {
        COld d = Data(name, 2, {1, 2}, "T");
        d.RPar = {CParam("T", "K", t), CParam("E0", "meV", 1)};
        d.lDoc = {"made " + name, "fs " + name};
        return d;
    }

    static std::string Merge(const std::string& typed, const std::string& opts = "")
    {
        return Typed(typed, [&] { NManip::FilMerge(opts); });
    }
};

TEST_F(FileMerge, MfjProposesWhatTheNamesHaveInCommon)
{
    COld a = Run("run12a", 10), b = Run("run13a", 20), c = Run("run1", 30);
    // The names differ only at the fifth character, which is blanked and then dropped: "run12a"
    // and "run13a" give "run1a".
    Store({&a, &b}, "0-1");
    EXPECT_EQ(Merge("\n"), "Joined file name [run1a] ? ");
    EXPECT_EQ(D(2).name, "run1a");
    // The first merge took index 2, so a and c are now 3 and 4; "0,4" pairs the first "run12a"
    // with "run1", and the longer name is cut to four characters.
    Store({&a, &c}, "0,4");
    EXPECT_EQ(Merge("\n"), "Joined file name [run1] ? ");
    // Nothing in common: numbered names, one number per proposal.
    COld x = Run("abc", 1), y = Run("xyz", 2);
    Store({&x, &y}, "6-7");
    // This answer leaves the name empty, so FilMerge returns before adding a file. The selection
    // was already cleared by then, hence the empty FSel below, and it has to be set again for the
    // next merge.
    const std::string first = Merge("\\\n");
    unsigned n;
    ASSERT_EQ(std::sscanf(first.c_str(), "Joined file name [merge%u] ? ", &n), 1) << first;
    EXPECT_EQ(NOlm::MOM.size(), 8u);
    EXPECT_TRUE(NOlm::FSel.V.empty());
    NOlm::FSel = CList("6-7", 0, 7);
    // The counter is static and runs through the whole process, so the test reads the first number
    // and expects its successor instead of a fixed value.
    char second[64];
    std::snprintf(second, sizeof second, "Joined file name [merge%03u] ? ", n + 1);
    EXPECT_EQ(Merge("\n"), second);
}

TEST_F(FileMerge, MfjTurnsVaryingParametersIntoZCoordinates)
{
    COld a = Run("a1", 10), b = Run("b1", 20);
    COlc curve;
    // The curve file takes index 1. It is not merged, but it leaves a gap in the positions: a is
    // input 0 and b is input 2.
    Store({&a, &curve, &b}, "0-2");
    Merge("joined\n", "+");
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    const COld& m = D(3);
    EXPECT_EQ(m.name, "joined");
    EXPECT_EQ(m.xco, a.xco);
    EXPECT_EQ(m.yco, a.yco);
    // The order is fixed: the file's own z, then the input number, then the varying parameters. E0
    // is 1 in both files and therefore does not appear.
    ASSERT_EQ(m.ZCo.size(), 3u);
    EXPECT_EQ(m.ZCo[0].str(), "T");
    EXPECT_EQ(m.ZCo[1].str(), "number-of-input-file");
    EXPECT_EQ(m.ZCo[2].str(), "T (K)");
    EXPECT_TRUE(m.RPar.empty());
    ASSERT_EQ(m.nScan(), 4u);
    // The input's position in the selection counts the curve file too.
    EXPECT_EQ(m.VS[0].z, (V{0, 0, 10}));
    EXPECT_EQ(m.VS[1].z, (V{1, 0, 10}));
    EXPECT_EQ(m.VS[2].z, (V{0, 2, 20}));
    EXPECT_EQ(m.VS[3].z, (V{1, 2, 20}));
    EXPECT_EQ(m.VS[3].y, b.VS[1].y);
    EXPECT_EQ(m.lDoc, (std::vector<std::string>{"joined is merger of:", "  a1", "    made a1",
                                                "    fs a1", "  b1", "    made b1", "    fs b1"}));
    EXPECT_EQ(NOlm::FSel.V, std::vector<unsigned>{3});
    // Without "+" and with the same parameters, only the file's own z.
    NOlm::FSel = CList("0,0", 0, 3);
    // The list names file 0 twice, so no parameter can vary. Merged scan 2 is scan 0 of the second
    // reading, which is why its z is 0 again.
    Merge("\n", "");
    EXPECT_EQ(D(4).ZCo.size(), 1u);
    EXPECT_EQ(D(4).VS[2].z, V{0});
}

TEST_F(FileMerge, MfjRefusesFilesThatDoNotMatch)
{
    struct Case {
        void (*change)(COld*);
        const char* error;
    };
    // Each change breaks one property of b, listed in the order in which FilMerge checks them.
    // Where the z coordinate is removed, the scans lose their z values too, so that b stays
    // consistent in itself.
    const Case cases[] = {
        {[](COld* d) { d->xco.unit = "ms"; }, "different x coordinates"},
        {[](COld* d) { d->yco.name = "J"; }, "different y coordinates"},
        {[](COld* d) { d->ZCo.clear(); for (CScan& s : d->VS) s.z.clear(); },
         "different numer of z coordinates"},
        {[](COld* d) { d->ZCo[0].unit = "C"; }, "different z0 coordinate"},
        {[](COld* d) { d->RPar.pop_back(); }, "different numer of r parameters"},
        {[](COld* d) { d->RPar[1].Co.unit = "eV"; }, "different r parameter"},
    };
    for (const Case& c : cases) {
        Clear();
        COld a = Run("a", 1), b = Run("b", 2);
        c.change(&b);
        Store({&a, &b}, "0-1");
        EXPECT_EQ(ErrorOf("m\n", [] { NManip::FilMerge(""); }), c.error);
        // The checks come before the prompt and before anything is stored, so only the two inputs
        // remain; the selection is lost even so, because it is cleared when the inputs are
        // collected.
        EXPECT_EQ(NOlm::MOM.size(), 2u);
        EXPECT_TRUE(NOlm::FSel.V.empty());
    }
    COlc curve;
    Clear();
    Store({&curve}, "0");
    EXPECT_EQ(ErrorOf("", [] { NManip::FilMerge("+"); }), "no input files given");
    // The call before has already emptied the selection, so this one meets no file at all rather
    // than a curve file alone.
    EXPECT_EQ(ErrorOf("", NManip::FilMergePointwise), "no input files given");
}

TEST_F(FileMerge, MfjpAppendsThePointsOfEveryFile)
{
    COld a = Data("a", 2, {1, 2, 3}, "T");
    COld b = Data("b", 2, {4, 5, 6, 7}, "T");
    // Only a has error bars; the merge must drop them, since the appended points bring none and dy
    // would be shorter than y.
    for (CScan& s : a.VS)
        s.dy = {0.1, 0.1, 0.1};
    a.lDoc = {"made a"};
    COlc curve;
    Store({&a, &curve, &b}, "0-2");
    EXPECT_EQ(Typed("", NManip::FilMergePointwise), "");
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    const COld& m = D(3);
    EXPECT_EQ(m.name, "a");
    ASSERT_EQ(m.nScan(), 2u);
    EXPECT_EQ(m.VS[1].x, (V{1, 2, 3, 4, 5, 6, 7}));
    // Scan 1 has y = 10 x + 1 in both inputs, so x = 4, the first point from b, must show 41 right
    // after the 31 of a.
    EXPECT_EQ(m.VS[1].y, (V{11, 21, 31, 41, 51, 61, 71}));
    EXPECT_TRUE(m.VS[0].dy.empty());
    EXPECT_EQ(m.VS[1].z, V{1});
    EXPECT_EQ(m.lDoc, (std::vector<std::string>{"made a", "appended pointwise b"}));
}

TEST_F(FileMerge, MfjpRefusesFilesThatDoNotMatch)
{
    struct Case {
        void (*change)(COld*);
        const char* error;
    };
    // The last two changes touch scan 1 only, so scan 0 has already been joined when the error
    // comes. The count of two files below shows that this partial result is not stored.
    const Case cases[] = {
        {[](COld* d) { d->VS.pop_back(); }, "different # scans"},
        {[](COld* d) { d->yco.unit = "1/s"; }, "different x/y coordinates"},
        {[](COld* d) { d->VS[1].z.push_back(3); }, "different # z entries"},
        {[](COld* d) { d->VS[1].z[0] = 7; }, "different # z values"},
    };
    for (const Case& c : cases) {
        Clear();
        COld a = Data("a", 2, {1}, "T"), b = Data("b", 2, {2}, "T");
        c.change(&b);
        Store({&a, &b}, "0-1");
        EXPECT_EQ(ErrorOf("", NManip::FilMergePointwise), c.error);
        EXPECT_EQ(NOlm::MOM.size(), 2u);
    }
}

}  // namespace
