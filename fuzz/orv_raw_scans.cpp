// Fuzz target of orv's readers of run files: rfans, rbt2 and its PSI
// branch, rhfbs and rhfbso, one run file on disk.
//
// The first input byte chooses the reader and its answers: its value
// modulo 6 the reader (FANS run, BT2 run, PSI pattern, BT2 run, HFBS run,
// converted HFBS file), bit 2 the answer to "Had the experiment been
// interrupted ?", bit 3 the answer to "Normalization to Monitor ?". The
// rest is the file (f007.bt4, f007.bt2, f.dat, 20030815_03.hfbs or
// d1234.con). When the
// typed answers do not fit the questions that the file leads to, the
// questions take what comes until the typed lines end, which ends the
// input.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "orv_console.h"
#include "orv_memory.h"
#include "raw/bt2_command.h"
#include "raw/fans_command.h"
#include "raw/hfbs_command.h"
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  // Two run lists of rbt2 before the inputs: from then on each run asks
  // "The rest as before ?", whatever the inputs before it did.
  run(orv::rrt_in_bt2, "n\n-\nn\n-\n");
  // One run question of rhfbs: from then on "The same as before ?" comes.
  run(orv::rrt_in_hfbs, "-1\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int reader = data[0] % 6;
  const std::string interrupted = (data[0] & 4) ? "y\n" : "n\n";
  const std::string normalise = (data[0] & 8) ? "y\n" : "n\n";
  static const char* const kFiles[] = {"f007.bt4", "f007.bt2",
                                       "f.dat",    "f007.bt2",
                                       "20030815_03.hfbs", "d1234.con"};
  fuzzing::empty_scratch_folder();
  std::ofstream(kFiles[reader], std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1),
             static_cast<std::streamsize>(size - 1));
  orv::ml = orv::MlState{};
  if (reader == 0) {
    run(orv::rrt_in_fans, "7\nf\nout\nt\n\n\n" + interrupted + "-\n");
  } else if (reader == 4) {
    run(orv::rrt_in_hfbs,
        "15_03\nn\n200308\ny\n" + normalise + "y\ny\nd\nt\nm\n\n-1\n");
  } else if (reader == 5) {
    run(orv::rrt_in_hfbso, "c\nt\n1234\n");
  } else if (reader == 2) {
    run(orv::rrt_in_bt2, "y\nf\nout\nt\n");
  } else {
    run(orv::rrt_in_bt2, "n\n7\nn\nf\n" + normalise + interrupted +
                             "1000\nout\nt\n-\n");
  }
  fuzzing::empty_online_memory();
  return 0;
}
