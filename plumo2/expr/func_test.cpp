/*
 * Checks the catalogue by looking up entries under their keys and calling the kernels directly;
 * one test also sends calls through the parser. The fixture registers the catalogue before each
 * test, and as repeated registration changes nothing, the tests share one set of entries and do
 * not depend on their order. Its helpers turn a missing key into an exception and choose the
 * kernel pointer by the number of arguments. Expected values come from closed forms, tabulated
 * numbers, relations between entries, or numerical integration with GSL.
 */
#include "expr/func.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>
#include <gtest/gtest.h>

#include "expr/eval_test_support.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

// Every key of the catalogue.
const std::vector<std::string> all_keys = {
    "+", "-", "*", "/", "^", "==", "!=", ">", ">=", "<", "<=", "&&", "||", "xor", "mod",
    "idiv", "over", "0-", "!", "?:", "ln", "lg", "sqr", "sqrt", "abs", "exp", "sin", "cos",
    "tan", "cot", "sind", "cosd", "tand", "cotd", "asin", "acos", "atan", "acot", "asind",
    "acosd", "atand", "acotd", "gamma", "erf", "erfc", "erfQ", "erfP", "sinc", "ceil", "floor",
    "nint", "min", "max", "gauss", "gaussnn", "gnn", "cauchy", "kwwc", "kwws", "ran", "in",
    "skww", "q4w", "cauchy2", "intp"};

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { NFunctions::Register(); }

    static const CFunc& entry(const std::string& key)
    {
        const CFunc* f = NFunctions::find(key);
        // Throwing names the missing key in the test report; dereferencing the null pointer would
        // bring down the whole test program.
        if (!f)
            throw std::runtime_error("no entry " + key);
        return *f;
    }
    // These overloads do not check the arity: a key with another number of arguments would be
    // called through a null pointer. That also holds for "in", which has arity 2 but keeps its
    // kernel in f2tv, so its test reads that member itself.
    static double call(const std::string& key, double a) { return entry(key).f1(a); }
    static double call(const std::string& key, double a, double b) { return entry(key).f2(a, b); }
    static double call(const std::string& key, double a, double b, double c)
    {
        return entry(key).f3(a, b, c);
    }
};

TEST_F(Catalogue, LookupIsExactAndGivesArityAndName)
{
    struct Case {
        const char* key;
        int narg;
        const char* name;
    };
    for (Case c : {Case{"+", 2, "+"}, {"0-", 1, "0-"}, {"?:", 3, "?:"}, {"idiv", 2, "idiv"},
                   {"sqrt", 1, "sqrt"}, {"gnn", 2, "gaussnn"}, {"in", 2, "in"}, {"intp", 3, "intp"},
                   {"erfQ", 1, "erfQ"}, {"q4w", 3, "q4w"}}) {
        const CFunc* f = NFunctions::find(c.key);
        ASSERT_NE(f, nullptr) << c.key;
        EXPECT_EQ(f->narg, c.narg) << c.key;
        EXPECT_EQ(f->s, c.name) << c.key;
    }
    // Near misses: the lookup distinguishes upper and lower case and does not trim a trailing
    // blank.
    for (const char* unknown : {"Sin", "erfq", "foo", "", "gauss "})
        EXPECT_EQ(NFunctions::find(unknown), nullptr) << unknown;
    // Registering again must neither replace nor move entries, since others may hold pointers to
    // them.
    const CFunc* before = NFunctions::find("exp");
    NFunctions::Register();
    EXPECT_EQ(NFunctions::find("exp"), before);
}

// Every entry has exactly the kernel of its arity.
TEST_F(Catalogue, EachEntryHasOneKernel)
{
    for (const std::string& key : all_keys) {
        const CFunc& f = entry(key);
        // Each comparison counts as 0 or 1, so the sum is the number of kernels set. The check of
        // the arity below is still needed: one kernel of the wrong kind would also give 1.
        int kernels = (f.f1 != nullptr) + (f.f2 != nullptr) + (f.f3 != nullptr) + (f.f2tv != nullptr);
        EXPECT_EQ(kernels, 1) << key;
        bool fits = f.narg == 1 ? f.f1 != nullptr : f.narg == 3 ? f.f3 != nullptr
                                                               : f.f2 != nullptr || f.f2tv != nullptr;
        EXPECT_TRUE(fits) << key;
    }
}

