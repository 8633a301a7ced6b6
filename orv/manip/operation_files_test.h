// Test support for the operations: small on-line files of named spectra.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {

using Values = std::vector<double>;

struct Spectrum {
  Values x, y, dy;
  Values z;
};

// A closed file of these spectra: "fil" is "f" and its number, x "E" in
// "meV", y "S" in "cts", z1 "T" in "K" when the spectra carry z values,
// and the real parameter E0 = 3.27 meV.
inline int file_of(const std::vector<Spectrum>& spectra) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  tolfp(j, "fil", "f" + std::to_string(j), error);
  olfcnup(j, "x", "E", "meV", error);
  olfcnup(j, "y", "S", "cts", error);
  if (!spectra[0].z.empty()) olfcnup(j, "z1", "T", "K", error);
  rolfp(j, "E0", "meV", 3.27, error);
  int K = 0;
  for (const Spectrum& s : spectra)
    olfputspe(j, ++K, static_cast<int>(s.z.size()), s.z.data(),
              static_cast<int>(s.x.size()), s.x.data(), s.y.data(), s.dy.data(),
              error);
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

// Spectrum K of file j.
inline Spectrum read(int j, int K) {
  Spectrum s{Values(kMaxChannels), Values(kMaxChannels), Values(kMaxChannels),
             Values(kMaxZ)};
  int n = 0, nZ = 0;
  Err error;
  olfgetspe(j, K, nZ, s.z.data(), n, s.x.data(), s.y.data(), s.dy.data(),
            error);
  EXPECT_TRUE(error.ok()) << error.used();
  s.x.resize(n);
  s.y.resize(n);
  s.dy.resize(n);
  s.z.resize(nZ);
  return s;
}

// The number of the last on-line file.
inline int last_file() {
  int n = 0;
  for (int j = 1; j <= 99; ++j) {
    Err probe;
    iolfg(j, "#spectra", probe);
    if (probe.ok()) n = j;
  }
  return n;
}

}  // namespace orv
