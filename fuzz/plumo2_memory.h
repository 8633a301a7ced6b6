// Helpers of plumo2's fuzz targets: an empty on-line memory between inputs,
// and a stream over the bytes of an input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/online_memory.h"

namespace fuzzing {

// Deletes every on-line file and the selections, as at start-up.
inline void empty_online_memory() {
  for (CEle& e : NOlm::MOM) e.predelete();
  NOlm::MOM.clear();
  NOlm::FSel = CList();
  NOlm::FSelOld = CList();
  NOlm::overwrite = false;
}

// Ends the target when a file in the on-line memory is not whole (a scan
// with another number of z values than its file has z coordinates, or with
// x, y and dy of different lengths): a reader let it in.
inline void expect_whole_memory() {
  for (const CEle& e : NOlm::MOM)
    if (!whole(e)) std::abort();
}

// A read stream over size bytes at data (which must outlive it); an empty
// input reads as /dev/null, since an empty memory stream cannot be opened.
inline std::FILE* open_bytes(const uint8_t* data, size_t size) {
  if (size == 0) return std::fopen("/dev/null", "r");
  return fmemopen(const_cast<uint8_t*>(data), size, "r");
}

}  // namespace fuzzing
