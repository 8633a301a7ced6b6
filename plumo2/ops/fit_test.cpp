/*
 * Fits formulas to scans held in memory and compares parameters, quality values, printed lines and
 * errors with certified or derived results. DataFile and CurveFile build the files, Store puts
 * them into NOlm::MOM in the order given, and the fit finds them there by index: the curve's kd
 * points to its data, kconv to a resolution. FitScan fits one scan and hands back the minimiser's
 * control record, whereas NCurveFile::Fit runs the whole command on the selected files. Results
 * are read from P and Quality of the stored curve. Tuning values are global, so the fixture resets
 * them after each test.
 */
#include "ops/fit.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <boost/regex.hpp>
#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "expr/eval_test_support.h"
#include "ops/curve_file.h"
#include "ops/fit_residuals.h"
#include "ops/fit_test_support.h"
#include "ops/fit_tune.h"

namespace {

using V = std::vector<double>;
// Largest unsigned value, so as kd or kconv it lies beyond the index of any stored file.
constexpr unsigned kNone = static_cast<unsigned>(-1);

// A certified nonlinear regression problem of NIST's StRD, read from its file.
struct Nist {
    V start1, start2, certified;  // parameters b1, b2, ...
    double rss = 0;               // certified residual sum of squares
    V x, y;                       // the observations
};

// Sorts lines by their shape; only after the data header do two leading numbers count as an
// observation. A file that cannot be opened leaves rss at 0, at which the test of the certified
// values stops.
Nist read_nist(const std::string& name)
{
    std::ifstream in(std::string(WORKBENCH_SOURCE_DIR) + "/tests/data/nist/" + name + ".dat");
    EXPECT_TRUE(in) << name;
    // The columns after the equals sign are start 1, start 2, the certified value and a fourth
    // that is matched but not kept; regex_match needs the whole line, so leaving it out would
    // match nothing.
    static const boost::regex par("\\s*b\\d+\\s*=\\s*(\\S+)\\s+(\\S+)\\s+(\\S+)\\s+\\S+\\s*");
    static const boost::regex rss("Residual Sum of Squares:\\s*(\\S+)\\s*");
    static const boost::regex data("Data:\\s+y\\s+x\\s*");
    Nist n;
    bool in_data = false;
    std::string line;
    boost::smatch m;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        double y, x;
        // y stands before x in these files.
        if (in_data && s >> y >> x) {
            n.y.push_back(y);
            n.x.push_back(x);
        } else if (boost::regex_match(line, m, par)) {
            n.start1.push_back(std::stod(m[1]));
            n.start2.push_back(std::stod(m[2]));
            n.certified.push_back(std::stod(m[3]));
        } else if (boost::regex_match(line, m, rss)) {
            n.rss = std::stod(m[1]);
        } else if (boost::regex_match(line, data)) {
            in_data = true;
        }
    }
    return n;
}

// Multiplying by the index instead of adding the step repeatedly keeps rounding errors from piling
// up; grid(21, -0.2, 0.02) runs from -0.2 to 0.2.
V grid(int n, double x0, double step)
{
    V x;
    for (int i = 0; i < n; ++i)
        x.push_back(x0 + i * step);
    return x;
}

class Fits : public MemoryTest {
protected:
    void SetUp() override
    {
        MemoryTest::SetUp();
        use_catalogue();
        NRead::exemac("\\d cv_mode -1");
    }
    void TearDown() override
    {
        // Some tests change maxtime, mFitMetric or nPrint; a time limit of -1 left behind would
        // make later fits time out.
        restore_fit_tuning();
        MemoryTest::TearDown();
    }

    static COld DataFile(const std::vector<std::pair<V, V>>& scans)
    {
        COld d;
        d.name = "data";
        for (const auto& [x, y] : scans) {
            CScan s;
            s.x = x;
            s.y = y;
            d.VS.push_back(s);
        }
        return d;
    }

    static COlc CurveFile(const std::string& formula, const std::vector<V>& starts,
                          unsigned kd = 0)
    {
        COlc c;
        c.name = "fit_data";
        c.kconv = kNone;
        NCurveFile::setFunction(&c, formula);
        c.kd = kd;
        for (const V& p : starts) {
            CCurve cu;
            cu.P = p;
            c.VC.push_back(cu);
        }
        return c;
    }

    // Data file 0 with one scan per (x, y) pair and curve file 1 with the
    // formula and a start vector per scan, fitted to it; the curve selected.
    static COlc& Setup(const std::vector<std::pair<V, V>>& scans, const std::string& formula,
                       const std::vector<V>& starts)
    {
        COld d = DataFile(scans);
        COlc c = CurveFile(formula, starts);
        Store({&d, &c}, "1");
        // The reference is to the stored curve, not to the local c, so callers see what the fit
        // writes.
        return *NOlm::MOM[1].C();
    }

