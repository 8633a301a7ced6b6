// Test support for the raw-data readers: the spectra and coordinates of
// the on-line files a reader made.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/spectra.h"

namespace orv {

using Values = std::vector<double>;

struct Stored {
  Values z, x, y, dy;
};

// Spectrum K of file j.
inline Stored spectrum(int j, int K) {
  Stored s;
  Values z(kMaxZ), x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  int nZ = 0, n = 0;
  Err error;
  olfgetspe(j, K, nZ, z.data(), n, x.data(), y.data(), dy.data(), error);
  EXPECT_TRUE(error.ok()) << error.used();
  s.z.assign(z.begin(), z.begin() + nZ);
  s.x.assign(x.begin(), x.begin() + n);
  s.y.assign(y.begin(), y.begin() + n);
  s.dy.assign(dy.begin(), dy.begin() + n);
  return s;
}

// Name and unit of a coordinate of file j, one blank between them.
inline std::string coordinate(int j, const char* label) {
  Text<24> name, unit;
  Err error;
  olfcnug(j, label, name, unit, error);
  return name.used() + " " + unit.used();
}

}  // namespace orv
