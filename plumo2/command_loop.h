// Command loop of plumo2: prompt, "=" prefix, "-", selection words, dispatch, error report.
#pragma once

#include "dispatch.h"

// Reads and runs commands until "qui" or "quit" or the end of the input.
// Every error text thrown during a turn goes to standard error; the
// pending input is then dropped and the next prompt follows. A command
// interrupted by SIGINT is undone (the on-line memory as before it) and
// "interrupted" is reported the same way. Returns the exit status: 0, or
// 1 when the input ended with a question of a command open (named on
// standard error).
int run_command_loop(LoopState& state);
