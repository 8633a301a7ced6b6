// Standard output of plumo2, which knows whether its last line is complete.
#pragma once

namespace NOutput {

// Puts stdout and std::cout on one stream to file descriptor 1, buffered
// as stdout was, that notes the last character it wrote. Called once at
// start-up; later calls change nothing.
void install();

// Flushes standard output and, when it last wrote a line without its end
// (a prompt, the scan number of a running fit), ends that line, so that a
// message written next on standard error begins a line of its own.
void begin_line();

// begin_line after SIGINT during a command. A Ctrl-C typed at a terminal
// that echoes control characters has put "^C" after the output on the
// screen; when standard input and output are such a terminal, that line
// is ended too.
void begin_line_after_interrupt();

// Notes that the cursor stands at the start of a line although standard
// output did not put it there: the line editor has ended the typed line.
void line_ended_elsewhere();

}  // namespace NOutput
