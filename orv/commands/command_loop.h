// Start-up and command loop of orv.
#pragma once

namespace orv {

// Runs orv: prints the banner, queues the setup file "orv.su" (looked up
// in ".", "..", "../..", "~" and "/opt/orv"), loads the files that the
// user or the setup file names and selects them, then takes command after
// command until a word beginning with "qui". After every command the
// loop reports a failure, cleans empty spectra and files away and moves
// the selection. Returns the exit status of "qui", 0.
int run_orv();

}  // namespace orv
