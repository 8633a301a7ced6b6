// Test support of the fit: the tuning values of the run as they are at start.
#pragma once

#include "ops/fit_tune.h"

inline void restore_fit_tuning()
{
    NFitTune::Epsilon = 1e-14;
    NFitTune::Factor = 100;
    NFitTune::nCall = 200;
    NFitTune::nPrint = 0;
    NFitTune::mFitMetric = 1;
    NFitTune::maxtime = 3.0;
}
