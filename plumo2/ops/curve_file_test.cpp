/*
 * Runs the curve file commands against the shared on-line memory: a test stores its files and a
 * selection, feeds the typed answers to a command, then reads the resulting curve files,
 * selection, printed text or error back. Stored files are addressed by their index in NOlm::MOM,
 * and new files follow the ones already there, so the indices in the checks depend on the order of
 * the Store call. A lone backslash as an answer leaves the question without a change. Tests that
 * need curve files with scans mostly make them with "cc" from a data file first.
 */
#include "ops/curve_file.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/memory_test_support.h"
#include "core/test_support.h"
#include "expr/eval_test_support.h"

namespace {

using V = std::vector<double>;

class CurveFiles : public MemoryTest {
protected:
    void SetUp() override
    {
        MemoryTest::SetUp();
        use_catalogue();
    }

    // Reads the stored object, not the local one a test passed to Store: storing the same COlc
    // twice gives two files that change independently.
    static const COlc& Curve(unsigned k) { return *NOlm::MOM.at(k).C(); }
    static COlc& CurveToChange(unsigned k) { return *NOlm::MOM.at(k).C(); }
};

TEST_F(CurveFiles, SetFunctionCountsParametersUpToTheHighest)
{
    // A value unlike 1e-10 shows that setFunction copies the current global into cv_epsabs. The
    // global outlives the test, so it is put back by hand right after the call.
    NCurveFile::numint_epsabs = 1e-7;
    COlc c;
    Printed p = printed_by([&] { NCurveFile::setFunction(&c, "p0+p2*t"); });
    NCurveFile::numint_epsabs = 1e-10;
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(c.expr, "p0+p2*t");
    ASSERT_TRUE(c.T);
    // The highest index decides the count, not the number of parameters used: p0 and p2 give
    // three, and p1 gets its slot and name although the formula lacks it.
    ASSERT_EQ(c.nPar(), 3u);
    EXPECT_EQ(c.PCo[1].str(), "p1");
    EXPECT_EQ(c.PCo[2].str(), "p2");
    EXPECT_EQ(c.Fixed.size(), 3u);
    EXPECT_EQ(c.Fixed[2].size(), 0u);
    EXPECT_EQ(c.cv_intmod, static_cast<unsigned>(-1));
    EXPECT_EQ(c.cv_epsabs, 1e-7);
    EXPECT_EQ(c.cv_epsrel, 1e-10);
    EXPECT_FALSE(c.weight_y_log);
}

TEST_F(CurveFiles, SetFunctionWarnsWithoutTAndLeavesTheFileOnParseErrors)
{
    COlc c;
    Printed p = printed_by([&] { NCurveFile::setFunction(&c, "p1"); });
    EXPECT_EQ(p.out, "WARNING: curve has no formal argument t\n");
    EXPECT_EQ(c.nPar(), 2u);
    COlc d;
    // The formula must be parsed before the file is touched, so a failed call leaves both the old
    // text and the old parameter count.
    EXPECT_THROW(NCurveFile::setFunction(&d, "p0*("), CError);
    EXPECT_EQ(d.expr, "");
    EXPECT_EQ(d.nPar(), 0u);
    // Both sides of the limit: p9999 needs 10000 parameters and passes, p10000 needs 10001 and is
    // refused. An empty string from error_of means that nothing was thrown.
    EXPECT_EQ(error_of([&] { NCurveFile::setFunction(&d, "p9999*t"); }), "");
    EXPECT_EQ(d.nPar(), 10000u);
    COlc e;
    // The last formula has the largest 32-bit signed index, where adding one for the count would
    // overflow an int. Only the common start of the messages is compared here.
    for (const char* big : {"p10000*t", "p99999999*t", "p2147483647"})
        EXPECT_EQ(error_of([&] { NCurveFile::setFunction(&e, big); }).substr(0, 13),
                  "formula uses ");
    EXPECT_EQ(error_of([&] { NCurveFile::setFunction(&e, "p99999999*t"); }),
              "formula uses 100000000 parameters, at most 10000");
    EXPECT_EQ(e.expr, "");
    EXPECT_EQ(e.nPar(), 0u);
}

TEST_F(CurveFiles, CcMakesOneCurveFilePerDataFile)
{
    COld d = Data("run", 3, {1, 2}, "T");
    d.RPar = {CParam("E0", "meV", 2)};
    COlc other;
    // The curve file at index 0 is selected too but yields nothing; only the data file at index 1
    // gets a curve file, which lands at index 2.
    Store({&other, &d}, "0-1");
    Typed("p0*exp(-t/p1)\n", [] { NCurveFile::Create("cc"); });
    ASSERT_EQ(NOlm::MOM.size(), 3u);
    EXPECT_EQ(NOlm::FSel.str(), "2");
    EXPECT_EQ(NOlm::FSelOld.str(), "0-1");
    const COlc& c = Curve(2);
    EXPECT_EQ(c.name, "fit_run");
    EXPECT_EQ(c.xco.str(), "ip");
    EXPECT_EQ(c.yco.str(), "p[ip]");
    EXPECT_EQ(c.ZCo, d.ZCo);
    EXPECT_EQ(c.RPar.at(0).str(), "2 E0 (meV)");
    EXPECT_EQ(c.kd, 1u);
    EXPECT_EQ(c.kconv, static_cast<unsigned>(-1));
    EXPECT_EQ(c.lDoc, std::vector<std::string>{"cc p0*exp(-t/p1) # z from run"});
    ASSERT_EQ(c.VC.size(), 3u);
    for (unsigned j = 0; j < 3; ++j) {
        // Each scan of the data file gives one curve scan with its z value; parameters start at 1
        // and the quality at -1.
        EXPECT_EQ(c.VC[j].P, (V{1, 1}));
        EXPECT_EQ(c.VC[j].z, V{double(j)});
        EXPECT_EQ(c.VC[j].Quality[0], -1);
    }
    EXPECT_EQ(c.pInfo().at(1), "refers to data:  1");
}

TEST_F(CurveFiles, CcaCountsItsNames)
{
    Typed("p0\n", [] { NCurveFile::Create("cca"); });
    Typed("p0*t\n", [] { NCurveFile::Create("cca"); });
    // The number in the first name is read back instead of assumed: whatever N the first file got,
    // the second must be N+1.
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    std::string first = Curve(0).name;
    ASSERT_EQ(first.substr(0, 5), "curve");
    EXPECT_EQ(Curve(1).name, "curve" + std::to_string(std::stoi(first.substr(5)) + 1));
    EXPECT_EQ(Curve(1).kd, static_cast<unsigned>(-1));
    EXPECT_EQ(Curve(1).lDoc, std::vector<std::string>{"cca p0*t"});
    ASSERT_EQ(Curve(1).VC.size(), 1u);
    EXPECT_TRUE(Curve(1).VC[0].z.empty());
    EXPECT_EQ(NOlm::FSel.str(), "1");
}

TEST_F(CurveFiles, OtherCcWordsFailAfterTheQuestion)
{
    // The command word is judged only after the formula is in: a formula leads to the error, while
    // the backslash returns before that point and so raises none.
    EXPECT_EQ(ErrorOf("p0*t\n", [] { NCurveFile::Create("ccx"); }), "unknown command ccx");
    EXPECT_EQ(ErrorOf("\\\n", [] { NCurveFile::Create("ccx"); }), "no error");
    EXPECT_TRUE(NOlm::MOM.empty());
}

TEST_F(CurveFiles, CmKeepsValuesAndAddsParameters)
{
    COld d = Data("d", 2, {1});
    Store({&d}, "0");
    Typed("p0+p1*t\n", [] { NCurveFile::Create("cc"); });
    // Values other than the starting value 1 are needed to tell kept parameters from new ones: {5,
    // 6} must become {5, 6, 1, 1}, with p2 filled in because p3 raises the count to four.
    CurveToChange(1).VC[1].P = {5, 6};
    CurveToChange(1).weight_y_log = true;
    Typed("p0+p1*t+p3*t*t\n", [] { NCurveFile::Create("cm"); });
    const COlc& c = Curve(1);
    EXPECT_EQ(c.nPar(), 4u);
    EXPECT_EQ(c.PCo[3].str(), "p3");
    EXPECT_EQ(c.Fixed.size(), 4u);
    EXPECT_EQ(c.VC[0].P, (V{1, 1, 1, 1}));
    EXPECT_EQ(c.VC[1].P, (V{5, 6, 1, 1}));
    EXPECT_EQ(c.expr, "p0+p1*t+p3*t*t");
    EXPECT_EQ(c.lDoc.back(), "ccm p0+p1*t+p3*t*t");
    EXPECT_TRUE(c.weight_y_log);
    EXPECT_EQ(NOlm::FSel.str(), "1");
    // A formula with fewer parameters removes none.
    Typed("p0\n", [] { NCurveFile::Create("cm"); });
    EXPECT_EQ(Curve(1).nPar(), 4u);
    EXPECT_EQ(Curve(1).VC[1].P, (V{5, 6, 1, 1}));
}

TEST_F(CurveFiles, FileReferencesAreExpressionsPerCurveFile)
{
    COld d0 = Data("a", 1, {1});
    COld d1 = Data("b", 1, {1});
    COlc c;
    c.kd = 0;
    Store({&d0, &d1, &c, &c}, "2,3");
    // The answer is evaluated once per selected file with k as its own index: 2-2 gives data file
    // 0 and 3-2 gives data file 1.
    Typed("k-2\n", [] { NCurveFile::SetFileReference("d"); });
    EXPECT_EQ(Curve(2).kd, 0u);
    EXPECT_EQ(Curve(3).kd, 1u);
    Typed("1\n", [] { NCurveFile::SetFileReference("v"); });
    EXPECT_EQ(Curve(3).kconv, 1u);
    // Leaving the question with a backslash still prints the present references of all selected
    // files, which makes the prompt a way to look them up.
    std::string out = Typed("\\\n", [] { NCurveFile::SetFileReference("d"); });
    EXPECT_EQ(out, "Fit data file curve 2  -> data 0 ; convolute with 1 \n"
                     "curve 3  -> data 1 ; convolute with 1 \n");
    // The input is empty because "v-" asks nothing.
    Typed("", [] { NCurveFile::SetFileReference("v-"); });
    EXPECT_EQ(Curve(2).kconv, static_cast<unsigned>(-1));
    EXPECT_EQ(Curve(3).kconv, static_cast<unsigned>(-1));
}

TEST_F(CurveFiles, FileReferenceErrorsKeepEarlierChanges)
{
    COld d = Data("a", 1, {1});
    COlc c;
    c.kd = 7;
    Store({&d, &c, &c}, "1,2");
    // The files are changed one after the other: for file 1 the result 0 is a data file and is
    // stored, for file 2 the result 1 is a curve file and is refused. There is no roll-back, so
    // file 1 keeps its new reference and file 2 its 7.
    EXPECT_EQ(ErrorOf("k-1\n", [] { NCurveFile::SetFileReference("d"); }),
              "file 1 isn't a data file");
    EXPECT_EQ(Curve(1).kd, 0u);
    EXPECT_EQ(Curve(2).kd, 7u);
    // Index 3 lies just past the three stored files, which gives another message than an index
    // that holds a curve file.
    EXPECT_EQ(ErrorOf("3\n", [] { NCurveFile::SetFileReference("v"); }), "no data file 3");
}

TEST_F(CurveFiles, SetPropertiesSwitchesTheWeighting)
{
    COlc c;
    Store({&c}, "0");
    NCurveFile::SetProperties("ylg");
    EXPECT_TRUE(Curve(0).weight_y_log);
    NCurveFile::SetProperties("yli");
    EXPECT_FALSE(Curve(0).weight_y_log);
}

TEST_F(CurveFiles, OprParLeavesProtectedScans)
{
    COld d = Data("d", 3, {1});
    Store({&d}, "0");
    Typed("p0+p1*t\n", [] { NCurveFile::Create("cc"); });
    // Scan 0 would become 1*10+0 = 10 if it were not protected; scans 1 and 2 become 11 and 12.
    // The user is told of protected scans in the prompt.
    CurveToChange(1).ProtectedScans = CList("0");
    std::string out = Typed("p0*10+j\n", [] { NCurveFile::OprPar("p1"); });
    EXPECT_EQ(out, "Function ? some scans are protected\n");
    const COlc& c = Curve(1);
    EXPECT_EQ(c.VC[0].P, (V{1, 1}));
    EXPECT_EQ(c.VC[1].P, (V{1, 11}));
    EXPECT_EQ(c.VC[2].P, (V{1, 12}));
    EXPECT_EQ(c.lDoc.back(), "op1 p0*10+j");
}

TEST_F(CurveFiles, OprParRefusesWhatIsNoParameter)
{
    COld d = Data("d", 1, {1});
    Store({&d}, "0");
    Typed("p0+p1*t\n", [] { NCurveFile::Create("cc"); });
    EXPECT_EQ(ErrorOf("1\n", [] { NCurveFile::OprPar("p5"); }),
              "invalid left-hand side: not that many parameters");
    EXPECT_EQ(ErrorOf("1\n", [] { NCurveFile::OprPar("p"); }), "invalid left-hand side p");
    EXPECT_EQ(ErrorOf("1\n", [] { NCurveFile::OprPar("z0"); }), "invalid left-hand side z0");
    // A refused left-hand side changes neither values nor documentation: the one line is that of
    // "cc".
    EXPECT_EQ(Curve(1).lDoc.size(), 1u);
    EXPECT_EQ(Curve(1).VC[0].P, (V{1, 1}));
}

}  // namespace
