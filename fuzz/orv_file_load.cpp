// Fuzz target of orv's "fl": one data file on disk, loaded by name.
//
// The first input byte chooses the file's extension, and with it the
// reader: "i96" (ASCII-96), "dat" (binary92, or a text file: ASCII-92 or
// IED) or "asc" (ASCII-92 or IED). The rest is the file. The typed input
// is empty, so a question that the load asks ends the input, which here
// ends the load instead of the program.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "orv_console.h"
#include "orv_memory.h"
#include "scratch_folder.h"
#include "shell/formats/file_load.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const kExtensions[] = {"i96", "dat", "asc"};
  const char* extension = kExtensions[data[0] % 3];
  // Loading writes nothing, so only the file of the last input goes.
  for (const char* e : kExtensions) ::unlink((std::string("f.") + e).c_str());
  std::ofstream(std::string("f.") + extension, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1),
             static_cast<std::streamsize>(size - 1));
  try {
    fuzzing::TypedLines typed("");
    orv::Text<80> name("f");
    orv::Err error;
    orv::fileload(name, error);
  } catch (const fuzzing::InputEnded&) {
  }
  fuzzing::empty_online_memory();
  return 0;
}
