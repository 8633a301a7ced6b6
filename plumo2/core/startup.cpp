// Start-up of plumo2.
#include "core/startup.h"

#include <csignal>
#include <cstdio>

#include <gsl/gsl_errno.h>

#include "core/mystd.h"
#include "core/olm.h"
#include "core/readln.h"
#include "core/rng.h"
#include "expr/func.h"

void my_gsl_error_handler(const char* reason, const char* file, int line,
                          int gsl_errno)
{
    std::printf("GSL error %s: %s in %s, line %s\n", strg(gsl_errno).c_str(),
                reason, file, strg(line).c_str());
}

LoopState start_up(const std::string& ini_path)
{
    // Comes first because GSL's default handler aborts the program, and later steps such as
    // NRNG::init call GSL.
    gsl_set_error_handler(my_gsl_error_handler);
    std::signal(SIGPIPE, SIG_IGN);
    NFunctions::Register();
    NRead::exemac("\\i " + ini_path);
    NRNG::init();
    NOlm::overwrite = false;
    LoopState state;
    // std::clock counts processor time, so time spent waiting for input hardly adds to what is
    // measured from here.
    state.clock_start = std::clock();
    state.clock_cmd_i = std::clock();
    state.time_cmd = 0;
    return state;
}
