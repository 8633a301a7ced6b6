// Test support of the multiple-scattering simulation: ideal scattering laws
// S~(q,w) made as on-line files, and what the simulation's files hold.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {

// The form of a scattering-law file.
struct MsLawFile {
  std::vector<double> q;  // one spectrum per q
  std::vector<double> w;  // energy transfers (x)
  std::function<double(double q, double w)> s;  // y
  std::string xname = "w/2pi", xunit = "meV", yname = "S~(q,w)", yunit = "meV-1";
  std::string fil = "law1", tit = "test law";
  double E0 = 3.27, T = 300;
};

// A Gaussian of unit area in w of that standard deviation.
inline double ms_unit_gaussian(double w, double sd) {
  return std::exp(-0.5 * (w / sd) * (w / sd)) / (sd * std::sqrt(2 * M_PI));
}

// The grid from a to b in n equal steps.
inline std::vector<double> ms_steps(double a, double b, int n) {
  std::vector<double> v(n + 1);
  for (int i = 0; i <= n; ++i) v[i] = a + (b - a) * i / n;
  return v;
}

// The law of the transcripts: q 0.1 .. 3.0 A-1, w -1 .. 1 meV step 0.01,
// Gaussians of unit area and 0.2 meV deviation, E0 3.27 meV, T 300 K.
inline MsLawFile ms_law1() {
  MsLawFile f;
  f.q = ms_steps(0.1, 3.0, 29);
  f.w = ms_steps(-1, 1, 200);
  f.s = [](double, double w) { return ms_unit_gaussian(w, 0.2); };
  return f;
}

// Makes the file; its number.
inline int ms_make_law(const MsLawFile& f) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  tolfp(j, "fil", f.fil, error);
  tolfp(j, "tit", f.tit, error);
  olfcnup(j, "x", f.xname, f.xunit, error);
  olfcnup(j, "y", f.yname, f.yunit, error);
  olfcnup(j, "z1", "q", "A-1", error);
  rolfp(j, "E0", "meV", f.E0, error);
  rolfp(j, "T", "K", f.T, error);
  const int n = static_cast<int>(f.w.size());
  std::vector<double> y(n), dy(n, 0.0);
  for (size_t K = 0; K < f.q.size(); ++K) {
    for (int c = 0; c < n; ++c) y[c] = f.s(f.q[K], f.w[c]);
    olfputspe(j, int(K) + 1, 1, &f.q[K], n, f.w.data(), y.data(), dy.data(), error);
  }
  olfclos(j, static_cast<int>(f.q.size()), error);
  return j;
}

// One spectrum of an on-line file.
struct MsSpectrum {
  std::vector<double> x, y, dy;
  double z = 0;  // its first z value
};
inline MsSpectrum ms_spectrum(int j, int K) {
  MsSpectrum sp;
  sp.x.resize(kMaxChannels);
  sp.y.resize(kMaxChannels);
  sp.dy.resize(kMaxChannels);
  int n = 0;
  Err err;
  olfgetxyd(j, K, n, sp.x.data(), sp.y.data(), sp.dy.data(), err);
  olfget1z(j, K, 1, sp.z, err);
  EXPECT_TRUE(err.ok()) << err.used();
  sp.x.resize(n);
  sp.y.resize(n);
  sp.dy.resize(n);
  return sp;
}

// "name|unit" of a coordinate of file j.
inline std::string ms_coordinate(int j, const char* label) {
  Text<24> name, unit;
  Err err;
  olfcnug(j, label, name, unit, err);
  return name.used() + "|" + unit.used();
}

// A text parameter of file j.
inline std::string ms_text_of(int j, const char* label) {
  Text<80> value;
  Err err;
  tolfg(j, label, value, err);
  return value.used();
}

}  // namespace orv
