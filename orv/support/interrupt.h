// Interrupts of orv: Ctrl-C (SIGINT) stops the running command, not orv.
//
// The signal handler only raises a flag. Long work looks at it at its safe
// points: on the command's thread interruption_point() throws Interrupted,
// which the command loop catches, puts the on-line memory back as it was
// before the command and returns to the prompt; work on another thread, or
// work that has no way out of its own, asks interrupt_requested() and
// finishes early, and the command's thread then reaches its next
// interruption point. A read of the terminal that the signal breaks ends
// with the line typed so far discarded.
#pragma once

namespace orv {

// What interruption_point() throws; the command loop catches it.
struct Interrupted {};

// Installs orv's signal handling for the run: SIGINT raises the flag (a
// blocking read of the terminal returns), SIGXFSZ is ignored so that a
// write beyond the file-size limit fails with its write error instead of
// ending orv. SIGTERM and SIGHUP end orv, once the files of a write in
// progress are removed (support/termination.h).
void install_signal_handling();

// Ctrl-C was pressed and the flag was not yet cleared. Safe on any thread.
bool interrupt_requested();
// Throws Interrupted when interrupt_requested(); call it on the command's
// thread only.
void interruption_point();
// Lowers the flag: the interrupt was answered.
void clear_interrupt();
// Raises the flag as the signal does (for tests and stand-ins).
void request_interrupt();

}  // namespace orv
