// Fuzz target of orv's time-of-flight raw readers: one run on disk, read
// into a fresh on-line file.
//
// The first input byte chooses the reader (its value modulo 8): IN4, IN5,
// IN6 and TOFTOF numors (run 4711 from "004711"), the FCS file
// "f4711.orv", MIBEMOL ("d1234.ust" and "d1234.asc", or run 4000 when
// bit 3 is set; the rest of the input up to the first form feed is the
// header file, what follows the data file), NEAT ("0815neat.out") and DCS
// ("20031203_045.asc"). The rest is the file. The questions of the
// readers (the DCS angle option, the NEAT temperature) take their
// defaults.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "orv_console.h"
#include "raw/tof/dcs_raw.h"
#include "raw/tof/fcs_raw.h"
#include "raw/tof/ill_tof_numor.h"
#include "raw/tof/mibemol_raw.h"
#include "raw/tof/neat_raw.h"
#include "scratch_folder.h"
#include "shell/memory/block_store.h"
#include "shell/memory/online_file.h"

namespace {

void empty_online_memory() {
  orv::Err error;
  for (int j = orv::memblockinq("nF"); j >= 1; --j)
    orv::memblockput(j, 0, 0, nullptr, error);
}

void write(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const kInstruments[] = {"IN4", "IN5", "IN6", "TOF"};
  const int reader = data[0] % 8;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    fuzzing::TypedLines typed("\n\n");
    orv::Err error;
    int k = 0, nK = 0;
    orv::olfcreate(k, nK, "&noask", "&noask", error);
    orv::TofRun run;
    orv::Text<80> title;
    if (reader < 4) {
      write("004711", rest);
      if (reader == 3)
        orv::rrt_in_frm(kInstruments[reader], "./", 0, 4711, k, run, title,
                        error);
      else
        orv::rrt_in_ill(kInstruments[reader], "./", 0, 4711, k, run, title,
                        error);
    } else if (reader == 4) {
      write("f4711.orv", rest);
      orv::rrt_in_fcs(" ", 4711, k, run, title, error);
    } else if (reader == 5) {
      int number = (data[0] & 8) != 0 ? 4000 : 1234;
      const std::string base = "d" + std::to_string(number);
      const size_t cut = rest.find('\f');
      write((base + ".ust").c_str(), rest.substr(0, cut));
      write((base + ".asc").c_str(),
            cut == std::string::npos ? std::string() : rest.substr(cut + 1));
      orv::rrt_in_mib(" ", 0, number, k, run, title, error);
    } else if (reader == 6) {
      write("0815neat.out", rest);
      orv::rrt_in_neat(" ", 815, k, run, title, error);
    } else {
      write("20031203_045.asc", rest);
      orv::rrt_in_dcs(" ", 1203045, k, 2003, run, error);
    }
  } catch (const fuzzing::InputEnded&) {
  }
  fuzzing::empty_scratch_folder();
  empty_online_memory();
  return 0;
}
