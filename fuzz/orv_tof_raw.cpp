// Fuzz target of orv's time-of-flight raw readers: one run file on disk,
// read into a fresh on-line file.
//
// The first input byte chooses the reader: IN4, IN5 or IN6 numors, TOFTOF
// numors (each read as run 4711 from "004711"), or the FCS file
// "f4711.orv". The rest is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "orv_console.h"
#include "raw/tof/fcs_raw.h"
#include "raw/tof/ill_tof_numor.h"
#include "scratch_folder.h"
#include "shell/memory/block_store.h"
#include "shell/memory/online_file.h"

namespace {

void empty_online_memory() {
  orv::Err error;
  for (int j = orv::memblockinq("nF"); j >= 1; --j)
    orv::memblockput(j, 0, 0, nullptr, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const kInstruments[] = {"IN4", "IN5", "IN6", "TOF",
                                             "FCS"};
  const char* instrument = kInstruments[data[0] % 5];
  const bool fcs = data[0] % 5 == 4;
  const char* name = fcs ? "f4711.orv" : "004711";
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1),
             static_cast<std::streamsize>(size - 1));
  try {
    fuzzing::TypedLines typed("");
    orv::Err error;
    int k = 0, nK = 0;
    orv::olfcreate(k, nK, "&noask", "&noask", error);
    orv::TofRun run;
    orv::Text<80> title;
    if (fcs)
      orv::rrt_in_fcs(" ", 4711, k, run, title, error);
    else if (data[0] % 5 == 3)
      orv::rrt_in_frm(instrument, "./", 0, 4711, k, run, title, error);
    else
      orv::rrt_in_ill(instrument, "./", 0, 4711, k, run, title, error);
  } catch (const fuzzing::InputEnded&) {
  }
  ::unlink(name);
  empty_online_memory();
  return 0;
}
