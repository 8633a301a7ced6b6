// "_mph": an incoherent inelastic spectrum S(q,w) turned into a one-phonon
// density of states by removing the multiphonon terms iteratively, in the
// multiphonon or in the Placzek expansion. Energies are handled in units
// of kT; the energy axis starts at 0 and is the energy the sample gives to
// the neutron.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "directory/spectrum_numerics.h"
#include "directory/unit_conversion.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/named_quantities.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/interrupt.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/range_tests.h"
#include "support/numerics/safe_math.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/integer_question.h"
#include "support/questions/pair_questions.h"
#include "support/questions/range_questions.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/integer_fields.h"
#include "support/text/list_syntax.h"
#include "support/text/nice_number.h"
#include "transform/density_of_states.h"

namespace orv {

namespace {

constexpr double kBoltzmann = static_cast<double>(0.0861733f);
constexpr double kRest = 9.3148e11;        // meV per amu
constexpr double kHbarC = 1.97329e6;       // meV A
constexpr double kHbar2PerAmu = 4.178855034117308;  // meV A^2
constexpr double kOverflow = 1e16;
constexpr double kPlaczekBound = 1e5;
constexpr int kMaxOrder = 10;

const char* const kRefused = "Ruecksprung leider unerwuenscht";

// The settings, kept from one use to the next.
struct Settings {
  int placzek = 0;
  int save_form = 1;
  int store_difference = 0;
  int guess_file = 0;
  Text<80> guess_list{"1"};
  // u0 enters once, in the factor that turns S into g; uT starts the displacement of the
  // iteration, or holds it throughout when keep is set.
  double u0 = 0, uT = 0;
  int keep = 0;
  double w1 = 0, w2 = 0;
  double wD = 0;
  double cutoff = 0;
  int ig = 1;
  int mmax = 5, mexit = 0;
  double precision = 6.0;
  double convergence = 0.8;
  int itmax = 12;
  Text<80> list{"*"};
};
Settings set;
// The displacement of the iteration and its last estimate.
double u = 0, u_new = 0;

double factorial[kMaxOrder + 1];
double binomial[kMaxOrder + 1][kMaxOrder + 1];

// Must run before iterate; dos calls it first. Values up to 10! = 3628800 are exact in a double,
// so binomial[5][2] is 120 / (2 * 6) = 10.
void build_tables() {
  factorial[0] = 1;
  for (int n = 1; n <= kMaxOrder; ++n) factorial[n] = factorial[n - 1] * n;
  for (int n = 0; n <= kMaxOrder; ++n)
    for (int i = 0; i <= n; ++i)
      binomial[n][i] = factorial[n] / (factorial[i] * factorial[n - i]);
}

struct FileContext {
  int k = 0;
  double T = 0, M = 0, f = 1;
  bool symmetrised = false;
  int guess = 0;       // guess file, 0 none
  bool guess_G = false;
};

enum class Outcome { results, settings, failed };

std::string fixed(const char* format, double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Channels 1..n (index 0 unused) of one spectrum and its conversion.
struct Spectrum {
  int n = 0;
  // W is the energy in units of kT, A the recoil energy at Q in the same units, and B = W *
  // (exp(W) - 1).
  std::vector<double> x, S, dS, Q, W, A, B;
};

// Turns S into an apparent g holding all orders; each iteration then folds the last estimate with
// itself, subtracts the resulting orders m >= 2 from the apparent g and compares old with new.
// G[m] and e count channels from 1, xs from 0. L returns the number of iterations finally allowed,
// including those granted on request.
Outcome iterate(const FileContext& fc, int j, int guess_spectrum,
                std::vector<std::vector<double>>& G, std::vector<double>& e,
                std::vector<double>& xs, int& L, Err& error) {
  auto fail = [&](const std::string& text) {
    error.set(text);
    return Outcome::failed;
  };
  const int N = kMaxChannels;
  Spectrum s;
  for (auto* v : {&s.x, &s.S, &s.dS, &s.Q, &s.W, &s.A, &s.B})
    v->assign(N + 2, 0.0);
  std::cout << " debug 1\n";
  olfgetxyd(fc.k, j, s.n, &s.x[1], &s.S[1], &s.dS[1], error);
  int nq = 0;
  calcqq(fc.k, j, &s.Q[1], nq, error);
  const double Ts = rzolfgg(fc.k, j, "T", "K", error);
  if (!error.ok()) return Outcome::failed;
  if (!qeqeps(Ts, fc.T)) return fail(" problems with temperature");
  std::cout << " debug 2\n";
  const int n = s.n;
  bool equidistant = false;
  double dx = 0;
  // The convolutions work on channel numbers alone: channel i must stand for (i - 1) * dx, so the
  // step has to be even and the axis has to start within a tenth of a step of 0.
  checkscale(n, &s.x[1], 0.1, equidistant, dx);
  if (!equidistant)
    return fail(" x-scale not equidistant in S(q,w), spectrum " +
                std::to_string(j));
  if (std::fabs(s.x[1]) >= 0.1 * dx)
    return fail(" X(1)<>0 in g(w), spectrum " + std::to_string(j));
  std::cout << " debug 3\n";
  if (fc.T <= 0) return fail("T<=0");
  if (fc.M <= 0) return fail("aM<=0");
  const double kT = kBoltzmann * fc.T;
  for (int i = 1; i <= n; ++i) {
    s.W[i] = fc.f * s.x[i] / kT;
    // With Q = 2 per A, M = 1 and T = 300 K the recoil energy is 8.36 meV and kT is 25.85 meV, so
    // A = 0.323.
    s.A[i] = s.Q[i] * s.Q[i] * kHbarC * kHbarC / (2 * fc.M * kRest * kT);
  }
  std::cout << " debug 4\n";
  for (int i = 1; i <= n; ++i)
    if (s.A[i] <= 0) return fail(" alpha<=0 (probably Q=0)");
  std::cout << " debug 5\n";
  for (int i = 1; i <= n; ++i) {
    s.B[i] = s.W[i] * (std::exp(s.W[i]) - 1);
    // Undoes S = A / (3 B) * g. The u0 factor uses the Q of the first channel for the whole
    // spectrum. B is 0 at W = 0, so a first channel at exactly zero energy ends as 0.
    double c = dexp1(-s.Q[1] * s.Q[1] * set.u0) * 3 * s.B[i] / s.A[i];
    // A symmetrised S carries an extra exp(W / 2) that has to go: at W = 1 the factor is 0.607.
    if (fc.symmetrised) c *= std::exp(-s.W[i] / 2);
    s.S[i] *= c;
    s.dS[i] *= c;
  }
  // The limit of g / B for w -> 0 with g = 9 w^2 / wD^3, where w^2 cancels against W^2. kT = 25
  // and wD = 50 give 9 * 625 / 125000 = 0.045. A wD of 0 selects the averaged extrapolation below.
  const double cD = set.wD > 0 ? 9 * kT * kT / std::pow(set.wD, 3) : 0;
  std::cout << " debug 6\n";
  std::vector<double> g_old(n + 2, 0.0), g_new(n + 2, 0.0);
  bool have_guess = false;
  if (fc.guess > 0) {
    std::cout << " debug 7\n";
    std::vector<double> xg(N + 1), yg(N + 1);
    int ng = 0;
    olfgetxy(fc.guess, guess_spectrum, ng, xg.data(), yg.data(), error);
    if (!error.ok()) return Outcome::failed;
    bool eq = false;
    double dg = 0;
    checkscale(ng, xg.data(), 0.1, eq, dg);
    if (!eq)
      return fail(" x-scale not equidistant in g_1, spectrum " +
                  std::to_string(j));
    if (std::fabs(xg[0]) >= 0.1 * dg)
      return fail(" X(1)<>0 in g_1, spectrum " + std::to_string(j));
    if (ng != n)
      std::cout << " WARNING/ different length of spectra " << j << '\n';
    // A guess shorter than the spectrum is 0 beyond its end.
    for (int i = 1; i <= std::min(n, ng); ++i)
      g_old[i] = fc.guess_G ? yg[i - 1] * s.B[i] : yg[i - 1];
    have_guess = true;
  }
  std::cout << " debug 8\n";
  // Relies on the ascending axis, so the count is the last channel at or below v. Offsets from
  // zero energy are one less than channel numbers, which makes offset i1 the first channel above
  // w1.
  auto count_at_or_below = [&](double v) {
    int c = 0;
    for (int i = 1; i <= n; ++i)
      if (s.x[i] <= v) ++c;
    return c;
  };
  const int nmax = count_at_or_below(set.cutoff) - 1;
  const int i1 = count_at_or_below(set.w1);
  const int i2 = count_at_or_below(set.w2);
  if (nmax < 4) return fail(" Less than 4 channels in allowed x-range");
  if (nmax < 2 * i2) return fail(" Extrapolating over more than half the w-range");
  if (i1 < 1) return fail(" low w cut-off too small, 0. not excluded");
  if (i2 - i1 < 1) return fail(" Void region from which to extrapolate");
  if (!set.placzek && i2 - i1 > 1)
    std::cout << " WARNING/ in calculation of <u^2> no averaging\n";
  std::cout << " debug 9\n";
  const int mmax = set.mmax;
  std::vector<int> nconv(mmax + 1, 0);
  // An m-fold convolution reaches m * nmax, cut at the end of the spectrum; orders above 2 are
  // then held to the range of order 2. With n = 100 and nmax = 40 the ranges are 40, 80, 80 and so
  // on.
  for (int m = 1; m <= mmax; ++m) nconv[m] = std::min(m * nmax, n - 1);
  for (int m = 3; m <= mmax; ++m) nconv[m] = nconv[2];
  const int nconvmax = nconv[mmax];
  G.assign(kMaxOrder + 1, std::vector<double>(n + 2, 0.0));
  // T1 and C cover both signs of the energy: t1 and cc take offsets from -n to n, stored shifted
  // by n. T1 lives across the iterations because it is mixed with its former self.
  std::vector<double> T1(2 * n + 1, 0.0), C(2 * n + 1, 0.0),
      Cn(n + 1, 0.0);
  auto t1 = [&](int k) -> double& { return T1[k + n]; };
  auto cc = [&](int k) -> double& { return C[k + n]; };
  std::cout << " debug 10\n";
  e.assign(n + 2, 0.0);

  L = set.itmax;
  for (int it = 1;; ++it) {
    std::cout << " iter : " << it << '\n';
    if (it == 1) {
      if (!have_guess)
        for (int i = 1; i <= n; ++i) g_old[i] = s.S[i];
    } else {
      g_old = g_new;
    }
    // Each iteration starts again from the full spectrum, so corrections of earlier iterations do
    // not add up.
    for (int i = 1; i <= n; ++i) {
      g_new[i] = s.S[i];
      e[i] = s.dS[i];
    }
    if (it == 1 || set.keep) {
      u = set.uT;
    } else {
      // With convergence 0.8, u = 0.010 and u_new = 0.020 the next u is 0.012.
      u = set.convergence * u + (1 - set.convergence) * u_new;
    }
    // The multiphonon form divides out the Debye-Waller factor with the Q of each channel; the
    // Placzek form leaves it in the data and expands it in powers of u below.
    if (!set.placzek)
      for (int i = 1; i <= n; ++i) {
        const double c = dexp1(s.Q[i] * s.Q[i] * u);
        g_new[i] *= c;
        e[i] *= c;
      }
    const double cf = it == 1 ? 0 : set.convergence;
    for (int k = 1; k <= nmax; ++k) {
      const int i = k + 1;
      const double w = s.W[i];
      // The two sides obey detailed balance: for g_old = 1 and W = 1 the new terms are 0.582 and
      // 1.582, a ratio of e.
      t1(k) = cf * t1(k) + (1 - cf) * g_old[i] / (w * (std::exp(w) - 1));
      t1(-k) = cf * t1(-k) + (1 - cf) * g_old[i] / (-w * (std::exp(-w) - 1));
    }
    if (set.wD > 0) {
      // Low offsets follow straight lines from cD at 0, whose slopes are the mean of (T1 - cD) / k
      // over offsets i1 .. i2, one for each side.
      double sN = 0, sP = 0;
      for (int k = i1; k <= i2; ++k) {
        sN += (t1(-k) - cD) / k / (i2 - i1 + 1);
        sP += (t1(k) - cD) / k / (i2 - i1 + 1);
      }
      for (int k = 0; k <= i1 - 1; ++k) {
        t1(-k) = cD + k * sN;
        t1(k) = cD + k * sP;
      }
    } else {
      // Without a Debye energy the means of both sides are joined by a straight line from offset
      // -i1 to i1: aN = 0.6, aP = 0.4 and i1 = 2 give 0.5 at offset 0.
      double aN = 0, aP = 0;
      for (int k = i1; k <= i2; ++k) {
        aN += t1(-k);
        aP += t1(k);
      }
      aN /= (i2 - i1 + 1);
      aP /= (i2 - i1 + 1);
      for (int k = -(i1 - 1); k <= i1 - 1; ++k)
        t1(k) = aN + (k + i1) * (aP - aN) / (2 * i1);
    }
    // C holds T_m, the m-fold convolution of T1, starting with m = 1.
    C = T1;
    std::vector<double> P(mmax + 1, 1.0);
    if (set.placzek) {
      // A goes as Q^2, so a does not depend on Q, and a * A / 3 equals u * Q^2, the exponent of
      // the Debye-Waller factor. Order k of that factor times the phonon series is therefore the
      // sum over m of binomial[k][m] * T_m * (-a)^(k - m); for k = 2 this is T_2 - 2 a T_1.
      const double a = 3 * u * s.Q[1] * s.Q[1] / s.A[1];
      if (a > kPlaczekBound) {
        std::cout << " jg iter u2TK Q**2 A : " << fc.guess << ' ' << it << ' '
                  << u << ' ' << s.Q[1] << ' ' << s.A[1] << '\n';
        return fail(" <u2> overflow/ G_0 > 1e5");
      }
      for (int m = 1; m <= mmax; ++m) P[m] = std::pow(-a, m);
      // Term m = 1 of that sum. It is assigned, not added, which clears what the last iteration
      // left before the later terms are added.
      for (int k = 2; k <= mmax; ++k)
        for (int i = 1; i <= nconv[k] + 1; ++i)
          G[k][i] = binomial[k][1] * t1(i - 1) * P[k - 1];
    }
    const int ig = set.ig;
    for (int m = 2; m <= mmax; ++m) {
      double last = 0;
      for (int i = 0; i <= nconv[m]; ++i) {
        // With ig > 1 the sum is formed for every ig-th offset in steps of ig, and the offsets
        // between repeat the last value: ig = 3 computes 0, 3, 6 and copies 0 to 1 and 2. Offset 0
        // is computed for any ig, so last is set before it is used.
        if (i % ig == 0) {
          // Keeps jj inside the range of T1 and i - jj inside that of the lower order: with nmax =
          // nconv[1] = 40 and i = 50, jj runs from 10 to 40.
          const int lo = std::max(-nmax, i - nconv[m - 1]);
          const int hi = std::min(nmax, i + nconv[m - 1]);
          double sum = 0;
          for (int jj = lo; jj <= hi; jj += ig) sum += t1(jj) * cc(i - jj);
          sum *= dx * ig;
          if (std::fabs(sum) > kOverflow) {
            std::cout << " m, i, yc :" << m << ' ' << i << ' ' << sum << '\n';
            return fail(" Convolution/ Arithmetic overflow imminent");
          }
          last = sum;
        }
        // cc still holds order m - 1 and is read for every computed i, so the new order waits in
        // Cn until the loop is done.
        Cn[i] = last;
      }
      for (int i = 0; i <= nconv[m]; ++i) cc(i) = cc(-i) = Cn[i];
      if (!set.placzek) {
        for (int i = 1; i <= nconv[m] + 1; ++i) G[m][i] = cc(i - 1);
      } else {
        for (int k = m; k <= mmax; ++k)
          for (int i = 1; i <= nconv[k] + 1; ++i)
            G[k][i] += binomial[k][m] * cc(i - 1) * P[k - m];
      }
    }
    for (int m = 2; m <= mmax; ++m)
      for (int i = 1; i <= nconv[m] + 1; ++i) {
        if (std::fabs(G[m][i]) > kOverflow) {
          std::cout << " nConv, m, i, YY :" << nconv[m] << ' ' << m << ' '
                    << i << ' ' << G[m][i] << '\n';
          return fail(" G->g/ Arithmetic overflow imminent");
        }
        // The conversion of S took out one factor A / 3, hence the power m - 1: at A = 0.3, order
        // 2 is subtracted with the weight 0.1 / 2 * B = 0.05 B.
        g_new[i] -= std::pow(s.A[i] / 3, m - 1) * s.B[i] / factorial[m] *
                    G[m][i];
      }
    // A density of states cannot be negative; overcorrected channels are set to 0 before they
    // enter u_new and the next T1.
    for (int i = 1; i <= nconvmax + 1; ++i) g_new[i] = std::max(g_new[i], 0.0);
    if (set.store_difference) {
      for (int i = 1; i <= n; ++i) {
        // B is 0 at zero energy, so channel 1 borrows the value of channel 2.
        const int jj = std::max(i, 2);
        G[1][i] = g_new[jj] / s.B[jj];
      }
    } else {
      for (int i = 1; i <= nconv[1] + 1; ++i) G[1][i] = t1(i - 1);
    }
    // Turns each G into its share of g with the weights of the subtraction. G is set anew in every
    // iteration before this, so the factors do not pile up.
    if (set.save_form == 1)
      for (int m = 1; m <= mmax; ++m)
        for (int i = 1; i <= n; ++i)
          G[m][i] *= std::pow(s.A[i] / 3, m - 1) * s.B[i] / factorial[m];
    // <u^2> is hbar^2 / (6 M) times the integral of g * coth(W / 2) / w. Up to channel i1 the
    // integrand is held at its value in channel i1 + 1, which avoids the division by 0 and suits a
    // g that goes as w^2, where the integrand is flat.
    double sum = 0;
    for (int i = 1; i <= nmax; ++i) {
      const int jj = std::max(i, i1 + 1);
      sum += g_new[jj] * dx / (std::tanh(s.W[jj] / 2) * s.x[jj]);
    }
    u_new = sum * kHbar2PerAmu / fc.M / 6;
    std::vector<double> a_new, a_old;
    for (int i = ig; i <= nconvmax; i += ig) {
      a_new.push_back(g_new[i]);
      a_old.push_back(g_old[i]);
    }
    const MatchResult r = mphmatch(a_new, a_old);
    if (it == 1) std::cout << '\n';
    std::cout << "  end of iteration" << cr3(it).str() << ", ratio ="
              << fixed("%7.4f", r.ratio) << ", -lg(match) ="
              << fixed("%4.1f", r.lambda) << ", <u2>="
              << fixed("%8.5f", u_new) << '\n';
    if (r.lambda >= set.precision) break;
    // The question below comes up when the limit is reached without the precision wanted; 0
    // accepts the result as it is.
    if (it < L) continue;
    const int more = iaskdmu("  How many more iterations (-1=settings)", L / 2,
                             -1, 100);
    if (more == -1) return Outcome::settings;
    if (more == 0) break;
    L += more;
  }
  xs.assign(s.x.begin() + 1, s.x.begin() + 1 + n);
  return Outcome::results;
}

// Asks a flag list over 1..n with the default text; false when none is
// flagged.
bool ask_list(CTxt prompt, Txt text, std::vector<char>& flags, int n,
              int& count) {
  for (;;) {
    Text<80> answer;
    fragetd(prompt, answer, text);
    std::unique_ptr<bool[]> f(new bool[n]());
    Err e;
    decnlist(answer, f.get(), n, e);
    if (!e.ok()) {
      std::cout << e.used() << '\n';
      continue;
    }
    flags.assign(n, 0);
    count = 0;
    for (int i = 0; i < n; ++i)
      if (f[i]) {
        flags[i] = 1;
        ++count;
      }
    // a list of no spectrum is refused and not kept as the next default
    if (count > 0) text.set(answer);
    return count > 0;
  }
}

// Runs one file through passes: questions, an iteration run for each chosen spectrum, storage, and
// the offer of another pass that starts from the first-order result. Each output file is made once
// and used again by later passes.
void treat_file(int k, Err& error) {
  std::vector<int> J(kMaxOrder + 1, 0);
  int nK = 0, nKout = 0;
  olfheaddup(k, 0, J[1], nK, nKout, error);
  if (!error.ok()) return;
  std::cout << " Uncorrected S(q,w) from file " << cl2(k).str() << '\n';
  FileContext fc;
  fc.k = k;
  if (!phonon_input(k, " input x coordinate = ", " Continue ?", fc.f, fc.M,
                    error))
    return;
  fc.T = rolfgg(k, "T", "K", error);
  const int gain = iolfg(k, "@sam-erg-gain", error);
  if (!error.ok()) return;
  if (gain != -1)
    return error.set(" works only for neutron energy gain convention");
  fc.symmetrised = qolfgdef(k, "?det-bal-sym", 0, error);
  if (!error.ok()) return;
  fc.guess = iaskdm(" Guess for g(w) from file no. (0=from S, -1=escape)",
                    set.guess_file, -1, memblockinq("nF"));
  if (fc.guess == -1) {
    set.guess_file = 0;
    return error.set(" ");
  }
  int nKg = nK;
  std::vector<char> guess_flags(nK, 1);
  if (fc.guess > 0) {
    std::vector<int> counts(kMaxSpectra);
    olfgetnofk(fc.guess, nKg, counts.data(), error);
    if (!error.ok()) return;
    if (nKg > nK) return error.set(" guess contains too many spectra");
    if (nKg < nK) {
      // a list of another count is asked again, and is not its default
      Text<80> list;
      int flagged = -1;
      while (flagged != nKg) {
        list = set.guess_list;
        if (!ask_list(" Name the " + std::to_string(nKg) +
                          " spectra for which a guess is given",
                      list, guess_flags, nK, flagged))
          return error.set(kRefused);
      }
      set.guess_list = list;
    }
    Text<40> g_name;
    Text<24> g_unit;
    olfcnug(fc.guess, "y", g_name, g_unit, error);
    if (!error.ok()) return;
    // The first letter tells g from G = g / B; iterate multiplies a G by B before using it.
    if (g_name(1) == 'g') {
      fc.guess_G = false;
    } else if (g_name(1) == 'G') {
      fc.guess_G = true;
    } else {
      return error.set(
          " y-coord of 1-phonon guess is neither g(..) nor G(..) but " +
          g_name.used());
    }
  }
  set.guess_file = fc.guess;  // a guess file that was refused is no default
  bool stored = false;
  for (;;) {  // passes
    raskpair(" Offset <u2(0)> (always fixed) and initial/fixed <u2(T)>",
             set.u0, set.uT, set.u0, set.uT);
    if (set.uT != 0) set.keep = qaskd(" Keep <u2> fixed", set.keep);
    raskrge(" Low w extrapolation from average over region", set.w1, set.w2,
            set.w1, set.w2);
    set.wD = raskdm(" Fixed Debye energy (else 0)", set.wD, 0, 1e10);
    // The range begins at w2, so a remembered cut-off below it is raised before it is offered as
    // the default.
    set.cutoff = raskdm(" High w cut-off", std::max(set.cutoff, set.w2),
                        set.w2, 1e10);
    // The refused 0 is not the next default.
    const int ig = iaskdm(" Grouping for convolution ", set.ig, 0, 4096);
    if (ig == 0) return error.set(kRefused);
    set.ig = ig;
    if (set.mexit == 0) set.mexit = set.mmax;
    for (;;) {
      int a = 0, b = 0;
      i2fraged(" Highest order internally / on exit", a, b, set.mmax,
               set.mexit);
      // At least 2, because order 2 sets the convolution range of the higher ones, and mexit <=
      // mmax, because orders above mmax stay 0 in G.
      if (2 <= b && b <= a && a <= kMaxOrder) {
        set.mmax = a;
        set.mexit = b;
        break;
      }
      gong(3);
    }
    set.precision = raskdm(" Required precision (-lg)", set.precision, 0, 30);
    set.convergence =
        raskdm(" Convergence factor (fraction of second but last g_1)",
               set.convergence, 0, 1);
    const int itmax =
        iaskdm(" Maximum number of iterations (-1=quit, 0=correct settings)",
               set.itmax, -1, 100);
    if (itmax == -1) return error.set(kRefused);
    if (itmax == 0) continue;
    set.itmax = itmax;
    std::vector<char> flags(nK, 0);
    int nsel = 1;
    if (nK < 2) {
      flags[0] = 1;
    } else if (!ask_list(" Iterations for spectra", set.list, flags, nK,
                         nsel)) {
      return error.set(kRefused);
    }
    // Guess map: each spectrum takes the guess of the last flagged one at
    // or before it (the first flagged one before that).
    std::vector<int> gmap(nK + 1, 0);
    if (nKg == nK) {
      for (int j = 1; j <= nK; ++j) gmap[j] = j;
    } else {
      // rank counts the spectra of the guess file: with four spectra and flags on 2 and 4, gmap is
      // 1, 1, 1, 2.
      int rank = 0, current = 1;
      for (int j = 1; j <= nK; ++j) {
        if (guess_flags[j - 1]) current = ++rank;
        gmap[j] = std::max(current, 1);
      }
    }
    std::string doc = "w = " + nice_text(set.w1) + "/" + nice_text(set.w2) +
                      "-" + nice_text(set.cutoff) +
                      (set.placzek ? ",  m <=" : ", (m)<=") +
                      cl3(set.mmax).str();
    doc = Text<80>(doc).used();
    if (set.wD > 0) doc += " wD=" + nice_text(set.wD);
    if (set.ig > 1) doc += " ig=" + cl3(set.ig).used();
    for (int m = 1; m <= set.mexit; ++m) {
      if (J[m] == 0) {
        int nk2 = 0, out2 = 0;
        olfheaddup(k, 0, J[m], nk2, out2, error);
        if (!error.ok()) return;
      }
      const bool difference = m == 1 && set.store_difference;
      const std::string digits = std::to_string(m);
      const std::string tag =
          difference ? "" : (set.placzek ? "_(" + digits + ")" : "_" + digits);
      const std::string name =
          set.save_form == 1 ? "g" + tag + "(q,w)" : "G" + tag + "(w)";
      olfcnup(J[m], "y", name, " ", error);
      const std::string line =
          (difference ? std::string("dos/ g(w) = full - g_2 - ..")
                      : digits + "-phn guess") +
          "/ " + doc;
      olfcomadd(J[m], "g" + cl2(m).str(), Text<80>(line).used(), error);
      if (!error.ok()) return;
    }
    int treated = 0;
    bool restart = false, cut_short = false;
    for (int j = 1; j <= nK; ++j) {
      interruption_point();
      if (!flags[j - 1]) continue;
      // Output spectra are numbered without gaps: choosing 2 and 5 fills 1 and 2.
      ++treated;
      std::string head = " iterations for spectrum " + std::to_string(j) + " :";
      if (nsel < nK) head += " output spectrum " + std::to_string(treated);
      std::cout << head << '\n';
      std::vector<std::vector<double>> G;
      std::vector<double> e, xs;
      int L = 0;
      const Outcome o = iterate(fc, j, gmap[j], G, e, xs, L, error);
      if (o == Outcome::failed) return;
      // The current spectrum is dropped unsaved. Those saved earlier in this pass stay in the
      // output until the next pass, which numbers from 1 again.
      if (o == Outcome::settings) {
        restart = true;
        break;
      }
      const int n = static_cast<int>(xs.size());
      for (int m = 1; m <= set.mexit; ++m) {
        std::cout << " going to save in J=" << J[m] << " K=" << j
                  << "n=" << n << '\n';
        olfcopz(k, J[m], j, treated, error);
        zero_not_finite(treated, n, xs.data(), &G[m][1], &e[1]);
        // The orders share one set of errors, those of the converted S; the subtraction adds
        // nothing to them.
        olfputxyd(J[m], treated, n, xs.data(), &G[m][1], &e[1], error);
        if (!error.ok()) return;
      }
      std::cout << " end saving g_()\n";
      stored = true;
      // Extra grants have at least doubled the limit, so a higher one is offered for the spectra
      // left: from 12, the default grants of 6 and then 9 lead to 27, past 24. An answer below 1
      // ends the pass.
      if (L >= 2 * set.itmax && treated < nsel) {
        set.itmax = iaskd("  Increase number of iterations", set.itmax);
        if (set.itmax < 1) {
          cut_short = true;
          break;
        }
      }
    }
    if (restart) continue;
    // The first order of this pass is the guess of the next.
    if (!cut_short) {
      // J[1] holds just the chosen spectra, so the selection becomes the guess flags and its count
      // nKg, from which the next pass builds gmap. After a shortened pass fewer than nsel were
      // written, and the former guess stays.
      fc.guess = J[1];
      fc.guess_G = set.save_form == 2;
      guess_flags = flags;
      nKg = nsel;
    }
    if (set.ig > 1) std::cout << " NOTE/ grouping factor still > 1\n";
    if (nsel < nK) std::cout << " NOTE/ some spectra are still uncorrected\n";
    if (!qask(" More iterations with new settings ?")) break;
  }
  if (!stored) {
    std::cout << "did not work ??\n";
    return;
  }
  std::cout << " m-phonon contributions ->\n";
  for (int m = 2; m <= set.mexit && error.ok(); ++m) olfclos(J[m], nK, error);
  std::cout << " 1-phonon contribution : new estimate ->\n";
  if (error.ok()) olfclos(J[1], nK, error);
}

}  // namespace

// Returns false with the error set when y is not an S, when an x other than w is declined, or when
// the unit or the mass fails. to_meV is the factor that brings x to meV.
bool phonon_input(int k, CTxt x_line, CTxt continue_prompt, double& to_meV,
                  double& mass, Err& error) {
  Text<40> y_name;
  Text<24> y_unit, x_name, x_unit;
  olfcnug(k, "y", y_name, y_unit, error);
  if (!error.ok()) return false;
  if (y_name(1) != 'S') {
    error.set("y-Coord is not S(..) but " + y_name.str());
    return false;
  }
  olfcnug(k, "x", x_name, x_unit, error);
  if (!error.ok()) return false;
  if (!(x_name == "w")) {
    std::cout << x_line.str() << x_name.used() << '\n';
    if (!qask(continue_prompt)) {
      error.set(" ");
      return false;
    }
  }
  to_meV = 1;
  unitconv(x_unit, "meV", to_meV, error);
  mass = rolfgg(k, "at-mass", "amu", error);
  if (!error.ok()) return false;
  std::cout << " atomic mass = " << nice_text(mass) << '\n';
  return true;
}

// ratio is the mean of new / old over channels with old > 0; lambda is -lg of the summed squared
// differences over the summed products. Old 1, 2 and new 1, 2.2 give ratio 1.05 and lambda =
// -lg(0.04 / 5.4) = 2.13. g_old must be at least as long as g_new.
MatchResult mphmatch(const std::vector<double>& g_new,
                     const std::vector<double>& g_old) {
  MatchResult r;
  int count = 0;
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < g_new.size(); ++i) {
    if (g_old[i] > 0) {
      r.ratio += g_new[i] / g_old[i];
      ++count;
    }
    s1 += g_new[i] * g_old[i];
    s2 += (g_new[i] - g_old[i]) * (g_new[i] - g_old[i]);
  }
  if (count > 0) {
    r.ratio /= count;
  } else {
    std::cout << " old guess g_1(w) == 0.\n";
  }
  // The 99.9 lies above 30, the highest precision treat_file accepts, so equal estimates end the
  // iteration.
  if (s1 > 0) {
    // Equal estimates are a perfect match.
    r.lambda = s2 > 0 ? -std::log10(s2 / s1) : 99.9;
  } else {
    std::cout << " new guess g_1(w) == 0. ?!\n";
    // 0 stands for no agreement, so any required precision above 0 keeps the iteration going.
    r.lambda = 0;
  }
  return r;
}

// Tables first, then the settings common to all files, then the files one by one until the first
// error. The answers stay in set for the next call.
void dos(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  build_tables();
  set.placzek = qaskdi(" Multiphonon (0) or Placzek (1) expansion",
                       set.placzek);
  set.save_form = iaskdm(" Save as g_(q,w) (1) or as G_(w) (2) (for m>1)",
                         set.save_form, 1, 2);
  set.store_difference =
      qaskd(" Save 1-phonon-term as (exp minus corr)", set.store_difference);
  for (int f = 0; f < count && error.ok(); ++f) treat_file(numbers[f], error);
}

}  // namespace orv
