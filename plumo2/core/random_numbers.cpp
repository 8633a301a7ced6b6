// Random numbers of plumo2.
#include "core/random_numbers.h"

#include <gsl/gsl_rng.h>

namespace NRNG {

namespace {

gsl_rng* r = nullptr;  // the generator; kept to the end of the run

}  // namespace

void init()
{
    if (r)
        return;
    gsl_rng_env_setup();
    r = gsl_rng_alloc(gsl_rng_default);
}

double uniform()
{
    init();
    return gsl_rng_uniform(r);
}

}  // namespace NRNG
