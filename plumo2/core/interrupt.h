// Signals of plumo2: SIGINT stops the running command at its next safe point; SIGTERM and SIGHUP end the program.
#pragma once

#include <csignal>
#include <string>

namespace NInterrupt {

// Thrown at a safe point after SIGINT. It is no error text: the command
// loop catches it alone, puts the on-line memory back as it was before
// the command and returns to the prompt.
struct Interrupted {
    bool input_dropped = false;  // thrown while pending input (a macro) was taken
};

// Installs the handlers: SIGINT marks an interrupt (system calls then
// restart, except during a terminal read); SIGTERM and SIGHUP remove the
// folder named by remove_at_end and end the program by the signal.
void install();

// True when SIGINT came and no safe point has thrown it yet. Any thread
// may ask.
bool pending();
// A safe point: throws Interrupted when SIGINT came; input_dropped tells
// that the pending input is dropped with it.
void check(bool input_dropped = false);
// Forgets an interrupt that came after its command had finished.
void forget();

// The folder (with its files, not its subfolders) that SIGTERM and SIGHUP
// remove before the program ends: plumo2's gnuplot folder.
void remove_at_end(const std::string& dir);

// While one lives, a terminal read is a safe point: SIGINT ends the
// blocking read at once instead of restarting it. An interrupt that came
// before is forgotten, since its command has finished.
class TerminalRead {
public:
    TerminalRead();
    ~TerminalRead();
    TerminalRead(const TerminalRead&) = delete;
    TerminalRead& operator=(const TerminalRead&) = delete;
};

}  // namespace NInterrupt
