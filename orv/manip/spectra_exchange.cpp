// Spectra organisation: "msx", x and z1 exchanged: channel i of every
// spectrum becomes spectrum i.
#include <iostream>
#include <string>
#include <vector>

#include "directory/spectrum_numerics.h"
#include "manip/organisation.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/range_tests.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

// One spectrum with buffers of its own, so that a whole file can be held at once: each output
// spectrum needs one channel from every input.
struct Input {
  int nZ = 0, n = 0;
  double z[kMaxZ];
  std::vector<double> x, y, dy;
};

std::vector<Input> read_all(int j, int nK, Err& error) {
  std::vector<Input> all(nK);
  for (int K = 1; K <= nK && error.ok(); ++K) {
    Input& s = all[K - 1];
    // Sized for the longest spectrum allowed, because n is known only after the read.
    s.x.resize(kMaxChannels);
    s.y.resize(kMaxChannels);
    s.dy.resize(kMaxChannels);
    olfgetspe(j, K, s.nZ, s.z, s.n, s.x.data(), s.y.data(), s.dy.data(), error);
  }
  return all;
}

// Reads both name and unit pairs from j, then writes them crosswise to out. The y coordinate is
// left alone.
void exchange_names(int j, int out, Err& error) {
  Text<40> xn, xu, zn, zu;
  olfcnug(j, "x", xn, xu, error);
  olfcnug(j, "z1", zn, zu, error);
  olfcnup(out, "x", zn, zu, error);
  olfcnup(out, "z1", xn, xu, error);
  olfcomadd(out, "x", "exchanged x<->z1", error);
}

// One file; false when the command ends here.
bool exchange_file(int j, Err& error) {
  const int nZ = iolfg(j, "#Z", error);
  if (!error.ok()) return false;
  // The new x is taken from z[0] alone, so a second z value would be lost; below, the address of a
  // single z is passed on, which suffices for nZ up to 1.
  if (nZ >= 2) {
    error.set(" x <-> z makes no sense if there are several z's");
    return false;
  }
  int out = 0, nK = 0, nKout = 0;
  olfheaddup(j, 0, out, nK, nKout, error);
  exchange_names(j, out, error);
  if (!error.ok()) return false;
  bool same_length = false, common = false;
  int N1 = 0, nc = 0;
  std::vector<double> xc(kMaxChannels);
  std::vector<int> offsets(kMaxSpectra);
  commonscale(j, 1, same_length, N1, common, nc, xc.data(), offsets.data(),
              error);
  if (!error.ok()) return false;
  if (!common) {
    std::cout << " there is no common x-scale\n";
    // A refusal returns false without an error text; the caller then leaves out the remaining
    // files as well.
    if (qask(" Proceed using channel numbers ?") == 0) return false;
    if (!same_length) {
      std::cout << " channel number is not constant - case not allowed\n";
      return false;
    }
    nc = N1;
  }
  // Positions turn into spectra, so nc must obey the limit for spectra, not the one for channels.
  if (nc > kMaxSpectra) {
    error.set(" " + std::to_string(nc) + " channels, but only " +
              std::to_string(kMaxSpectra) + " spectra are allowed");
    return false;
  }
  const std::vector<Input> in = read_all(j, nK, error);
  if (!error.ok()) return false;
  std::vector<double> x, y, dy;
  for (int i = 1; i <= nc; ++i) {
    x.clear();
    y.clear();
    dy.clear();
    for (const Input& s : in) {
      // Position i of the common grid is channel i - offset of this spectrum. With offset 3,
      // position 5 is channel 2, while position 3 gives 0 and is skipped: this spectrum has no
      // point there.
      const int c = common ? i - offsets[&s - in.data()] : i;
      if (c < 1 || c > s.n) continue;
      // The offset is trusted only if the x found there agrees with the grid within the tolerance
      // of qeqeps; otherwise points of different x would be mixed.
      if (common && !qeqeps(s.x[c - 1], xc[i - 1])) {
        error.set("There might be a slight difference in z values");
        return false;
      }
      x.push_back(s.z[0]);
      y.push_back(s.y[c - 1]);
      dy.push_back(s.dy[c - 1]);
    }
    int n = static_cast<int>(x.size());
    if (n < 1 || n > kMaxSpectra) {
      std::cout << " i1, nC1 " << i << " " << n << '\n';
      absturz("ORV/mx",
              n < 1 ? "created empty spectrum" : "created too long spectrum");
    }
    // The new x values arrive in the order of the input spectra, which need not be sorted by z.
    sortchannels(x.data(), y.data(), dy.data(), n, 0);
    const double z = xc[i - 1];
    olfputspe(out, i, nZ, &z, n, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return false;
  }
  olfclos(out, nc, error);
  return error.ok();
}

}  // namespace

void orgspectraexch(int count, const int numbers[], int /*in_place*/,
                    Err& error) {
  if (count <= 0) return error.set(" ");
  for (int f = 0; f < count; ++f)
    if (!exchange_file(numbers[f], error)) return;
}

}  // namespace orv
