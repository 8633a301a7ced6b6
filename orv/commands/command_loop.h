// Start-up and command loop of orv.
#pragma once

namespace orv {

// Runs orv: prints the banner, queues the setup file "orv.su" (looked up
// in ".", "..", "../..", "~" and "/opt/orv"), loads the files that the
// user or the setup file names and selects them, then takes command after
// command until a word beginning with "qui". After every command the
// loop reports a failure, cleans empty spectra and files away and moves
// the selection. Ctrl-C stops the running command at its next safe point:
// the on-line memory and the selection return to what they were before it,
// and the prompt comes back; at the prompt it drops the line being typed.
// Returns the exit status of "qui", 0.
int run_orv();

// The same in steps, for a driver other than main (a fuzz target).
// start_orv does what run_orv does before the first command;
// run_next_command reads and runs one command, false on "qui";
// reset_command_loop returns to the prompt with nothing waiting and
// nothing selected (the on-line memory is the caller's).
void start_orv();
bool run_next_command();
void reset_command_loop();

}  // namespace orv
