// Fit tuning: the settings of the minimiser and the "cs" commands that show and change them.
#include "ops/fit_tune.h"

#include <cstdio>

#include "core/dialog.h"
#include "core/error.h"

namespace NFitTune {

// These start values are repeated in restore_fit_tuning, so a change here has to be made there
// too.
double Epsilon = 1e-14;
double Factor = 100;
int nCall = 200;
int nPrint = 0;
int mFitMetric = 1;
double maxtime = 3.0;

}  // namespace NFitTune

namespace NCurveFile {

namespace {

void show()
{
    std::printf("Fit setup:\n   nCall=%d\n   nPrint=%d\n   Factor=%g\n   Eps=%g\n   Metric=%i\n",
                NFitTune::nCall, NFitTune::nPrint, NFitTune::Factor, NFitTune::Epsilon,
                NFitTune::mFitMetric);
}

// The answer is checked before it is stored, so an invalid option throws and leaves the previous
// metric in force.
void ask_metric()
{
    std::printf("Fit metric:\n(1) coefficient of determination\n(2) mean deviation\n");
    int m = iask("Option", 1, NFitTune::mFitMetric);
    if (m != 1 && m != 2)
        throw CError("invalid option");
    NFitTune::mFitMetric = m;
}

}  // namespace

// Words are compared whole, so "pp" is not taken for "p". Each question offers the present value
// as its default, and an empty answer keeps it. Apart from the metric, answers are stored here
// without a further check, and they apply to later fits because the settings are global.
void SetFitTuningPars(std::string which)
{
    if (which == "?")
        show();
    else if (which == "p")
        NFitTune::nPrint = iask("Print frequency", 1, NFitTune::nPrint);
    else if (which == "c")
        NFitTune::nCall = iask("Max no of calls", 1, NFitTune::nCall);
    else if (which == "f")
        NFitTune::Factor = dask("NFitTune::Factor", 1, NFitTune::Factor);
    else if (which == "e")
        NFitTune::Epsilon = dask("NFitTune::Epsilon", 1, NFitTune::Epsilon);
    else if (which == "m")
        ask_metric();
    else if (which == "t")
        NFitTune::maxtime = dask("Max duration of fits (in s)", 1, NFitTune::maxtime);
}

}  // namespace NCurveFile
