// Fuzz target of orv's reader of ILL backscattering numor files: the first
// input byte says how many spectrum blocks to read (0 to 3), the rest is
// numor 1 of IN16, found through the setup's directory of the present
// cycle, which points into the scratch folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "orv_console.h"
#include "raw/ill_numor.h"
#include "scratch_folder.h"
#include "support/ml/line_reader.h"
#include "support/ml/ml_commands.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  orv::Line set("\\p dir-raw-n-new ./");
  orv::Line reply;
  orv::exeml(set, reply);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::ofstream("000001", std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1),
             static_cast<std::streamsize>(size - 1));
  orv::NumorHeader header;
  orv::NumorCounts counts;
  try {
    fuzzing::TypedLines typed("");
    orv::medir("IN16", 0, 1, data[0] % 4, header, counts);
  } catch (const fuzzing::InputEnded&) {
  }
  return 0;
}
