// Settings of numerical curve integration.
#include "ops/integral_tune.h"

#include <cstdio>

#include "core/dialog.h"
#include "core/error.h"
#include "ops/curve_file.h"

namespace NCurveFile {

// Shared by all later curve integrals, so a change holds until the next one.
int numint_mode = 4;

namespace {

// The modes 1 to 5 differ only in the number of points of the rule; the
// listing names the two ends of that row.
const char* const mode_lines =
    "   0: non-adaptive Gauss-Kronod-87 for very smooth functions\n"
    "   1: adaptive Gauss-Kronod-61 for smooth functions\n"
    "   ...\n"
    "   6: adaptive Gauss-Kronod-15 for not so smooth functions\n"
    "   7: adaptive for functions with singularities\n";

}  // namespace

// Each question offers the current value as its default, and the answer goes straight into the
// shared setting. An unusable value therefore shows up only when an integral is computed.
void SetIntTuningPars(std::string which)
{
    if (which == "?") {
        std::printf("Numeric integration setup:\n"
                    "   cna epsabs=%g\n"
                    "   cnr epsrel=%g\n"
                    "   cnm external integration mode: %d\n"
                    "   cnv convolution integral mode: %d\n",
                    numint_epsabs, numint_epsrel, numint_mode, numint_cvmode);
    } else if (which == "a") {
        numint_epsabs = dask("Espilon abs", 1, numint_epsabs);
    } else if (which == "r") {
        numint_epsrel = dask("Epsilon rel", 1, numint_epsrel);
    } else if (which == "m") {
        // The list is printed before the question so that the user can choose from it. Both mode
        // questions share mode_lines; the line for -1 is added only for convolutions, since an
        // ordinary integral fails with "invalid mode in mystd::Integrate" on -1.
        std::printf("Numeric integration modes (ignored for infinite intervals):\n%s",
                    mode_lines);
        numint_mode = iask("Option", 1, numint_mode);
    } else if (which == "v") {
        std::printf("Convolution integration modes:\n"
                    "  -1: Riemann, steps given by resolution data\n%s",
                    mode_lines);
        numint_cvmode = iask("Option", 1, numint_cvmode);
    }
}

void SetConvTuningPars(std::string)
{
    // Thrown for whatever letters follow "cv"; the argument is not looked at.
    throw CError("convolution tuning parameters not operational");
}

}  // namespace NCurveFile