// Every entry that the lexer lets a user call evaluates through the parser
// (intp, without files, with its error text); none crashes.
TEST_F(Catalogue, EveryCallableEntryEvaluates)
{
    for (const std::string& key : all_keys) {
        // Skips keys that start with a symbol, and the words xor, mod and over, which are not
        // written as calls. idiv stays in and is tested in the form idiv(0.5, 1.5).
        if (!std::isalpha(static_cast<unsigned char>(key[0])) || key == "xor" || key == "mod" || key == "over")
            continue;
        const std::string args[] = {"(0.5)", "(0.5, 1.5)", "(0.5, 1.5, 2)"};
        // Arity 1 to 3 maps to index 0 to 2, so sqrt becomes "sqrt(0.5)" and q4w becomes "q4w(0.5,
        // 1.5, 2)".
        const std::string text = key + args[entry(key).narg - 1];
        // Only the error text is compared here; the value is dropped, so a wrong result of a
        // kernel has to be caught by the other tests.
        std::string err = error_of([&] { point_value(text); });
        EXPECT_EQ(err, key == "intp" ? "intp: invalid k" : "") << text;
    }
    EXPECT_EQ(point_value("in(2, 2)"), 1);
    EXPECT_EQ(point_value("in(2, 3)"), 0);
}

TEST_F(Catalogue, ArithmeticGuards)
{
    EXPECT_EQ(call("/", 1, 0), 0);
    // Not-a-number compares unequal even to itself, so EXPECT_EQ cannot test for it.
    EXPECT_TRUE(std::isnan(call("mod", 5, 0)));
    // The remainder takes the sign of the dividend: -7 = -2 * 3 - 1.
    EXPECT_EQ(call("mod", -7, 3), -1);
    EXPECT_EQ(call("idiv", 7, 2), 3);
    EXPECT_EQ(call("idiv", -7, 2), -3);
    // Both operands lose their fraction before the division: 7 / 2 gives 3, whereas 7.9 / 2.9 =
    // 2.72 would give 2. In the next case the divisor 0.5 becomes 0, and division by zero yields
    // 0.
    EXPECT_EQ(call("idiv", 7.9, 2.9), 3);
    EXPECT_EQ(call("idiv", 1, 0.5), 0);
    // A negative base is accepted with an integer exponent only, so the cube root of -8 gives 0
    // and not -2, while (-2)^3 gives -8.
    EXPECT_EQ(call("^", -8, 1.0 / 3), 0);
    EXPECT_EQ(call("^", -2, 3), -8);
    // Differs from std::pow, which returns 1 for 0^0.
    EXPECT_EQ(call("^", 0, 0), 0);
    EXPECT_EQ(call("^", 0, -1), 0);
    EXPECT_EQ(call("^", 2, 0.5), std::sqrt(2.0));
    EXPECT_EQ(call("0-", 2.5), -2.5);
    EXPECT_EQ(call("?:", 1, 2, 3), 2);
    EXPECT_EQ(call("?:", 0, 2, 3), 3);
    // Not-a-number is unequal to zero and so counts as true, which selects the second argument.
    EXPECT_EQ(call("?:", nan, 2, 3), 2);
    EXPECT_EQ(call("min", 2, 1), 1);
    EXPECT_EQ(call("max", 2, 1), 2);
}

// Conversions to integers of not-a-number and of values beyond 32 bits
// saturate instead of being undefined.
TEST_F(Catalogue, IntegerConversionsSaturate)
{
    EXPECT_EQ(call("idiv", nan, 2), 0);
    EXPECT_EQ(call("idiv", 7, nan), 0);
    // 1e20 is first limited to 2147483647, and a third of that, cut to an integer, is 715827882.
    EXPECT_EQ(call("idiv", 1e20, 3), 715827882);
    EXPECT_EQ(call("idiv", -1e20, 1), -2147483648.0);
    // The quotient 2147483648 is one more than a signed 32-bit integer can hold, so the division
    // has to be done in a wider type.
    EXPECT_EQ(call("idiv", -2147483648.0, -1), 2147483648.0);
    EXPECT_EQ(call("idiv", 5, 1e-300), 0);
    EXPECT_EQ(call("^", -2, 1e20), 0);
    EXPECT_EQ(call("^", -2, nan), 0);
    // With a positive base the exponent is not converted to an integer, so not-a-number passes
    // through instead of giving 0 as in the line before.
    EXPECT_TRUE(std::isnan(call("^", 2, nan)));
}

