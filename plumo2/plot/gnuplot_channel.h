// The gnuplot channel of plumo2: a private directory for the named pipes and plot data files, and one gnuplot process per window.
#pragma once

#include <string>

namespace plotaux {

// The login name: LOGNAME, else the password database. Every character
// other than a letter, a digit, ".", "_" or "-" becomes "_", so that the
// name can stand in file names and in gnuplot's quoted file names.
std::string login_name();

// The directory that holds the named pipes and the plot data files: made
// with mkdtemp (mode 0700) under $TMPDIR, else /tmp, on first use, and
// removed with its files when plumo2 ends. Empty when it cannot be made.
const std::string& private_dir();

// Makes the named pipe of a window in the private directory and starts
// gnuplot, found on PATH, as "gnuplot -title <iPlot> -noraise" reading
// the pipe. Returns the write end of the pipe (non-blocking writes), or
// -1 after a "SEVERE SYSTEM ERROR" message when the pipe cannot be made
// or gnuplot does not open it within a deadline.
int open_gnuplot(unsigned iPlot);

// Closes the write end of a window's pipe; its gnuplot sees the end of
// its input.
void close_gnuplot(int fd);

}  // namespace plotaux
