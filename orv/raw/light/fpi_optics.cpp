// Light-scattering reduction: the interferometer optics. The transmission
// is the pass amplitude z/(1 - z^2) summed over the entrance aperture
// (rings and angles) for each ring of the exit aperture, raised to the
// number of passes, and the rings of the exit aperture weighted by area.
#include "raw/light/fpi_optics.h"

#include <cmath>
#include <complex>
#include <vector>

#include "shell/memory/documentation_lines.h"
#include "shell/memory/named_quantities.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"

namespace orv {

namespace {

struct Optics {
  double k0 = 0.0;  // central wave number, cm-1
  double a = 0.0;   // entrance radius over focal length
  double b = 0.0;   // exit radius over focal length
  double d = 0.0;   // mirror spacing, cm
  double R = 0.0;   // reflectivity (amplitude per reflection)
  int passes = 0, angles = 0, rings_in = 0, rings_out = 0;
};

int rounded(double v) { return static_cast<int>(std::lround(v)); }

// The optics of spectrum K, read in the order of their table.
bool read_optics(int j, int K, Optics& o, Err& error) {
  o.k0 = rzolfgg(j, K, "k0", "cm-1", error);
  const double f = rzolfgg(j, K, "f-in", "cm", error);
  const double r_in = rzolfgg(j, K, "R-in", "cm", error);
  const double r_out = rzolfgg(j, K, "R-out", "cm", error);
  o.d = rzolfgg(j, K, "d-mirr", "cm", error);
  o.R = rzolfgg(j, K, "refl", " ", error);
  o.passes = rounded(rzolfgg(j, K, "#-pass", " ", error));
  o.angles = rounded(rzolfgg(j, K, "#-th", " ", error));
  o.rings_in = rounded(rzolfgg(j, K, "#-ri", " ", error));
  o.rings_out = rounded(rzolfgg(j, K, "#-ro", " ", error));
  if (!error.ok()) return false;
  if (f <= 0.0) return error.set("focus fi <= 0"), false;
  o.a = r_in / f;
  o.b = r_out / f;
  if (o.a <= 0.0 || o.b <= 0.0) return error.set("radii must be > 0"), false;
  if (o.passes < 1) return error.set("np < 1"), false;
  if (o.angles < 1 || o.rings_in < 1 || o.rings_out < 1)
    return error.set("# steps < 1"), false;
  return true;
}

// The transmission at the wave-number offset x.
double transmission(const Optics& o, double x) {
  const double pi = 4.0 * std::atan(1.0);
  const double norm = o.angles * o.a * o.rings_in;
  double y = 0.0;
  for (int m = 1; m <= o.rings_out; ++m) {
    const double rho = (m - 0.5) * o.b / o.rings_out;
    const double weight = 2.0 * rho * o.rings_out / o.b;
    std::complex<double> A = 0.0;
    for (int l = 1; l <= o.rings_in; ++l) {
      const double r = (l - 0.5) * o.a / o.rings_in;
      for (int t = 1; t <= o.angles; ++t) {
        const double theta = (t - 0.5) * pi / o.angles;
        const double L =
            std::sqrt(r * r + 1.0 + rho * rho - 2.0 * r * rho * std::cos(theta));
        const double phi = o.d * (L * x + (L - 1.0) * o.k0);
        const std::complex<double> z = o.R * std::polar(1.0, phi);
        const std::complex<double> denominator = 1.0 - z * z;
        if (denominator != 0.0) A += r * z / denominator;
      }
    }
    y += weight * std::pow(std::norm(A) / (norm * norm), o.passes);
  }
  return y;
}

}  // namespace

void optikfpi(int n, const int files[], int in_place, Err& error) {
  if (!error.ok()) return;
  std::vector<double> x(kMaxChannels), y(kMaxChannels);
  for (int f = 0; f < n; ++f) {
    int jout = 0, nKin = 0, nKout = 0;
    olfheaddup(files[f], in_place, jout, nKin, nKout, error);
    olfcomadd(jout, "_", "FPI Optik", error);
    for (int K = 1; K <= nKin && error.ok(); ++K) {
      int points = 0;
      olfgetx(files[f], K, points, x.data(), error);
      if (jout != files[f]) olfcopz(files[f], jout, K, K, error);
      Optics o;
      if (!error.ok() || !read_optics(files[f], K, o, error)) return;
      for (int i = 0; i < points; ++i) y[i] = transmission(o, x[i]);
      olfputxy0(jout, K, points, x.data(), y.data(), error);
      if (error.ok()) ++nKout;
    }
    if (!error.ok()) return;
    olfclos(jout, nKout, error);
  }
}

}  // namespace orv
