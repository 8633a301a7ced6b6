/*
 * Runs the pointwise commands as a user would, with typed answers, and compares the resulting
 * files, selection, history lines and printed text. A test builds files, puts them into the
 * on-line memory with Store, which also selects them, and passes the command to Typed for its
 * output or to ErrorOf for its error message. Results are appended behind the stored files, so the
 * index given to D or C follows from how many files were stored and how many results came before.
 * Under the overwrite flag the tests expect oy and oz+ to change the file itself, while md still
 * adds files.
 */
#include "ops/pointwise.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/memory_test_support.h"
#include "core/test_support.h"
#include "expr/eval_test_support.h"

namespace {

using V = std::vector<double>;

class Pointwise : public MemoryTest {
protected:
    void SetUp() override
    {
        MemoryTest::SetUp();
        use_catalogue();
    }

    // What follows the first question (whose default other tests set).
    static std::string AfterPrompt(const std::string& out)
    {
        // The default in brackets is the condition remembered from the last listing or deletion,
        // so it depends on which tests ran before; the text behind the question mark does not.
        return out.substr(out.find("? ") + 2);
    }

    // The caller must know the kind of file k: D() gives a null pointer for a curve file, and C()
    // serves curve files only.
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }
    static const COlc& C(unsigned k) { return *NOlm::MOM.at(k).C(); }

    // Scan j has p0 = 2 + j and a single z value 0, so a changed z and the scan it came from can
    // both be told from the numbers.
    static COlc CurveWithZ(unsigned nscans)
    {
        COlc c;
        c.name = "c";
        c.ZCo = {CCoord("T", "K")};
        c.PCo = {CCoord("p0", "")};
        for (unsigned j = 0; j < nscans; ++j) {
            CCurve cu;
            cu.P = {2.0 + j};
            cu.z = {0};
            c.VC.push_back(cu);
        }
        return c;
    }
};

TEST_F(Pointwise, OyComputesCopiesAndSelectsThem)
{
    COld d = Data("d", 2, {1, 2, 3});
    Store({&d}, "0");
    // The stored y is 10*x + j. The expression gives 1*2+1 = 3, 2*2+1 = 5 and 3*2+1 = 7 in scan 1.
    Typed("x*2+j\n", [] { NOperate::Pointwise("y"); });
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(D(0).VS[0].y, (V{10, 20, 30}));
    EXPECT_EQ(D(1).VS[0].y, (V{2, 4, 6}));
    EXPECT_EQ(D(1).VS[1].y, (V{3, 5, 7}));
    EXPECT_EQ(D(1).VS[1].x, (V{1, 2, 3}));
    EXPECT_EQ(D(1).lDoc, std::vector<std::string>{"oy x*2+j"});
    // The result becomes the selection and the former selection is kept in FSelOld. The next
    // command therefore reads file 1 and its result is file 2.
    EXPECT_EQ(NOlm::FSel.str(), "1");
    EXPECT_EQ(NOlm::FSelOld.str(), "0");
    // A constant fills every point.
    Typed("7\n", [] { NOperate::Pointwise("x"); });
    EXPECT_EQ(D(2).VS[1].x, (V{7, 7, 7}));
    EXPECT_EQ(D(2).xco.str(), "7");
}

TEST_F(Pointwise, OverwriteChangesInPlaceScanByScan)
{
    COld d = Data("d", 2, {1, 2});
    d.VS[0].dy = {0.5, 0.5};
    Store({&d}, "0");
    NOlm::overwrite = true;
    // Scan 1 reads scan 0 after it has been changed.
    Typed("j==0 ? 100 : y[,0]+1\n", [] { NOperate::Pointwise("y"); });
    // The order of scans matters here: scan 0 becomes 100 first, so scan 1 gets 100+1 = 101.
    // Computed from the unchanged y of scan 0, it would be 11 and 21.
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_EQ(D(0).VS[0].y, (V{100, 100}));
    EXPECT_EQ(D(0).VS[1].y, (V{101, 101}));
    EXPECT_EQ(D(0).VS[0].dy, (V{0.5, 0.5}));
    EXPECT_EQ(NOlm::FSel.str(), "0");
}

TEST_F(Pointwise, EmptyAnswerChangesNothing)
{
    COld d = Data("d", 1, {1});
    Store({&d}, "0");
    // A lone backslash gives an empty answer, whereas a bare line end would accept the default.
    Typed("\\\n", [] { NOperate::Pointwise("y"); });
    EXPECT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_TRUE(D(0).lDoc.empty());
    EXPECT_EQ(NOlm::FSel.str(), "0");
    // FSelOld is still the empty list, which prints as "-": the command returned before it started
    // a new selection.
    EXPECT_EQ(NOlm::FSelOld.str(), "-");
}

