#include "core/random_numbers.h"

#include <cstdlib>

#include <gsl/gsl_rng.h>
#include <gtest/gtest.h>

namespace {

// The first numbers of NRNG equal those of GSL's generator of the type
// and seed that the environment names. Runs in a fresh process, since the
// generator is made once per run.
void seeded_from_environment()
{
    setenv("GSL_RNG_TYPE", "taus", 1);
    setenv("GSL_RNG_SEED", "42", 1);
    NRNG::init();
    gsl_rng* ref = gsl_rng_alloc(gsl_rng_taus);
    gsl_rng_set(ref, 42);
    bool same = true;
    for (int i = 0; i < 5; ++i) {
        double v = NRNG::uniform();
        same = same && v == gsl_rng_uniform(ref) && v >= 0 && v < 1;
    }
    gsl_rng_free(ref);
    std::exit(same ? 0 : 1);
}

TEST(NRNG, TypeAndSeedFromTheEnvironment)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(seeded_from_environment(), testing::ExitedWithCode(0), "GSL_RNG_SEED=42");
}

}  // namespace
