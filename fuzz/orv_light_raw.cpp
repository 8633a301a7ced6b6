// Fuzz target of orv's reader of light-scattering scans and the commands
// rr and rf over it, one scan file on disk.
//
// The first input byte chooses what runs: its value modulo 6 the reader
// alone (0, and 1 expecting the sample "white light"), "rr" at level 0
// (2) or at level 4 with two offsets of the laser line (3), "rf" at level
// 0 (4) or at level 5 with the neighbouring scans as white light (5). The
// rest is the scan file 000017.ram, and for "rf" also 000016.fpi,
// 000017.fpi and 000018.fpi (the prefix of the raw files is blank).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "orv_console.h"
#include "orv_memory.h"
#include "raw/light/fabry_perot_command.h"
#include "raw/light/format98.h"
#include "raw/light/raman_command.h"
#include "scratch_folder.h"
#include "shell/memory/spectra.h"
#include "support/ml/line_reader.h"

namespace {

void read_alone(bool white_light) {
  static orv::HeaderKey keys[orv::kHeaderEntries];
  static orv::HeaderValue values[orv::kHeaderEntries];
  static std::vector<double> counts(orv::kMaxChannels);
  orv::Text<80> sample;
  int count = 0, n = 0;
  orv::Err error;
  orv::rrawrt98(" ", "ram", 17, count, orv::kHeaderEntries, keys, values,
                white_light ? "white light" : " ", sample, n, counts.data(),
                error);
  orv::FpiScan scan;
  if (error.ok())
    orv::decparfpi(orv::kHeaderEntries, count, keys, values, scan, error);
}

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
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int mode = data[0] % 6;
  fuzzing::empty_scratch_folder();
  for (const char* name : {"000017.ram", "000016.fpi", "000017.fpi", "000018.fpi"}) {
    if (mode < 4 && name[7] == 'f') continue;
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1),
               static_cast<std::streamsize>(size - 1));
  }
  orv::ml = orv::MlState{};
  if (mode <= 1) {
    read_alone(mode == 1);
  } else if (mode == 2) {
    run(orv::rrawram, "0\n17\n\nt\n-\n");
  } else if (mode == 3) {
    run(orv::rrawram, "4\n1\n10\n2\n4\n17\n\nt\n-\n");
  } else if (mode == 4) {
    run(orv::rrawfpi, "0\n17\n\n-\n");
  } else {
    run(orv::rrawfpi, "5\n0\n2\n0.045\n0.95\n17\n\n-\n");
  }
  fuzzing::empty_online_memory();
  return 0;
}
