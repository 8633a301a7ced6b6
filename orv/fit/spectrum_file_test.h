// Test support for the fit: a closed on-line file of one spectrum, and a
// curve file made by "cc".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fit/curve_commands.h"
#include "support/scripted_console_test.h"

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

// "cc" of model ifu (nP parameters) on data file D, every answer empty;
// returns the curve file.
inline int curve_of(int D, int ifu, int nP) {
  std::string typed = std::to_string(ifu) + "\n";
  for (int k = 0; k < nP + 6; ++k) typed += "\n";
  ScriptedConsole console(typed);
  int numbers[1] = {D};
  Err error;
  cucreate(1, numbers, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return numbers[0];
}

}  // namespace orv
