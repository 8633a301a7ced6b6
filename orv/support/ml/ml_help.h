// ML interpreter of orv: the help text of "\?".
#pragma once

namespace orv {

// Prints the summary of the ML, pausing for RETURN (read directly from the
// terminal) after each of the first four sections.
void print_ml_help();

}  // namespace orv