TEST_F(Pointwise, LabelsAndTargetsThatAreRefused)
{
    COld d = Data("d", 1, {1}, "T");
    Store({&d}, "0");
    // A z label needs its number and an x label must not have one. The label z1 is well formed,
    // but this file has only z0, so it is refused for another reason.
    EXPECT_EQ(ErrorOf("1\n", [] { NOperate::Pointwise("z"); }), "invalid left-hand side z");
    EXPECT_EQ(ErrorOf("1\n", [] { NOperate::Pointwise("x2"); }), "invalid left-hand side x2");
    EXPECT_EQ(ErrorOf("1\n", [] { NOperate::Pointwise("z1"); }),
              "no such z coordinate to operate onto");
    EXPECT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_TRUE(D(0).lDoc.empty());
}

TEST_F(Pointwise, OzOnACurveFileSetsEachCurveScan)
{
    COlc c = CurveWithZ(2);
    Store({&c}, "0");
    // p0 is 2 and 3 in the two scans, hence the new z values 20 and 30; file 0 keeps its 0.
    Typed("p0*10\n", [] { NOperate::Pointwise("z0"); });
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(C(1).VC[0].z, V{20});
    EXPECT_EQ(C(1).VC[1].z, V{30});
    EXPECT_EQ(C(1).ZCo[0].str(), "p0*10");
    EXPECT_EQ(C(1).lDoc.back(), "oz0 p0*10");
    EXPECT_EQ(C(0).VC[0].z, V{0});
}

TEST_F(Pointwise, OyOnCurveFiles)
{
    COlc empty = CurveWithZ(0);
    COlc full = CurveWithZ(1);
    Store({&empty, &full}, "0");
    // Only file 0, the curve file without scans, is selected. It is accepted, and because the
    // expression is just z0, the new y coordinate takes over name and unit of z0 instead of the
    // expression's text.
    Typed("z0\n", [] { NOperate::Pointwise("y"); });
    ASSERT_EQ(NOlm::MOM.size(), 3u);
    EXPECT_EQ(C(2).yco.str(), "T (K)");
    EXPECT_EQ(C(2).lDoc.back(), "oy z0");
    NOlm::FSel = CList("1", 0, 2);
    // File 1 has a curve scan, so the same command is refused and adds no file.
    EXPECT_EQ(ErrorOf("1\n", [] { NOperate::Pointwise("y"); }), "no pointwise operation on curve");
    EXPECT_EQ(NOlm::MOM.size(), 3u);
}

TEST_F(Pointwise, NewZSkipsCurveFiles)
{
    COld d = Data("d", 2, {1}, "T");
    COlc c = CurveWithZ(1);
    Store({&d, &c}, "0-1");
    Typed("j*3\n", NOperate::NewZ);
    // Two files are selected but only the data file yields a result, which makes three in all.
    ASSERT_EQ(NOlm::MOM.size(), 3u);
    const COld& r = D(2);
    ASSERT_EQ(r.nZ(), 2u);
    EXPECT_EQ(r.ZCo[1].str(), "j*3");
    EXPECT_EQ(r.VS[0].z, (V{0, 0}));
    EXPECT_EQ(r.VS[1].z, (V{1, 3}));
    EXPECT_EQ(r.lDoc.back(), "oz+ j*3");
    EXPECT_EQ(NOlm::FSel.str(), "2");
}

TEST_F(Pointwise, NewZInPlaceFailingLeavesTheFileWhole)
{
    COld d = Data("d", 2, {1}, "T");
    Store({&d}, "0");
    NOlm::overwrite = true;
    // Scan 0 evaluates to 1 before scan 1 asks for point 5 of a one-point scan. Neither the
    // coordinate nor the value of scan 0 may remain after that error, or the number of coordinates
    // and of z values would disagree.
    EXPECT_EQ(ErrorOf("j==1 ? y[,,5] : 1\n", NOperate::NewZ), "i out of range");
    EXPECT_EQ(D(0).nZ(), 1u);
    EXPECT_EQ(D(0).VS[0].z.size(), 1u);
    EXPECT_TRUE(D(0).lDoc.empty());
    Typed("z0+1\n", NOperate::NewZ);
    EXPECT_EQ(D(0).VS[1].z, (V{1, 2}));
    EXPECT_EQ(NOlm::MOM.size(), 1u);
}

TEST_F(Pointwise, ShowListsThePointsWhereTheConditionHolds)
{
    COld d = Data("d", 2, {1, 2, 3});
    // Scan 1 keeps point 0 alone, so the rows for points 1 and 2 name scan 0 only.
    d.VS[1].erase(1, 3);
    d.VS[0].dy = {0.1, 0.2, 0.3};
    Store({&d}, "0");
    EXPECT_EQ(AfterPrompt(Typed("x>=2\n", [] { NOperate::Show("xyd"); })),
              "    1 [0]  2            20           0.2        \n"
              "    2 [0]  3            30           0.3        \n");
    // Both listings share one remembered condition: the bare line end accepts the x>=2 typed for
    // "xyd".
    EXPECT_EQ(Typed("\n", [] { NOperate::Show("y"); }),
              "Show if [x>=2] ?     1 [0]  20         \n    2 [0]  30         \n");
    // An emptied condition lists every point, and is remembered as 1, as the next prompt shows.
    EXPECT_EQ(Typed("\\\n", [] { NOperate::Show("y"); }),
              "Show if [x>=2] ?     0 [0 1]  10           11         \n"
              "    1 [0]  20         \n    2 [0]  30         \n");
    EXPECT_EQ(Typed("\n", [] { NOperate::Show("y"); }).substr(0, 13), "Show if [1] ?");
}

