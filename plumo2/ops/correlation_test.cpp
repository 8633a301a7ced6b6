/*
 * Runs the three correlation commands on small tables and checks both what they print and which
 * files they store. A test builds files with Columns, puts them into memory and selects them with
 * Store, feeds the typed answers through Typed, and looks at the results by file number with D.
 * Expected coefficients come from GSL over the same pairs of points. The answers of "occ" are
 * global and the commands change the selection, so a test that runs a command again sets the
 * selection anew, and the loops over independent cases also reset the answers.
 */
#include "ops/correlation.h"

#include <cmath>

#include <gsl/gsl_statistics_double.h>
#include <gtest/gtest.h>

#include "ops/table_test_support.h"

namespace {

// Must match the menu of CalcCorrel character for character: one test compares the whole output
// with it, another cuts it off by its length.
const char* const kMenu =
    "Calculate correlation coefficients between:\n"
    "  (1) x[j] and y[j]\n"
    "  (2) y[j] and y'[j]\n"
    "  (3) y[j] and y[j']\n"
    "  (4) y[j] and y'[j']\n";

// Starts each test with the answers of a fresh run. Otherwise the defaults shown in brackets, and
// whether "second file" offers one at all, would depend on the test that ran before.
class Correlation : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        NOperate::correl_answers = NOperate::CorrelAnswers();
    }

    // Pearson's coefficient by GSL over the pairs where keep holds.
    template <class Keep>
    static double Reference(const V& a, const V& b, Keep keep)
    {
        // Points are dropped as pairs, so u and t stay aligned. At least two differing values must
        // remain in each, or the coefficient would be 0/0.
        V u, t;
        for (size_t i = 0; i < a.size(); ++i)
            if (keep(i)) {
                u.push_back(a[i]);
                t.push_back(b[i]);
            }
        // The two 1s are strides: the values lie next to each other in memory.
        return gsl_stats_correlation(u.data(), 1, t.data(), 1, u.size());
    }
    static double Reference(const V& a, const V& b)
    {
        return Reference(a, b, [](size_t) { return true; });
    }
};

TEST_F(Correlation, OccOption1CorrelatesXAndYWithinEachScan)
{
    // x is symmetric about 0, which makes the covariance with v * v vanish: the deviations 2, -1,
    // -2, -1, 2 of the squares times x give -4 + 1 + 0 - 1 + 4 = 0.
    const V x = {-2, -1, 0, 1, 2};
    std::vector<V> ys;
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one initializer list.
    for (auto f : {+[](double v) { return 2 * v + 1; }, +[](double v) { return -v; },
                   +[](double v) { return v * v; }}) {
        V y;
        for (double v : x)
            y.push_back(f(v));
        ys.push_back(y);
    }
    COld d = Columns("lines", ys, {10, 20, 30}, x);
    Store({&d}, "0");
    EXPECT_EQ(Typed("1\n0\n", NOperate::CalcCorrel),
              std::string(kMenu) + "Option [0] ? Ignore (0:nothing 1:equal yI 2: below yI [0] ? "
                                   "column 0: min 5 max 5 nonnil correlations\n"
                                   "column 1: min 5 max 5 nonnil correlations\n"
                                   "column 2: min 5 max 5 nonnil correlations\n");
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    const COld& r = D(1);
    EXPECT_EQ(r.xco.str(), "T (K)");
    EXPECT_EQ(r.yco.str(), "cor[S]");
    // With one coefficient per scan, the z values of the scans become the x axis of a single
    // output scan, so no z coordinate is left.
    EXPECT_TRUE(r.ZCo.empty());
    // Option 1 asks for no second file, so the documentation line carries the initial k1 of -1.
    EXPECT_EQ(r.lDoc.back(), "y := correlation with file -1");
    ASSERT_EQ(r.nScan(), 1u);
    EXPECT_TRUE(r.VS[0].z.empty());
    EXPECT_EQ(r.VS[0].x, (V{10, 20, 30}));
    ASSERT_EQ(r.VS[0].size(), 3u);
    EXPECT_NEAR(r.VS[0].y[0], 1, 1e-15);
    EXPECT_NEAR(r.VS[0].y[1], -1, 1e-15);
    EXPECT_NEAR(r.VS[0].y[2], 0, 1e-15);
    // Without the overwrite flag the selection is started anew and then holds only the stored
    // result.
    EXPECT_EQ(NOlm::FSel.V, std::vector<unsigned>{1});
}

