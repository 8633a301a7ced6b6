/*
 * Checks the integrals of curve scans at two levels: NumericIntegral directly against closed
 * forms, and the "ci" command through its answers, printed lines and stored data files. The
 * command tests store curve files, run IntegralProperty with answers typed or given on the command
 * line, and inspect the memory and the selection. Curves without z coordinates show up in the
 * output, curves with them as new data files behind the stored ones. The option and the bounds of
 * "ci" outlast a call, so a few checks depend on the calls before them.
 */
#include "ops/curve_integral.h"

#include <cmath>
#include <limits>

#include <gsl/gsl_cdf.h>
#include <gtest/gtest.h>

#include "core/utilities.h"
#include "ops/integral_test_support.h"

namespace {

using V = std::vector<double>;
constexpr double inf = std::numeric_limits<double>::infinity();

// The integral of scan 0 of the curve file stored first.
double integral(double low, double hig)
{
    // The index is fixed at 0, so the curve file under test must be the first one stored. The
    // curve pointer may be null because NumericIntegral does not use it.
    const COlc* c = NOlm::MOM.at(0).C();
    return NCurveFile::NumericIntegral(c, nullptr, 0, 0, low, hig);
}

TEST_F(CurveIntegrals, IntegralsAgreeWithClosedForms)
{
    // Finite, half-infinite and infinite ranges are all covered. Integrating the gaussian centred
    // at p1 = 3 up to 3 gives half its area, and 2*exp(-t/3) from 0 on gives 2*3 = 6.
    const struct {
        const char* formula;
        V pars;
        double low, hig, expected;
    } cases[] = {
        {"gauss(t,p0)", {0.7}, -inf, inf, 1},
        {"gauss(t-p1,p0)", {0.7, 3}, -inf, 3, 0.5},
        {"gauss(t,p0)", {1}, -1, 2, gsl_cdf_ugaussian_P(2) - gsl_cdf_ugaussian_P(-1)},
        {"cauchy(t,p0)", {2}, -inf, inf, 1},
        {"cauchy(t,p0)", {1}, -1, 1, 0.5},
        {"p0*exp(-t/p1)", {2, 3}, 0, inf, 6},
        {"p0*exp(-t/p1)", {2, 3}, 0, 2, 6 * (1 - std::exp(-2.0 / 3))},
        {"p0*exp(t/p1)", {2, 3}, -inf, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula + (" from " + strg(c.low) + " to " + strg(c.hig)));
        // Without clearing, integral() would go on reading the curve file of the first case.
        Clear();
        COlc f = Curve("c", c.formula, {c.pars});
        Store({&f}, "0");
        EXPECT_NEAR(integral(c.low, c.hig), c.expected, 1e-9);
    }
}

TEST_F(CurveIntegrals, EveryFiniteModeIntegratesASmoothCurve)
{
    COlc f = Curve("c", "p0*exp(-t/p1)", {{2, 3}});
    Store({&f}, "0");
    for (int mode = 0; mode <= 7; ++mode) {
        SCOPED_TRACE(mode);
        NCurveFile::numint_mode = mode;
        EXPECT_NEAR(integral(0, 2), 6 * (1 - std::exp(-2.0 / 3)), 1e-9);
    }
    // The mode matters only for a finite range: 9 is refused between 0 and 2, yet the integral up
    // to infinity still succeeds with it.
    NCurveFile::numint_mode = 9;
    EXPECT_EQ(error_of([] { integral(0, 2); }), "invalid mode in mystd::Integrate");
    EXPECT_NEAR(integral(0, inf), 6, 1e-9);
}

TEST_F(CurveIntegrals, CiOnCurvesWithoutZPrintsOneLinePerScan)
{
    COlc f = Curve("curve0", "p0*exp(-t/p1)", {{2, 3}, {1, 0.5}});
    COld d = Data("d", 1, {1});
    // The data file is selected as well and must be passed over; it also puts the curve file at
    // index 1. The integrals are 2*3 = 6 and 1*0.5 = 0.5.
    Store({&d, &f}, "0-1");
    EXPECT_EQ(Command("ci i 0 inf", NCurveFile::IntegralProperty),
              "curve0: i = 6\ncurve0: i = 0.5\n");
    EXPECT_EQ(Command("ci 1", NCurveFile::IntegralProperty),
              "curve0: p1 = 3\ncurve0: p1 = 0.5\n");
    EXPECT_EQ(Command("ci q1", NCurveFile::IntegralProperty),
              "curve0: q1 = -1\ncurve0: q1 = -1\n");
    // Printing must neither add a file nor begin a new selection.
    EXPECT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(NOlm::FSel.str(), "0-1");
}

TEST_F(CurveIntegrals, CiShowsItsMenuOnlyWhenNothingIsPending)
{
    COlc f = Curve("g", "gauss(t,p0)", {{1}});
    Store({&f}, "0");
    std::string out = Typed("i\n-inf\ninf\n", NCurveFile::IntegralProperty);
    // The default of the option is the answer of an earlier "ci".
    const size_t from = out.find("Option [") + 8, to = out.find("] ? ", from);
    ASSERT_NE(to, std::string::npos) << out;
    out.erase(from, to - from);
    EXPECT_EQ(out, "Generate integral file:\n"
                   "   <list of numbers>   extract curve parameters\n"
                   "   *                   extract all curve parameters\n"
                   "   q0 | q1 | q2        extract fit metrics\n"
                   "   i                   numeric integral\n"
                   "Option [] ? integration bounds: -inf,inf are allowed\n"
                   "Integrate from [-inf] ? Integrate to [inf] ? g: i = 1\n");
    // With the answers on the command line: no menu. The option and the
    // bounds are the next defaults.
    EXPECT_EQ(Command("ci i 0 inf", NCurveFile::IntegralProperty), "g: i = 0.5\n");
    // Three empty lines accept the defaults i, 0 and inf left by the command before, so half of
    // the gaussian is integrated again.
    out = Typed("\n\n\n", NCurveFile::IntegralProperty);
    const std::string tail = "Option [i] ? integration bounds: -inf,inf are allowed\n"
                             "Integrate from [0] ? Integrate to [inf] ? g: i = 0.5\n";
    // Stops before the subtraction below, which would wrap around for an output shorter than the
    // tail.
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST_F(CurveIntegrals, CiStarMakesOneFilePerParameterAgainstTheLastZ)
{
    COlc f = Curve("fit_abc", "p0+p1*t+p2*t*t", {{1, 2, 3}, {4, 5, 6}}, {{10}, {20}});
    // A coordinate that differs from the plain parameter name shows that y takes its name from
    // PCo, while the file name is still built from the index as "p1_abc".
    f.PCo[1] = CCoord("width", "meV");
    f.lDoc = {"cc p0+p1*t+p2*t*t # z from abc"};
    Store({&f}, "0");
    EXPECT_EQ(Command("ci *", NCurveFile::IntegralProperty), "");
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    EXPECT_EQ(NOlm::FSel.str(), "1-3");
    EXPECT_EQ(NOlm::FSelOld.str(), "0");
    for (unsigned ip = 0; ip < 3; ++ip) {
        SCOPED_TRACE(ip);
        const COld& d = DataAt(1 + ip);
        EXPECT_EQ(d.name, "p" + strg(ip) + "_abc");
        EXPECT_EQ(d.xco, CCoord("z0", "K"));
        EXPECT_EQ(d.yco, f.PCo[ip]);
        EXPECT_TRUE(d.ZCo.empty());
        EXPECT_EQ(d.lDoc, (std::vector<std::string>{f.lDoc[0], "ci " + strg(ip)}));
        // With a single z coordinate there is no next-to-last value to split at, so both curve
        // scans end up as two points of one data scan. Parameter ip gives y = 1+ip and 4+ip.
        ASSERT_EQ(d.VS.size(), 1u);
        EXPECT_EQ(d.VS[0].x, (V{10, 20}));
        EXPECT_EQ(d.VS[0].y, (V{1.0 + ip, 4.0 + ip}));
        EXPECT_TRUE(d.VS[0].z.empty());
    }
}

TEST_F(CurveIntegrals, CiStartsAScanWhereTheNextToLastZChanges)
{
    // NaN is unequal to itself, so the last two curve scans do not join although both have NaN
    // there: six curve scans give four data scans of 2, 2, 1 and 1 points.
    const double nan = std::nan("");
    COlc f = Curve("run", "gauss(t,p0)", {{1}, {2}, {3}, {4}, {5}, {6}},
                   {{1, 10}, {1, 20}, {2, 10}, {2, 30}, {nan, 5}, {nan, 6}});
    Store({&f}, "0");
    Command("ci i -inf inf", NCurveFile::IntegralProperty);
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    const COld& d = DataAt(1);
    EXPECT_EQ(d.name, "i_run");
    EXPECT_EQ(d.yco, CCoord("mode", ""));
    EXPECT_EQ(d.lDoc.back(), "ci i");
    ASSERT_EQ(d.ZCo.size(), 1u);
    EXPECT_EQ(d.ZCo[0], CCoord("z0", "K"));
    ASSERT_EQ(d.VS.size(), 4u);
    EXPECT_EQ(d.VS[0].x, (V{10, 20}));
    EXPECT_EQ(d.VS[0].z, V{1});
    EXPECT_EQ(d.VS[1].x, (V{10, 30}));
    EXPECT_EQ(d.VS[1].z, V{2});
    EXPECT_EQ(d.VS[2].x, V{5});
    EXPECT_EQ(d.VS[3].x, V{6});
    EXPECT_TRUE(std::isnan(d.VS[3].z.at(0)));
    // The normalised gaussian has the integral 1 for every width, so y does not depend on the
    // scan.
    for (const CScan& s : d.VS)
        for (double y : s.y)
            EXPECT_NEAR(y, 1, 1e-9);
}

TEST_F(CurveIntegrals, CiErrors)
{
    COlc flat = Curve("flat", "p0+p1*t", {{1, 2}});
    COlc noscan = Curve("none", "p0*t", {}, {});
    // The z coordinate sends this file without scans down the storing branch instead of the
    // printing one.
    noscan.ZCo = {CCoord("T", "K")};
    COlc withz = Curve("z", "p0*t", {{1}}, {{5}});
    Store({&flat}, "0");
    // Two parameters allow the list values 0 and 1 only.
    EXPECT_EQ(CommandError("ci 3", NCurveFile::IntegralProperty), "list value [3] out of bounds (0,1)");
    EXPECT_EQ(CommandError("ci x", NCurveFile::IntegralProperty), "invalid mode");
    // The slash is the character just before '0' in ASCII, so this checks the lower edge of the
    // digit test: the answer is taken as a mode, not as a list.
    EXPECT_EQ(CommandError("ci /1", NCurveFile::IntegralProperty), "invalid mode");
    // The mode is refused at the first scan; a file without scans is
    // stored empty before, and the new selection stays.
    Clear();
    Store({&noscan, &withz}, "0-1");
    EXPECT_EQ(CommandError("ci q3", NCurveFile::IntegralProperty), "invalid mode");
    // The third file is the empty result of the first curve file. The second one fails at its scan
    // before anything is stored for it.
    ASSERT_EQ(NOlm::MOM.size(), 3u);
    EXPECT_EQ(DataAt(2).name, "q3_none");
    EXPECT_TRUE(DataAt(2).VS.empty());
    EXPECT_EQ(NOlm::FSel.str(), "2");
}

TEST_F(CurveIntegrals, FormulaErrorsInsideTheIntegrationReachTheCaller)
{
    // The formula parses, but it refers to file 7, which does not exist, so the error arises only
    // inside the integrand and has to get past GSL to the caller.
    COlc f = Curve("c", "t*y[7,0,0]", {{}});
    Store({&f}, "0");
    EXPECT_EQ(CommandError("ci i 0 1", NCurveFile::IntegralProperty),
              "ref_val: invalid file index k=7");
}

TEST_F(CurveIntegrals, GslFailuresArePrintedAndTheValueGoesOn)
{
    COlc f = Curve("c", "t*(5%0)", {{}});
    Store({&f}, "0");
    // Unlike a formula error, a failure reported by GSL ends nothing: its message comes first and
    // the result line still follows. The value itself is left unchecked.
    std::string out = Command("ci i 0 1", NCurveFile::IntegralProperty);
    EXPECT_EQ(out.substr(0, 10), "GSL error ");
    EXPECT_NE(out.find("c: i = "), std::string::npos) << out;
}

}  // namespace
