// Fuzz target of orv's readers of line-oriented text files: r11, r10e,
// rh and ro, one raw file on disk.
//
// The first input byte modulo 4 chooses the reader: 0 an IN11 spin-echo
// file (in.i11), 1 an IN10 scan of eight detectors (0005.col), 2 a
// history table (shist-05.tab), 3 a Kerr-effect curve (./B5, which has
// no default extension added). The rest is the file. The set-ups that a
// run asks only once are answered before the inputs.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "orv_console.h"
#include "orv_memory.h"
#include "raw/text_scans/text_scan_commands.h"
#include "scratch_folder.h"
#include "support/ml/line_reader.h"

namespace {

void run(void (*command)(orv::Err&), const std::string& typed_lines) {
  try {
    fuzzing::TypedLines typed(typed_lines);
    orv::Err error;
    command(error);
  } catch (const fuzzing::InputEnded&) {
  }
}

void write(const char* name, const uint8_t* data, size_t size) {
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(data),
             static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  // r10e asks its detectors once per run.
  run(orv::rrawin10e, "6\n8\n10\n20\n30\n40\n50\n60\n70\n80\n0\n");
  // r11 asks the prefactors until it has stored a spectrum: one file that
  // stores one, with coil 4 on.
  const std::string echo =
      "C 1 1 1\nB\nC 1 1 1\nB\nC 1 1 1\nB 4 1 0 0\nEC aver 1 1 1 1\n";
  write("in.i11", reinterpret_cast<const uint8_t*>(echo.data()), echo.size());
  std::string prefactors;
  for (int c = 1; c <= 30; ++c) prefactors += "1 2\n";
  run(orv::rrawin11, "f\nt\n6\n" + prefactors + "in\n300\n\n");
  fuzzing::empty_online_memory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int reader = data[0] % 4;
  static const char* const kFiles[] = {"in.i11", "0005.col", "shist-05.tab",
                                       "B5"};
  fuzzing::empty_scratch_folder();
  write(kFiles[reader], data + 1, size - 1);
  orv::ml = orv::MlState{};
  if (reader == 0) {
    run(orv::rrawin11, "f\nt\n\nin\n300\n\n");
  } else if (reader == 1) {
    run(orv::rrawin10e, "5\n\nt\n0\n");
  } else if (reader == 2) {
    run(orv::rrawhistory, "5\n5\n\n" + std::string(18, '\n'));
  } else {
    run(orv::rrawoke, "f\nt\n300\n.\n5\n0\n");
  }
  fuzzing::empty_online_memory();
  return 0;
}
