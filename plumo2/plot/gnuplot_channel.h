// The gnuplot channel of plumo2: a private directory for the named pipes and plot data files, and one gnuplot process per window.
#pragma once

#include <string>
#include <vector>

namespace plotaux {

// The login name: LOGNAME, else the password database. Every character
// other than a letter, a digit, ".", "_" or "-" becomes "_", so that the
// name can stand in file names and in gnuplot's quoted file names.
std::string login_name();

// The directory that holds the named pipes and the plot data files: made
// with mkdtemp (mode 0700) under $TMPDIR, else /tmp, on first use, and
// removed with its files when plumo2 ends. Empty when it cannot be made.
const std::string& private_dir();

// Plot windows need an X display: without DISPLAY no gnuplot is started,
// and this line says so, once at the first window and once for each plot
// command.
inline constexpr const char* no_display_note =
    "DISPLAY not set: plots are shown only on an X display; \"gp\" and \"gf\" still "
    "write PostScript";
// DISPLAY is set and not empty.
bool display_available();

// Makes the named pipe of a window in the private directory and starts
// gnuplot, found on PATH, as "gnuplot -title <iPlot> -noraise" reading
// the pipe. Returns the write end of the pipe (non-blocking writes), or
// -1 after a "SEVERE SYSTEM ERROR" message when the pipe cannot be made
// or gnuplot does not start within a deadline. Without a display -1,
// after no_display_note the first time.
int open_gnuplot(unsigned iPlot);
// The same for the windows first .. first + count - 1, whose gnuplots are
// all started before any is waited for; the messages come in the order
// of the windows.
std::vector<int> open_gnuplots(unsigned first, unsigned count);

// Closes the write end of a window's pipe; its gnuplot sees the end of
// its input.
void close_gnuplot(int fd);

// True when the gnuplot behind the write end fd has ended: nothing reads
// the pipe any more.
bool gnuplot_ended(int fd);

}  // namespace plotaux
