/*
 * Evaluates formulas over small files held in memory and compares the results with known values or
 * exact error texts. The fixtures fill the files with AddData and AddCurve; files are numbered in
 * the order they are added, so a formula such as f[1](x) depends on the order of these calls. A
 * tree is then evaluated over a whole scan, at a single point or as a function of t. The
 * convolution tests also depend on the cv_ macros and on the global allow_slow_conv. The last
 * tests hold vector evaluation against the scalar kernels and against single points, bit for bit.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>

#include <gsl/gsl_errno.h>
#include <gtest/gtest.h>

#include "core/line_input.h"
#include "expr/eval_test_support.h"
#include "expr/func.h"
#include "expr/tree.h"
#include "startup.h"

namespace {

constexpr unsigned none = CContext::none;

using Vec = std::vector<double>;

// The size of v is the request: x and y without a point index must have exactly n points in scan
// j, while numbers and i take any n.
Vec whole_scan(const std::string& text, unsigned k, unsigned j, size_t n)
{
    Vec v(n);
    parse(text)->tree_vec_val(&v, k, j);
    return v;
}

class Evaluation : public OnlineFiles {};

TEST_F(Evaluation, WholeScanWorksElementByElement)
{
    unsigned k = AddData({Scan({1, 2, 3, 4, 5}, {10, 20, 30, 40, 50})});
    EXPECT_EQ(whole_scan("i", k, 0, 5), (Vec{0, 1, 2, 3, 4}));
    EXPECT_EQ(whole_scan("y*i", k, 0, 5), (Vec{0, 20, 60, 120, 200}));
    EXPECT_EQ(whole_scan("x+y", k, 0, 5), (Vec{11, 22, 33, 44, 55}));
    // The index expression is evaluated point by point and gives 4, 3, 2, 1, 0, which reverses the
    // scan.
    EXPECT_EQ(whole_scan("y[,,4-i]", k, 0, 5), (Vec{50, 40, 30, 20, 10}));
    EXPECT_EQ(whole_scan("7", k, 0, 5), (Vec{7, 7, 7, 7, 7}));
    // ni, j and k are 5, 0 and 0. No scan is read as a whole, so a request for two values from a
    // scan of five points is accepted.
    EXPECT_EQ(whole_scan("ni + j + k", k, 0, 2), (Vec{5, 5}));
    // At the last point i+1 is 5, one past the end.
    EXPECT_EQ(error_of([&] { whole_scan("y[,,i+1]", k, 0, 5); }), "i out of range");
}

// Chains of 100,000 terms over a whole scan and over curve arguments.
TEST_F(Evaluation, LongChainsOverScansAndCurves)
{
    unsigned k = AddData({Scan({1, 2, 3}, {10, 20, 30})});
    // One y and 99,999 more make 100,000 terms, so the first element is 100,000 * 10 = 1e6.
    EXPECT_EQ(whole_scan("y" + repeated("+y", 99999), k, 0, 3), (Vec{1e6, 2e6, 3e6}));
    // Working from left to right, each product and quotient is a small integer, for example 3*30 =
    // 90 and 90/30 = 3, so exact comparison holds after 100,000 operators.
    EXPECT_EQ(whole_scan("x" + repeated("*y/y", 50000), k, 0, 3), (Vec{1, 2, 3}));
    unsigned c = AddCurve("p0*t" + repeated("+p0*t", 99999), {{0.5}});
    Vec v;
    Curve(c).T->tree_curve_val_vec(&v, {1, 2}, c, 0);
    EXPECT_EQ(v, (Vec{50000, 100000}));
}

TEST_F(Evaluation, WholeScanNeedsScansOfTheRequestedLength)
{
    unsigned k = AddData({Scan({1, 2, 3}, {1, 2, 3}), Scan({1, 2, 3, 4}, {1, 2, 3, 4})});
    // Scan 1 has four points where three are requested, and no part of it is taken silently.
    EXPECT_EQ(error_of([&] { whole_scan("y[,0]+y[,1]", k, 0, 3); }),
              "ref_val y: requested vec(3), found vec(4)");
    // With an explicit point index each index is checked by itself, so the first three of the four
    // points can be read.
    EXPECT_EQ(whole_scan("y[,0]+y[,1,i]", k, 0, 3), (Vec{2, 4, 6}));
}

TEST_F(Evaluation, PointReferencesTakeMissingIndicesFromTheContext)
{
    // The y values encode their place as 100 * file + 10 * scan + point: 312 is file 3, scan 1,
    // point 2.
    for (unsigned f = 0; f < 4; ++f)
        AddData({Scan({0, 1, 2}, {100. * f, 100. * f + 1, 100. * f + 2}),
                 Scan({0, 1, 2}, {100. * f + 10, 100. * f + 11, 100. * f + 12})});
    // The numbers after the formula are the context k, j, i. Here the explicit 3 replaces k, while
    // j = 1 and i = 2 are taken from the context.
    EXPECT_EQ(point_value("y[3]", 0, 1, 2), 312);
    EXPECT_EQ(point_value("y[,0]", 2, 1, 2), 202);
    EXPECT_EQ(point_value("y[,,i-1]", 1, 1, 2), 111);
    EXPECT_EQ(point_value("y[]", 1, 1, 2), point_value("y", 1, 1, 2));
    EXPECT_EQ(point_value("y[0,0,2]"), 2);
    // x[1,1,1] is 1; the second reference resolves to file 2, scan 0, point 0 and gives 200.
    EXPECT_EQ(point_value("x[1,1,1] + y[k+1, j-1, i-2]", 1, 1, 2), 1 + 200);
    // Fractional indices are rounded with halves up: 2.5, 0.49 and 1.5 become 3, 0 and 2, hence
    // 302.
    EXPECT_EQ(point_value("y[2.5,0.49,1.5]"), 302);
}

TEST_F(Evaluation, ContextIndices)
{
    AddData({Scan({0}, {0})});
    // An index not given is the largest unsigned value; read as a signed number it is -1.
    EXPECT_EQ(point_value("k"), -1);
    EXPECT_EQ(point_value("j"), -1);
    // The context indices are not checked against the files: scan 2 and point 3 do not exist, and
    // the sum is still 0 + 2 + 3.
    EXPECT_EQ(point_value("k + j + i", 0, 2, 3), 5);
    EXPECT_EQ(error_of([] { point_value("i", 0); }), "index i not defined in present context");
    std::vector<double> t{1, 2};
    CContext ctx(0, 0, none);
    ctx.fargs = &t;
    // The context is set up by hand as a function of t, for which a point index has no meaning.
    ctx.reqDim = _VT;
    CTOut r;
    EXPECT_EQ(error_of([&] { parse("i")->tree_val(&r, &ctx); }), "BUG ref_val(i) unforeseen reqDim");
}

// One formula with its context and the expected message; an index of none is not given.
struct RefError {
    const char* text;
    unsigned k, j, i;
    const char* error;
};

TEST_F(Evaluation, ReferenceErrors)
{
    AddData({Scan({1, 2}, {3, 4}, {7, 8})}, 2);                  // 0: one scan
    AddData({Scan({1}, {3}), Scan({1}, {3})});                   // 1: two scans
    AddCurve("p0+p1*t", {{1, 2}});                               // 2: curve
    // The checks run in the order file, scan, point, so each case has to pass the earlier ones. In
    // file 0 a missing j is accepted because there is one scan, and the message is about i; in
    // file 1, with two scans, it is about j. The last case takes a remainder by zero, which is NaN
    // and has no index.
    const RefError cases[] = {
        {"y", none, none, none, "ref_val: invalid file index k=4294967295"},
        {"y[7]", none, none, none, "ref_val: invalid file index k=7"},
        {"y", 0, none, none, "ref_val: in pointwise operation missing i"},
        {"y", 1, none, none, "ref_val: in scanwise operation missing j"},
        {"y", 0, 1, 0, "ref_val: invalid scan index j=1"},
        {"y", 0, 0, 2, "i out of range"},
        {"z3", 0, 0, none, "invalid z ref(z3) in data file"},
        {"z0[,,1]", 0, 0, none, "ref_val: i=z0 provided though operarion is not pointwise"},
        {"nj[,0]", 0, none, none, "ref_val: j=nj provided though operarion is not scanwise"},
        {"nj[,,0]", 0, none, none, "ref_val: i=nj provided though operarion is not pointwise"},
        {"p0", 0, 0, 0, "invalid ref(p0) in data file"},
        {"fm1", 0, 0, 0, "invalid ref(fm1) in data file"},
        {"p2", 2, 0, none, "invalid p ref(p2) in curve file"},
        {"fm3", 2, 0, none, "invalid fm ref(fm3) in curve file"},
        {"z0", 2, 0, none, "invalid z ref(z0) in curve file"},
        {"x", 2, 0, 0, "invalid ref(x) in curve file"},
        {"ni", 2, 0, none, "invalid ref(ni) in curve file"},
        {"y[5 % 0]", none, none, none, "index is not a number"},
    };
    for (const RefError& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(error_of([&] { point_value(c.text, c.k, c.j, c.i); }), c.error);
    }
}

TEST_F(Evaluation, ValuesOfFilesAndCurves)
{
    AddData({Scan({1, 2}, {3, 4}, {7, 8})}, 2);
    AddData({Scan({1}, {3}), Scan({1}, {3}), Scan({1}, {3})});
    unsigned c = AddCurve("p0+p1*t", {{1, 2}, {5, 6}});
    // Quality and z are set directly in the curve. z0 needs both the declaration in ZCo and the
    // value in the curve, since curve_file_val checks the number against both.
    NOlm::MOM[c].C()->VC[1].Quality[1] = 0.75;
    NOlm::MOM[c].C()->ZCo.push_back(CCoord("T", "K"));
    NOlm::MOM[c].C()->VC[1].z = {300};
    EXPECT_EQ(point_value("z1", 0, 0), 8);
    EXPECT_EQ(point_value("ni", 0, 0), 2);
    EXPECT_EQ(point_value("nj", 1), 3);
    // The explicit index selects file 2, the curve file, whose two parameter sets count as two
    // scans.
    EXPECT_EQ(point_value("nj[2]"), 2);
    EXPECT_EQ(point_value("p1[2,1]"), 6);
    EXPECT_EQ(point_value("fm1", c, 1), 0.75);
    // fm0 is not set by this test: -1 is what a curve made by AddCurve holds.
    EXPECT_EQ(point_value("fm0", c, 1), -1);
    EXPECT_EQ(point_value("z0", c, 1), 300);
}

TEST_F(Evaluation, IndexValuesRoundHalvesUpAndSaturate)
{
    // One half is added, then the sum is truncated: -0.7 becomes -0.2 and so 0, while -2 becomes
    // -1.5, which is negative and gives 4294967295. Values too large and infinity give that same
    // number, which no file, scan or point can have.
    const struct {
        double v;
        unsigned idx;
    } cases[] = {
        {2.5, 3}, {2.49, 2}, {-0.7, 0}, {-2, 4294967295u}, {0, 0},
        {4294967294.0, 4294967294u}, {4294967296.5, 4294967295u}, {1e300, 4294967295u},
        {-1e300, 4294967295u}, {std::numeric_limits<double>::infinity(), 4294967295u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        CTree t(c.v);
        unsigned idx = 0;
        CContext ctx;
        t.tree_uival(&idx, &ctx);
        EXPECT_EQ(idx, c.idx);
    }
    // NaN has no place in the order of numbers, so it raises an error where other values outside
    // the range saturate.
    CTree nan(std::nan(""));
    unsigned idx;
    CContext ctx;
    EXPECT_EQ(error_of([&] { nan.tree_uival(&idx, &ctx); }), "index is not a number");
}

TEST_F(Evaluation, ResultsThatAreNoNumber)
{
    unsigned c = AddCurve("p0", {{4}});
    // A bare f yields a curve reference, neither a number nor a vector. The tree is put together
    // from nodes, without the parser.
    PTree f(new CTree(PRef(new CRef("f"))));
    double v;
    EXPECT_EQ(error_of([&] { f->tree_point_val(&v, c, 0, none); }),
              "tree_point_val got out(f:k=0,j=0)");
    Vec w(2);
    EXPECT_EQ(error_of([&] { f->tree_vec_val(&w, c, 0); }), "tree_vec_val got out(f:k=0,j=0)");
    PTree plus(new CTree(NFunctions::find("+"), f, PTree(new CTree(1.0))));
    // The number in the message is the number of operands of the node, here two; the sign change
    // below reports 1 and the conditional 3.
    EXPECT_EQ(error_of([&] { plus->tree_point_val(&v, c, 0, none); }), "OP(2) invalid typ");
    PTree neg(new CTree(NFunctions::find("0-"), f));
    EXPECT_EQ(error_of([&] { neg->tree_point_val(&v, c, 0, none); }), "OP(1) invalid typ");
    PTree cond(new CTree(NFunctions::find("?:"), f, f, f));
    EXPECT_EQ(error_of([&] { cond->tree_point_val(&v, c, 0, none); }), "OP(3) invalid typ");
    // t and dirac need the argument list of a curve evaluation, which a point evaluation does not
    // have.
    EXPECT_EQ(error_of([] { point_value("t"); }), "BUG: tree_val with *fargs=0");
    EXPECT_EQ(error_of([] { point_value("dirac"); }), "BUG: treeval(conv,dirac) with *fargs=0");
}

TEST_F(Evaluation, OperatorsMixNumbersAndVectors)
{
    unsigned k = AddData({Scan({1, 2, 3}, {4, 5, 6})});
    EXPECT_EQ(whole_scan("1 ? x : y", k, 0, 3), (Vec{1, 2, 3}));
    // A vector condition chooses element by element: y, x, y gives 4, 2, 6.
    EXPECT_EQ(whole_scan("i == 1 ? x : y", k, 0, 3), (Vec{4, 2, 6}));
    // Here the condition is one number for the whole scan, and the chosen 2 is repeated for its
    // three points.
    EXPECT_EQ(whole_scan("gauss(0, 1) > 0.39 ? 2 : x", k, 0, 3), (Vec{2, 2, 2}));
    EXPECT_EQ(whole_scan("-x", k, 0, 3), (Vec{-1, -2, -3}));
    EXPECT_EQ(whole_scan("2 - x", k, 0, 3), (Vec{1, 0, -1}));
    EXPECT_EQ(whole_scan("x - 2", k, 0, 3), (Vec{-1, 0, 1}));
    EXPECT_EQ(point_value("in(2, 2)"), 1);
    EXPECT_EQ(point_value("in(2, 3)"), 0);
    // With a vector as second argument, in asks whether the value occurs anywhere in it: 5 is
    // among 4, 5, 6, so each element is 1. With a number as second argument, as in the next line,
    // the elements are compared one by one.
    EXPECT_EQ(whole_scan("in(5, y)", k, 0, 3), (Vec{1, 1, 1}));
    EXPECT_EQ(whole_scan("in(x, 2)", k, 0, 3), (Vec{0, 1, 0}));
    EXPECT_EQ(whole_scan("in(y[0,0,2], y)", k, 0, 3), (Vec{1, 1, 1}));
}

class CurveCalls : public OnlineFiles {};

// The formula evaluates to a single number, which has to be repeated for all 100 arguments.
TEST_F(CurveCalls, FormulaWithoutTRepeatsItsValue)
{
    unsigned c = AddCurve("p0", {{2.5}});
    Vec t(100), out;
    for (size_t m = 0; m < t.size(); ++m)
        t[m] = m;
    Curve(c).T->tree_curve_val_vec(&out, t, c, 0);
    EXPECT_EQ(out, Vec(100, 2.5));
    EXPECT_EQ(Curve(c).T->tree_curve_val_sca(3, c, 0), 2.5);
}

TEST_F(CurveCalls, CurveAsFunctionOfT)
{
    // The data file has to be added first: it becomes file 0 and the curve file 1, as the formulas
    // below expect.
    unsigned d = AddData({Scan({1, 2, 3}, {0, 0, 0})});
    unsigned c = AddCurve("p0 + p1*t", {{1, 10}});
    Vec out;
    Curve(c).T->tree_curve_val_vec(&out, {0, 0.5, 2}, c, 0);
    EXPECT_EQ(out, (Vec{1, 6, 21}));
    EXPECT_EQ(point_value("f[1](3)", d, 0, 0), 31);
    // The values are 1 + 10*3 = 31 and 1 + 10*0 = 1; leaving out the scan is allowed as the curve
    // file has one.
    EXPECT_EQ(point_value("f[1,0](3) + f[1](0)", d, 0, 0), 32);
    EXPECT_EQ(whole_scan("f[1](x)", d, 0, 3), (Vec{11, 21, 31}));
    EXPECT_EQ(whole_scan("f[1](2)", d, 0, 3), (Vec{21, 21, 21}));
    unsigned g = AddCurve("f[1](2*t) - 1", {{}});
    // At t = 1 the inner curve is called with 2 and gives 21, less 1 is 20.
    EXPECT_EQ(Curve(g).T->tree_curve_val_sca(1, g, 0), 20);
    EXPECT_EQ(error_of([&] { point_value("f[0](1)", d, 0, 0); }), "invalid ref(f) in data file");
}

TEST_F(CurveCalls, SelfReferenceStopsAtAFixedDepth)
{
    unsigned a = AddCurve("f[0](t) + 1", {{}});
    const std::string message =
        "curve calls nested deeper than 20 levels (does a curve formula call itself?)";
    EXPECT_EQ(error_of([&] { Curve(a).T->tree_curve_val_sca(1, a, 0); }), message);
    // Files 1 and 2 call each other, with a convolution in between, so the depth has to be counted
    // through conv as well.
    unsigned b = AddCurve("conv(f[2](t), 0)", {{}});
    unsigned c = AddCurve("f[1](t)", {{}});
    EXPECT_EQ(error_of([&] { Curve(b).T->tree_curve_val_sca(1, b, 0); }), message);
    EXPECT_EQ(error_of([&] { Curve(c).T->tree_curve_val_sca(1, c, 0); }), message);
    AddCurve("t", {{}});
    // Two calls side by side are not nested. Since this runs after the failed evaluations, it also
    // shows that the depth count returns to its start after an error.
    unsigned chain = AddCurve("f[3](t) + f[3](t)", {{}});
    EXPECT_EQ(Curve(chain).T->tree_curve_val_sca(2, chain, 0), 4);
}

class Resolutions : public OnlineFiles {
protected:
    void SetUp() override
    {
        OnlineFiles::SetUp();
        // Mode -1 selects the sums over the resolution points. Setting it before each test keeps a
        // mode chosen in one test from reaching the next.
        SetMode(-1);
    }
    // The two tolerances matter for the modes that integrate numerically; conv_val does not read
    // them when the mode is -1.
    static void SetMode(int mode)
    {
        NRead::exemac("\\d cv_mode " + std::to_string(mode));
        NRead::exemac("\\d cv_epsabs 1e-10");
        NRead::exemac("\\d cv_epsrel 1e-10");
    }
    static Vec Values(unsigned c, const Vec& t, unsigned j = 0)
    {
        Vec out;
        Curve(c).T->tree_curve_val_vec(&out, t, c, j);
        return out;
    }
    static Vec Steps(double from, double step, int n)
    {
        Vec v(n);
        // Each point is computed from the start, not from its neighbour, so rounding errors do not
        // pile up and the steps stay equal within the relative 1e-8 that the resolution check
        // allows.
        for (int m = 0; m < n; ++m)
            v[m] = from + m * step;
        return v;
    }
};

TEST_F(Resolutions, DiracWithoutResolutionIsANarrowPeak)
{
    unsigned c = AddCurve("dirac(1)", {{}});
    // The peak has height 100 where the distance from its centre is below 0.01; in floating point
    // 1.01 - 1 is slightly above that, so the fourth digit decides between 1.0099 and 1.01.
    EXPECT_EQ(Values(c, {0.995, 1.0099, 1.01, 0.9901, 0}), (Vec{100, 100, 0, 100, 0}));
    unsigned d = AddCurve("dirac", {{}});
    // Without an argument the centre is 0.
    EXPECT_EQ(Values(d, {0.005, -0.02}), (Vec{100, 0}));
}

TEST_F(Resolutions, DiracWithResolutionIsTheNormedResolution)
{
    unsigned r = AddData({Scan({0, 1}, {1, 1})});
    // With p0 = 0.25 the arguments 0.5 and 0.75 read the resolution at 0.25 and 0.5, inside the
    // scan; 2 reads it at 1.75, outside, where it is 0.
    unsigned c = AddCurve("dirac(p0)", {{0.25}}, r);
    // Both end points weigh a full interval: the norm is 2.
    EXPECT_EQ(Values(c, {0.5, 0.75, 2}), (Vec{0.5, 0.5, 0}));
}

TEST_F(Resolutions, ConvolutionWithoutResolutionIsTheFunction)
{
    // Without a resolution the shift is evaluated but not applied, so the values are those of 2*t
    // and not of 2*(t - 5).
    unsigned c = AddCurve("conv(2*t, 5)", {{}});
    EXPECT_EQ(Values(c, {1, 2}), (Vec{2, 4}));
    // The convoluted function is a plain number here and has to be repeated for each argument.
    unsigned d = AddCurve("conv(3, 5) + 0*t", {{}});
    EXPECT_EQ(Values(d, {1, 2}), (Vec{3, 3}));
}

// Direct sum of g(t - x_m - s) y_m / sum of y_m: equidistant points all
// weigh one step.
Vec direct_sum(double (*g)(double), const Vec& t, const Vec& x, const Vec& y, double s)
{
    Vec out(t.size());
    double ysum = 0;
    for (double v : y)
        ysum += v;
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t m = 0; m < x.size(); ++m)
            out[i] += g(t[i] - x[m] - s) * y[m] / ysum;
    return out;
}

TEST_F(Resolutions, EquidistantConvolutionIsADiscreteSum)
{
    const Vec x = Steps(-0.2, 0.1, 5), y{1, 3, 4, 2, 1};
    unsigned r = AddData({Scan(x, y)});
    unsigned c = AddCurve("conv(t*t*t + p0*t, p1)", {{2, 0.3}}, r);
    // The arguments have the same step of 0.1 as the resolution, which leads to the fast sum.
    const Vec t = Steps(0, 0.1, 11);
    const Vec expect = direct_sum([](double u) { return u * u * u + 2 * u; }, t, x, y, 0.3);
    const Vec got = Values(c, t);
    ASSERT_EQ(got.size(), t.size());
    // direct_sum divides by the sum of y and adds in another way than conv_fast, so the last
    // digits may differ.
    for (size_t i = 0; i < t.size(); ++i)
        EXPECT_NEAR(got[i], expect[i], 1e-12) << i;
}

// The discrete sum adds its terms for each element in the order of the
// resolution points, from 0: the values are, to the bit, those of that
// order, also for the elements beyond the last full block of eight.
TEST_F(Resolutions, EquidistantSumKeepsTheOrderOfItsTerms)
{
    const Vec x = Steps(-0.3, 0.1, 7), y{0.5, 1, 3, 4, 2, 1, 0.25};
    unsigned r = AddData({Scan(x, y)});
    unsigned c = AddCurve("conv(sin(3*t) + p0*t*t, p1)", {{2, 0.3}}, r);
    // In discrete_sum 37 arguments make two blocks of sixteen and leave five elements for the
    // closing loop, so both loops are compared.
    const Vec t = Steps(0, 0.1, 37);
    const Vec got = Values(c, t);
    const size_t n = t.size(), nres = x.size();
    // The step is computed as argument_step does it. A literal 0.1 could differ in the last bit
    // and break the exact comparison below.
    const double step = (t[n - 1] - t[0]) / static_cast<double>(n - 1);
    double norm = 0;
    for (size_t m = 0; m < nres; ++m) {
        // These are the weights of weigh: a full interval for the end points and half the distance
        // between the two neighbours for the others.
        const double w = m == 0          ? x[1] - x[0]
                         : m == nres - 1 ? x[m] - x[m - 1]
                                         : (x[m + 1] - x[m - 1]) / 2;
        norm += y[m] * w;
    }
    ASSERT_EQ(got.size(), n);
    for (size_t i = 0; i < n; ++i) {
        double sum = 0;
        for (size_t m = 0; m < nres; ++m) {
            const double q = static_cast<double>(i + nres - 1 - m);
            // The operations stand in the same order as in conv_fast; regrouping them could change
            // the last bits.
            const double u = t[0] - x[0] - 0.3 + (q - static_cast<double>(nres) + 1) * step;
            sum += (std::sin(3 * u) + 2 * u * u) * y[m];
        }
        EXPECT_EQ(got[i], sum * step / norm) << i;
    }
}

TEST_F(Resolutions, SlowConvolutionOnlyWhenAllowed)
{
    // The step differs from that of the arguments by 1e-7, well above the allowed 0.1 * 1e-8 =
    // 1e-9.
    Vec x = Steps(-0.2, 0.1000001, 5);
    const Vec y{1, 3, 4, 2, 1};
    unsigned r = AddData({Scan(x, y)});
    unsigned c = AddCurve("conv(t*t, 0)", {{}}, r);
    const Vec t = Steps(0, 0.1, 11);
    allow_slow_conv = false;
    EXPECT_EQ(error_of([&] { Values(c, t); }), "not equidistant and slow convolution not allowed");
    allow_slow_conv = true;
    const Vec got = Values(c, t);
    const Vec expect = direct_sum([](double u) { return u * u; }, t, x, y, 0);
    for (size_t i = 0; i < t.size(); ++i)
        EXPECT_NEAR(got[i], expect[i], 1e-6) << i;
    // Arguments that are not equidistant also take the slow way.
    allow_slow_conv = false;
    EXPECT_EQ(error_of([&] { Values(c, {0, 0.1, 0.3}); }),
              "not equidistant and slow convolution not allowed");
}

TEST_F(Resolutions, NumericalConvolutionIntegratesTheInterpolatedResolution)
{
    unsigned r = AddData({Scan({0, 1}, {1, 1})});
    unsigned c = AddCurve("conv(t, 0.1)", {{}}, r);
    // Any mode other than -1 sends conv_val to the numerical integration.
    SetMode(3);
    // Integral of (t - 0.1 - u) over u in [0, 1], divided by the norm 2.
    const Vec got = Values(c, {0.4, 1.6});
    // At 0.4 the integral is 0.3 - 0.5 = -0.2, and half of it is -0.1.
    EXPECT_NEAR(got[0], (0.4 - 0.1 - 0.5) / 2, 1e-12);
    EXPECT_NEAR(got[1], (1.6 - 0.1 - 0.5) / 2, 1e-12);
    // The error arises inside the integrand, called from GSL. tree_conv_eval keeps it and
    // conv_integrate throws it again, so the caller gets the original text.
    unsigned e = AddCurve("conv(i + 0*t, 0)", {{}}, r);
    EXPECT_EQ(error_of([&] { Values(e, {0.4}); }), "BUG ref_val(i) unforeseen reqDim");
}

TEST_F(Resolutions, ResolutionMustBeAProperScan)
{
    // An empty text means that the evaluation succeeds. Equal neighbours are allowed: x = 0, 1, 1,
    // 2 has the weights 1, 0.5, 0.5, 1, all positive, but as its steps are unequal the case needs
    // allow_slow_conv. In the third case the last weight is -0.5, in the fourth the first is -1,
    // and in the last the norm is 1 - 3 + 1 = -1.
    struct Case {
        CScan scan;
        const char* error;
    } cases[] = {
        {Scan({0}, {1}), "Resolution 0, scan 0, has only 1 points"},
        {Scan({0, 1, 1, 2}, {1, 1, 1, 1}), ""},
        {Scan({0, 1, 0.5}, {1, 1, 1}), "Resolution 0, scan 0, not ordered in x"},
        {Scan({1, 0, 2}, {1, 1, 1}), "Resolution 0, scan 0, not ordered in x"},
        {Scan({0, 1, 2}, {1, -3, 1}), "Resolution 0, scan 0, has non-positive norm -1"},
    };
    for (const Case& cs : cases) {
        // Each case starts from no files, so that its scan is file 0, the number given to the
        // curve and expected in the messages.
        Clear();
        AddData({cs.scan});
        unsigned c = AddCurve("dirac", {{}}, 0);
        EXPECT_EQ(error_of([&] { Values(c, {0, 1}); }), cs.error);
    }
    Clear();
    // A curve file takes place 0 here and is then named as the resolution.
    AddCurve("p0", {{1}});
    unsigned c = AddCurve("dirac", {{}}, 0);
    EXPECT_EQ(error_of([&] { Values(c, {0, 1}); }), "Resolution 0is not a data file");
}

TEST_F(Resolutions, ResolutionScanGoesWithTheCurveScan)
{
    AddData({Scan({0, 1}, {1, 1})});                                   // 0: one scan
    AddData({Scan({0, 1}, {1, 1}), Scan({0, 1}, {1, 1})});             // 1: two scans
    AddData({Scan({0, 1}, {1, 1}), Scan({0, 1}, {1, 1}), Scan({0, 1}, {1, 1})});  // 2
    AddCurve("p0", {{1}, {2}});                                         // 3: two scans
    // Without a resolution there is no scan to choose, and none is returned before k and j are
    // checked.
    EXPECT_EQ(CTree::setConvJ(3, 1, none), none);
    // A single resolution scan serves all curves; with equal counts, as in the next line, curve j
    // takes scan j.
    EXPECT_EQ(CTree::setConvJ(3, 1, 0), 0u);
    EXPECT_EQ(CTree::setConvJ(3, 1, 1), 1u);
    EXPECT_EQ(error_of([] { CTree::setConvJ(3, 1, 2); }),
              "cannot convolute file 3 with resolution 2: number of scans does not match");
    // The four files have the numbers 0 to 3, so 4 is the first invalid one. k is checked before
    // j, and j before kconv.
    EXPECT_EQ(error_of([] { CTree::setConvJ(4, 0, 0); }), "invalid k");
    EXPECT_EQ(error_of([] { CTree::setConvJ(3, 2, 0); }), "invalid j");
    EXPECT_EQ(error_of([] { CTree::setConvJ(3, 0, 4); }), "invalid kconv");
}

TEST_F(Resolutions, ShiftsMustBeNumbers)
{
    AddData({Scan({0, 1}, {1, 1})});
    // The shift t is a vector with one element per argument, which scalar_of refuses.
    unsigned c = AddCurve("conv(t, t)", {{}});
    EXPECT_EQ(error_of([&] { Values(c, {0, 1}); }), "2nd arg of conv must be scalar shift");
    // Without a point index, y[0,0] in a function of t already fails when the reference is
    // evaluated, before scalar_of can look at the type.
    unsigned e = AddCurve("dirac(y[0,0])", {{}});
    EXPECT_EQ(error_of([&] { Values(e, {0, 1}); }), "ref_val y: data value not available as a function of t");
}

}  // namespace

namespace {

// Every named function of the catalogue gives a number or an error text,
// also for not-a-number, infinite and huge arguments, and on vectors.
TEST_F(Evaluation, EveryCatalogueFunctionEvaluates)
{
    const struct {
        const char* name;
        int narg;
    } functions[] = {
        {"ln", 1},     {"lg", 1},     {"sqr", 1},    {"sqrt", 1},    {"abs", 1},
        {"exp", 1},    {"sin", 1},    {"cos", 1},    {"tan", 1},     {"cot", 1},
        {"sind", 1},   {"cosd", 1},   {"tand", 1},   {"cotd", 1},    {"asin", 1},
        {"acos", 1},   {"atan", 1},   {"acot", 1},   {"asind", 1},   {"acosd", 1},
        {"atand", 1},  {"acotd", 1},  {"gamma", 1},  {"erf", 1},     {"erfc", 1},
        {"erfQ", 1},   {"erfP", 1},   {"sinc", 1},   {"ceil", 1},    {"floor", 1},
        {"nint", 1},   {"min", 2},    {"max", 2},    {"idiv", 2},    {"gauss", 2},
        {"gaussnn", 2}, {"gnn", 2},   {"cauchy", 2}, {"kwwc", 2},    {"kwws", 2},
        {"ran", 2},    {"in", 2},     {"skww", 3},   {"q4w", 3},     {"cauchy2", 3},
        {"intp", 3},
    };
    // GSL reports range errors through the handler of the program, which
    // prints them and lets the computation go on.
    gsl_error_handler_t* old = gsl_set_error_handler(my_gsl_error_handler);
    // The remainder by zero is NaN and the product 1e300*1e300 overflows to infinity; x makes the
    // first argument a vector.
    const char* values[] = {"0.5", "(5 % 0)", "1e300", "-1e300", "1e300*1e300", "0", "x"};
    AddData({Scan({0, 1, 2}, {0, 1, 4})});
    for (const auto& f : functions) {
        for (const char* v : values) {
            std::string call = std::string(f.name) + "(" + v;
            // The second argument is 1.5 and a third is 0, giving calls such as skww(x, 1.5, 0).
            for (int a = 1; a < f.narg; ++a)
                call += std::string(", ") + (a == 1 ? "1.5" : "0");
            call += ")";
            SCOPED_TRACE(call);
            // Messages printed by the error handler are caught and dropped, so they do not fill
            // the test log.
            testing::internal::CaptureStdout();
            std::string error = error_of([&] { whole_scan(call, 0, 0, 3); });
            testing::internal::GetCapturedStdout();
            if (!error.empty()) {
                // intp alone may fail, because its further arguments must select existing data.
                EXPECT_EQ(std::string(f.name), "intp") << error;
            }
        }
    }
    gsl_set_error_handler(old);
    // The points 0.5 and 1.5 lie halfway between y values 0, 1 and 1, 4; 2.5 is outside the scan
    // and gives 0.
    EXPECT_EQ(whole_scan("intp(x + 0.5, 0, 0)", 0, 0, 3), (Vec{0.5, 2.5, 0}));
    // Here it counts that the evaluation finishes; the values are not compared.
    EXPECT_EQ(whole_scan("idiv(x, 0) + idiv(5 % 0, 2) + (1e300 div 3)", 0, 0, 3).size(), 3u);
}

TEST_F(Evaluation, PowersAndIntegerDivisionOfExtremeValues)
{
    // The operands are NaN or far beyond the range of integers, where a plain conversion to an
    // integer is undefined in C++. The results are left open; an exception is a failure.
    for (const char* e : {"(5 % 0) ^ 2", "(-2) ^ 1e300", "(-2) ^ (5 % 0)", "2 ^ -1e300",
                          "(5 % 0) div 2", "1e300 div -1e300", "7 div (5 % 0)"}) {
        SCOPED_TRACE(e);
        EXPECT_NO_THROW(point_value(e));
    }
    EXPECT_EQ(point_value("(-2)^3"), -8);
    // The quotient -3.5 is cut towards zero, not rounded down to -4.
    EXPECT_EQ(point_value("-7 div 2"), -3);
}

// The vector evaluation gives, bit for bit, what the catalogue kernel gives
// value by value, for every entry of one, two and three numbers and every
// way of mixing vectors and numbers, over edge values: zeros of both
// signs, negative and fractional numbers, integers at the ends of the
// 32-bit range, huge, tiny and subnormal values, infinities and NaN.
class VectorEvaluation : public OnlineFiles {
protected:
    // Comparing the bytes tells -0.0 from 0, which == would not. NaNs count as equal whatever
    // their bits, since sign and payload may differ between two ways of computing.
    static bool same(double a, double b)
    {
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    }
    static PTree number(double v) { return PTree(new CTree(v)); }
    static PTree ref(const char* var) { return PTree(new CTree(PRef(new CRef(var)))); }
};

TEST_F(VectorEvaluation, SameValuesAsTheKernelsElementByElement)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Some values sit at a limit: gamma is finite at 171 and overflows at 172, the square of 1e154
    // is still finite, and 5e-324 is the smallest subnormal number.
    const Vec edges = {0,     -0.0,   1,      -1,     2,        -2,          0.5,    -2.5,
                       3,     -3,     171,    172,    1e300,    -1e300,      1e-300, -1e-300,
                       5e-324, inf,   -inf,   nan,    2147483647, -2147483648.0, 4e9, 1e154};
    Vec xs, ys;
    // Each value is paired with each, itself included: 24 * 24 = 576 points in one scan.
    for (double a : edges)
        for (double b : edges) {
            xs.push_back(a);
            ys.push_back(b);
        }
    const unsigned k = AddData({Scan(xs, ys)});
    const size_t n = xs.size();
    use_catalogue();
    // Kernels of the random numbers and of the relaxation shapes are left
    // out: the first draws as it goes, the others integrate slowly.
    const std::set<std::string> left_out = {"ran", "kwwc", "kwws", "skww", "intp"};
    // kernel maps a point number to the expected value. The comparison ends at the first
    // difference, so a faulty function reports once per tree and not for hundreds of points.
    auto check = [&](const CFunc* f, const PTree& tree, auto kernel) {
        Vec got(n);
        tree->tree_vec_val(&got, k, 0);
        for (size_t i = 0; i < n; ++i)
            if (!same(got[i], kernel(i))) {
                ADD_FAILURE() << f->s << " at x=" << xs[i] << " y=" << ys[i] << ": " << got[i]
                              << " instead of " << kernel(i);
                return;
            }
    };
    const char* names[] = {"+",   "-",    "*",     "/",     "^",    "==",    "!=",    ">",
                           ">=",  "<",    "<=",    "&&",    "||",   "xor",   "mod",   "idiv",
                           "over", "0-",  "!",     "?:",    "ln",   "lg",    "sqr",   "sqrt",
                           "abs", "exp",  "sin",   "cos",   "tan",  "cot",   "sind",  "cosd",
                           "tand", "cotd", "asin", "acos",  "atan", "acot",  "asind", "acosd",
                           "atand", "acotd", "gamma", "erf", "erfc", "erfQ", "erfP",  "sinc",
                           "ceil", "floor", "nint", "min",  "max",  "gauss", "gaussnn",
                           "cauchy", "q4w", "cauchy2"};
    // The default error handler of GSL aborts the program, and the extreme arguments can raise its
    // range errors. The former handler is put back at the end.
    gsl_error_handler_t* old = gsl_set_error_handler_off();
    for (const char* name : names) {
        const CFunc* f = NFunctions::find(name);
        ASSERT_NE(f, nullptr) << name;
        ASSERT_EQ(left_out.count(name), 0u);
        // The kernel pointer that is set tells how many operands the function takes.
        if (f->f1) {
            check(f, PTree(new CTree(f, ref("x"))), [&](size_t i) { return f->f1(xs[i]); });
        } else if (f->f2) {
            check(f, PTree(new CTree(f, ref("x"), ref("y"))),
                  [&](size_t i) { return f->f2(xs[i], ys[i]); });
            // Each edge value stands once as the right and once as the left operand, so vector
            // with number and number with vector are both covered.
            for (double v : edges) {
                check(f, PTree(new CTree(f, ref("x"), number(v))),
                      [&](size_t i) { return f->f2(xs[i], v); });
                check(f, PTree(new CTree(f, number(v), ref("y"))),
                      [&](size_t i) { return f->f2(v, ys[i]); });
            }
        } else {
            // Three vectors first; the two trees after it put numbers on the outer operands and
            // then on the middle one.
            check(f, PTree(new CTree(f, ref("x"), ref("y"), ref("x"))),
                  [&](size_t i) { return f->f3(xs[i], ys[i], xs[i]); });
            check(f, PTree(new CTree(f, number(0.5), ref("y"), number(-2))),
                  [&](size_t i) { return f->f3(0.5, ys[i], -2); });
            check(f, PTree(new CTree(f, ref("x"), number(1.5), ref("y"))),
                  [&](size_t i) { return f->f3(xs[i], 1.5, ys[i]); });
        }
    }
    gsl_set_error_handler(old);
}

// x^2 is evaluated through the exact square where that is what pow gives;
// over a million random values of all magnitudes it is pow, bit for bit.
TEST_F(VectorEvaluation, SquaresAreThoseOfPow)
{
    std::mt19937_64 random(17);
    Vec xs(1000000);
    for (double& x : xs) {
        // The mask keeps the sign and the 52 mantissa bits. The exponent is drawn from 0 to 2046:
        // 0 gives subnormal numbers, and 2047, which would be infinity or NaN, cannot occur.
        const std::uint64_t bits = (random() & 0x800FFFFFFFFFFFFFull) |
                                   (static_cast<std::uint64_t>(random() % 2047) << 52);
        std::memcpy(&x, &bits, sizeof x);
    }
    const unsigned k = AddData({Scan(xs, xs)});
    Vec got(xs.size());
    parse("x^2")->tree_vec_val(&got, k, 0);
    // Differences are counted and reported once, not for each of a million values.
    size_t differ = 0;
    for (size_t i = 0; i < xs.size(); ++i)
        differ += !same(got[i], std::pow(xs[i], 2.0));
    EXPECT_EQ(differ, 0u);
}

// Evaluations reuse the vectors of those before them: evaluated again and
// again, over scans of changing lengths, interleaved with other trees and
// after a failed evaluation, every whole-scan and curve value is the one
// that evaluating each point alone gives, bit for bit.
TEST_F(VectorEvaluation, RepeatedEvaluationsGiveTheValuesOfSinglePoints)
{
    std::vector<CScan> scans;
    // The lengths shrink and grow again, so a short scan can be given storage left over from a
    // long one, and old values behind it must not show.
    for (unsigned n : {5000u, 3u, 5000u, 1u, 2000u}) {
        Vec x(n), y(n);
        for (unsigned i = 0; i < n; ++i) {
            x[i] = 0.001 * i - 3 + n;
            y[i] = std::cos(0.01 * i) + 2;
        }
        scans.push_back(Scan(x, y));
    }
    const unsigned k = AddData(scans);
    const unsigned kc = AddCurve("p0*cauchy(t-p2,p1) + t/p0", {{1.5, 0.2, 0.1}});
    // The formulas cover plain references, a computed point index, functions with a power, and a
    // curve called from a data scan.
    const std::string formulas[] = {"x*y + i", "y[,,ni-1-i] - x/2", "sin(x)*y^2 - (x+1)/(y-1)",
                                    "f[" + std::to_string(kc) + ",0](x) * y"};
    const PTree curve = NOlm::MOM[kc].C()->T;
    Vec out;
    // The second round starts with the spare vectors that the first has left.
    for (int round = 0; round < 2; ++round) {
        for (unsigned j = 0; j < scans.size(); ++j) {
            const unsigned n = scans[j].size();
            for (const std::string& text : formulas) {
                const PTree t = parse(text);
                // All elements start at -1, so one that the evaluation does not write stands out.
                out.assign(n, -1);
                t->tree_vec_val(&out, k, j);
                ASSERT_EQ(out.size(), n) << text;
                for (unsigned i = 0; i < n; ++i) {
                    double want;
                    t->tree_point_val(&want, k, j, i);
                    ASSERT_TRUE(same(out[i], want)) << text << " scan " << j << " point " << i;
                }
            }
            // At the last point the index is n, so the evaluation fails with its vectors half
            // used; the evaluations that follow must not be affected.
            EXPECT_EQ(error_of([&] { whole_scan("y[,,i+1]", k, j, n); }), "i out of range");
            Vec f;
            // The same curve is evaluated directly, with the x values of the scan as arguments,
            // and then once more for each argument alone.
            curve->tree_curve_val_vec(&f, scans[j].x, kc, 0);
            ASSERT_EQ(f.size(), n);
            for (unsigned i = 0; i < n; ++i)
                ASSERT_TRUE(same(f[i], curve->tree_curve_val_sca(scans[j].x[i], kc, 0))) << i;
        }
    }
}

}  // namespace
