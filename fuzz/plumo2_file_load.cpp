// Fuzz target of plumo2's file readers: the first input byte chooses the
// reader (y08, ASCII-01 or ASCII-96), the rest is the file, read from a
// memory stream. A CError is the reader refusing a bad file; anything else
// thrown (the command loop's "PROGRAM ERROR"), a CError that is itself a
// "PROGRAM ERROR" (a reader that built a file that is not whole) and a
// loaded file that is not whole are findings.
#include <gsl/gsl_errno.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/error.h"
#include "expr/func.h"
#include "files/file_in.h"
#include "plumo2_memory.h"
#include "scratch_folder.h"
#include "startup.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  gsl_set_error_handler(&my_gsl_error_handler);
  // The formulas of curve files are parsed against the function catalogue.
  NFunctions::Register();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::FILE* file = fuzzing::open_bytes(data + 1, size - 1);
  if (file == nullptr) return 0;
  try {
    switch (data[0] % 3) {
      case 0: NFileIn::Load_08(file, "f.y08"); break;
      case 1: NFileIn::Load_01(file, "f.a01"); break;
      default: NFileIn::Load_96(file, "f.i96"); break;
    }
  } catch (const CError& e) {
    if (std::string(e.what()).rfind("PROGRAM ERROR", 0) == 0) std::abort();
  }
  std::fclose(file);
  fuzzing::expect_whole_memory();
  fuzzing::empty_online_memory();
  return 0;
}