TEST_F(Pointwise, ShowNamesFilesWhenSeveralAreSelected)
{
    COld d = Data("d", 1, {1, -1});
    COlc c;
    // File 1 is an empty curve file; the listing passes over it without a heading.
    Store({&d, &c, &d}, "0-2");
    EXPECT_EQ(AfterPrompt(Typed("y<0\n", [] { NOperate::Show("xyd"); })),
              ".. file 0:\n    1 [0] -1           -10         \n"
              ".. file 2:\n    1 [0] -1           -10         \n");
    // A NaN counts as true.
    NOlm::FSel = CList("0", 0, 2);
    // 1e999 overflows to infinity, and infinity minus infinity is not a number. That is the value
    // at x = 1, whose point is listed; x = -1 gives 0 and is left out.
    EXPECT_EQ(AfterPrompt(Typed("x>0 ? 1e999-1e999 : 0\n", [] { NOperate::Show("y"); })),
              "    0 [0]  10         \n");
}

TEST_F(Pointwise, SelectDeletesOrRetainsPoints)
{
    COld d = Data("d", 2, {1, 2, 3});
    d.VS[0].dy = {0.1, 0.2, 0.3};
    d.VS[1].dz = {0.5};
    Store({&d}, "0");
    EXPECT_EQ(AfterPrompt(Typed("x==2\n", [] { NOperate::Select(true); })),
              ".. operate on file 0\n");
    const COld& r = D(1);
    ASSERT_EQ(r.VS.size(), 2u);
    EXPECT_EQ(r.VS[0].x, (V{1, 3}));
    // Error bars lose the same point as x and y. The dz of a scan belongs to its z values, not to
    // its points, and stays whole.
    EXPECT_EQ(r.VS[0].dy, (V{0.1, 0.3}));
    EXPECT_EQ(r.VS[1].y, (V{11, 31}));
    EXPECT_TRUE(r.VS[1].dy.empty());
    EXPECT_EQ(r.VS[1].dz, V{0.5});
    EXPECT_EQ(r.lDoc.back(), "md x==2");
    // "mr" shares the remembered answer; a scan left empty is dropped.
    NOlm::FSel = CList("0", 0, 1);
    EXPECT_EQ(Typed("j==1&&x>1\n", [] { NOperate::Select(false); }),
              "Retain [x==2] ? .. operate on file 0\n");
    // No point of scan 0 satisfies j==1, so only scan 1 remains, with x = 2 and 3.
    ASSERT_EQ(D(2).VS.size(), 1u);
    EXPECT_EQ(D(2).VS[0].x, (V{2, 3}));
    EXPECT_EQ(D(2).lDoc.back(), "mr j==1&&x>1");
}

TEST_F(Pointwise, SelectWithNothingLeftStoresNothing)
{
    COld d = Data("d", 1, {1, 2});
    Store({&d}, "0");
    EXPECT_EQ(AfterPrompt(Typed("1\n", [] { NOperate::Select(true); })),
              ".. operate on file 0\nno data point left\n");
    // The first command started a new selection and stored nothing, so file 0 must be selected
    // again.
    NOlm::FSel = CList("0", 0, 0);
    EXPECT_EQ(AfterPrompt(Typed("0\n", [] { NOperate::Select(false); })),
              ".. operate on file 0\nno data point left\n");
    EXPECT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_EQ(NOlm::FSel.str(), "-");
}

TEST_F(Pointwise, SelectOnCurvesAndUnderOverwrite)
{
    COlc c = CurveWithZ(3);
    COld d = Data("d", 1, {1, 2});
    Store({&c, &d}, "0-1");
    NOlm::overwrite = true;
    Typed("j==1\n", [] { NOperate::Select(true); });
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    // Under the overwrite flag the results join the old selection: files 0 and 1 plus the new 2
    // and 3.
    EXPECT_EQ(NOlm::FSel.str(), "0-3");
    ASSERT_EQ(C(2).VC.size(), 2u);
    // On curves the condition removes whole scans. Scan 1 with p0 = 3 is gone, so p0 = 4 moves up
    // to index 1.
    EXPECT_EQ(C(2).VC[1].P, V{4});
    EXPECT_EQ(C(2).lDoc.back(), "md j==1");
    // This file has no scan 1, so nothing is deleted, yet it is still copied as a result.
    EXPECT_EQ(D(3).VS[0].x, (V{1, 2}));
    EXPECT_EQ(C(0).VC.size(), 3u);
}

}  // namespace
