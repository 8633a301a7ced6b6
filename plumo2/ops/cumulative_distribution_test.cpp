/*
 * Checks the cumulative distribution command from the typed answers to the files it leaves in
 * NOlm::MOM. The tests build curve files, store them with a selection, run
 * NCurveFile::CumulativeDistribution and look at the output, which is appended after the inputs.
 * Accuracy is judged against quantiles computed with GSL, and the shared workspace against direct
 * calls of DivideInterval. Other tests cover the selection, answers that end or fail the command,
 * and integrals that cannot be halved. File indices are absolute, so the expectations depend on
 * the order in which files are stored.
 */
#include "ops/cumulative_distribution.h"

#include <cmath>
#include <limits>

#include <gsl/gsl_cdf.h>
#include <gtest/gtest.h>

#include "core/utilities.h"
#include "ops/integral_test_support.h"

namespace {

using V = std::vector<double>;

class CumulativeDistributions : public CurveIntegrals {};

// The quantile of a normal distribution of centre m and width s, truncated
// to [low, hig], at the fraction r.
double truncated_quantile(double m, double s, double low, double hig, double r)
{
    // The amplitude of the curve cancels in the fractions, so it is no argument here. For m = 0, s
    // = 1 and bounds -3 and 3, plow is about 0.00135 and phig 0.99865; r = 0.5 then gives 0.5,
    // whose quantile is 0.
    const double plow = gsl_cdf_ugaussian_P((low - m) / s);
    const double phig = gsl_cdf_ugaussian_P((hig - m) / s);
    return m + s * gsl_cdf_ugaussian_Pinv(plow + r * (phig - plow));
}

TEST_F(CumulativeDistributions, GaussianGivesTheQuantilesOfTheTruncatedNormal)
{
    const struct {
        V pars;  // amplitude, centre, width of p0*gauss(t-p1,p2)
        int nb;
        double low, hig;
    } cases[] = {
        {{1, 0, 1}, 3, -3, 3},
        {{1, 0, 1}, 5, -1, 2.5},
        {{5, 1, 2}, 4, -2, 6},
        {{0.1, -3, 0.5}, 6, -6, -2.5},
        {{-2, 0, 1}, 3, -3, 3},  // a negative integral halves alike
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("nb " + strg(c.nb) + " from " + strg(c.low) + " to " + strg(c.hig));
        Clear();
        COlc f = Curve("g", "p0*gauss(t-p1,p2)", {c.pars});
        Store({&f}, "0");
        EXPECT_EQ(Command("c_cd " + strg(c.nb) + " " + strg(c.low) + " " + strg(c.hig),
                          NCurveFile::CumulativeDistribution),
                  "");
        ASSERT_EQ(NOlm::MOM.size(), 2u);
        const CScan& s = DataAt(1).VS.at(0);
        // nb = 3 makes 8 intervals and so 9 points.
        const unsigned n = 1u << c.nb;
        ASSERT_EQ(s.size(), n + 1);
        // The bounds are stored as given, not solved for, so they must match exactly.
        EXPECT_EQ(s.y[0], c.low);
        EXPECT_EQ(s.y[n], c.hig);
        for (unsigned i = 0; i <= n; ++i) {
            const double r = static_cast<double>(i) / n;
            // Exact as well: dividing these small integers by a power of two does not round.
            EXPECT_EQ(s.x[i], r);
            // Inner points carry the solver's tolerance and the errors of the ends they were
            // halved from; the margin scales with the width of the curve.
            EXPECT_NEAR(s.y[i], truncated_quantile(c.pars[1], c.pars[2], c.low, c.hig, r),
                        1e-7 * c.pars[2])
                << "at r = " << r;
        }
    }
}

// "c_cd" keeps one integration workspace for all its integrals; the
// points are those of halvings with a workspace per integral, bit for bit.
TEST_F(CumulativeDistributions, OneWorkspaceGivesThePointsOfFreshOnes)
{
    // Two scans, so that the shared workspace is also carried from one scan to the next.
    COlc f = Curve("g", "p0*gauss(t-p1,p2)", {{1, 0.3, 0.8}, {2, -1, 1.5}});
    Store({&f}, "0");
    Command("c_cd 6 -2.5 4", NCurveFile::CumulativeDistribution);
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    const COlc* fc = NOlm::MOM[0].C();
    for (unsigned j = 0; j < 2; ++j) {
        SCOPED_TRACE(j);
        // 2^6 + 1 points, of which DivideInterval needs the two ends filled beforehand.
        V y(65);
        y.front() = -2.5;
        y.back() = 4;
        // ws keeps its default nullptr, so these integrals share no workspace.
        NCurveFile::CumDisDatTyp fresh{fc, 0, j};
        NCurveFile::DivideInterval(y, 0, 64, fresh);
        EXPECT_EQ(DataAt(1).VS.at(j).y, y);
    }
}

TEST_F(CumulativeDistributions, OneFilePerCurveFileOneScanPerCurveScan)
{
    COlc f = Curve("fit_run", "gauss(t,p0)", {{1}, {0.5}}, {{10, 1}, {20, 2}});
    f.lDoc = {"cc gauss(t,p0) # z from run"};
    // A curve file without scans still gets an output file, with no scans in it.
    COlc empty = Curve("none", "gauss(t,p0)", {});
    COld d = Data("d", 1, {1});
    // The selection includes the data file, which the curve iterator passes over: 3 inputs and 2
    // outputs make 5 files.
    Store({&d, &f, &empty}, "0-2");
    Command("c_cd 2 -3 3", NCurveFile::CumulativeDistribution);
    ASSERT_EQ(NOlm::MOM.size(), 5u);
    EXPECT_EQ(NOlm::FSel.str(), "3,4");
    EXPECT_EQ(NOlm::FSelOld.str(), "0-2");
    const COld& p = DataAt(3);
    EXPECT_EQ(p.name, "Phi_fit_run");
    EXPECT_EQ(p.xco, CCoord("r", ""));
    EXPECT_EQ(p.yco, CCoord("Phi^-1(r)", ""));
    EXPECT_EQ(p.ZCo, f.ZCo);
    EXPECT_EQ(p.lDoc, (std::vector<std::string>{f.lDoc[0], "cumulative distribution"}));
    ASSERT_EQ(p.VS.size(), 2u);
    for (unsigned j = 0; j < 2; ++j) {
        SCOPED_TRACE(j);
        const CScan& s = p.VS[j];
        EXPECT_EQ(s.z, f.VC[j].z);
        EXPECT_EQ(s.x, (V{0, 0.25, 0.5, 0.75, 1}));
        // A curve symmetric about 0 between the bounds.
        EXPECT_NEAR(s.y[2], 0, 1e-9);
        EXPECT_NEAR(s.y[1], -s.y[3], 1e-9);
    }
    EXPECT_EQ(DataAt(4).name, "Phi_none");
    EXPECT_TRUE(DataAt(4).VS.empty());
}

TEST_F(CumulativeDistributions, AnswersThatEndTheCommandWithoutOutput)
{
    COlc f = Curve("g", "gauss(t,p0)", {{1}});
    Store({&f}, "0");
    const std::string not_in_order = "! lower bound not below upper bound: nothing made\n";
    // A count of 0 or less ends the command before the bounds are asked. Equal bounds fail low <
    // hig, and so does the pair inf, -inf, because the order is tested before finiteness.
    const std::pair<const char*, std::string> cases[] = {
        {"c_cd 0", ""},
        {"c_cd -2", ""},
        {"c_cd 2 3 3", not_in_order},
        {"c_cd 2 3 -3", not_in_order},
        {"c_cd 2 inf -inf", not_in_order},
    };
    for (const auto& [line, printed] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Command(line, NCurveFile::CumulativeDistribution), printed);
        EXPECT_EQ(NOlm::MOM.size(), 1u);
        // SelNew comes after the checks of the answers, so the old selection still holds.
        EXPECT_EQ(NOlm::FSel.str(), "0");
    }
}

