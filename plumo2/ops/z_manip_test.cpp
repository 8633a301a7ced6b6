/*
 * Runs the two z commands on small data files held in memory, with answers fed as if typed, and
 * checks the resulting files, printed text, errors and selection. The fixture builds files whose z
 * values tell their original position and scan, so a value that parts from its coordinate name
 * shows up. A successful command appends its copies behind the sources, which is why results are
 * read at the indices after the stored files. The file memory and the selection are shared global
 * state, so tests set the selection again before a further command.
 */
#include "ops/z_manip.h"

#include <gtest/gtest.h>

#include "core/memory_test_support.h"

namespace {

using V = std::vector<double>;

class ZManip : public MemoryTest {
protected:
    // A data file of two scans with the z coordinates names; z value iz of
    // scan j is 10 iz + j, its uncertainty iz / 10.
    static COld WithZ(const std::vector<std::string>& names)
    {
        // Two scans are made here, and the loop below fills z and dz for both, so that each scan
        // holds as many values as the file has z coordinates.
        COld d = Data("d", 2, {1, 2});
        for (const std::string& n : names)
            d.ZCo.push_back(CCoord(n, "u" + n));
        for (unsigned j = 0; j < 2; ++j)
            for (unsigned iz = 0; iz < names.size(); ++iz) {
                // The tens give the original position and the units the scan: for a, b, c scan 1
                // gets 1, 11, 21.
                d.VS[j].z.push_back(10 * iz + j);
                d.VS[j].dz.push_back(iz / 10.0);
            }
        return d;
    }

    // Joins the names in order; with one-letter names the string shows the arrangement directly,
    // such as "cab".
    static std::string Names(const COld& d)
    {
        std::string s;
        for (const CCoord& c : d.ZCo)
            s += c.name;
        return s;
    }

    // The index counts sources and copies alike, and at() throws when k is past the last file.
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }
};

TEST_F(ZManip, MzxMapsCoordinatesAndValuesTogether)
{
    struct Case {
        const char* typed;
        const char* names;  // the z coordinates of the result, from (a, b, c)
        const char* docline;
    };
    // A rotation by one brings the last coordinate to the front, abc to cab; three of them come
    // full circle, yet still produce a copy with its own doc line.
    const Case cases[] = {
        {"r\n", "cab", "rotated z coordinates by 1"},
        {"rr\n", "bca", "rotated z coordinates by 2"},
        {"rrr\n", "abc", "rotated z coordinates by 3"},
        {"m\n", "cba", "reverted z coordinates"},
        {"0\n2\n", "cba", "exchanged two z coordinates"},
        {"2\n1\n", "acb", "exchanged two z coordinates"},
    };
    for (const Case& c : cases) {
        // Starting each case from an empty memory makes the source file 0 and the copy file 1.
        Clear();
        COld d = WithZ({"a", "b", "c"});
        Store({&d}, "0");
        Typed(c.typed, NManip::ZExchange);
        ASSERT_EQ(NOlm::MOM.size(), 2u) << c.typed;
        const COld& r = D(1);
        EXPECT_EQ(Names(r), c.names) << c.typed;
        EXPECT_EQ(r.lDoc.back(), c.docline) << c.typed;
        for (unsigned iz = 0; iz < 3; ++iz) {
            // Recovers the source position from the name: in "cab" the first entry is c, so from
            // is 2 and the expected values are 20 and 21 with uncertainty 0.2.
            const unsigned from = r.ZCo[iz].name[0] - 'a';
            EXPECT_EQ(r.ZCo[iz].unit, "u" + r.ZCo[iz].name);
            for (unsigned j = 0; j < 2; ++j) {
                EXPECT_EQ(r.VS[j].z[iz], 10 * from + j) << c.typed;
                // Exact comparison holds because the fixture computed the uncertainty with the
                // same division.
                EXPECT_EQ(r.VS[j].dz[iz], from / 10.0) << c.typed;
            }
        }
        // The command works on a copy: the source keeps its order, and the selection moves to the
        // new file.
        EXPECT_EQ(Names(D(0)), "abc");
        EXPECT_EQ(NOlm::FSel.V, std::vector<unsigned>{1});
    }
}

