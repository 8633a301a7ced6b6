// Full mode-coupling solver: the vertices of the wave-number grid, the
// non-ergodicity parameter by fixed-point rounds, the correlators by the
// decimation scheme of the schematic models, and their conversion into
// output spectra.
#include "fit/full_mct.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "fit/models/mct_scheme.h"
#include "fit/models/percus_yevick.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/named_quantities.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/constants.h"
#include "support/numerics/range_tests.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/text/nice_number.h"

namespace orv {

// Computes correlators, or their long-time limit f(q), from static structure factors by
// mode-coupling equations. One dialog fills a set of answers that the later steps share; each
// input spectrum then passes from state values and S(q) to frequencies, frictions and vertex
// tables, and on to fixed-point rounds or to the time solver, whose tables are converted for
// output. Both solutions use this contraction, which takes n^3 inner steps per call. Its out must
// not overlap a or b, which are still read while it is written. Helpers return false to stop their
// caller.
void vertex(int n, const double* V, const double* a, const double* b,
            double* out) {
  for (int i = 0; i < n; ++i) {
    double sum = 0;
    for (int j = 0; j < n; ++j) {
      const double* row = V + (size_t(i) * n + j) * n;
      double inner = 0;
      for (int k = 0; k < n; ++k) inner += row[k] * b[k];
      sum += a[j] * inner;
    }
    out[i] = sum;
  }
}

namespace {

using Values = std::vector<double>;

// The values are the numbers typed in the dialog and also the indices of the y labels in
// set_coordinates.
enum Output { kPhi = 1, kChiReal, kChiImag, kSpectrum, kNonErgodicity };

// The answers of the last call, the defaults of the next.
struct Answers {
  int correlator = 0;  // 1 density, 2 tagged
  int output = 0;      // an Output
  double precision = 0;
  int decimations = 0;
  int half_block = 0;
  double step = 0;      // initial time step h0 (psec)
  double lowest = 0;    // lowest frequency
  int points = 0;       // points of a frequency spectrum
  int iterations = 0;   // rounds of the f(q) iteration
};
// Read directly by the reading, solving and converting steps below, so it must be filled before
// any of them runs.
Answers answers;

bool dynamics() { return answers.output != kNonErgodicity; }

// The dialog; false when the command ends (error text set or silent).
bool ask_answers(Err& error) {
  Answers& a = answers;
  a.correlator =
      iaskdmu("Save correlator (1=density, 2=self)", a.correlator, 1, 2);
  a.output = iaskdmu("Save Phi(1), Chi'(2), Chi''(3), S(4), f(5)", a.output,
                     1, 5);
  a.precision = raskd("precision", a.precision);
  if (!dynamics()) {
    a.iterations = iaskd("max # iterations", a.iterations);
    // Fewer than one round ends the command without an error text, before an output file is
    // created.
    return a.iterations >= 1;
  }
  // Answers that the checks refuse are not kept as the next defaults.
  const int decimations = iaskdmu("# decimations", a.decimations, 1, 1000);
  const int half_block = iaskdmu("1/2 blocksize", a.half_block, 1, 1000);
  mct_check_blocks(decimations, half_block, kMctTableEntries, false, error);
  if (!error.ok()) return false;
  a.decimations = decimations;
  a.half_block = half_block;
  const double step = raskd("initial time step (psec)", a.step);
  // Written as a negated comparison so that a NaN is refused too.
  if (!(step > 0)) {
    error.set("initial time step must be positive");
    return false;
  }
  a.step = step;
  // Each decimation doubles the time step. With 16, 0.01 and 10 decimations this is 2 * 16 * 0.01
  // * 2^11 = 655.36 psec.
  const double tmax =
      2.0 * a.half_block * a.step * std::ldexp(1.0, a.decimations + 1);
  std::cout << " longest time will be " << nice_text(tmax) << '\n';
  // Phi has no question about points; convert then thins the time table to this limit.
  a.points = kMctBlockPoints;
  if (a.output == kPhi) return true;
  // The bounds come from the time table: nothing slower than its longest time, nothing faster than
  // its first step resolves. In the example above they are about 0.0015 and 15.9.
  a.lowest = raskdmu("Lowest frequency", a.lowest, 1 / tmax,
                     (1 / mathconst.twopi) / a.step);
  a.points = iaskdmu("Number of data points", a.points, 1, kMctBlockPoints);
  return true;
}

// The state point of one input spectrum.
struct State {
  double eta = 0, diam = 0, v2 = 0;
  double omega_rel = 0, friction = 0, omega_self = 0, friction_self = 0;
};

// A named quantity with its progress line; false with the error text set.
bool quantity(int k, int j, const char* name, const char* unit,
              const char* line, double& value, Err& error) {
  value = rzolfgg(k, j, name, unit, error);
  if (!error.ok()) return false;
  if (line != nullptr) std::cout << line << nice_text(value) << '\n';
  return true;
}

// The sphere diameter comes either from "diam" or, through the peak position, from "q0"; giving
// both is an error, giving neither returns the error of the q0 lookup. The eta read first is
// needed for that conversion.
bool read_state(int k, int j, State& s, Err& error) {
  if (!quantity(k, j, "eta", " ", " found eta = ", s.eta, error)) return false;
  s.diam = rzolfgg(k, j, "diam", "A", error);
  const bool with_diam = !absent_to_default(error);
  if (with_diam && !error.ok()) return false;
  // A separate error variable, since a missing q0 is normal when diam is there and must not end
  // the command.
  Err peak;
  const double q0 = rzolfgg(k, j, "q0", "A-1", peak);
  const bool with_peak = !(peak.sub(1, 4) == "&pnf");
  if (with_diam && with_peak) {
    error.set("found both diam and q0");
    return false;
  }
  if (!with_diam) {
    if (!peak.ok()) {
      error.set(peak);
      return false;
    }
    s.diam = percyevdiam(q0, s.eta);
  }
  std::cout << " found diam[A] = " << nice_text(s.diam) << '\n';
  if (!quantity(k, j, "<v^2>", "(A/psec)^2", " found T/m[(A/psec)^2] = ", s.v2,
                error))
    return false;
  // Both enter as divisors later: diam cubed in the density, and the density, proportional to eta,
  // in the vertices.
  if (!(s.diam > 0) || !(s.eta > 0)) {
    error.set(" invalid hard spheres parameters");
    return false;
  }
  if (!quantity(k, j, "Omega2_rel", " ", " found Omega_rel = ", s.omega_rel,
                error) ||
      !quantity(k, j, "Friction", "psec", " found Friction = ", s.friction,
                error))
    return false;
  if (answers.correlator != 2) return true;
  return quantity(k, j, "Omega2_rel_self", " ", " found Omega_rel_self = ",
                  s.omega_self, error) &&
         quantity(k, j, "Friction_self", "psec", " found Friction_self = ",
                  s.friction_self, error);
}

// The structure factor of one spectrum on its grid; false with the error
// text set.
struct Structure {
  Values q, s;
  double dq = 0;
  int nq = 0;
};

bool read_structure(int k, int j, int nspec, Structure& st, Err& error) {
  std::cout << " read S(q)\n";
  // The buffers have full channel capacity because the number of points is known only after
  // reading; they are cut to nq below.
  st.q.assign(kMaxChannels, 0.0);
  st.s.assign(kMaxChannels, 0.0);
  olfgetxy(k, j, st.nq, st.q.data(), st.s.data(), error);
  if (!error.ok()) return false;
  const int nq = st.nq;
  if (nq > kMaxSpectra) {
    error.set("too many spectra required");
    return false;
  }
  if (nq > kMctWaveNumbers) {
    error.set("too many q-points / recompile with bigger MK3V");
    return false;
  }
  // In time or frequency each wave number of each input gives its own output spectrum, so 50 wave
  // numbers and 3 inputs, 150 in all, are refused. f(q) needs one spectrum per input and is
  // exempt.
  if (dynamics() && nq * nspec > kMctWaveNumbers) {
    error.set("too many spectra required / recompile with bigger MK3V");
    return false;
  }
  st.q.resize(nq);
  st.s.resize(nq);
  bool equidistant = false;
  checkscale(nq, st.q.data(), 1e-6, equidistant, st.dq);
  if (!equidistant) {
    error.set("static structure must be given on equidistant grid");
    return false;
  }
  if (!(st.dq > 0) || st.q[0] < 0) {
    error.set("S(q) must be given on positive grid");
    return false;
  }
  // make_model replaces q by (i + 0.5) dq in the vertices, which holds only for such a grid: with
  // dq = 0.1 it starts at 0.05.
  if (!qeqtol(st.q[0], st.dq / 2, 1e-6)) {
    error.set("S(q): grid must start at 0.5 stepwidth");
    return false;
  }
  return true;
}

// The frequencies, friction constants and vertices of one state point.
struct Model {
  int nq = 0, nc = 0;
  Values omega2, gamma;
  Values v1, v2;  // nq^3 each
};

bool make_model(const State& s, const Structure& st, Model& md, Err& error) {
  const int nq = st.nq;
  std::cout << " set frequencies\n";
  // All values are tested before the first division by S.
  for (int i = 0; i < nq; ++i)
    if (!(st.s[i] > 0)) {
      error.set("S(q) <= 0");
      return false;
    }
  md.nq = nq;
  // Density entries take 0 .. nq-1 and tagged ones nq .. 2 nq - 1; correlators relies on this
  // layout.
  md.nc = answers.correlator == 2 ? 2 * nq : nq;
  md.omega2.assign(md.nc, 0.0);
  md.gamma.assign(md.nc, 0.0);
  Values c(nq);
  for (int i = 0; i < nq; ++i) {
    const double q2 = st.q[i] * st.q[i];
    // This is the density times the direct correlation function. It vanishes for S = 1, and with
    // it all vertices, leaving damped oscillators.
    c[i] = (st.s[i] - 1) / st.s[i];
    md.omega2[i] = s.v2 * s.omega_rel * q2 / st.s[i];
    md.gamma[i] = s.v2 * s.friction * q2 / st.s[i];
    if (md.nc > nq) {
      // The tagged particle has no structure of its own, so the division by S is absent.
      md.omega2[nq + i] = s.v2 * s.omega_self * q2;
      md.gamma[nq + i] = s.v2 * s.friction_self * q2;
    }
  }
  const double twopi = mathconst.twopi;
  // The number density of spheres with packing fraction eta, 6 eta / (pi d^3): about 0.955 for eta
  // = 0.5 and d = 1.
  const double rho = (12 * s.eta / twopi) / (s.diam * s.diam * s.diam);
  std::cout << " found density[A-3] = " << nice_text(rho) << '\n';
  std::cout << " set vertices\n";
  const double base = st.dq * st.dq * st.dq / (twopi * twopi) / rho;
  md.v1.assign(size_t(nq) * nq * nq, 0.0);
  md.v2.assign(size_t(nq) * nq * nq, 0.0);
  for (int i = 0; i < nq; ++i)
    for (int j = 0; j < nq; ++j)
      for (int k = 0; k < nq; ++k) {
        const double xi = i + 0.5, xj = j + 0.5, xk = k + 0.5;
        // The three wave numbers must form a triangle; other entries stay 0. For xi = 2.5 and xj =
        // 1.5, xk runs from 1.5 to 3.5, so k = 1, 2, 3. Half-integers are exact in binary, so the
        // limits need no tolerance.
        if (xk > xi + xj - 0.5 || xk < std::fabs(xi - xj) + 0.5) continue;
        const double w = xj * xk / std::pow(xi, 5);
        // By the law of cosines the bracket is twice the scalar product of the vectors i and j, in
        // units of dq^2.
        const double a = (xi * xi + xj * xj - xk * xk) * c[j];
        const double b = (xk * xk + xi * xi - xj * xj) * c[k] + a;
        const size_t at = (size_t(i) * nq + j) * nq + k;
        // v1 is symmetric in j and k. v2 is not: j carries the structure and belongs to the
        // density correlator, k to the tagged one.
        md.v1[at] = 0.125 * base * st.s[i] * st.s[j] * st.s[k] * w * b * b;
        md.v2[at] = 0.25 * base * st.s[j] * w * a * a;
      }
  return true;
}

// f(q) = m[f] / (1 + m[f]) by rounds from f = 1.
bool non_ergodicity(const Model& md, Values& f, Err& error) {
  std::cout << " now calculate f(q)\n";
  const int nq = md.nq;
  // The start must be 1, not 0: f = 0 is itself a fixed point and would be returned at once. As
  // the vertices are not negative, the rounds descend from 1 to the largest solution, which is the
  // glass value if there is one.
  f.assign(nq, 1.0);
  Values F(nq);
  for (int it = 1;; ++it) {
    if (it > answers.iterations) {
      error.set(" did not converge");
      return false;
    }
    vertex(nq, md.v1.data(), f.data(), f.data(), F.data());
    double change = 0;
    for (int i = 0; i < nq; ++i) {
      // Keeps the divisor F + 1 below positive.
      if (F[i] <= -1) {
        error.set("F(f)<-1");
        return false;
      }
      // A kernel of 4 gives f = 0.8.
      F[i] = F[i] / (F[i] + 1);
      change = std::max(change, std::fabs(F[i] - f[i]));
    }
    // Swapped before the test, so that f holds the newest round on return; vertex overwrites the
    // old values in F next time.
    f.swap(F);
    if (change < answers.precision) return true;
  }
}

// The correlators in time, one table per wave number.
bool correlators(const Model& md, std::vector<MctTable>& tables, Err& error) {
  std::cout << " set initial values\n";
  // For tagged output this covers both halves, since the density correlators are solved as well.
  for (double w2 : md.omega2)
    if (!(w2 > 0)) {
      error.set("Omega<=0 incompatible with Newtonian dynamics");
      return false;
    }
  const int nq = md.nq;
  MctProblem p;
  p.nd = answers.decimations;
  p.n = answers.half_block;
  p.h = answers.step;
  p.tol = answers.precision;
  p.omega2 = md.omega2;
  p.gamma = md.gamma;
  p.groups = {{0, nq}};
  // The tagged group follows the density group because its kernels need the density correlators.
  if (md.nc > nq) p.groups.push_back({nq, nq});
  // The density kernels from the density correlators, the tagged ones from
  // both kinds.
  p.kernels = [&md, nq](const double* phi, double* m, int first, int count) {
    // The range tells which kernels are wanted: first = 0 includes the density ones, a range
    // reaching beyond nq the tagged ones.
    if (first == 0) vertex(nq, md.v1.data(), phi, phi, m);
    // The argument order matters: density correlators go with j and tagged ones with k, as v2 was
    // built.
    if (first + count > nq) vertex(nq, md.v2.data(), phi, phi + nq, m + nq);
  };
  // Only the chosen kind is saved, so tables[i] belongs to wave number i in either case.
  const int offset = md.nc > nq ? nq : 0;
  for (int i = 0; i < nq; ++i) p.saved.push_back(offset + i);
  p.report = true;
  mct_solve(p, tables, error);
  if (!error.ok()) return false;
  std::cout << " now convert to output function\n";
  return true;
}

// The output spectrum of one wave number from its table.
bool convert(MctTable& table, Values& x, Values& y, Err& error) {
  const Answers& a = answers;
  const int lt = table.lt;
  x.clear();
  y.clear();
  if (a.output == kPhi) {
    // The smallest stride that keeps the output within the limit: lt = 1000 with 400 points gives
    // s = 3 and 333 points.
    const int s = std::max(1, (lt - 1) / a.points + 1);
    for (int i = 1; s * i <= lt; ++i) {
      x.push_back(table.ot[s * i]);
      y.push_back(table.ov[s * i]);
    }
    return true;
  }
  // A spectrum is mirrored about 0, so half the points are computed: 41 points give n = 20, and 2
  // * 20 + 1 = 41 are written. One or two points give n = 0 and are refused below.
  const int n = a.output == kSpectrum ? std::min(lt, (a.points - 1) / 2)
                                      : std::min(lt, a.points);
  if (n < 1) {
    error.set("Number of data points too small");
    return false;
  }
  Values w(n + 1);
  // Logarithmic steps from the lowest frequency to 1 / step: 0.1, 3.16, 100 for lowest 0.1, step
  // 0.01 and n = 3. A single point is set apart because n - 1 would be a zero divisor.
  for (int i = 1; i <= n; ++i)
    w[i] = n == 1 ? a.lowest
                  : a.lowest * std::exp(double(i - 1) / (n - 1) *
                                        std::log(1 / (a.step * a.lowest)));
  // The plateau is taken off before the transform, which needs a decaying function; a glass would
  // otherwise leave a constant. This alters the table in place, so it no longer holds Phi
  // afterwards.
  const double finf = mct_long_time_value(table, a.half_block, error);
  if (!error.ok()) return false;
  for (int k = 1; k <= (a.decimations + 1) * 2 * a.half_block + 1; ++k)
    table.ov[k] -= finf;
  Values Y(n + 1);
  for (int i = 1; i <= n; ++i)
    Y[i] = mct_fourier(table, a.half_block, a.decimations, w[i],
                       a.output == kChiReal);
  if (a.output != kSpectrum) {
    for (int i = 1; i <= n; ++i) {
      x.push_back(w[i]);
      y.push_back(w[i] * Y[i]);
    }
    return true;
  }
  x.assign(2 * n + 1, 0.0);
  y.assign(2 * n + 1, 0.0);
  // 0-based: the centre is element n.
  for (int i = 1; i <= n; ++i) {
    // Filling outward from the centre gives ascending x: -w2, -w1, 0, w1, w2 for n = 2.
    x[n - i] = -w[i];
    x[n + i] = w[i];
    y[n - i] = y[n + i] = 2 * Y[i] / mathconst.twopi;
  }
  // The plateau is an elastic line at frequency 0, drawn as a triangle of area finf between the
  // neighbours: finf = 0.5 and w1 = 0.1 give a height of 5. Without a plateau the mean of the
  // neighbours fills the centre.
  y[n] = std::max(2 * finf / (x[n + 1] - x[n - 1]), (y[n + 1] + y[n - 1]) / 2);
  return true;
}

// The output coordinates of file jout after the nz z values of the input.
void set_coordinates(int jout, int nz, Err& error) {
  static const char* const kY[] = {"", "Phi(q,t)", "Chi'(q,w)", "Chi''(q,w)",
                                   "S~(q,w)", "f(q)"};
  const int out = answers.output;
  if (dynamics()) {
    // In time and frequency output q is no longer the x axis, so it becomes one more z coordinate
    // after those of the input. For f(q) it stays on x.
    olfcnup(jout, zlabel(nz + 1), "q", "A-1", error);
    if (out == kPhi)
      olfcnup(jout, "x", "t", "psec", error);
    else
      olfcnup(jout, "x", "w/2pi", "THz", error);
  }
  olfcnup(jout, "y", kY[out], out == kSpectrum ? "THz-1" : " ", error);
}

// Names and units must match exactly, as the formulas convert nothing.
bool check_axes(int k, Err& error) {
  Text<40> name, unit;
  olfcnug(k, "x", name, unit, error);
  if (!error.ok()) return false;
  if (!(name == "q")) {
    error.set(" x-coordinate not q but " + name.used());
    return false;
  }
  if (!(unit == "A-1")) {
    error.set(" x-unit not A-1 but " + unit.used());
    return false;
  }
  olfcnug(k, "y", name, unit, error);
  if (!error.ok()) return false;
  if (!(name == "S(q)")) {
    error.set(" y-coordinate not S(q) but " + name.used());
    return false;
  }
  if (!(unit == " ")) {
    error.set(" y not dimensionless but in " + unit.used());
    return false;
  }
  return true;
}

// One input spectrum j of file k into the output jout.
bool one_spectrum(int k, int j, int nspec, int jout, int& nkout, Err& error) {
  int nz = 0;
  // One place more than the input can fill, for the q appended below.
  Values z(kMaxZ + 1);
  olfgetz(k, j, nz, z.data(), error);
  if (!error.ok()) return false;
  State s;
  Structure st;
  Model md;
  if (!read_state(k, j, s, error) || !read_structure(k, j, nspec, st, error) ||
      !make_model(s, st, md, error))
    return false;
  if (!dynamics()) {
    Values f;
    if (!non_ergodicity(md, f, error)) return false;
    olfputz(jout, j, nz, z.data(), error);
    zero_not_finite(j, md.nq, nullptr, f.data(), nullptr);
    olfputxy0(jout, j, md.nq, st.q.data(), f.data(), error);
    if (!error.ok()) return false;
    ++nkout;
    return true;
  }
  std::vector<MctTable> tables;
  if (!correlators(md, tables, error)) return false;
  Values x, y;
  for (int iq = 0; iq < md.nq; ++iq) {
    if (!convert(tables[iq], x, y, error)) return false;
    // Outputs are numbered in blocks of nq per input: with nq = 4, input 2 fills 5 to 8. This
    // requires the same nq in all spectra of the file.
    const int js = (j - 1) * md.nq + iq + 1;
    z[nz] = st.q[iq];
    olfputz(jout, js, nz + 1, z.data(), error);
    zero_not_finite(js, int(x.size()), x.data(), y.data(), nullptr);
    olfputxy0(jout, js, int(x.size()), x.data(), y.data(), error);
    if (!error.ok()) return false;
    ++nkout;
  }
  return true;
}

void one_file(int k, Err& error) {
  int jout = 0, nk = 0, nkout = 0;
  olfheaddup(k, 0, jout, nk, nkout, error);
  if (!error.ok()) return;
  // A true flag is reported as a curve; a failed lookup is caught by the next line.
  if (qolfgdef(k, "?cu ", 0, error)) return error.set(" File is a curve");
  if (!error.ok()) return;
  std::cout << " resetting xyz labels\n";
  if (!check_axes(k, error)) return;
  const int nz = iolfg(k, "#Z", error);
  set_coordinates(jout, nz, error);
  iolfp(jout, "?det-bal-sym", 0, error);
  iolfp(jout, "?sam-erg-gain", -1, error);
  olfcomadd(jout, "_", "mode-coupling model", error);
  if (!error.ok()) return;
  std::cout << " input spectra\n";
  const int nspec = iolfg(k, "#spectra", error);
  for (int j = 1; j <= nspec && error.ok(); ++j)
    if (!one_spectrum(k, j, nspec, jout, nkout, error)) return;
  // The output is closed only after all its spectra were written, with their count.
  if (error.ok()) olfclos(jout, nkout, error);
}

}  // namespace

// The dialog runs once and its answers hold for all selected files. The first error ends the loop,
// while outputs closed before it remain.
void fullmct(int count, const int numbers[], Err& error) {
  if (!error.ok()) return;
  if (!ask_answers(error)) return;
  for (int f = 0; f < count && error.ok(); ++f) one_file(numbers[f], error);
}

}  // namespace orv