TEST_F(CumulativeDistributions, RefusedAnswers)
{
    COlc f = Curve("g", "gauss(t,p0)", {{1}});
    Store({&f}, "0");
    // 31 divisions would need 2^31 + 1 points, beyond an int index. The infinite bounds here are
    // in order and so get as far as the finiteness check.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"c_cd 31", "at most 30 twofold divisions"},
        {"c_cd 2 -inf inf", "bounds for Phi^-1(r) must be finite"},
        {"c_cd 2 -inf 0", "bounds for Phi^-1(r) must be finite"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandError(c.line, NCurveFile::CumulativeDistribution), c.error);
    EXPECT_EQ(NOlm::MOM.size(), 1u);
    // The refused number is not the next default.
    std::string out = Typed("0\n", NCurveFile::CumulativeDistribution);
    // RestoreOnFailure puts the former nb back when the exception leaves the command, so the next
    // prompt must not offer 31.
    EXPECT_EQ(out.find("[31]"), std::string::npos) << out;
}

// Without a finite non-zero integral the bracket holds no sign change: an
// error, not a root the solver never found. Files made before stay.
TEST_F(CumulativeDistributions, IntervalsWithoutSignChangeAreErrors)
{
    COlc good = Curve("good", "gauss(t,p0)", {{1}});
    COlc zero = Curve("zero", "0*t", {{}});
    COlc nan = Curve("nan", "t*(5%0)", {{}});
    Store({&good, &zero, &nan}, "0-1");
    EXPECT_EQ(CommandError("c_cd 2 -3 3", NCurveFile::CumulativeDistribution),
              "integral of file 1 scan 0 over [-3,3] is 0: no cumulative distribution");
    // Three inputs plus Phi_good: file 1 throws at its first scan, before its output is added.
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    EXPECT_EQ(DataAt(3).name, "Phi_good");
    NOlm::FSel = CList("2", 0, 3);
    std::string error;
    // The printed text and the error are both wanted, so the exception is caught inside the
    // capture.
    TypedInput in("2 -3 3\n");
    std::string out = printed_by([&] {
        try {
            NCurveFile::CumulativeDistribution();
        } catch (const CError& e) {
            error = e.what();
        }
    }).out;
    // The number is searched for without its sign, since a nan may print as -nan.
    EXPECT_EQ(error.substr(0, 29), "integral of file 2 scan 0 ove") << error;
    EXPECT_NE(error.find("nan: no cumulative distribution"), std::string::npos) << error;
    EXPECT_NE(out.find("? GSL error "), std::string::npos) << out;
}

TEST_F(CumulativeDistributions, FormulaErrorsInsideTheSolverReachTheCaller)
{
    // The formula refers to file 7 while only file 0 is stored; the text of that error must arrive
    // unchanged.
    COlc f = Curve("c", "t*y[7,0,0]", {{}});
    Store({&f}, "0");
    EXPECT_EQ(CommandError("c_cd 2 -3 3", NCurveFile::CumulativeDistribution),
              "ref_val: invalid file index k=7");
}

}  // namespace