    // FitScan with the fit's control record, which it returns.
    static lm_control_type FitScan(unsigned k, unsigned j)
    {
        lm_control_type control = NCurveFile::FitControl();
        NCurveFile::FitScan(k, j, &control);
        return control;
    }
};

// Lower (Misra1a), average (Misra1c, Kirby2, Gauss3) and higher (Thurber,
// Eckerle4, Rat43) difficulty.
TEST_F(Fits, NistProblemsReachTheCertifiedValuesFromBothStarts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Misra1a", "p0*(1-exp(-p1*t))"},
        {"Misra1c", "p0*(1-(1+2*p1*t)^(-0.5))"},
        {"Kirby2", "(p0+p1*t+p2*t*t)/(1+p3*t+p4*t*t)"},
        {"Gauss3", "p0*exp(-p1*t)+p2*exp(-(t-p3)^2/p4^2)+p5*exp(-(t-p6)^2/p7^2)"},
        {"Thurber", "(p0+p1*t+p2*t*t+p3*t*t*t)/(1+p4*t+p5*t*t+p6*t*t*t)"},
        {"Eckerle4", "(p0/p1)*exp(-0.5*((t-p2)/p1)^2)"},
        {"Rat43", "p0/((1+exp(p1-p2*t))^(1/p3))"},
    };
    for (const auto& [name, formula] : cases) {
        const Nist n = read_nist(name);
        ASSERT_EQ(n.x.size(), n.y.size());
        ASSERT_GT(n.rss, 0) << name;
        for (const V& start : {n.start1, n.start2}) {
            // Emptying the memory first puts the new pair at indices 0 and 1 again, which
            // FitScan(1, 0) relies on.
            Clear();
            COlc& c = Setup({{n.x, n.y}}, formula, {start});
            ASSERT_EQ(c.nPar(), n.certified.size()) << name;
            const lm_control_type control = FitScan(1, 0);
            // In lmfit's exit codes 1 to 3 mean that the sum of squares, the parameters or both
            // have converged; a fit that ran out of calls would not pass.
            EXPECT_GE(control.info, 1) << name;
            EXPECT_LE(control.info, 3) << name;
            // Ratios make the tolerance relative, whatever the size of the parameter.
            for (size_t ip = 0; ip < n.certified.size(); ++ip)
                EXPECT_NEAR(c.VC[0].P[ip] / n.certified[ip], 1, 5e-7)
                    << name << " from " << start[0] << ", p" << ip;
            // fnorm is the Euclidean norm of the residuals, so its square is their sum of squares;
            // Quality[2] is that sum over n and is multiplied back below.
            EXPECT_NEAR(control.fnorm * control.fnorm / n.rss, 1, 1e-9) << name;
            EXPECT_NEAR(c.VC[0].Quality[2] * n.x.size() / n.rss, 1, 1e-9) << name;
        }
    }
}

TEST_F(Fits, AnscombesFirstSetGivesTheStraightLineAndItsQuality)
{
    const V x = {10, 8, 13, 9, 11, 14, 6, 4, 12, 7, 5};
    const V y = {8.04, 6.95, 7.58, 8.81, 8.33, 9.96, 7.24, 4.26, 10.84, 4.82, 5.68};
    COlc& c = Setup({{x, y}}, "p0+p1*t", {{1, 1}});
    const lm_control_type control = FitScan(1, 0);
    const CCurve& cu = c.VC[0];
    EXPECT_NEAR(cu.P[0], 3.0000909, 5e-8);
    EXPECT_NEAR(cu.P[1], 0.5000909, 5e-8);
    // The three quality values are the exit code, r squared and the mean squared residual, here
    // 13.76269 / 11 = 1.25115.
    EXPECT_EQ(cu.Quality[0], control.info);
    EXPECT_NEAR(cu.Quality[1], 0.6665425, 5e-8);   // r squared
    EXPECT_NEAR(cu.Quality[2], 13.76269 / 11, 1e-9);  // residual sum of squares / n
}