TEST_F(Catalogue, ComparisonsAndLogicWithNotANumber)
{
    struct Case {
        const char* key;
        double a, b, want;
    };
    // Comparisons follow the floating-point rules: with not-a-number all are false except "!=".
    // The logical operators treat any value unequal to zero as true, so xor of 1 and 2 gives 0
    // although the numbers differ.
    for (Case c : {Case{"==", 1, 1, 1}, {"==", nan, nan, 0}, {"!=", nan, nan, 1}, {"!=", 1, 1, 0},
                   {"<", 1, 1, 0}, {"<=", 1, 1, 1}, {">", 2, 2, 0}, {">=", 2, 2, 1}, {"<", nan, 1, 0},
                   {">=", 1, nan, 0}, {"&&", nan, 1, 1}, {"&&", 0, 1, 0}, {"||", 0, 0, 0},
                   {"||", 0, nan, 1}, {"xor", 1, 2, 0}, {"xor", 0, 2, 1}, {"xor", nan, 0, 1}})
        EXPECT_EQ(call(c.key, c.a, c.b), c.want) << c.a << " " << c.key << " " << c.b;
    EXPECT_EQ(call("!", 0), 1);
    EXPECT_EQ(call("!", nan), 0);
    EXPECT_EQ(call("!", -3), 0);
}

TEST_F(Catalogue, ElementaryFunctionsAndTheirGuards)
{
    struct Case {
        const char* key;
        double a, want;
    };
    // Arguments outside the domain give 0 rather than not-a-number or infinity. The nint cases fix
    // rounding of halves away from zero: 2.5 gives 3, where rounding to even would give 2.
    for (Case c : {Case{"ln", 0, 0}, {"lg", -1, 0}, {"lg", 1000, 3}, {"sqrt", -1, 0}, {"sqrt", 9, 3},
                   {"sqr", -3, 9}, {"abs", -2, 2}, {"asin", 2, 0}, {"acosd", -1.5, 0},
                   {"acosd", -1, 180}, {"asind", 0.5, 30}, {"gamma", 0, 0}, {"gamma", -1.5, 0},
                   {"gamma", 5, 24}, {"cot", 0, 0}, {"acot", 0, 1.5707963267948966},
                   {"acotd", 0, 90}, {"acotd", 1, 45}, {"acotd", -1, -45}, {"atand", 1, 45},
                   {"sinc", 0, 1}, {"sind", 30, 0.5}, {"cosd", 60, 0.5}, {"tand", 45, 1},
                   {"cotd", 45, 1}, {"ceil", -1.5, -1}, {"floor", -1.5, -2}, {"nint", 2.5, 3},
                   {"nint", -2.5, -3}, {"nint", 0.5, 1}, {"nint", -0.5, -1}, {"nint", 1.4999999999999998, 1},
                   {"nint", 3.5, 4}})
        EXPECT_NEAR(call(c.key, c.a), c.want, 1e-14 * (1 + std::fabs(c.want))) << c.key << "(" << c.a << ")";
    EXPECT_NEAR(call("gamma", 0.5), std::sqrt(3.141592653589793), 1e-14);
    // sinc is sin(x)/x without a factor pi: for x = 0.001 it is close to 1 - x^2/6 = 0.9999998333.
    EXPECT_NEAR(call("sinc", 1e-3), 0.99999983333334166, 1e-15);
}

// Error function and normal tails against tabulated values.
TEST_F(Catalogue, ErrorFunctionsAgainstTables)
{
    EXPECT_NEAR(call("erf", 0.5), 0.5204998778130465, 1e-15);
    EXPECT_NEAR(call("erf", -1), -0.8427007929497149, 1e-15);
    EXPECT_NEAR(call("erfc", 0.5), 0.4795001221869535, 1e-15);
    // The quotient makes the tolerance relative; erfc(3) is only about 2e-5, so an absolute bound
    // would say less about its digits.
    EXPECT_NEAR(call("erfc", 3) / 2.209049699858544e-05, 1, 1e-13);
    EXPECT_NEAR(call("erfQ", 0), 0.5, 1e-16);
    // erfQ is the upper and erfP the lower tail of the standard normal distribution, so at the
    // same argument they add up to 1: 0.025 + 0.975.
    EXPECT_NEAR(call("erfQ", 1.959963984540054), 0.025, 1e-15);
    EXPECT_NEAR(call("erfP", 1.959963984540054), 0.975, 1e-15);
    EXPECT_NEAR(call("erfP", -1), 0.15865525393145707, 1e-15);
}