// Anscombe's first data set (Anscombe 1973): its correlation is 0.816421.
TEST_F(Correlation, OccOnOneScanPrintsTheSingleValue)
{
    const V x = {10, 8, 13, 9, 11, 14, 6, 4, 12, 7, 5};
    const V y = {8.04, 6.95, 7.58, 8.81, 8.33, 9.96, 7.24, 4.26, 10.84, 4.82, 5.68};
    // No z value is given: a lone coefficient is printed and not stored against z, so the command
    // does not ask for one.
    COld d = Columns("anscombe1", {y}, {}, x);
    Store({&d}, "0");
    const std::string out = Typed("1\n0\n", NOperate::CalcCorrel);
    EXPECT_NE(out.find("? 1x1: corr = 0.816421\ncolumn 0: min 11 max 11 nonnil correlations\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(NOlm::MOM.size(), 1u);
    // The old selection was dropped and no result took its place, hence the new selection before
    // the next call.
    EXPECT_TRUE(NOlm::FSel.V.empty());
    // Option 3 on one scan: the scan with itself, again a single value.
    NOlm::FSel = CList("0", 0, 0);
    EXPECT_NE(Typed("3\n0\n", NOperate::CalcCorrel).find("1x1: corr = 1\n"), std::string::npos);
    EXPECT_EQ(NOlm::MOM.size(), 1u);
}

TEST_F(Correlation, OccOption3GivesTheMatrixOfAllPairs)
{
    const std::vector<V> ys = {{1, 2, 4, 3, 7}, {2, 1, 5, 5, 6}, {9, 3, 1, 0, 2}, {1, 1, 2, 3, 5}};
    COld d = Columns("cols", ys, {0.5, 1.5, 2.5, 3.5});
    Store({&d}, "0");
    Typed("3\n0\n", NOperate::CalcCorrel);
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    const COld& r = D(1);
    ASSERT_EQ(r.ZCo.size(), 1u);
    EXPECT_EQ(r.ZCo[0].str(), "T (K)");
    ASSERT_EQ(r.nScan(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(r.VS[i].z, V{d.VS[i].z[0]});
        // Each output scan belongs to one scan i; its x values are the first z of all partners jj,
        // and its y values their coefficients.
        EXPECT_EQ(r.VS[i].x, (V{0.5, 1.5, 2.5, 3.5}));
        // The diagonal is each scan with itself.
        EXPECT_NEAR(r.VS[i].y[i], 1, 1e-15);
        for (unsigned jj = 0; jj < 4; ++jj)
            EXPECT_NEAR(r.VS[i].y[jj], Reference(ys[i], ys[jj]), 1e-14) << i << "," << jj;
    }
}

TEST_F(Correlation, OccIgnoreModesLeaveOutPoints)
{
    // With yI = 0 in mode 1, points 0 and 1 drop out of the pair and four remain. With yI = 2 in
    // mode 2, only points 2, 3 and 4 remain.
    const V a = {0, 2, 3, 5, 4, 1};
    const V b = {1, 0, 4, 4, 6, 2};
    COld d = Columns("cols", {a, b}, {1, 2});
    // Each scan of zeros counts at two points, the pair at none.
    COld zeros = Columns("zeros", {{1, 2, 0, 0}, {0, 0, 1, 2}}, {1, 2});
    // The inputs are files 0 and 1, so the first run stores files 2 and 3, and the second, on file
    // 0 alone, stores file 4.
    Store({&d, &zeros}, "0-1");
    // Mode 1: not where either value equals yI (here 0).
    Typed("3\n1\n0\n", NOperate::CalcCorrel);
    auto nonzero = [&](size_t i) { return a[i] != 0 && b[i] != 0; };
    EXPECT_NEAR(D(2).VS[0].y[1], Reference(a, b, nonzero), 1e-14);
    // Shows that leaving out points changes the value here; otherwise the check above would also
    // pass if the ignore mode had no effect.
    EXPECT_NE(D(2).VS[0].y[1], Reference(a, b));
    // A pair without any counted point has the coefficient 0.
    EXPECT_EQ(D(3).VS[0].y[1], 0);
    // Mode 2: not where either value is below yI.
    NOlm::FSel = CList("0", 0, NOlm::MOM.size() - 1);
    const std::string out = Typed("3\n2\n2\n", NOperate::CalcCorrel);
    EXPECT_NE(out.find("yI (ignore when equal/below) [0] ? "), std::string::npos);
    // Scan 0 with itself keeps the four values 2, 3, 5, 4; with scan 1 only three points have both
    // values at 2 or more.
    EXPECT_NE(out.find("column 0: min 3 max 4 nonnil correlations\n"), std::string::npos) << out;
    auto atleast2 = [&](size_t i) { return a[i] >= 2 && b[i] >= 2; };
    EXPECT_NEAR(D(4).VS[0].y[1], Reference(a, b, atleast2), 1e-14);
    // A command that succeeds keeps its answers as the next defaults.
    EXPECT_EQ(NOperate::correl_answers.modeIgnore, 2);
    EXPECT_EQ(NOperate::correl_answers.yIgnore, 2);
}

TEST_F(Correlation, OccSecondFileIsAskedPerFileAndRemembered)
{
    const V a = {1, 2, 4, 3}, b = {2, 2, 5, 7}, c = {4, 1, 3, 9};
    COld f = Columns("f", {a, b}, {1, 2});
    COld g = Columns("g", {c, a}, {5, 6});
    Store({&f, &g}, "0-1");
    // Option 4, ignore nothing, then one second file for each selected file: 1 for file 0, and an
    // empty line for file 1, which takes the remembered 1.
    const std::string out = Typed("4\n0\n1\n\n", NOperate::CalcCorrel);
    // While k1 is -1 the question offers no default; the second time it shows [1].
    EXPECT_NE(out.find("? second file column 0"), std::string::npos) << out;
    EXPECT_NE(out.find("second file [1] ? column 0"), std::string::npos) << out;
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    EXPECT_EQ(D(2).lDoc.back(), "y := correlation with file 1");
    EXPECT_EQ(D(2).VS[0].x, (V{5, 6}));
    EXPECT_NEAR(D(2).VS[0].y[0], Reference(a, c), 1e-14);
    EXPECT_NEAR(D(2).VS[1].y[1], Reference(b, a), 1e-14);
    // File 1 is here correlated with itself: its scan 1 holds a, its scan 0 holds c.
    EXPECT_NEAR(D(3).VS[1].y[0], Reference(a, c), 1e-14);
    // Option 2 pairs scan i with scan i of the second file only.
    NOlm::FSel = CList("0", 0, NOlm::MOM.size() - 1);
    // The empty lines accept the remembered ignore mode 0 and second file 1.
    Typed("2\n\n\n", NOperate::CalcCorrel);
    ASSERT_EQ(NOlm::MOM.size(), 5u);
    EXPECT_EQ(D(4).nScan(), 1u);
    // The z values of the first file, not the 5 and 6 of the second, form the axis when scans are
    // paired one to one.
    EXPECT_EQ(D(4).VS[0].x, (V{1, 2}));
    EXPECT_NEAR(D(4).VS[0].y[0], Reference(a, c), 1e-14);
    EXPECT_NEAR(D(4).VS[0].y[1], Reference(b, a), 1e-14);
}

TEST_F(Correlation, OccEndsOnBadAnswersAndMismatchedFiles)
{
    COld f = Columns("f", {{1, 2, 3}, {3, 1, 2}}, {1, 2});
    COld shorter = Columns("short", {{1, 2}, {2, 1}}, {1, 2});
    COld one = Columns("one", {{1, 2, 3}}, {1});
    COld noz = Columns("noz", {{1, 2, 3}, {3, 2, 2}});
    COlc curve;
    // By number: 0 is f, 1 has shorter scans, 2 has one scan, 3 has no z, and 4 is a curve, not a
    // data file. Only file 0 is selected.
    Store({&f, &shorter, &one, &noz, &curve}, "0");
    struct Case {
        const char* typed;
        const char* tail;  // what is printed after the last question
    };
    // A refused option or second file, and the answers of a command that
    // ends on a mismatch, are not offered as the next defaults.
    const Case cases[] = {
        {"7\n", "Option [0] ? ! invalid option\n"},
        {"0\n", "Option [0] ? "},
        {"2\n0\n-1\n", "second file "},
        {"2\n0\n9\n", "second file invalid file number 9\n"},
        {"2\n0\n4\n", "second file ! is not a data file\n"},
        {"4\n0\n1\n", "second file S0[j=0].size=3 not equal S1[jj=0].size=2\n"},
        {"2\n0\n2\n", "second file ! file 2 has only 1 scans\n"},
        {"4\n0\n3\n", "second file ! file 3 has no z coordinate\n"},
    };
    // The cases share the remembered answers on purpose. The second one still shows Option [0]
    // because the 7 of the first was taken back, and "second file" never shows a default because
    // each refused number was taken back as well.
    for (const Case& c : cases) {
        const std::string out = Typed(c.typed, NOperate::CalcCorrel);
        const std::string tail = c.tail;
        ASSERT_GE(out.size(), tail.size()) << out;
        EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << c.typed;
        EXPECT_EQ(NOlm::MOM.size(), 5u) << c.typed;
        // The command emptied the selection, so file 0 has to be selected again for the next case.
        NOlm::FSel = CList("0", 0, NOlm::MOM.size() - 1);
    }
    // Option 2 stays from the case that ended with -1: that is a regular way out and restores
    // nothing. The later refusals go back to this state.
    EXPECT_EQ(NOperate::correl_answers.modeFile, 2);
    EXPECT_EQ(NOperate::correl_answers.k1, -1);
}

TEST_F(Correlation, OccReportsAFileWithoutZAndGoesOn)
{
    COld noz = Columns("noz", {{1, 2, 3}, {3, 2, 2}});
    COld onescan = Columns("onescan", {{1, 2, 3}});
    COld f = Columns("f", {{1, 2, 3}, {3, 1, 2}}, {1, 2});
    // Two scans need z values for their axis, so file 0 is reported and skipped. The one scan of
    // file 1 needs none and is printed. Only file 2 leads to a stored result.
    Store({&noz, &onescan, &f}, "0-2");
    NOlm::overwrite = true;
    const std::string out = Typed("1\n0\n", NOperate::CalcCorrel);
    EXPECT_EQ(out.substr(std::string(kMenu).size()),
              "Option [0] ? Ignore (0:nothing 1:equal yI 2: below yI [0] ? "
              "! file 0 has no z coordinate\n"
              "1x1: corr = 1\n"
              "column 0: min 3 max 3 nonnil correlations\n"
              "column 0: min 3 max 3 nonnil correlations\n"
              "column 1: min 3 max 3 nonnil correlations\n");
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    // Under the overwrite flag the result joins the selection.
    EXPECT_EQ(NOlm::FSel.V, (std::vector<unsigned>{0, 1, 2, 3}));
}

TEST_F(Correlation, OcdGivesTheCorrelationWithoutEachValidPoint)
{
    // The pair of a and b loses point 2, where a is 0, and point 4, where b is 0; these get -1 and
    // the other four a coefficient. With itself, each scan loses only its own zero.
    const V a = {1, 3, 0, 4, 2, 7};
    const V b = {2, 5, 1, 3, 0, 8};
    COld d = Columns("pair", {a, b}, {10, 20});
    Store({&d}, "0");
    // The command asks nothing, so no input is typed.
    EXPECT_EQ(Typed("", NOperate::CalcCorrelDiff), " warning: PISA version: ignore 0.0 data\n");
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    const COld& r = D(1);
    EXPECT_EQ(r.lDoc.back(), "y := impact on correlation coefficient ");
    EXPECT_EQ(r.yco.str(), "dr^2[S]");
    ASSERT_EQ(r.ZCo.size(), 3u);
    EXPECT_EQ(r.ZCo[1].str(), "T' (K)");
    EXPECT_EQ(r.ZCo[2].str(), "r^2[S]");
    ASSERT_EQ(r.nScan(), 4u);
    const std::vector<const V*> cols = {&a, &b};
    for (unsigned i = 0; i < 2; ++i) {
        for (unsigned j = 0; j < 2; ++j) {
            // Output scans run over j fastest: (0,0), (0,1), (1,0), (1,1).
            const CScan& s = r.VS[2 * i + j];
            const V& u = *cols[i];
            const V& t = *cols[j];
            auto valid = [&](size_t p) { return u[p] != 0 && t[p] != 0; };
            // The z values are that of scan i, that of scan j, and the coefficient over all valid
            // points.
            ASSERT_EQ(s.z.size(), 3u);
            EXPECT_EQ(s.z[0], d.VS[i].z[0]);
            EXPECT_EQ(s.z[1], d.VS[j].z[0]);
            EXPECT_NEAR(s.z[2], Reference(u, t, valid), 1e-14);
            EXPECT_EQ(s.x, d.VS[i].x);
            for (size_t p = 0; p < u.size(); ++p) {
                if (!valid(p)) {
                    EXPECT_EQ(s.y[p], -1);
                    continue;
                }
                auto without = [&](size_t q) { return valid(q) && q != p; };
                EXPECT_NEAR(s.y[p], Reference(u, t, without), 1e-12) << i << j << " point " << p;
                // A scan correlates with itself by 1 whichever point is left out.
                if (i == j) {
                    EXPECT_NEAR(s.y[p], 1, 1e-12);
                }
            }
        }
    }
}

TEST_F(Correlation, OcdSkipsFilesItCannotUse)
{
    COld ragged = Columns("ragged", {{1, 2}, {3}}, {1, 2});
    COld noz = Columns("noz", {{1, 2, 3}});
    // Three differing values are the least that works: without one point, two still remain to
    // correlate. The single scan is paired with itself, which gives one output scan.
    COld f = Columns("f", {{1, 2, 3}}, {4});
    Store({&ragged, &noz, &f}, "0-2");
    EXPECT_EQ(Typed("", NOperate::CalcCorrelDiff),
              " warning: PISA version: ignore 0.0 data\n"
              "! CalcCorrelDiff: spectra must have equal length\n"
              "(do not delete invalid items: set them to zero)\n"
              "! file 1 has no z coordinate\n");
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    EXPECT_EQ(D(3).nScan(), 1u);
    EXPECT_EQ(NOlm::FSel.V, std::vector<unsigned>{3});
}

TEST_F(Correlation, OadAveragesTheDifferencesOfNonNegativeValues)
{
    // The differences of scan 0 from scan 1 are 1 and 2, mean 1.5; the reverse pair has the
    // opposite sign. The zeros count, as only values below 0 are left out.
    COld d = Columns("avg", {{1, 2}, {0, 0}}, {5, 7});
    COld neg = Columns("neg", {{1, -2, 4}, {3, 1, -1}, {2, 2, 2}}, {1, 2, 3});
    Store({&d, &neg}, "0-1");
    EXPECT_EQ(Typed("", NOperate::CalcAvgeDiff), "");
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    const COld& r = D(2);
    EXPECT_EQ(r.lDoc.back(), "y := average differences");
    EXPECT_EQ(r.xco.str(), "T (K)");
    EXPECT_EQ(r.yco.str(), "<y>-<y'>");
    ASSERT_EQ(r.ZCo.size(), 1u);
    ASSERT_EQ(r.nScan(), 2u);
    EXPECT_EQ(r.VS[0].z, V{5});
    EXPECT_EQ(r.VS[0].x, (V{5, 7}));
    EXPECT_EQ(r.VS[0].y, (V{0, 1.5}));
    EXPECT_EQ(r.VS[1].y, (V{-1.5, 0}));
    // Only the points where neither value is below 0 count.
    EXPECT_EQ(D(3).VS[0].y, (V{0, -2, 0.5}));
    EXPECT_EQ(D(3).VS[1].y, (V{2, 0, 0}));
}

TEST_F(Correlation, OadReportsWhatItCannotUse)
{
    COld ragged = Columns("ragged", {{1, 2}, {3}}, {1, 2});
    COld noz = Columns("noz", {{1, 2}, {3, 4}});
    COld one = Columns("one", {{1, 2}}, {1});
    COld later = Columns("later", {{1, 2}, {3, 4}}, {1, 2});
    // Unequal lengths and a missing z skip one file, but a file with a single scan ends the
    // command. The usable last file is there to show this: no result for it is stored.
    Store({&ragged, &noz, &one, &later}, "0-3");
    EXPECT_EQ(Typed("", NOperate::CalcAvgeDiff),
              "! CalcCorrel: scans must have equal length\n"
              "! file 1 has no z coordinate\n"
              "! Expect at least 2 scans\n");
    // The command ended at the file of one scan.
    EXPECT_EQ(NOlm::MOM.size(), 4u);
    EXPECT_TRUE(NOlm::FSel.V.empty());
}

// Scans of (x + 1) times a scale correlate with x by 1 (the coefficient
// does not depend on the scale), and by the 0.8 of 1, 3, 2, 5, 4.
TEST_F(Correlation, OccOfValuesNearTheEndsOfTheDoubles)
{
    const V x = {0, 1, 2, 3, 4};
    // Squares of these values leave the range of a double: 1e300 and 1e155 overflow, 1e-300
    // becomes 0, and 1e-155 keeps only a few digits. With 1.7e308 / 5 the largest value, 1.7e308,
    // still fits, but the plain sum of five values does not.
    for (double scale : {1e-300, 1e300, 1e-155, 1e155, 1.7e308 / 5}) {
        Clear();
        NOperate::correl_answers = NOperate::CorrelAnswers();
        V line, zigzag;
        for (double k : {1, 2, 3, 4, 5})
            line.push_back(k * scale);
        // The deviations -2, 0, -1, 2, 1 times those of x, -2 to 2, sum to 8; both sums of squares
        // are 10, so the coefficient is 8 / 10 = 0.8.
        for (double k : {1, 3, 2, 5, 4})
            zigzag.push_back(k * scale);
        COld d = Columns("scaled", {line, zigzag}, {1, 2}, x);
        Store({&d}, "0");
        Typed("1\n0\n", NOperate::CalcCorrel);
        ASSERT_EQ(NOlm::MOM.size(), 2u) << scale;
        ASSERT_EQ(D(1).VS[0].y.size(), 2u);
        EXPECT_NEAR(D(1).VS[0].y[0], 1, 1e-15) << scale;
        EXPECT_NEAR(D(1).VS[0].y[1], 0.8, 1e-15) << scale;
    }
}

// A correlation that is not defined is refused in one line: the command
// ends and the file is not stored. Where no point counts, 0 is stored.
TEST_F(Correlation, UndefinedCorrelationsAreRefusedNeverStored)
{
    // The cases are a constant y, a constant x, a constant 0.1, a single point, and a single
    // counted point. The mean of three 0.1 can round to a neighbouring double, so tiny deviations
    // must not pass for a spread. In the last case scan 0 with itself keeps 1 and 3 and is
    // defined; only the pair with scan 1 is left with one point.
    struct Case {
        std::vector<V> ys;
        V xs;
        const char* typed;
        const char* tail;
    } cases[] = {
        {{{2, 2, 2}, {1, 2, 3}}, {}, "1\n0\n", "! file 0, scan 0: correlation of x and y is not defined\n"},
        {{{1, 2, 3}, {1, 2, 3}}, {5, 5, 5}, "1\n0\n",
         "! file 0, scan 0: correlation of x and y is not defined\n"},
        {{{1, 2, 3}, {0.1, 0.1, 0.1}}, {}, "3\n0\n",
         "! file 0, scan 0: correlation with scan 1 of file 0 is not defined\n"},
        {{{4}}, {}, "3\n0\n", "! file 0, scan 0: correlation with scan 0 of file 0 is not defined\n"},
        // only one point counts
        {{{1, 2, 3}, {3, 1, 2}}, {}, "3\n1\n2\n",
         "! file 0, scan 0: correlation with scan 1 of file 0 is not defined\n"},
    };
    for (const Case& c : cases) {
        Clear();
        // A second file, option or yI kept from the case before would change the questions'
        // defaults, so every case starts fresh.
        NOperate::correl_answers = NOperate::CorrelAnswers();
        COld d = Columns("d", c.ys, c.ys.size() > 1 ? V{1, 2} : V{1}, c.xs);
        Store({&d}, "0");
        const std::string out = Typed(c.typed, NOperate::CalcCorrel);
        const std::string tail = c.tail;
        ASSERT_GE(out.size(), tail.size()) << out;
        EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << c.typed;
        EXPECT_EQ(NOlm::MOM.size(), 1u) << c.typed;
    }
    // No point counts: the coefficient is 0, and the count says so.
    Clear();
    NOperate::correl_answers = NOperate::CorrelAnswers();
    COld d = Columns("d", {{1, 2, 3}, {3, 1, 2}}, {1, 2});
    Store({&d}, "0");
    // Mode 2 with yI = 9 leaves out every value of both scans.
    const std::string out = Typed("3\n2\n9\n", NOperate::CalcCorrel);
    EXPECT_NE(out.find("column 0: min 0 max 0 nonnil correlations\n"), std::string::npos) << out;
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(D(1).VS[0].y, (V{0, 0}));
}

TEST_F(Correlation, OcdAndOadRefuseWhatIsNotDefinedAndGoOn)
{
    // Two points define a coefficient, but without point 0 only one is left. The second file
    // passes its pair (0,0) and fails at the constant scan. Either failure drops the whole file,
    // and the next file is still worked on.
    COld two = Columns("two", {{1, 2}, {2, 1}}, {1, 2});
    COld constant = Columns("constant", {{1, 2, 3}, {5, 5, 5}}, {1, 2});
    COld fine = Columns("fine", {{1, 2, 4}, {2, 1, 3}}, {1, 2});
    Store({&two, &constant, &fine}, "0-2");
    EXPECT_EQ(Typed("", NOperate::CalcCorrelDiff),
              " warning: PISA version: ignore 0.0 data\n"
              "! file 0: correlation of scans 0 and 0 without point 0 is not defined\n"
              "! file 1: correlation of scans 0 and 1 is not defined\n");
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    // The result copies the header of its source, so its name tells which file was stored.
    EXPECT_EQ(D(3).name, "fine");
    for (const CScan& s : D(3).VS)
        for (double y : s.y)
            EXPECT_TRUE(std::isfinite(y));

    // Empties the memory so that the file numbers below start at 0 again.
    Clear();
    // Each scan has a point that counts with itself, but at both points one of the two scans is
    // below 0, so the pair has no mean.
    COld negative = Columns("negative", {{-1, 2}, {3, -1}}, {1, 2});
    COld later = Columns("later", {{1, 2}, {3, 4}}, {1, 2});
    Store({&negative, &later}, "0-1");
    EXPECT_EQ(Typed("", NOperate::CalcAvgeDiff), "! file 0: no point of scans 0 and 1 counts\n");
    ASSERT_EQ(NOlm::MOM.size(), 3u);
    EXPECT_EQ(D(2).VS[0].y, (V{0, -2}));
}

}  // namespace