// With the resolution a box of nres points of step h, the discrete
// convolution of a Lorentzian is the midpoint rule of
// A / (2 a pi) (atan((t + a) / w) - atan((t - a) / w)), a = nres h / 2.
TEST_F(Fits, LorentzianConvolvedWithABoxResolutionRecoversWidthAndAmplitude)
{
    // Each of the 21 resolution points stands for a strip of width h, so the box reaches half a
    // step beyond the outermost points at -0.2 and 0.2: a = 0.21.
    const double h = 0.02, A = 2.5, w = 0.3, a = 21 * h / 2;
    const V xr = grid(21, -10 * h, h);
    const V x = grid(301, -150 * h, h);
    V y;
    for (double t : x)
        y.push_back(A / (2 * a * M_PI) * (std::atan((t + a) / w) - std::atan((t - a) / w)));
    // The box has height 1, not unit area, while the expected y is divided by its width 2a = 0.42.
    // The amplitude therefore comes out as A only if the convolution normalises the resolution.
    COld res = DataFile({{xr, V(21, 1.0)}});
    COld data = DataFile({{x, y}});
    // The resolution is stored first, as file 0 (kconv), so the data are file 1 (kd) and the curve
    // is file 2.
    COlc c = CurveFile("conv(p0*cauchy(t,p1),0)", {{1, 1}}, 1);
    c.kconv = 0;
    Store({&res, &data, &c}, "2");
    FitScan(2, 0);
    const V& P = NOlm::MOM[2].C()->VC[0].P;
    EXPECT_NEAR(P[0] / A, 1, 1e-3);
    // The width is compared by magnitude, as the fit may end at either sign.
    EXPECT_NEAR(std::fabs(P[1]) / w, 1, 1e-3);
}

// The last evaluation of the minimiser is a trial or a Jacobian step; the
// scan must keep the minimiser's solution instead.
TEST_F(Fits, TheScanKeepsTheMinimisersSolutionNotItsLastTrial)
{
    const Nist n = read_nist("Misra1a");
    COlc& c = Setup({{n.x, n.y}}, "p0*(1-exp(-p1*t))", {n.start1});
    FitRecord r;
    r.fc = &c;
    r.fd = NOlm::MOM[0].D();
    r.k = 1;
    r.free = {0, 1};
    V solution = n.start1;
    lm_control_type control = NCurveFile::FitControl();
    // Runs the minimiser directly on a separate array: solution receives the result, while
    // globalEvaluate leaves its latest trial in the curve. That gives both values to tell apart.
    lm_minimize(14, 2, solution.data(), globalEvaluate, globalPrintout, &r, &control);
    ASSERT_NE(c.VC[0].P, solution) << "the last trial must differ for the test to tell";
    // The direct run has overwritten the curve's parameters. Going back to the same start lets
    // FitScan take the same path, which is why the comparisons below can be exact.
    c.VC[0].P = n.start1;
    const lm_control_type fitted = FitScan(1, 0);
    EXPECT_EQ(c.VC[0].P, solution);
    EXPECT_EQ(fitted.fnorm, control.fnorm);
}

TEST_F(Fits, FixedParametersKeepTheirValues)
{
    const V x = grid(20, 0, 0.5);
    V y;
    for (double t : x)
        y.push_back(3 * std::exp(-t / 2) + 0.5);
    COlc& c = Setup({{x, y}, {x, y}}, "p0*exp(-t/p1)+p2", {{1, 1, 0.7}, {1, 1, 0.7}});
    // Fixes p2 in scan 1 only. Scan 0 must then find the true 0.5 from its start at 0.7, while
    // scan 1 must keep 0.7 to the last bit and still move p0.
    c.Fixed[2] = CList("1", 0, 1);
    FitScan(1, 0);
    FitScan(1, 1);
    EXPECT_NEAR(c.VC[0].P[0], 3, 1e-9);
    EXPECT_NEAR(c.VC[0].P[1], 2, 1e-9);
    EXPECT_NEAR(c.VC[0].P[2], 0.5, 1e-9);
    EXPECT_EQ(c.VC[1].P[2], 0.7);
    EXPECT_NE(c.VC[1].P[0], 1);
}

TEST_F(Fits, ResidualsAreLinearOrLogarithmicInY)
{
    const V x = {0, 1, 2, 3};
    // With p0 = 2 the model gives 0, 2, 4, 6. Linear residuals are y - f, such as 8 - 6 = 2. On
    // the logarithmic scale the first point drops out because f is 0, the next two because y is
    // below 1e-99, and the last gives ln(8/6).
    const V y = {2, 0, 1e-100, 8};
    COlc& c = Setup({{x, y}}, "p0*t", {{2}});
    FitRecord r;
    r.fc = &c;
    r.fd = NOlm::MOM[0].D();
    r.k = 1;
    r.free = {0};
    const struct {
        bool log_y;
        V want;
    } cases[] = {
        {false, {2, -2, 1e-100 - 4, 2}},
        {true, {0, 0, 0, std::log(8.0 / 6)}},
    };
    for (const auto& cs : cases) {
        c.weight_y_log = cs.log_y;
        double par = 2;
        V fvec(4);
        int info = 0;
        globalEvaluate(&par, 4, fvec.data(), &r, &info);
        // info is set only on failure, so the 0 from before the call has to survive.
        EXPECT_EQ(info, 0);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(fvec[i], cs.want[i]) << "log " << cs.log_y << " point " << i;
    }
}

