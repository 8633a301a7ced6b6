// Header editing: a change of one on-line file in place.
#pragma once

#include <utility>

#include "shell/memory/block_store.h"
#include "shell/memory/online_file.h"
#include "support/text/error_text.h"

namespace orv {

// Runs change(error) on file j opened for modification, then marks the
// file modified (it no longer equals its stored copy) and closes it,
// reporting nK stored spectra (none by default). Only
// the open bit is set for the change, so that the modified bit of a file
// that was never saved stays; a protected file is refused by the block
// layer.
template <class Change>
void edit_in_place(int j, Err& error, Change&& change, int nK = 0) {
  memfilebitp(j, kOpenBit, 1, error);
  if (!error.ok()) return;
  std::forward<Change>(change)(error);
  Err closing;
  if (error.ok()) memfilebitp(j, kModifiedBit, 1, closing);
  olfclos(j, error.ok() ? nK : 0, closing);
  if (error.ok() && !closing.ok()) error.set(closing);
}

}  // namespace orv
