// Fuzz target of plumo2's reader of RSSM raw files: the input is the raw
// file, read from a memory stream. A CError is the reader refusing a bad
// file; anything else thrown is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/error.h"
#include "files/rssm_raw_file.h"
#include "plumo2_memory.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = fuzzing::open_bytes(data, size);
  if (file == nullptr) return 0;
  RssmRawFile raw;
  try {
    raw.RdRawYam(file);
  } catch (const CError&) {
  }
  std::fclose(file);
  return 0;
}