TEST_F(Catalogue, BinomialCoefficients)
{
    struct Case {
        double a, b, want;
    };
    // 171 factorial exceeds the range of double, yet 171 over 2 = 171 * 170 / 2 = 14535 must come
    // out, so a plain quotient of factorials would not do. From 172 on the result is 0. The
    // tolerance scales with the expected value, which makes it zero, and the comparison exact,
    // where 0 is expected.
    for (Case c : {Case{5, 2, 10}, {2, 5, 0}, {52, 5, 2598960}, {10, 0, 1}, {10, 10, 1},
                   {0.5, 0.5, 1}, {172, 1, 0}, {-1, 0, 0}, {3, -1, 0}, {171, 1, 171},
                   {171, 170, 171}, {171, 2, 14535}, {171, 169, 14535}})
        EXPECT_NEAR(call("over", c.a, c.b), c.want, 1e-11 * c.want) << c.a << " over " << c.b;
    // For fractional arguments the factorials become gamma functions: 4! / (gamma(2.5) *
    // gamma(3.5)).
    EXPECT_NEAR(call("over", 4, 1.5), 24 / (1.329340388179137 * 3.3233509704478426), 1e-12);
}

// Integrates f over the whole real axis to a relative accuracy of 1e-12. The limit of 200
// subintervals must not exceed the size given to the workspace. The error estimate is not passed
// on; the callers compare with known integrals instead.
double integral(double (*f)(double, void*), void* data)
{
    gsl_integration_workspace* w = gsl_integration_workspace_alloc(200);
    gsl_function fn{f, data};
    double r = 0, err = 0;
    gsl_integration_qagi(&fn, 0, 1e-12, 200, w, &r, &err);
    gsl_integration_workspace_free(w);
    return r;
}

// The normalised line shapes integrate to 1 and have the widths they are
// named for.
TEST_F(Catalogue, LineShapesAreNormalised)
{
    // GSL takes a plain function pointer, and a lambda converts to one only if it captures
    // nothing. Static variables can be used without capture.
    static const CFunc* gauss = &entry("gauss");
    static const CFunc* cauchy = &entry("cauchy");
    static const CFunc* cauchy2 = &entry("cauchy2");
    auto g = [](double x, void*) { return gauss->f2(x - 0.3, 0.7); };
    // The second moment is the square of the width, 0.7^2 = 0.49, which shows that the second
    // argument of gauss is the standard deviation.
    auto g2 = [](double x, void*) { return x * x * gauss->f2(x, 0.7); };
    // A negative width must still give area +1 here, unlike gauss, whose sign follows the width as
    // checked below.
    auto l = [](double x, void*) { return cauchy->f2(x, -1.3); };
    // cauchy2 is a pair of lines, each of area 1, so the total is 2.
    auto l2 = [](double x, void*) { return cauchy2->f3(x, 2, 0.4); };
    EXPECT_NEAR(integral(g, nullptr), 1, 1e-10);
    EXPECT_NEAR(integral(g2, nullptr), 0.49, 1e-10);
    EXPECT_NEAR(integral(l, nullptr), 1, 1e-8);
    EXPECT_NEAR(integral(l2, nullptr), 2, 1e-8);

    EXPECT_DOUBLE_EQ(call("gauss", 0, 1), 0.3989422804014327);
    EXPECT_DOUBLE_EQ(call("gauss", 0, -1), -0.3989422804014327);
    EXPECT_DOUBLE_EQ(call("gauss", 1.2, 1) / call("gauss", 0, 1), std::exp(-0.72));
    EXPECT_EQ(call("gauss", 1, 0), 0);
    EXPECT_EQ(call("gaussnn", 0, 5), 1);
    EXPECT_EQ(call("gnn", 1, 2), call("gaussnn", 1, 2));
    EXPECT_DOUBLE_EQ(call("gaussnn", 2, 2), std::exp(-0.5));
    EXPECT_DOUBLE_EQ(call("cauchy", 0, 1), 0.3183098861837907);
    // At a distance equal to the second argument the line has fallen to half its peak, so that
    // argument is the half width at half maximum.
    EXPECT_DOUBLE_EQ(call("cauchy", 1.3, 1.3), call("cauchy", 0, 1.3) / 2);
    EXPECT_EQ(call("cauchy", 1, 0), 0);
    EXPECT_EQ(call("cauchy2", 1, 2, 0), 0);
    // With zero splitting both lines coincide and give twice the single one.
    EXPECT_DOUBLE_EQ(call("cauchy2", 0.5, 0, 1), 2 * call("cauchy", 0.5, 1));
}

