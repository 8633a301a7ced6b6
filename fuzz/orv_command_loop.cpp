// Fuzz target of orv's whole command loop: the input is typed lines, read
// by the loop as commands and as the answers of their dialogs. orv starts
// once, with the shipped setup file (share/orv.su); its tables and
// PostScript definition files are then read from that share folder. Before
// each input the on-line memory and the scratch folder are emptied, and
// the ML state and the loop are as after the start-up.
//
// orv starts no other program, so no command needs a stand-in here.
//
// An input ends at the end of its typed lines, at "qui", at "\qui" (which
// ends orv with exit(0), wrapped by orv_exit.h), after kMaxCommands
// commands, or when it has run kInputSeconds: then a watchdog raises the
// interrupt, which stops the running command at its next safe point, as
// Ctrl-C does, so that a long fit or simulation ends the input instead of
// running into the time-out.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "commands/command_loop.h"
#include "orv_console.h"
#include "orv_exit.h"
#include "orv_memory.h"
#include "scratch_folder.h"
#include "support/interrupt.h"
#include "support/ml/line_reader.h"
#include "support/ml/ml_commands.h"

namespace {

constexpr int kMaxCommands = 100;
constexpr auto kInputSeconds = std::chrono::seconds(3);

orv::MlState started_ml;     // the ML state after the start-up

// The watchdog: the number of the input running (0 between inputs), and
// whether it raised the interrupt for that input.
std::atomic<long> input_number{0};
std::atomic<bool> watchdog_fired{false};

void watch_inputs() {
  long watched = 0;
  auto since = std::chrono::steady_clock::now();
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const long now_running = input_number.load();
    const auto now = std::chrono::steady_clock::now();
    if (now_running != watched) {
      watched = now_running;
      since = now;
    } else if (now_running != 0 && now - since > kInputSeconds) {
      watchdog_fired = true;
      orv::request_interrupt();
      since = now;
    }
  }
}

// The share folder: beside the target (where scripts/fuzz.sh puts it), or
// that of the source tree when the target runs from the build tree.
std::filesystem::path share_folder(const char* program) {
  std::error_code ec;
  const auto beside =
      std::filesystem::absolute(program, ec).parent_path() / "share";
  if (std::filesystem::exists(beside / "orv.su", ec)) return beside;
  return ORV_SOURCE_SHARE;
}

void set_parameter(const std::string& name, const std::string& value) {
  orv::Text<80> command("\\p " + name + " " + value), reply;
  orv::exeml(command, reply);
}

// Runs orv's start-up with the shipped setup file, then points the setup's
// working-directory names at the share folder, by a name relative to the
// scratch folder, so that they fit the register's values.
void start_with_shipped_setup(const std::filesystem::path& share) {
  std::error_code ec;
  std::filesystem::copy_file(share / "orv.su", "orv.su", ec);
  {
    fuzzing::TypedLines typed("\n");  // the answer to " Load file ?"
    orv::start_orv();
  }
  std::filesystem::remove("orv.su", ec);
  const std::string dir =
      std::filesystem::relative(share, std::filesystem::current_path(), ec)
          .string() + "/";
  if (ec || dir.size() > 30) return;
  set_parameter("dir-num", dir);
  set_parameter("fil-gra-def.ps", dir + "orv_def.ps");
  set_parameter("fil-gra-ful.ps", dir + "orv_full.ps");
  set_parameter("fil-gra-app.ps", dir + "orv_append.ps");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  const std::filesystem::path share = share_folder((*argv)[0]);
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  start_with_shipped_setup(share);
  // The start-up set the loop's own quit action, after which orv ends;
  // the end of an input's typed lines ends only the input.
  fuzzing::quiet_orv_console();
  started_ml = orv::ml;
  std::thread(watch_inputs).detach();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static long inputs = 0;
  fuzzing::empty_scratch_folder();
  fuzzing::empty_online_memory();
  orv::ml = started_ml;
  orv::reset_command_loop();
  watchdog_fired = false;
  input_number = ++inputs;
  orv::clear_interrupt();
  fuzzing::running_input = true;
  try {
    fuzzing::TypedLines typed(
        std::string(reinterpret_cast<const char*>(data), size));
    for (int i = 0; i < kMaxCommands && !watchdog_fired; ++i)
      if (!orv::run_next_command()) break;
  } catch (const fuzzing::InputEnded&) {
  }
  fuzzing::running_input = false;
  input_number = 0;
  orv::clear_interrupt();
  return 0;
}