TEST_F(Fits, LogarithmicWeightingFitsAnExponential)
{
    const V x = grid(10, 0, 1);
    V y;
    for (double t : x)
        y.push_back(1e4 * std::exp(-t / 1.5));
    // The exponential would be 1e4 * exp(-2), about 1353, at this point; a residual counted here
    // would pull the fit off the exact parameters.
    y[3] = 0;  // ignored on the logarithmic scale
    COlc& c = Setup({{x, y}}, "p0*exp(-t/p1)", {{5e3, 1}});
    c.weight_y_log = true;
    FitScan(1, 0);
    EXPECT_NEAR(c.VC[0].P[0], 1e4, 1e-6);
    EXPECT_NEAR(c.VC[0].P[1], 1.5, 1e-9);
}

TEST_F(Fits, ConstantDataHasNoCoefficientOfDetermination)
{
    // Constant data have no variance about their mean, so r squared would divide by zero;
    // Quality[1] is -1 instead. The term 0*t brings the argument t into the formula without
    // changing its value.
    for (double level : {0.0, 7.3}) {
        Clear();
        COlc& c = Setup({{{1, 2, 3}, V(3, level)}}, "p0+0*t", {{1}});
        FitScan(1, 0);
        EXPECT_NEAR(c.VC[0].P[0], level, 1e-12);
        EXPECT_EQ(c.VC[0].Quality[1], -1) << level;
    }
}

// A failed scan keeps its start values and its old quality values.
TEST_F(Fits, FailedEvaluationsStopTheFitAndLeaveTheScan)
{
    const Nist n = read_nist("MGH17");
    // One case per kind of failure: a limit of -1 s is already over at the first evaluation, the
    // exponentials overflow once -t*p3 or -t*p4 exceeds about 709, and x is a reference that
    // cannot be resolved.
    const struct {
        std::string formula;
        V start;
        double maxtime;
        std::string message;
    } cases[] = {
        {"p0+p1*t", {1, 1}, -1, "\nreached fit time out\n"},
        {"p0+p1*exp(-t*p3)+p2*exp(-t*p4)", n.start1, 3, "\nfunction evaluation return INFINITY\n"},
        {"p0+p1*t+x", {1, 1}, 3, "\ninvalid ref(x) in c"},
    };
    for (const auto& cs : cases) {
        Clear();
        COlc& c = Setup({{n.x, n.y}}, cs.formula, {cs.start});
        // A recognisable old value, to show that a failed fit does not touch the quality.
        c.VC[0].Quality[1] = 0.5;
        NFitTune::maxtime = cs.maxtime;
        std::string error;
        Printed p = printed_by([&] {
            // Caught inside the capture, so that the error text and the printed output can both be
            // checked.
            try {
                FitScan(1, 0);
            } catch (const CError& e) {
                error = e.what();
            }
        });
        EXPECT_EQ(error, "exception in fit function") << cs.formula;
        // Only the beginning is compared, since more text may follow the message.
        EXPECT_EQ(p.err.substr(0, cs.message.size()), cs.message) << cs.formula;
        EXPECT_EQ(c.VC[0].P, cs.start) << cs.formula;
        EXPECT_EQ(c.VC[0].Quality[1], 0.5) << cs.formula;
    }
}

