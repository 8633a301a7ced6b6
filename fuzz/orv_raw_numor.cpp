// Fuzz target of orv's backscattering commands r10, r13, r16: one numor
// file on disk, read, merged with itself and stored.
//
// The first input byte chooses the instrument (IN10, IN13, IN16); the rest
// is the numor file bs/<instrument>/004711. The typed answers ask that
// numor twice (the second time as a further numor), take both scans of an
// IN13 numor and name the file; when the file fails, the questions come
// again until the typed lines end, which ends the input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "orv_console.h"
#include "orv_memory.h"
#include "raw/backscattering_command.h"
#include "scratch_folder.h"
#include "support/ml/line_reader.h"
#include "support/ml/ml_commands.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const kInstruments[] = {"IN10", "IN13", "IN16"};
  static const char* const kFolders[] = {"bs/in10", "bs/in13", "bs/in16"};
  const int k = data[0] % 3;
  fuzzing::empty_scratch_folder();
  std::filesystem::create_directories(kFolders[k]);
  std::ofstream(std::string(kFolders[k]) + "/004711", std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1),
             static_cast<std::streamsize>(size - 1));
  orv::ml = orv::MlState{};
  orv::Line setup("\\p dir-raw-n-new bs/&inst/"), reply;
  orv::exeml(setup, reply);
  try {
    fuzzing::TypedLines typed("4711\n0\nb\n4711\n0\nb\n\n5\nf\nt\n\n");
    orv::Err error;
    orv::rrawbs(kInstruments[k], error);
  } catch (const fuzzing::InputEnded&) {
  }
  fuzzing::empty_online_memory();
  return 0;
}
