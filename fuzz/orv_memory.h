// On-line memory of orv's fuzz targets: emptied after every input, so that
// no input sees the files of an earlier one (and the memory never fills).
#pragma once

#include "shell/memory/block_store.h"
#include "support/text/error_text.h"

namespace fuzzing {

inline void empty_online_memory() {
  orv::Err error;
  for (int j = orv::memblockinq("nF"); j >= 1; --j)
    orv::memblockput(j, 0, 0, nullptr, error);
}

}  // namespace fuzzing