TEST_F(ZManip, MzxWarnsOnFilesTooShortForTheMapping)
{
    COld three = WithZ({"a", "b", "c"});
    COld two = WithZ({"a", "b"});
    COld one = WithZ({"a"});
    COlc curve;
    Store({&three, &two, &one, &curve}, "0-3");
    // The pair (2, 0) needs three coordinates; a rotation needs two.
    EXPECT_EQ(Typed("2\n0\n", NManip::ZExchange),
              "rotate(r,rr,...), revert(m), exchange(<number>) exchange with coordinate "
              "WARNING nz<nzmin\nWARNING nz<nzmin\n");
    // Four sources and three copies: the curve gets none. The two short files are copied with
    // their order unchanged, each after a warning, and still receive the doc line.
    ASSERT_EQ(NOlm::MOM.size(), 7u);
    EXPECT_EQ(Names(D(4)), "cba");
    EXPECT_EQ(Names(D(5)), "ab");
    EXPECT_EQ(D(5).lDoc.back(), "exchanged two z coordinates");
    EXPECT_EQ(D(5).VS[1].z, (V{1, 11}));
    EXPECT_EQ(Names(D(6)), "a");
    // The earlier copies stay in memory, so this run appends files 7 to 9; the two-coordinate file
    // now has enough for the mapping and only the last one warns.
    NOlm::FSel = CList("0-3", 0, 6);
    EXPECT_EQ(Typed("r\n", NManip::ZExchange),
              "rotate(r,rr,...), revert(m), exchange(<number>) WARNING nz<nzmin\n");
    EXPECT_EQ(Names(D(8)), "ba");
    EXPECT_EQ(Names(D(9)), "a");
    EXPECT_EQ(D(9).lDoc.back(), "rotated z coordinates by 1");
}

TEST_F(ZManip, MzxWithTwoCoordinatesAsksNothing)
{
    COld two = WithZ({"a", "b"});
    Store({&two}, "0");
    // With two coordinates a single exchange is possible, so the command goes ahead without
    // reading an answer.
    EXPECT_EQ(Typed("", NManip::ZExchange), "exchanging two z coordinates\n");
    EXPECT_EQ(Names(D(1)), "ba");
    EXPECT_EQ(D(1).VS[0].z, (V{10, 0}));
    EXPECT_EQ(D(1).lDoc.back(), "exchanged two z coordinates");
}

TEST_F(ZManip, MzxRefusesBeforeTheSelectionChanges)
{
    struct Case {
        const char* typed;
        const char* error;
    };
    // Mixed letters, a repeated m and negative numbers are invalid; 3 is one past the last index
    // of the larger file, and is refused as first or second number of a pair.
    const Case cases[] = {
        {"rm\n", "invalid selection"},
        {"x\n", "invalid selection"},
        {"mm\n", "invalid selection"},
        {"\\\n", "invalid selection"},
        {"-1\n", "invalid selection"},
        {"3\n", "no more than 3 z coordinates"},
        {"0\n3\n", "no more than 3 z coordinates"},
        {"0\n-1\n", "invalid selection"},
        {"1\n1\n", "nothing to exchange"},
    };
    COld three = WithZ({"a", "b", "c"});
    COld one = WithZ({"a"});
    Store({&three, &one}, "0-1");
    // The files are stored once for all cases, which works because a refusal adds no file and
    // leaves both selected.
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.typed, NManip::ZExchange), c.error) << c.typed;
        EXPECT_EQ(NOlm::MOM.size(), 2u);
        EXPECT_EQ(NOlm::FSel.V, (std::vector<unsigned>{0, 1}));
    }
    // A file with one coordinate is refused before any answer is needed.
    NOlm::FSel = CList("1", 0, 1);
    EXPECT_EQ(ErrorOf("", NManip::ZExchange), "nothing to exchange");
}

