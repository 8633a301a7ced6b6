/*
 * Runs the Levenberg-Marquardt interface on Rosenbrock's function and checks its defaults, its
 * convergence, its exit codes and their texts. A Rosenbrock record travels through the data
 * pointer to both callbacks: the residual callback counts evaluations and can ask for a stop, and
 * the printout collects iteration numbers. The tests then compare that record with what
 * lm_minimize leaves in the control record.
 */
#include "ops/lm_layer.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Rosenbrock's function as residuals 10 (x1 - x0^2) and 1 - x0: minimum 0 at (1, 1).
struct Rosenbrock {
    int calls = 0;         // evaluations seen
    int stop_at = -1;      // the evaluation that asks to stop; -1: none
    bool throw_it = false; // stop by throwing instead
    std::vector<int> iters;  // iterations reported by the printout
};

void rosenbrock(double* par, int, double* fvec, void* data, int* info)
{
    Rosenbrock* r = static_cast<Rosenbrock*>(data);
    // The old count is compared and then raised, so the stopping evaluation is counted too:
    // stop_at 4 stops the fifth call and nfev must be 5. With -1 nothing matches, as calls starts
    // at 0.
    if (r->calls++ == r->stop_at) {
        if (r->throw_it)
            throw std::runtime_error("stop");
        *info = -1;
    }
    fvec[0] = 10 * (par[1] - par[0] * par[0]);
    fvec[1] = 1 - par[0];
}

void report(int, double*, int, double*, void* data, int iflag, int iter, int)
{
    EXPECT_EQ(iflag, 0);
    static_cast<Rosenbrock*>(data)->iters.push_back(iter);
}

lm_control_type defaults()
{
    lm_control_type c;
    lm_initialize_control(&c);
    return c;
}

TEST(LmLayer, DefaultsAreStated)
{
    const lm_control_type c = defaults();
    EXPECT_EQ(c.ftol, 30 * DBL_EPSILON);
    EXPECT_EQ(c.xtol, 30 * DBL_EPSILON);
    EXPECT_EQ(c.gtol, 30 * DBL_EPSILON);
    EXPECT_EQ(c.epsilon, 30 * DBL_EPSILON);
    EXPECT_EQ(c.stepbound, 100);
    EXPECT_EQ(c.maxcall, 100);
}

TEST(LmLayer, MinimisesAndReportsEveryIteration)
{
    Rosenbrock r;
    // The start has residuals -4.4 and 2.2, a sum of squares of 24.2, far from the solution.
    double par[2] = {-1.2, 1};
    lm_control_type c = defaults();
    lm_minimize(2, 2, par, rosenbrock, report, &r, &c);
    // Codes 1 to 4 are MINPACK's convergence results; which criterion is met first is left open.
    EXPECT_GE(c.info, 1);
    EXPECT_LE(c.info, 4);
    EXPECT_NEAR(par[0], 1, 1e-10);
    EXPECT_NEAR(par[1], 1, 1e-10);
    EXPECT_LT(c.fnorm, 1e-10);
    EXPECT_EQ(c.nfev, r.calls);
    ASSERT_FALSE(r.iters.empty());
    for (size_t n = 0; n < r.iters.size(); ++n)
        EXPECT_EQ(r.iters[n], static_cast<int>(n) + 1);
}

TEST(LmLayer, ExitCodesOfLimitsStopsAndBadInput)
{
    // With two parameters, maxcall 1 allows 1 * (2 + 1) = 3 evaluations. The last case has fewer
    // residuals than parameters, which is invalid input.
    const struct {
        int m, maxcall, stop_at;
        bool throw_it;
        int info;
        const char* text;
    } cases[] = {
        {2, 1, -1, false, 5, "call limit"},
        {2, 100, 4, false, 10, "user break"},
        {2, 100, 0, true, 10, "user break"},
        {1, 100, -1, false, 0, "invalid input"},
    };
    for (const auto& cs : cases) {
        Rosenbrock r;
        r.stop_at = cs.stop_at;
        r.throw_it = cs.throw_it;
        double par[2] = {-1.2, 1};
        lm_control_type c = defaults();
        c.maxcall = cs.maxcall;
        lm_minimize(cs.m, 2, par, rosenbrock, nullptr, &r, &c);
        EXPECT_EQ(c.info, cs.info) << cs.text;
        EXPECT_EQ(std::string(lm_shortmsg[c.info]), cs.text);
        EXPECT_EQ(c.nfev, r.calls) << cs.text;
        if (cs.info == 5) {
            EXPECT_GE(c.nfev, cs.maxcall * 3);
        } else if (cs.info == 10) {
            EXPECT_EQ(c.nfev, cs.stop_at + 1);
        } else if (cs.info == 0) {
            EXPECT_TRUE(std::isnan(c.fnorm));
        }
    }
}

TEST(LmLayer, EveryExitCodeHasAText)
{
    for (int info = 0; info <= 10; ++info)
        EXPECT_GT(std::string(lm_shortmsg[info]).size(), 0u) << info;
}

}  // namespace
