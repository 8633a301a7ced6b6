// Start-up of plumo2: error handlers, the ini file, the random generator.
#pragma once

#include <string>

#include "core/dispatch.h"

// Prints "GSL error <errno>: <reason> in <file>, line <line>" on standard
// output and returns, so that the GSL routine hands its status back.
void my_gsl_error_handler(const char* reason, const char* file, int line,
                          int gsl_errno);

// Installs the GSL error handler, ignores SIGPIPE (a dead reader of a pipe
// is not the end of plumo2), expands the include macro on ini_path (only
// its definitions and messages take effect; no line runs as a command),
// sets up the random generator and returns the loop's fresh state.
LoopState start_up(const std::string& ini_path);
