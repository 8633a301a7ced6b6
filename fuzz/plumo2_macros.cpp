// Fuzz target of plumo2's input layer: the input is typed lines, taken
// line by line (at most 100) as the command loop takes them, so that every
// line is expanded: macro calls, definitions ("\d"), includes ("\i", inside
// the scratch folder), asks ("\a", answered by the next typed line) and
// regular substitutions ("\r"). Macros defined by one input stay defined
// for the next ones, since the input layer keeps its macros for the run:
// a runaway macro defined once (stopped after 10000 calls on every use)
// slows the inputs after it, hence the smaller number of lines.
#include <gsl/gsl_errno.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/error.h"
#include "core/line_input.h"
#include "plumo2_memory.h"
#include "scratch_folder.h"
#include "startup.h"

namespace {

constexpr int kMaxLines = 100;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  gsl_set_error_handler(&my_gsl_error_handler);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* in = fuzzing::open_bytes(data, size);
  if (in == nullptr) return 0;
  NRead::clear();
  NRead::SetInput(in);
  try {
    for (int i = 0; i < kMaxLines; ++i) {
      try {
        NRead::SetDefault("default answer");
        NRead::readln("> ");
      } catch (const CError&) {
        NRead::clear();
      }
    }
  } catch (const NRead::EndOfInput&) {
  }
  NRead::SetInput(stdin);
  NRead::clear();
  std::fclose(in);
  return 0;
}
