// Fuzz target of orv's ML line interpreter: the input is typed lines, read
// through the line reader as answers to a question (at most 300 of them).
// ML command lines run inside the reader, including ML files and writing
// session files in the scratch folder, which is emptied before each input.
//
// Quitting is not a finding: the end of the typed input ends this input
// through the quit action, and "\qui", which ends orv with exit(0), ends it
// through the wrapped exit (orv_exit.h). Any other exit (a crash report ends with
// status 1) stays an exit, which libFuzzer reports.
#include <cstddef>
#include <cstdint>
#include <string>

#include "orv_console.h"
#include "orv_exit.h"
#include "scratch_folder.h"
#include "support/ml/line_reader.h"

namespace {

constexpr int kMaxLines = 300;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::empty_scratch_folder();
  orv::ml = orv::MlState{};
  fuzzing::running_input = true;
  try {
    fuzzing::TypedLines typed(std::string(reinterpret_cast<const char*>(data), size));
    for (int i = 0; i < kMaxLines; ++i) {
      orv::Line answer;
      orv::lies(" Answer", answer);
    }
  } catch (const fuzzing::InputEnded&) {
  }
  fuzzing::running_input = false;
  return 0;
}
