// Test support for the fit: a closed on-line file of one spectrum.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"

namespace orv {

// A closed file of one spectrum x, y with zero errors, x "E" in "meV" and
// y "S" in "cts".
inline int spectrum_file(const std::vector<double>& x,
                         const std::vector<double>& y) {
  int j = 0, count = 0;
  Err error;
  olfcreate(j, count, "&noask", "&noask", error);
  olfcnup(j, "x", "E", "meV", error);
  olfcnup(j, "y", "S", "cts", error);
  const std::vector<double> dy(x.size(), 0.0);
  olfputspe(j, 1, 0, nullptr, static_cast<int>(x.size()), x.data(), y.data(),
            dy.data(), error);
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

}  // namespace orv