// Elastic scattering: q = 2 k sin(2theta/2) with k^2 = E / 2.072124 meV A^2.
TEST_F(Catalogue, MomentumTransfer)
{
    for (double Ei : {1.0, 3.27, 12.0})
        for (double tt : {10.0, 90.0, 135.0})
            EXPECT_NEAR(call("q4w", 0, Ei, tt) / (2 * std::sqrt(Ei / 2.072124) * std::sin(tt / 2 * 3.141592653589793 / 180)),
                        1, 1e-5) << Ei << " " << tt;
    // The first argument is the energy lost: 3 - 1 leaves 2. At 90 degrees the cosine term
    // vanishes, so q^2 = (3 + 2) / 2.072124 = 2.41298 and q = 1.55338.
    EXPECT_DOUBLE_EQ(call("q4w", 1, 3, 90), 1.553378125474378);
    // A loss of 5 from an energy of 3 would leave -2; the result -1 marks this as impossible.
    EXPECT_EQ(call("q4w", 5, 3, 90), -1);
}

TEST_F(Catalogue, StretchedExponentialEntries)
{
    EXPECT_EQ(call("kwwc", 1, 0.05), 0);
    EXPECT_EQ(call("kwws", 1, 2.5), 0);
    EXPECT_EQ(call("kwwc", 1, nan), 0);
    EXPECT_EQ(call("skww", 1, 2.5, 1), 0);
    EXPECT_EQ(call("skww", 1, 0.5, 0), 0);
    EXPECT_EQ(call("kwwc", 1e300, 0.5), 0);  // beyond single precision: infinite
    EXPECT_EQ(call("kwws", -1e300, 0.5), 0);
    // For beta = 1 the function is a plain exponential with known transforms: cosine 1 / (1 + w^2)
    // = 1/5 and sine w / (1 + w^2) = 2/5 at w = 2.
    EXPECT_NEAR(call("kwwc", 2, 1), 0.2, 1e-7);
    EXPECT_NEAR(call("kwws", 2, 1), 0.4, 1e-7);
    // Beyond the cut-off skww is the cosine transform; below, a Gaussian
    // that meets it at the cut-off in value and slope.
    double wc = 1.5, beta = 0.6;
    EXPECT_EQ(call("skww", 2, beta, wc), call("kwwc", 2, beta));
    EXPECT_NEAR(call("skww", wc * 0.999999, beta, wc) / call("kwwc", wc, beta), 1, 1e-5);
    double left = call("skww", wc * 0.999, beta, wc), right = call("kwwc", wc * 1.001, beta);
    double at = call("kwwc", wc, beta);
    // Both differences span the same step of 0.0015, one on each side of the cut-off, so their
    // quotient compares the slopes. The 2 percent allow for the curvature over these finite steps.
    EXPECT_NEAR((at - left) / (right - at), 1, 0.02);
    EXPECT_GT(call("skww", 0, beta, wc), call("skww", 1, beta, wc));
    // skww depends only on the magnitude of its first argument, so -2 also lies beyond the cut-off
    // 1.5.
    EXPECT_EQ(call("skww", -2, beta, wc), call("kwwc", 2, beta));
}

TEST_F(Catalogue, MembershipInVector)
{
    const CFunc& in = entry("in");
    EXPECT_EQ(in.f2tv(2, {1, 2, 3}), 1);
    EXPECT_EQ(in.f2tv(4, {1, 2, 3}), 0);
    EXPECT_EQ(in.f2tv(1, {}), 0);
    // Membership is tested by equality, so not-a-number is not found even in a vector that
    // contains it.
    EXPECT_EQ(in.f2tv(nan, {nan}), 0);
}

}  // namespace
