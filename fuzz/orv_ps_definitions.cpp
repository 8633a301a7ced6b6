// Fuzz target of the PostScript definition file that "gs", "gp" and "ga"
// copy to the head of a plot file: the input is the definition file, named
// by the setup key "fil-gra-def.ps". A file that cannot be opened asks for
// another name, which ends the empty typed input; the plot file is given
// up after every input, so that nothing of it stays.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "graphics/postscript_writer.h"
#include "orv_console.h"
#include "scratch_folder.h"
#include "support/ml/ml_commands.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  orv::Text<80> command("\\p fil-gra-def.ps definitions.ps"), reply;
  orv::exeml(command, reply);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("definitions.ps", std::ios::binary)
      .write(reinterpret_cast<const char*>(data),
             static_cast<std::streamsize>(size));
  try {
    fuzzing::TypedLines typed("");
    orv::Text<80> file;
    orv::Err error;
    orv::openps("plot", file, error);
    if (error.ok()) orv::copyps("fil-gra-def.ps", error);
  } catch (const fuzzing::InputEnded&) {
  }
  orv::abandonps();
  return 0;
}
