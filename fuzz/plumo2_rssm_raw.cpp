// Fuzz target of plumo2's reader of RSSM raw files: the input is the raw
// file, read from a memory stream. A CError is the reader refusing a bad
// file; anything else thrown is a finding. A file that the reader takes is
// then reduced as by "ry8" (every data file of one raw file) and, saved
// twice, as the series of "rs2"; a CError that is a "PROGRAM ERROR" or a
// data file in memory that is not whole is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/error.h"
#include "core/line_input.h"
#include "files/rssm_raw_file.h"
#include "files/rssm_reduction.h"
#include "plumo2_memory.h"
#include "scratch_folder.h"

namespace {

void write_file(const char* path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// Runs command with answer as the typed line of its question.
template <class F>
void answered(std::string answer, F command) {
  std::FILE* in = fmemopen(answer.data(), answer.size(), "r");
  if (in == nullptr) std::abort();
  NRead::clear();
  NRead::SetInput(in);
  try {
    command();
  } catch (const CError& e) {
    if (std::string(e.what()).rfind("PROGRAM ERROR", 0) == 0) std::abort();
  }
  NRead::SetInput(stdin);
  std::fclose(in);
  NRead::clear();
  fuzzing::expect_whole_memory();
  fuzzing::empty_online_memory();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  // The prompts and progress lines of the reductions.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = fuzzing::open_bytes(data, size);
  if (file == nullptr) return 0;
  RssmRawFile raw;
  bool read = true;
  try {
    raw.RdRawYam(file);
  } catch (const CError&) {
    read = false;
  }
  std::fclose(file);
  if (!read) return 0;
  write_file("raw", data, size);
  answered("raw\n", [] { NRSSM::ReadScan(5, 7); });
  write_file("sa0", data, size);
  write_file("sa1", data, size);
  answered("s\n", [] { NRSSM::ReadSeries(5, 1); });
  fuzzing::empty_scratch_folder();
  return 0;
}
