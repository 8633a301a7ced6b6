// Light-scattering reduction: the Fabry-Perot frequency axis and the peak
// locator.
#include "raw/light/fpi_axis.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/named_quantities.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/ml/parameter_register.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

// The speed of light rounded to 300, in units where c / (2 s) with s in mm comes out in GHz: a 3
// mm spacing gives a 50 GHz range.
constexpr double kLight = 300.0;  // mm GHz

int cut_chosen = 0;  // the kept answer to "Cut ghosts and central peak"

// Channels lr < i < cl and cr < i < rl stay when a cut was chosen.
struct CutBounds {
  bool cut = false;
  int lr = 0, cl = 0, cr = 0, rl = 0;
  // The bounds themselves are dropped: 10, 500, 525, 1015 keep 11 to 499 and 526 to 1014. Without
  // a cut the bounds are ignored.
  bool keeps(int i) const {
    return !cut || (lr < i && i < cl) || (cr < i && i < rl);
  }
};

// Spectrum K of jin on the frequency axis, stored as spectrum K of jout.
void rescale_spectrum(int jin, int jout, int K, const CutBounds& bounds,
                      Err& error) {
  std::vector<double> z(kMaxZ), x(kMaxChannels), y(kMaxChannels),
      dy(kMaxChannels);
  int nZ = 0, n = 0;
  // The whole spectrum is read into local arrays before anything is stored, so jin and jout may be
  // the same file.
  olfgetspe(jin, K, nZ, z.data(), n, x.data(), y.data(), dy.data(), error);
  const double s = rzxolfgg(jin, K, 1, "z0[fpi1]", "mm", error);
  if (!error.ok()) return;
  if (s <= 0.0) return error.set("nonpositive mirror spacing");
  const double F = rzxolfgg(jin, K, 1, "fsr", "chs.", error);
  if (!error.ok()) return;
  if (F <= 0.0) return error.set("fsr <= 0");
  // The halving is an integer division: 1024 channels give 512.5, midway between channels 512 and
  // 513, which becomes zero frequency.
  const double x0 = double(float(n / 2) + 0.5f);
  // GHz per channel, the range c / (2 s) spread over F channels. Both divisors were checked to be
  // above 0.
  const double width = kLight / 2.0 / s / F;
  std::vector<double> fx, fy, fdy;
  // Frequency falls as the channel number rises, so counting down stores x in ascending order.
  for (int i = n; i >= 1; --i) {
    if (!bounds.keeps(i)) continue;
    fx.push_back((x0 - i) * width);
    fy.push_back(y[i - 1]);
    fdy.push_back(dy[i - 1]);
  }
  olfputspe(jout, K, nZ, z.data(), static_cast<int>(fx.size()), fx.data(),
            fy.data(), fdy.data(), error);
}

// The sums S0 = sum y(i), S1 = sum (i - c) y(i) over c - w .. c + w
// within 1 .. n.
void moments(const double y[], int n, int c, int w, double& S0, double& S1) {
  S0 = S1 = 0.0;
  for (int i = std::max(1, c - w); i <= std::min(n, c + w); ++i) {
    S0 += y[i - 1];
    // Offsets are taken from c, so S1 / S0 is the shift of the centroid from c, not its channel.
    S1 += (i - c) * y[i - 1];
  }
}

}  // namespace

void normfpi(int n, const int files[], int in_place, Err& error) {
  if (!error.ok()) return;
  if (n < 1) return error.set(" ");
  // Asked once for all files, with the previous answer as the default.
  cut_chosen = qaskd("Cut ghosts and central peak", cut_chosen);
  CutBounds bounds;
  if (cut_chosen) {
    bounds.cut = true;
    bounds.lr = iexemlp("fpi-cut-lr");
    bounds.cl = iexemlp("fpi-cut-cl");
    bounds.cr = iexemlp("fpi-cut-cr");
    bounds.rl = iexemlp("fpi-cut-rl");
  }
  for (int f = 0; f < n; ++f) {
    int jout = 0, nKin = 0, nKout = 0;
    olfheaddup(files[f], in_place, jout, nKin, nKout, error);
    olfcnup(jout, "x", "f", "GHz", error);
    olfcomadd(jout, "t", "set x-scale for FPI", error);
    for (int K = 1; K <= nKin && error.ok(); ++K) {
      rescale_spectrum(files[f], jout, K, bounds, error);
      // Counts the spectra stored, the number olfclos is given.
      if (error.ok()) ++nKout;
    }
    if (!error.ok()) return;
    olfclos(jout, nKout, error);
  }
}

void locpeak(const double y[], int n, int centre, int search, int average,
             double& position, Err& error) {
  if (!error.ok()) return;
  if (centre < 1 || centre > n) return error.set("LocPeak/ nonsense ncentre");
  if (search < 1 || search > n / 2)
    return error.set("LocPeak/ nonsense nsearch");
  if (average < 1 || average > search)
    return error.set("LocPeak/ nonsense navge");
  double S0 = 0.0, S1 = 0.0;
  moments(y, n, centre, search, S0, S1);
  if (S0 == 0.0) return error.set("LocPeak/ no centroid");
  // The wide window gives the shift, rounded to a whole channel: sums 4 and 8 about channel 98
  // lead to channel 100.
  const int nearest = centre + static_cast<int>(std::lround(S1 / S0));
  moments(y, n, nearest, average, S0, S1);
  // Tested again because the narrower window has its own sum, which is 0 too if the window lies
  // wholly outside 1 .. n.
  if (S0 == 0.0) return error.set("LocPeak/ no centroid");
  // Set on success alone; an error leaves the caller's value as it was.
  position = nearest + S1 / S0;
  char line[96];
  std::snprintf(line, sizeof line, " located peak with %4d%4d%4d at %3d -> %9.4f",
                centre, search, average, nearest, position);
  std::cout << line << '\n';
}

}  // namespace orv