// The printed lines of "cf": file index when more than one file is
// selected, scan index, free parameters, evaluations, quality, exit text.
TEST_F(Fits, FitPrintsOneLinePerScan)
{
    const V x = {1, 2, 3, 4};
    // The scans are y = 2 + 3x, y = 5 - x and zero, so a free straight line fits each exactly.
    COld d = DataFile({{x, {5, 8, 11, 14}}, {x, {4, 3, 2, 1}}, {x, {0, 0, 0, 0}}});
    COlc c1 = CurveFile("p0+p1*t", {{1, 1}, {1, 1}, {1, 1}});
    c1.ProtectedScans = CList("2");
    COlc c2 = c1;
    c2.ProtectedScans = CList();
    // p0 stays at 1 in all scans and p1 too in scan 0, which leaves scan 0 nothing to fit and no
    // printed line. In scan 1 the slope is sum x(y - 1) / sum x^2 = 10/30; the residual sum
    // 10.6667 against a total of 5 gives 1 - 2.13333 = -1.13333. Scan 2 is constant, hence -1.
    c2.Fixed[0] = CList("0-2");
    c2.Fixed[1] = CList("0");
    Store({&d, &c1, &c2}, "0-2");
    const std::string out = Typed("", [] { NCurveFile::Fit(false); });
    EXPECT_EQ(out,
              "some scans are protected\n"
              "  1  0            2            3 (  9->        1)success (g)\n"
              "  1  1            5           -1 (  9->        1)success (g)\n"
              "  2  0  2  1     0.333333 (  5->-1.133333)success (f)\n"
              "  2  2    -0.333333 (  5->       -1)success (f)\n");
    EXPECT_EQ(NOlm::MOM[1].C()->lDoc.back(), "fitted to file 0 data");
    EXPECT_EQ(NOlm::MOM[2].C()->VC[0].P, (V{1, 1}));
    // The protected scan was not fitted, so no exit code was stored.
    EXPECT_EQ(NOlm::MOM[1].C()->VC[2].Quality[0], -1);
    // The second run starts from the solution of the first, so 3 evaluations do: one at the start
    // and one per parameter for the Jacobian. Metric 2 prints the mean squared deviation, 0 for
    // exact lines, and with one file selected the file index is left out.
    NFitTune::mFitMetric = 2;
    NFitTune::nPrint = 1;
    NOlm::FSel = CList("1");
    EXPECT_EQ(Typed("", [] { NCurveFile::Fit(false); }),
              "some scans are protected\n"
              "  0\n            2            3 (  3->        0)success (g)\n"
              "  1\n            5           -1 (  3->        0)success (g)\n");
}

TEST_F(Fits, FitRefusesCurvesWithoutUsableData)
{
    const V x = {1, 2, 3};
    COld one = DataFile({{x, x}});
    COld two = DataFile({{x, x}, {x, x}});
    // The curve is stored at index 2 behind the two data files: 9 and kNone lie beyond the memory,
    // and 2 is the curve itself. The last case sets two curves against the single scan of file 0.
    const struct {
        COlc curve;
        std::string error;
    } cases[] = {
        {CurveFile("p0", {{1}}), "curve has no formal argument t"},
        {CurveFile("p0*t", {{1}}, kNone), "number of data file out of range"},
        {CurveFile("p0*t", {{1}}, 9), "number of data file out of range"},
        {CurveFile("p0*t", {{1}}, 2), "is not a data file"},
        {CurveFile("p0*t", {{1}, {1}}, 0), "data file and curve file have different number of scans"},
    };
    for (const auto& cs : cases) {
        Clear();
        Store({&one, &two, &cs.curve}, "2");
        EXPECT_EQ(ErrorOf("", [] { NCurveFile::Fit(false); }), cs.error);
        // The flag has to be true again even when the command ends by an exception.
        EXPECT_TRUE(allow_slow_conv);
    }
}

// "cf" convolves only when data and resolution share one step; "cfs" also
// convolves otherwise. Either way the slow method is allowed afterwards.
TEST_F(Fits, SlowConvolutionOnlyWhenAllowed)
{
    // Data step 0.05 and resolution step 0.04 differ, which rules out the fast convolution.
    const V x = grid(61, -1.5, 0.05);
    const V xr = grid(9, -0.16, 0.04);
    V yr;
    for (double u : xr)
        yr.push_back(std::exp(-u * u / 0.01));
    COld res = DataFile({{xr, yr}});
    COld data = DataFile({{x, V(61, 0)}});
    COlc gen = CurveFile("conv(p0*cauchy(t,p1),0)", {{2, 0.2}}, 1);
    gen.kconv = 0;
    Store({&res, &data, &gen}, "2");
    // Replaces the zeros in the data by the curve's own convolution at p = (2, 0.2). This has to
    // come after Store, because the curve finds its resolution through the memory, and before P is
    // moved to the start (1, 1).
    NOlm::MOM[2].C()->T->tree_curve_val_vec(&NOlm::MOM[1].D()->VS[0].y, x, 2, 0);
    NOlm::MOM[2].C()->VC[0].P = {1, 1};
    EXPECT_EQ(ErrorOf("", [] { NCurveFile::Fit(false); }), "exception in fit function");
    EXPECT_TRUE(allow_slow_conv);
    Typed("", [] { NCurveFile::Fit(true); });
    EXPECT_NEAR(NOlm::MOM[2].C()->VC[0].P[0], 2, 1e-6);
    EXPECT_NEAR(std::fabs(NOlm::MOM[2].C()->VC[0].P[1]), 0.2, 1e-6);
}

}  // namespace
