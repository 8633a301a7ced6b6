// "_coq": spectra measured at fixed scattering angles, S(2th,w), turned
// into spectra at constant momentum transfer. For every q of a q grid and
// every energy of an energy grid the angle at which that (q, w) was
// measured is found, and y is interpolated bilinearly between the two
// neighbouring angle spectra and their two neighbouring channels;
// optionally averaged over several q spread over an arc around each q.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "directory/neutron_kinematics.h"
#include "directory/unit_conversion.h"
#include "manip/grid_dialog.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/interrupt.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/array_questions.h"
#include "support/questions/grid_questions.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/text/general_form.h"
#include "support/text/nice_number.h"
#include "transform/density_of_states.h"

namespace orv {

namespace {

// Room for the q grid whichever way it is made; choose_q fills a buffer of this size and cuts it
// to the values used.
constexpr int kMaxQ = 920;
constexpr int kMaxSlices = 100;

// The answers of the last use, for the whole run.
struct Memory {
  int option = 1;
  int slices = 30;
  int min_channels = 1;
  // 0 means not yet answered; the largest inelastic q of the file is offered then.
  double limit = 0;
  double radius = 0;
  double step = 0;  // q(2) - q(1) of the grid the radius was offered for
};
// Answers are stored as they are given, before later checks can fail; only the radius waits until
// it is known to be positive.
Memory mem;

// The q grid, slices and minimum of one command, set by its first file.
struct Sampling {
  std::vector<double> q;
  // Same length, one entry per slice; coqslices fills both.
  std::vector<double> d, g;  // slice offsets and weights
  int min_channels = 1;
  std::string label;
};

// The angle in degrees with its channels. x must ascend, since the channels are found by binary
// search.
struct AngleSpectrum {
  double th2 = 0;
  std::vector<double> x, y, dy;
};

// The last index i (0-based) with v[i] <= t, -1 when none.
int last_at_or_below(const std::vector<double>& v, double t) {
  // v must ascend. For v = {1, 2, 2, 5}, t = 2 gives 2 (the last of equals), t = 0 gives -1 and t
  // = 9 gives 3.
  const auto it = std::upper_bound(v.begin(), v.end(), t);
  return static_cast<int>(it - v.begin()) - 1;
}

// Asks for the q values, the slices and the arc radius. Returns false with the error text set when
// an answer or the grid cannot be used.
bool choose_q(double E0, const std::vector<AngleSpectrum>& sp,
              double qmax_inel, Sampling& smp, Err& error) {
  std::cout << "\n interpolation in q :\n"
               "    (1) equidistant q\n"
               "    (2) q(w=0)\n"
               "    (3) q(w=0) + inelastic extension\n"
               "    (4) enter individually\n";
  mem.option = iaskdmu(" Option", mem.option, 0, 4);
  std::vector<double>& q = smp.q;
  q.assign(kMaxQ, 0.0);
  int n = 0;
  switch (mem.option) {
    case 1:
      raskgrid("q", q.data(), kMaxQ, n);
      smp.label = " q = eqd.";
      break;
    case 2:
    case 3:
      // One q per angle spectrum; angles beyond the room for q are left out.
      n = static_cast<int>(std::min<size_t>(sp.size(), kMaxQ));
      for (int K = 0; K < n; ++K) q[K] = yq_of_0(E0, sp[K].th2);
      smp.label = " q(w=0)";
      if (mem.option == 3) {
        if (n < 2) {
          error.set(" nKsoll < 3");
          return false;
        }
        mem.limit = raskd(" Extend q-range up to",
                          mem.limit > 0 ? mem.limit : qmax_inel);
        // The last elastic step is carried on. It must be positive, else the loop below would
        // never approach the limit and would fill the whole buffer.
        const double dq = q[n - 1] - q[n - 2];
        if (dq <= 0) {
          error.set("q-step <= 0");
          return false;
        }
        // The limit itself is excluded: q ending in 1.8, 1.9 with limit 2.15 gains 2.0 and 2.1,
        // but not 2.2.
        while (q[n - 1] + dq < mem.limit && n < kMaxQ) {
          q[n] = q[n - 1] + dq;
          ++n;
        }
        smp.label = " q(w=0) + inelastic extension";
      }
      break;
    case 4:
      raskarray(q.data(), kMaxQ, n);
      smp.label = " q = entered";
      break;
    default:
      error.set("invalid choice");
      return false;
  }
  q.resize(n);
  mem.slices = iaskdmu(" No. of slices", mem.slices, 1, kMaxSlices);
  const int s = mem.slices;
  if (s == 1) {
    coqslices(1, 0.0, smp.d, smp.g);
  } else {
    double def = mem.radius;
    // For a new q step half of it is offered, so that arcs around neighbouring q just meet: step
    // 0.1 gives 0.05. With the step unchanged the last radius is offered again.
    if (n >= 2 && q[1] - q[0] != mem.step) {
      mem.step = q[1] - q[0];
      def = mem.step / 2;
    }
    const double R = raskdmu(" Radius of arc for Q sampling", def, 0.0,
                             std::max(qmax_inel, 0.0));
    if (R <= 0) {  // refused, and not the next default
      error.set("if no_of_slices > 0 then sampling_width > 0 required");
      return false;
    }
    mem.radius = R;
    coqslices(s, R, smp.d, smp.g);
    smp.label += " " + nice_text(R) + ", #=" + std::to_string(s);
  }
  return true;
}

// The interpolated y and dy of (q, w) at energy x_E; false when the point
// lies outside the measured range.
bool interpolate(const std::vector<AngleSpectrum>& sp,
                 const std::vector<double>& th2s, double E0, double qs,
                 double w, double x_E, double& Y, double& E) {
  // Needs w > -E0, which the caller checks first; otherwise the root below has no valid argument.
  const double k02 = kK2PerMeV * E0, k2 = kK2PerMeV * (E0 + w);
  const double cosine = (k02 + k2 - qs * qs) / (2 * std::sqrt(k02 * k2));
  // From q^2 = k0^2 + k^2 - 2 k0 k cos(2th). With k0 = k = 1, q = 1 gives cosine 0.5 and 60
  // degrees, while q = 2.5 gives -2.125, a q that no angle reaches.
  if (std::fabs(cosine) > 1) return false;
  const double th2 = std::acos(cosine) * 180 / M_PI;
  const int a = last_at_or_below(th2s, th2);
  // Both neighbours must exist: an angle below the first spectrum, or at or beyond the last, is
  // refused and never extrapolated. The angles have to ascend for this search.
  if (a < 0 || a == static_cast<int>(sp.size()) - 1) return false;
  const AngleSpectrum& A = sp[a];
  const AngleSpectrum& B = sp[a + 1];
  // Each spectrum is searched on its own, as the two need not share an x scale.
  const int i = last_at_or_below(A.x, x_E);
  const int j = last_at_or_below(B.x, x_E);
  if (i < 0 || j < 0 || i == static_cast<int>(A.x.size()) - 1 ||
      j == static_cast<int>(B.x.size()) - 1)
    return false;
  const double t = (th2 - A.th2) / (B.th2 - A.th2);
  // The channel edges are mixed by angle as well. With brackets 1..2 and 1..3, t = 0.5 and x_E =
  // 1.5, the edges are 1 and 2.5 and u is 1/3. Both lower edges are at or below x_E and both upper
  // ones above it, so u stays in [0, 1).
  const double x_lo = (1 - t) * A.x[i] + t * B.x[j];
  const double x_hi = (1 - t) * A.x[i + 1] + t * B.x[j + 1];
  const double u = (x_E - x_lo) / (x_hi - x_lo);
  // y and dy use the same weights; the errors are interpolated linearly, not added in squares.
  auto mix = [&](const std::vector<double>& va, const std::vector<double>& vb) {
    return (1 - t) * ((1 - u) * va[i] + u * va[i + 1]) +
           t * ((1 - u) * vb[j] + u * vb[j + 1]);
  };
  Y = mix(A.y, B.y);
  E = mix(A.dy, B.dy);
  return true;
}

// Turns one file into one constant-q file: copies the header, checks and renames the coordinates,
// reads the angle spectra, has the first file settle the sampling, then interpolates each q over
// the energy grid.
void file_to_q(int k, bool first, Sampling& smp, CTxt grid_doc, Err& error) {
  int jout = 0, nK = 0, nKout = 0;
  olfheaddup(k, 0, jout, nK, nKout, error);
  setgridj(k, error);
  const double E0 = rolfgg(k, "E0", "meV", error);
  if (!error.ok()) return;
  Text<24> name, unit;
  olfcnug(k, "z1", name, unit, error);
  if (!error.ok()) return;
  if (!(name == "2th"))
    return error.set(" WARNING/ z-coordinate not 2th but " + name.used());
  olfcnup(jout, "z1", "q", "A-1", error);
  olfcnug(k, "y", name, unit, error);
  if (!error.ok()) return;
  if (name == "S(2th,w)") {
    olfcnup(jout, "y", "S(q,w)", unit, error);
  } else if (name == "S~(2th,w)") {
    olfcnup(jout, "y", "S~(q,w)", unit, error);
  } else {
    return error.set("y-coordinate not S(2th,w) but " + name.used());
  }
  Text<24> x_name, x_unit;
  olfcnug(k, "x", x_name, x_unit, error);
  // c converts the file's x unit to meV. The grid and the stored x keep the file's unit, only w is
  // in meV: for x in ueV, 500 becomes 0.5.
  double c = 1;
  unitconv(x_unit, "meV", c, error);
  if (!error.ok()) return;

  std::vector<AngleSpectrum> sp(nK);
  std::vector<double> th2s(nK);
  double qmax_inel = 0;
  int ngrid = 0;
  double z[kMaxZ];
  for (int K = 1; K <= nK; ++K) {
    interruption_point();
    AngleSpectrum& s = sp[K - 1];
    int nZ = 0, n = 0;
    double* x = iwrk.x(1);
    double* y = iwrk.y(1);
    double* dy = iwrk.dy(1);
    olfgetspe(k, K, nZ, z, n, x, y, dy, error);
    if (!error.ok()) return;
    if (nZ != 1) return error.set("PROVISORISCH/ nZ<>1 verboten");
    s.th2 = th2s[K - 1] = z[0];
    setgridk(K, ngrid, error);
    if (!error.ok()) return;
    // Copied out because the same work arrays take the next spectrum.
    s.x.assign(x, x + n);
    s.y.assign(y, y + n);
    s.dy.assign(dy, dy + n);
    for (int i = 0; i < n; ++i)
      qmax_inel = std::max(qmax_inel, yq_of_w(c * x[i], E0, s.th2));
  }
  const std::vector<double> grid(iwrk.x(2), iwrk.x(2) + ngrid);
  if (nK > 0) {
    std::cout << " elast. q min = " << general_form(yq_of_0(E0, th2s[0]), 10, 4)
              << '\n'
              << " elast. q max = "
              << general_form(yq_of_0(E0, th2s[nK - 1]), 10, 4) << '\n';
  }
  std::cout << " inel.  q max = " << general_form(qmax_inel, 10, 4) << '\n';
  if (first) {
    if (!choose_q(E0, sp, qmax_inel, smp, error)) return;
    mem.min_channels = iaskdmu(" Minimal number of channels per Q",
                               mem.min_channels, 1, std::max(ngrid, 1));
    smp.min_channels = mem.min_channels;
  }
  olfcomadd(jout, "Q", ("coq/ " + smp.label + grid_doc.used()).substr(0, 40),
            error);
  if (!error.ok()) return;

  std::vector<double> X, Y, E;
  int stored = 0;
  for (size_t G = 0; G < smp.q.size(); ++G) {
    X.clear();
    Y.clear();
    E.clear();
    for (int e = 0; e < ngrid; ++e) {
      const double x_E = grid[e];
      const double w = c * x_E;
      double sy = 0, se = 0;
      bool kept = true;
      // A grid point counts only if every slice lies in the measured range; the first miss ends
      // the loop and the partial sums are dropped, as the weights would no longer be complete.
      for (size_t m = 0; m < smp.d.size() && kept; ++m) {
        if (w <= -E0) {
          std::cout << " K i E0 Xs " << G + 1 << ' ' << e + 1 << ' ' << E0
                    << ' ' << x_E << '\n';
          return error.set(" Impossible energy scale");
        }
        double yi = 0, ei = 0;
        kept = interpolate(sp, th2s, E0, smp.q[G] + smp.d[m], w, x_E, yi, ei);
        sy += smp.g[m] * yi;
        se += smp.g[m] * ei;
      }
      if (!kept) continue;
      X.push_back(x_E);
      Y.push_back(sy);
      E.push_back(se);
    }
    const int n = static_cast<int>(X.size());
    if (n < smp.min_channels || n == 0) continue;
    // Output spectra are numbered by those stored, so a q with too few channels leaves no gap.
    ++stored;
    zero_not_finite(stored, n, X.data(), Y.data(), E.data());
    olfputspe(jout, stored, 1, &smp.q[G], n, X.data(), Y.data(), E.data(),
              error);
    if (!error.ok()) return;
  }
  olfclos(jout, stored, error);
}

}  // namespace

// Places s offsets evenly from -R to R, weighted by the height of a half circle and divided by
// their sum. For s = 5 and R = 1 the heights 0, 0.866, 1, 0.866, 0 become 0, 0.317, 0.366, 0.317,
// 0. A single slice keeps offset 0 and weight 1, and returns before the division by s - 1.
void coqslices(int s, double R, std::vector<double>& d,
               std::vector<double>& g) {
  d.assign(s, 0.0);
  g.assign(s, 1.0);
  if (s < 2) return;
  double sum = 0;
  for (int m = 1; m <= s; ++m) {
    d[m - 1] = (2.0 * m - s - 1) * R / (s - 1);
    const double r = d[m - 1] / R;
    // The maximum keeps rounding at the ends, where r is 1 or -1, from putting a negative number
    // under the root.
    g[m - 1] = std::sqrt(std::max(0.0, 1 - r * r));
    sum += g[m - 1];
  }
  for (double& w : g) w /= sum;
}

void coq(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  std::cout << " choose energy grid :\n";
  Text<80> doc;
  setgridchoice(0, doc, error);
  if (!error.ok()) return;
  Sampling smp;
  // The sampling set by the first file serves the later ones unchanged, and the first error ends
  // the loop.
  for (int f = 0; f < count && error.ok(); ++f)
    file_to_q(numbers[f], f == 0, smp, doc, error);
}

}  // namespace orv
