// Light-scattering reduction: the susceptibility segments.
#include "raw/light/susceptibility.h"

#include <algorithm>
#include <vector>

#include "directory/unit_conversion.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/named_quantities.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/safe_math.h"

namespace orv {

namespace {

const double kBoltzmann = double(0.0861733f);  // meV/K
constexpr double kLowestTemperature = 0.1;     // K

struct Segment {
  std::vector<double> x, y, dy;
  void add(double xi, double yi, double dyi) {
    x.push_back(xi);
    y.push_back(yi);
    dy.push_back(dyi);
  }
  void reverse() {
    std::reverse(x.begin(), x.end());
    std::reverse(y.begin(), y.end());
    std::reverse(dy.begin(), dy.end());
  }
  int n() const { return static_cast<int>(x.size()); }
};

// Appends "iSEG" as the last z coordinate, with a placeholder in every
// spectrum.
void add_segment_coordinate(int j, int n, Err& error) {
  const int nZ = iolfg(j, "#Z", error);
  if (!error.ok()) return;
  // One slot more than kMaxZ, for the value appended behind a full set; susceptibility later
  // overwrites that value as z[nZ - 1].
  std::vector<double> z(kMaxZ + 1);
  for (int K = 1; K <= n && error.ok(); ++K) {
    int got = 0;
    olfgetz(j, K, got, z.data(), error);
    z[got] = 0.0;
    olfputz(j, K, got + 1, z.data(), error);
  }
  olfcnup(j, zlabel(nZ + 1), "iSEG", " ", error);
}

}  // namespace

void susceptibility(int j, int n, ScanKind kind, int& nK, Err& error) {
  nK = n;
  if (!error.ok()) return;
  add_segment_coordinate(j, n, error);
  if (!error.ok()) return;
  Text<24> xname, xunit;
  olfcnug(j, "x", xname, xunit, error);
  double h = 0.0;
  unitconv(kind == ScanKind::fabry_perot ? CTxt("GHz") : CTxt(xunit), "meV",
           h, error);
  if (!error.ok()) return;
  std::vector<double> z(kMaxZ), x(kMaxChannels), y(kMaxChannels),
      dy(kMaxChannels);
  // The source is always spectrum 1: its segments are appended at the end and it is then deleted,
  // which brings the next source to the front and keeps the order. With three Fabry-Perot spectra
  // nK goes 3, 5, 4, 6, 5, 7, 6.
  for (int s = 0; s < n; ++s) {
    int nZ = 0, nC = 0;
    olfgetspe(j, 1, nZ, z.data(), nC, x.data(), y.data(), dy.data(), error);
    const double T = rzolfgg(j, 1, "T", "K", error);
    if (!error.ok()) return;
    if (T < kLowestTemperature) return error.set("temperature too low");
    // Fabry-Perot shifts are taken as rising and Raman shifts as falling, so one segment of each
    // comes out backwards and is reversed: -5 .. -1 mirrors to 5 .. 1.
    Segment positive, negative;
    for (int i = 0; i < nC; ++i) {
      // Below zero e is negative, so -e = 1 - exp(-|x| h / kT) keeps the sign of the intensity and
      // its error; x = 0 goes to neither segment.
      const double e = dexp2(x[i] * h / (kBoltzmann * T)) - 1.0;
      if (x[i] > 0.0) positive.add(x[i], e * y[i], e * dy[i]);
      if (x[i] < 0.0) negative.add(-x[i], -e * y[i], -e * dy[i]);
    }
    (kind == ScanKind::fabry_perot ? negative : positive).reverse();
    const Segment* segments[2] = {&positive, &negative};
    for (int side = 0; side < 2; ++side) {
      const Segment& seg = *segments[side];
      // Fabry-Perot passes even an empty segment on, and the error from olfputspe then ends the
      // conversion with the source still in place.
      if (kind == ScanKind::raman && seg.n() == 0) continue;
      z[nZ - 1] = side == 0 ? -1.0 : 1.0;
      olfputspe(j, nK + 1, nZ, z.data(), seg.n(), seg.x.data(), seg.y.data(),
                seg.dy.data(), error);
      if (!error.ok()) return;
      ++nK;
    }
    olfdelspe(j, 1, error);
    if (!error.ok()) return;
    --nK;
  }
}

}  // namespace orv
