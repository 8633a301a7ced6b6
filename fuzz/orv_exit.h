// The exit of orv's fuzz targets that run ML lines: "\qui" ends orv with
// exit(0). Linked with -Wl,--wrap=exit, every call of exit comes here,
// libFuzzer's own included: only orv's exit(0) while an input runs becomes
// the end of that input (InputEnded); any other exit (a crash report ends
// with status 1) stays an exit, which libFuzzer reports. Include it in the
// one source of the target.
#pragma once

#include "orv_console.h"

namespace fuzzing {

inline bool running_input = false;  // inside LLVMFuzzerTestOneInput

}  // namespace fuzzing

extern "C" [[noreturn]] void __real_exit(int status);
extern "C" [[noreturn]] void __wrap_exit(int status) {
  if (status == 0 && fuzzing::running_input) {
    fuzzing::running_input = false;
    throw fuzzing::InputEnded{};
  }
  __real_exit(status);
}
