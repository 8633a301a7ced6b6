// Scratch folder of a fuzz target: a fresh folder below the working
// directory becomes the working directory and HOME, so that whatever an
// input writes ("~/" included) stays inside it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fuzzing {

// Makes the folder and enters it; ends the target when that fails.
inline void enter_scratch_folder() {
  char name[] = "scratch_XXXXXX";
  if (mkdtemp(name) == nullptr || chdir(name) != 0) std::abort();
  const std::filesystem::path here = std::filesystem::current_path();
  setenv("HOME", here.c_str(), 1);
}

// Removes everything in the working directory, so that no input sees the
// files of an earlier one.
inline void empty_scratch_folder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec))
    std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzzing
