// Start-up of plumo2: error handlers, plot windows, the ini file, the random generator.
#pragma once

#include <string>

#include "dispatch.h"

// Prints "GSL error <errno>: <reason> in <file>, line <line>" on standard
// output and returns, so that the GSL routine hands its status back.
void my_gsl_error_handler(const char* reason, const char* file, int line,
                          int gsl_errno);

// Installs the GSL error handler, ignores SIGPIPE (a dead reader of a pipe
// is not the end of plumo2) and SIGXFSZ (a write past the file size limit
// fails like any other), fills the function catalogue, opens the plot
// windows 0 to 3 (linear, log x, log y, log x and y, each with its gnuplot
// process; window 0 current), expands the include macro on ini_path (only
// its definitions and messages take effect; no line runs as a command),
// sets up the random generator, installs the handlers of SIGINT, SIGTERM
// and SIGHUP (core/interrupt.h) and returns the loop's fresh state.
LoopState start_up(const std::string& ini_path);
