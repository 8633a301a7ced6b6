// Fuzz target of plumo2's whole command loop: the input is typed lines, run
// as a session of their own after one start-up with the shipped setup
// (share/plumo2.ini). After each input the on-line memory and the scratch
// folder are emptied and the input layer forgets what was pending; the
// macros, plot windows and remembered answers stay, as in one long run.
//
// Programs are never started: the link options of this target replace
// system() (the shell commands of "x" and of the script tables "ft..s")
// and posix_spawnp() (gnuplot) by the stand-ins below. They also route
// getrlimit() here, which gives the commands an address-space limit of
// 512 MiB beyond what the process holds, so that a request that libFuzzer's
// memory bound would end is refused by the program's own check.
#include <gsl/gsl_errno.h>
#include <spawn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "command_loop.h"
#include "core/line_input.h"
#include "plumo2_memory.h"
#include "scratch_folder.h"
#include "startup.h"

namespace {

LoopState* session = nullptr;  // the state after the one start-up
bool started = false;          // from here on getrlimit gives the budget

constexpr rlim_t kBudget = rlim_t{512} << 20;

// The bytes of address space that the process holds now.
rlim_t address_space_in_use() {
  unsigned long pages = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// The ini file beside the target (scripts/fuzz.sh copies it there), else
// the one of the source tree.
std::string ini_file() {
  std::error_code ec;
  const std::filesystem::path beside = std::filesystem::absolute("../plumo2.ini", ec);
  if (!ec && std::filesystem::exists(beside, ec)) return beside.string();
  return PLUMO2_SOURCE_INI;
}

}  // namespace

extern "C" int __real_getrlimit(int resource, struct rlimit* rl);

extern "C" int __wrap_system(const char*) { return 0; }

extern "C" int __wrap_posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                                   const posix_spawnattr_t*, char* const[], char* const[]) {
  return ENOENT;
}

// The sanitizers ask for limits while they start, before instrumented code
// may run: this stand-in is not instrumented.
extern "C" __attribute__((no_sanitize("address", "undefined", "coverage"))) int __wrap_getrlimit(
    int resource, struct rlimit* rl) {
  const int status = __real_getrlimit(resource, rl);
  if (status == 0 && started && resource == RLIMIT_AS) rl->rlim_cur = address_space_in_use() + kBudget;
  return status;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string ini = ini_file();
  // The gnuplot folder goes beside the scratch folder, not into /tmp; a
  // display is named, so that the windows try their (stand-in) gnuplot.
  const std::filesystem::path here = std::filesystem::current_path();
  setenv("TMPDIR", here.c_str(), 1);
  setenv("DISPLAY", "fuzz:0", 1);
  fuzzing::enter_scratch_folder();
  static LoopState state;
  NRead::SetInput(std::fopen("/dev/null", "r"));
  state = start_up(ini);
  session = &state;
  started = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* in = fuzzing::open_bytes(data, size);
  if (in == nullptr) return 0;
  NRead::clear();
  NRead::SetInput(in);
  session->quit = false;
  run_command_loop(*session);
  // Windows that an input made ("g4") go with it.
  session->Plots.resize(4);
  session->iPlot = 0;
  NRead::SetInput(stdin);
  NRead::clear();
  std::fclose(in);
  fuzzing::empty_online_memory();
  fuzzing::empty_scratch_folder();
  return 0;
}
