// File organisation: "_rmc", the parts of spectra that deviate from the
// master curve (the mean of all spectra) before they join it are cut off.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "directory/spectrum_numerics.h"
#include "manip/organisation.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

// A spectrum deviates when its distance from the mean exceeds a + b sigma.
constexpr double kA = 0.0;
constexpr double kB = 1.0;

int saved_right = 0;  // the walk starts at the right end

struct Input {
  int nZ = 0, n = 0;
  double z[kMaxZ];
  std::vector<double> x, y, dy;
  int offset = 0;
  int cut = 0;
  bool joined = false;
};

// The walk over position c (walk counter p): removes the deviating
// spectra that have not joined yet, then marks the others joined.
void walk_position(std::vector<Input>& in, int c, int p) {
  std::vector<bool> part(in.size());
  for (size_t k = 0; k < in.size(); ++k) {
    const int ch = c - in[k].offset;
    part[k] = ch >= 1 && ch <= in[k].n;
  }
  auto value = [&](size_t k) { return in[k].y[c - in[k].offset - 1]; };
  for (;;) {
    int m = 0;
    double sum = 0, sum2 = 0;
    for (size_t k = 0; k < in.size(); ++k)
      if (part[k]) {
        ++m;
        sum += value(k);
        sum2 += value(k) * value(k);
      }
    if (m == 0) return;
    const double mean = sum / m;
    const double radicand = sum2 / m - mean * mean;
    const double sigma = radicand > 0 ? std::sqrt(radicand) : 0.0;
    int worst = -1;
    double distance = -1;
    for (size_t k = 0; k < in.size(); ++k)
      if (part[k] && !in[k].joined && std::fabs(value(k) - mean) >= distance) {
        distance = std::fabs(value(k) - mean);
        worst = static_cast<int>(k);
      }
    if (worst < 0 || !(distance > kB * sigma + kA)) break;
    part[worst] = false;
    in[worst].cut = p;
  }
  for (size_t k = 0; k < in.size(); ++k)
    if (part[k]) in[k].joined = true;
}

// The channels of s on the positions walked up to its cut: none for the
// positions walked before the spectrum begins.
int removed_channels(const Input& s, int nc) {
  const int walked_to = saved_right ? nc + 1 - s.cut : s.cut;  // position
  const int count = saved_right ? s.offset + s.n - walked_to + 1
                                : walked_to - s.offset;
  return s.cut == 0 ? 0 : std::clamp(count, 0, s.n);
}

bool retain_file(int j, Err& error) {
  int out = 0, nK = 0, nKout = 0;
  olfheaddup(j, 0, out, nK, nKout, error);
  olfcomadd(out, "_", "retained master curve ", error);
  bool same_length = false, common = false;
  int N1 = 0, nc = 0;
  std::vector<double> xc(kMaxChannels);
  std::vector<int> offsets(kMaxSpectra);
  commonscale(j, 0, same_length, N1, common, nc, xc.data(), offsets.data(),
              error);
  if (!error.ok()) return false;
  if (!common) {
    error.set(" there is no common x-scale");
    return false;
  }
  std::vector<Input> in(nK);
  for (int K = 1; K <= nK && error.ok(); ++K) {
    Input& s = in[K - 1];
    s.x.resize(kMaxChannels);
    s.y.resize(kMaxChannels);
    s.dy.resize(kMaxChannels);
    olfgetspe(j, K, s.nZ, s.z, s.n, s.x.data(), s.y.data(), s.dy.data(), error);
    s.offset = offsets[K - 1];
  }
  if (!error.ok()) return false;
  for (int p = 1; p <= nc; ++p)
    walk_position(in, saved_right ? nc + 1 - p : p, p);
  int K = 0;
  for (Input& s : in) {
    const int removed = removed_channels(s, nc);
    if (s.n <= removed) continue;
    const int first = saved_right ? 0 : removed;
    olfputspe(out, ++K, s.nZ, s.z, s.n - removed, s.x.data() + first,
              s.y.data() + first, s.dy.data() + first, error);
    if (!error.ok()) return false;
  }
  olfclos(out, K, error);
  return error.ok();
}

}  // namespace

void retainmaster(int count, const int numbers[], Err& error) {
  saved_right = qaskdi(" Operate from left(0) or right(1) end", saved_right);
  if (count <= 0) return;
  for (int f = 0; f < count; ++f)
    if (!retain_file(numbers[f], error)) return;
}

}  // namespace orv
