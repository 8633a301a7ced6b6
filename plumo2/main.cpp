// plumo2: the successor workbench for scattering spectra. Command-line
// arguments are ignored.
#include <cstdio>

#include "command_loop.h"
#include "core/error.h"
#include "core/line_input.h"
#include "startup.h"

int main()
{
    LoopState state;
    try {
        state = start_up(PLUMO2_INI);
    } catch (const NRead::EndOfInput&) {
        return 0;
    } catch (const CError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "error during start-up: %s\n", e.what());
        return 1;
    }
    return run_command_loop(state);
}
