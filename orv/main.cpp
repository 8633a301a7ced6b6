// orv, the workbench for scattering spectra: everything starts at its
// command loop.
#include "commands/command_loop.h"

int main() { return orv::run_orv(); }
