// Fuzz target of plumo2's table import: the first input byte chooses the
// layout ("h", "v", "c", each with or without "m") and the y column of
// layout c, the rest is the table, read from a memory stream. A CError is
// the import refusing a bad table; anything else thrown is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/error.h"
#include "files/data_entry.h"
#include "plumo2_memory.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const layouts[] = {"v", "h", "c", "vm", "hm", "cm"};
  const char* qualif = layouts[data[0] % 6];
  const int ycol = data[0] / 6 % 4;
  std::FILE* file = fuzzing::open_bytes(data + 1, size - 1);
  if (file == nullptr) return 0;
  COld table;
  try {
    NEdif::ReadTable(file, qualif, ycol, &table);
  } catch (const CError&) {
  }
  std::fclose(file);
  return 0;
}
