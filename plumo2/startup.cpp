// Start-up of plumo2.
#include "startup.h"

#include <csignal>
#include <cstdio>
#include <memory>

#include <gsl/gsl_errno.h>

#include "core/interrupt.h"
#include "core/line_input.h"
#include "core/online_memory.h"
#include "core/output_line.h"
#include "core/random_numbers.h"
#include "core/utilities.h"
#include "expr/func.h"
#include "plot/gnuplot_channel.h"

void my_gsl_error_handler(const char* reason, const char* file, int line,
                          int gsl_errno)
{
    std::printf("GSL error %s: %s in %s, line %s\n", strg(gsl_errno).c_str(),
                reason, file, strg(line).c_str());
}

namespace {

// Windows 0 to 3: linear, log x, log y, log x and y; their gnuplots start
// together.
void open_plot_windows(LoopState& state)
{
    const std::vector<int> fifos = plotaux::open_gnuplots(0, 4);
    for (unsigned i = 0; i < 4; ++i)
        state.Plots.push_back(std::make_unique<CPlot>(i, (i & 1) != 0, (i & 2) != 0, fifos[i]));
    state.iPlot = 0;
}

}  // namespace

LoopState start_up(const std::string& ini_path)
{
    NOutput::install();
    gsl_set_error_handler(my_gsl_error_handler);
    std::signal(SIGPIPE, SIG_IGN);
    // A write past the file size limit then fails with its message, and the
    // save removes its temporary file, instead of plumo2 ending at once.
    std::signal(SIGXFSZ, SIG_IGN);
    NFunctions::Register();
    LoopState state;
    open_plot_windows(state);
    const size_t slash = ini_path.rfind('/');
    NRead::SetIniFolder(slash == std::string::npos ? "." : ini_path.substr(0, slash));
    NRead::exemac("\\i " + ini_path);
    NRNG::init();
    NInterrupt::install();
    NOlm::overwrite = false;
    state.clock_start = std::clock();
    state.clock_cmd_i = std::clock();
    state.time_cmd = 0;
    return state;
}
