/*
 * Compares kwwcf and kwwsf with independently known values: closed forms at exponents 1 and 2, the
 * gamma function at frequency 0, GSL's oscillatory quadrature at exponent 1/2 and power laws at
 * large frequencies. Expected values are computed in double at the arguments after rounding to
 * float, and ExpectRel compares them relatively. The last test demands exact results for symmetry,
 * infinite frequencies and arguments outside the domain.
 */
#include "expr/kww.h"

#include <cmath>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>
#include <gsl/gsl_sf_dawson.h>
#include <gsl/gsl_sf_gamma.h>
#include <gtest/gtest.h>

namespace {

const double sqrt_pi = std::sqrt(3.141592653589793);

// The frequencies of the checks, from far below to far above the width.
const std::vector<double> frequencies = {1e-30, 1e-12, 1e-6, 0.001, 0.03, 0.5, 1, 1.7,
                                         3, 7.5, 20, 150, 4e3, 1e6, 1e12};

// Rounds to float and widens again, so that the expected value belongs to the argument that the
// function really receives.
double f(double v) { return static_cast<float>(v); }

void ExpectRel(double got, double want, const char* what, double w, double beta)
{
    // The bound scales with want, so tiny results are held to the same precision as large ones; a
    // NaN result fails, since its comparison is false.
    EXPECT_LE(std::fabs(got - want), 1e-6 * std::fabs(want))
        << what << "(" << w << ", " << beta << ") = " << got << ", expected " << want;
}

TEST(Kww, ExponentOneIsLorentzian)
{
    for (double w : frequencies) {
        double x = f(w);
        ExpectRel(kwwcf(w, 1), 1 / (1 + x * x), "kwwcf", w, 1);
        // Unlike the cosine, the sine has no branch for exponent 1, so this checks the ray
        // integral.
        ExpectRel(kwwsf(w, 1), x / (1 + x * x), "kwwsf", w, 1);
    }
}

// Just beside 1 the cosine transform leaves its closed form for the angle
// integral, which is singular at 1 itself.
TEST(Kww, ExponentsBesideOneStayLorentzian)
{
    for (float beta : {std::nextafter(1.0f, 0.0f), std::nextafter(1.0f, 2.0f)})
        for (double w : {1e-8, 0.3, 1.0, 4.0, 60.0}) {
            double x = f(w);
            ExpectRel(kwwcf(w, beta), 1 / (1 + x * x), "kwwcf", w, beta);
            ExpectRel(kwwsf(w, beta), x / (1 + x * x), "kwwsf", w, beta);
        }
}

// Down to where the Gaussian leaves the normal floats.
TEST(Kww, ExponentTwoIsGaussianAndDawson)
{
    // The cosine needs its own list: at 18 it is about 6e-36, still a normal float, but at 20
    // exp(-100) is about 4e-44, where floats lose relative precision.
    for (double w : {1e-20, 1e-5, 0.1, 0.9, 2.0, 3.3, 6.0, 10.0, 14.0, 18.0}) {
        double x = f(w);
        ExpectRel(kwwcf(w, 2), sqrt_pi / 2 * std::exp(-x * x / 4), "kwwcf", w, 2);
    }
    for (double w : frequencies) {
        double x = f(w);
        ExpectRel(kwwsf(w, 2), gsl_sf_dawson(x / 2), "kwwsf", w, 2);
    }
}

TEST(Kww, FrequencyZeroGivesGammaFunction)
{
    for (double beta : {0.1, 0.25, 0.5, 0.8, 1.0, 1.3, 1.75, 2.0}) {
        double want = std::tgamma(1 + 1 / f(beta));
        ExpectRel(kwwcf(0, beta), want, "kwwcf", 0, beta);
        // A tiny nonzero frequency bypasses the branch for 0 and, except at exponent 1, tests the
        // angle integral near its limit.
        ExpectRel(kwwcf(1e-25f, beta), want, "kwwcf", 1e-25, beta);
        EXPECT_EQ(kwwsf(0, beta), 0);
    }
}

// Fourier integrals of exp(-sqrt(t)) by GSL's own oscillatory quadrature.
double fourier_half_sqrt(double w, gsl_integration_qawo_enum kind)
{
    gsl_function fn{[](double t, void*) { return std::exp(-std::sqrt(t)); }, nullptr};
    gsl_integration_workspace* ws = gsl_integration_workspace_alloc(1000);
    gsl_integration_workspace* cyc = gsl_integration_workspace_alloc(1000);
    gsl_integration_qawo_table* tab = gsl_integration_qawo_table_alloc(w, 1, kind, 100);
    double r = 0, err = 0;
    // GSL's default handler would abort if the tolerance were missed.
    gsl_error_handler_t* old = gsl_set_error_handler_off();
    gsl_integration_qawf(&fn, 0, 1e-13, 1000, ws, cyc, tab, &r, &err);
    gsl_set_error_handler(old);
    gsl_integration_qawo_table_free(tab);
    gsl_integration_workspace_free(cyc);
    gsl_integration_workspace_free(ws);
    return r;
}

TEST(Kww, ExponentOneHalfAgainstOscillatoryQuadrature)
{
    for (double w : {0.05, 0.2, 0.7, 1.0, 2.5, 6.0, 15.0, 40.0, 100.0}) {
        double x = f(w);
        ExpectRel(kwwcf(w, 0.5), fourier_half_sqrt(x, GSL_INTEG_COSINE), "kwwcf", w, 0.5);
        ExpectRel(kwwsf(w, 0.5), fourier_half_sqrt(x, GSL_INTEG_SINE), "kwwsf", w, 0.5);
    }
}

// Far out the transforms follow their leading power laws
// Gamma(1+beta) sin(pi beta/2) / w^(1+beta) and 1/w, where the next terms
// are below 1e-8 of them.
TEST(Kww, LargeFrequenciesFollowPowerLaws)
{
    // The relative corrections shrink as w^-beta, here 1e-10 and 1e-9, so the smaller exponent
    // needs the far larger frequency.
    for (auto [beta, w] : {std::pair{0.5, 1e20}, {1.5, 1e6}}) {
        double b = f(beta), x = f(w);
        ExpectRel(kwwcf(w, beta), std::tgamma(1 + b) * std::sin(1.5707963267948966 * b) / std::pow(x, 1 + b),
                  "kwwcf", w, beta);
        ExpectRel(kwwsf(w, beta), 1 / x, "kwwsf", w, beta);
    }
}

TEST(Kww, SymmetryAndDomain)
{
    // Exact equality holds because both signs are computed from |w|.
    EXPECT_EQ(kwwcf(-2.5f, 0.7f), kwwcf(2.5f, 0.7f));
    EXPECT_EQ(kwwsf(-2.5f, 0.7f), -kwwsf(2.5f, 0.7f));
    EXPECT_EQ(kwwcf(INFINITY, 0.7f), 0);
    EXPECT_EQ(kwwsf(-INFINITY, 0.7f), 0);
    EXPECT_TRUE(std::isnan(kwwcf(1, 0.09f)));
    EXPECT_TRUE(std::isnan(kwwsf(1, 2.01f)));
    EXPECT_TRUE(std::isnan(kwwcf(NAN, 1)));
    EXPECT_TRUE(std::isnan(kwwsf(1, NAN)));
}

}  // namespace