TEST_F(ZManip, MzDeleteRemovesTheAnsweredCoordinates)
{
    COld d = WithZ({"a", "b", "c"});
    Store({&d, &d}, "0-1");
    EXPECT_EQ(Typed("1\n", NManip::ZDelete),
              "  0: a (ua)\n  1: b (ub)\n  2: c (uc)\nDelete z coordinates (-=quit) ");
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    for (unsigned k : {2u, 3u}) {
        EXPECT_EQ(Names(D(k)), "ac");
        // Dropping index 1 from 1, 11, 21 leaves 1, 21, and the uncertainties lose the same
        // position.
        EXPECT_EQ(D(k).VS[1].z, (V{1, 21}));
        EXPECT_EQ(D(k).VS[1].dz, (V{0, 0.2}));
        EXPECT_EQ(D(k).lDoc.back(), "mz- 1");
    }
    NOlm::FSel = CList("0", 0, 3);
    // This answer covers indices 2 and 0 in falling order, so only b remains, with value 10 in
    // scan 0.
    Typed("2-0.-2\n", NManip::ZDelete);
    EXPECT_EQ(Names(D(4)), "b");
    EXPECT_EQ(D(4).VS[0].z, V{10});
    // "-" and "q" end the command without a change.
    for (const char* quit : {"-\n", "q\n"}) {
        NOlm::FSel = CList("0", 0, 4);
        Typed(quit, NManip::ZDelete);
        // Five files are the two sources and the three copies made above.
        EXPECT_EQ(NOlm::MOM.size(), 5u);
        EXPECT_EQ(NOlm::FSel.V, std::vector<unsigned>{0});
    }
}

TEST_F(ZManip, MzDeleteRefusesIndicesAFileLacks)
{
    COld three = WithZ({"a", "b", "c"});
    COld none = WithZ({});
    Store({&three, &none}, "0");
    // The valid indices are 0 to 2; the error names the file that lacks the answered one.
    EXPECT_EQ(ErrorOf("3\n", NManip::ZDelete), "invalid selection for file 0");
    EXPECT_EQ(NOlm::MOM.size(), 2u);
    NOlm::FSel = CList("1", 0, 1);
    EXPECT_EQ(ErrorOf("1\n", NManip::ZDelete), "invalid selection for file 1");
    NOlm::FSel = CList("1", 0, 1);
    // Without coordinates the listing says so and the question still comes, so quitting must work
    // here too.
    EXPECT_EQ(Typed("-\n", NManip::ZDelete),
              "  there are no z coordinates\nDelete z coordinates (-=quit) ");
    // The listing refuses files whose z coordinates disagree.
    NOlm::FSel = CList("0-1", 0, 1);
    EXPECT_EQ(ErrorOf("1\n", NManip::ZDelete), "file 1 has different number of z coordinates");
    EXPECT_EQ(NOlm::FSel.V, (std::vector<unsigned>{0, 1}));
}

// An unsigned count of 0 less 1 wraps to 4294967295, so a range up to the last index would span
// the whole unsigned type when a file has no z coordinates. Both that range typed out and "*" must
// end in an error; the third case types the same range for a file that does have coordinates.
TEST_F(ZManip, MzDeleteOnAFileWithoutZBuildsNoRange)
{
    COld none = WithZ({});
    COld two = WithZ({"a", "b"});
    struct Case {
        const char* selection;
        const char* answer;
        const char* error;
    } cases[] = {
        {"0", "0-4294967295\n", "invalid selection for file 0"},
        {"0", "*\n", "invalid selection for file 0"},
        {"1", "0-4294967295\n", "invalid selection for file 1"},
    };
    for (const Case& c : cases) {
        Clear();
        Store({&none, &two}, c.selection);
        EXPECT_EQ(ErrorOf(c.answer, NManip::ZDelete), c.error) << c.answer;
        EXPECT_EQ(NOlm::MOM.size(), 2u);
    }
}

}  // namespace
