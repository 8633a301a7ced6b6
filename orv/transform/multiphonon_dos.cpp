// "_muc": a density of states from a time-of-flight measurement at many
// scattering angles. The spectra of an angular range are summed with
// sin(theta) into one spectrum and a first density of states Z is made of
// it; then, a fixed number of times, the one- and multiphonon terms of Z
// integrated over that angular range (with a Debye-Waller factor D that
// may be iterated as well) are compared with the measured spectrum, and Z
// is corrected by their ratio or, after the switch iteration, by their
// difference.
//
// Energies are in meV, positive for neutron energy gain. The tables run
// over 2n points: the n channels of the summed spectrum, then n more on
// the same step beyond its last energy, which hold no data but receive the
// higher orders of the convolutions.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/safe_math.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/nice_number.h"
#include "transform/density_of_states.h"

namespace orv {

namespace {

constexpr double kNeutronMass = static_cast<double>(1.0087f);  // amu
constexpr double kBoltzmann = 0.0861771796027442;              // meV/K
constexpr double kDegree = 0.017453292519943295;
constexpr double kDebyeWallerExponent = 0.625;
constexpr double kTaper = 0.0025;
constexpr int kTaperChannels = 20;
constexpr int kMaxTerms = 10;

// The answers of the last use, for the whole run. The iteration writes the
// switch and D as well, so the next use offers the values it left.
struct Settings {
  int terms = 5;       // multiphonon terms
  int dwf = 1;         // 1: D is replaced by each new estimate
  int itmax = 20;      // iterations (0 still runs one)
  int switch_it = 10;  // corrections multiplicative while not 0
  // Debye-Waller factor.
  double D = static_cast<double>(0.05f);
  int lowch = 25;  // channels below which G0 goes as w^2
};
Settings set;

// Arrays indexed from 1, as the channels; index 0 unused.
using Column = std::vector<double>;

// The kinematic and thermal tables on the 2n points.
struct Tables {
  int n = 0, N = 0;
  double E0 = 0, dx = 0;
  Column x;       // energy transfer
  Column EF;      // final energy E0 + x
  Column h;       // exp(x / 2kT)
  Column twoxsh;  // (h - 1/h) x
  Column twoch;   // h + 1/h
  // Q^2 in energy units at the mean, the largest and the smallest angle.
  Column Qm, Qb, Qc;
  std::vector<Column> Qtab;  // [k]: (Qb^(k+1) - Qc^(k+1)) / (2(k+1))
  Column fact;               // [j]: 1/(j+1)!, j = 0 .. terms + 1
  double cos_min = 0, cos_max = 0, cos_mean = 0;
};

// Reads "T" of the file and fills the tables for the energies t.x of the
// 2n points, the incident energy E0 and the angular range zmin..zmax.
void prepsub(int file, double E0, int n, int terms, double zmin, double zmax,
             Tables& t, Err& error) {
  const double T = rolfgg(file, "T", "K", error);
  if (!error.ok()) return;
  const double kT = T * kBoltzmann;
  const int N = 2 * n;
  t.n = n;
  t.N = N;
  t.E0 = E0;
  for (Column* c : {&t.EF, &t.h, &t.twoxsh, &t.twoch, &t.Qm, &t.Qb, &t.Qc})
    c->assign(N + 1, 0.0);
  t.cos_min = std::cos(zmin * kDegree);
  t.cos_max = std::cos(zmax * kDegree);
  t.cos_mean = std::cos(0.5 * (zmax + zmin) * kDegree) *
               std::cos(0.5 * (zmax - zmin) * kDegree);
  t.Qtab.assign(terms + 1, Column(N + 1, 0.0));
  for (int i = 1; i <= N; ++i) {
    const double x = t.x[i];
    const double h = std::exp(dquot0(0.5 * x, kT));
    t.h[i] = h;
    t.twoxsh[i] = (h - 1 / h) * x;
    t.twoch[i] = h + 1 / h;
    t.EF[i] = E0 + x;
    const double root = 2 * dsqrt0(E0 * t.EF[i]);
    t.Qm[i] = E0 + t.EF[i] - root * t.cos_mean;
    t.Qb[i] = E0 + t.EF[i] - root * t.cos_max;
    t.Qc[i] = E0 + t.EF[i] - root * t.cos_min;
    for (int k = 1; k <= terms; ++k)
      t.Qtab[k][i] =
          (std::pow(t.Qb[i], k + 1) - std::pow(t.Qc[i], k + 1)) / (2 * (k + 1));
  }
  t.fact.assign(terms + 2, 1.0);
  for (int j = 1; j <= terms + 1; ++j) t.fact[j] = t.fact[j - 1] / (j + 1);
}

// Z scaled to unit area over the n channels (all 2n points divided).
void normalise(Column& Z, const Tables& t) {
  double area = 0;
  for (int i = 1; i <= t.n; ++i) area += Z[i] * t.dx;
  for (int i = 1; i <= t.N; ++i) Z[i] = dquot0(Z[i], area);
}

// Z brought to 0 at the last channel by a parabola over its last 20
// channels; nothing beyond it.
void taper(Column& Z, const Tables& t) {
  const int n = t.n;
  for (int i = n + 1; i <= t.N; ++i) Z[i] = 0;
  const double edge = Z[n - kTaperChannels];
  for (int i = n - kTaperChannels; i <= n; ++i)
    Z[i] = kTaper * edge * (n - i) * (n - i);
}

// What one file's scheme works on.
struct Scheme {
  Tables t;
  int first = 0;       // J(1), the summed spectrum, read back as the input
  std::vector<int> J;  // outputs J(1) .. J(terms + 5)
  int nK = 0;          // spectra of the original input (the reports)
  double to_meV = 1;   // factor of the input's x unit to meV
  double M = 0;        // atomic mass
  double zmin = 0;     // scattering angle of the first spectrum summed
  double zmax = 0;     // and of the last
  Column xin;          // energies in the unit of the input
  Column S, dS;        // summed spectrum (times sqrt of E_f/E0) and errors
  Column tofd;         // summed spectrum times (E_f/E0)^2
  Column G0, Z;        // measured and current density of states
  Column Pw;           // (neutron mass / M)^k, k = 0 .. terms
  double rQUAV = 0;    // mean ratio measured / calculated, times rgnorm
  double rgnorm = 0;   // calculated over measured area
  Column Mcalc;        // calculated spectrum of the last iteration
};

// The angle sum: spectra jmin..jmax of file k summed with
// sin(theta) by the trapezoidal rule in the angle, stored as spectrum 1 of
// J(1). False when the command ends.
bool sum_over_angles(int k, Scheme& sc, Err& error) {
  const int nZ = iolfg(k, "#Z", error);
  if (!error.ok()) return false;
  std::cout << "nZ = " << nZ << '\n';
  std::vector<double> z(kMaxSpectra + 1, 0.0);
  int nK = 0;
  olfget1zofk(k, 1, nK, &z[1], error);
  if (!error.ok()) return false;
  Column phi(nK + 1, 0.0), sn(nK + 1, 0.0);
  for (int u = 1; u <= nK; ++u) {
    phi[u] = z[u] / 2;
    sn[u] = std::sin(phi[u] * kDegree);
  }
  std::cout << "nK = " << nK << '\n'
            << "jin = " << k << '\n'
            << "number of spectra: " << nK << '\n';
  // The channels and energies are those of spectrum 3; a file of fewer
  // spectra ends here with the memory's message.
  std::vector<double> x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  int n = 0;
  olfgetx(k, 3, n, x.data(), error);
  if (!error.ok()) return false;
  const std::vector<double> x3(x.begin(), x.begin() + n);
  // Spectrum 0 does not exist, and a range of one angle sums to nothing.
  const int jmin = iaskmu("number min of spectrum for int", 1, nK - 1);
  const int jmax = iaskmu("number max of spectrum for int", jmin + 1, nK);
  std::cout << "outer: " << nice_text(z[jmin]) << ' ' << nice_text(z[jmax])
            << '\n';
  std::vector<double> sum(n, 0.0), var(n, 0.0);
  for (int u = jmin; u <= jmax; ++u) {
    int nu = 0;
    olfgetxyd(k, u, nu, x.data(), y.data(), dy.data(), error);
    if (!error.ok()) return false;
    if (nu < n) {
      error.set(" spectrum " + std::to_string(u) +
                " has fewer channels than spectrum 3");
      return false;
    }
    double w = 0;
    if (u > jmin) w += phi[u] - phi[u - 1];
    if (u < jmax) w += phi[u + 1] - phi[u];
    w *= 0.5 * sn[u];
    for (int i = 0; i < n; ++i) {
      sum[i] += w * y[i];
      var[i] += (w * dy[i]) * (w * dy[i]);
    }
  }
  // Each channel's error follows from the spectra's errors through the
  // weights of the sum.
  for (double& v : var) v = std::sqrt(v);
  const int J1 = sc.J[1];
  olfcopz(k, J1, (jmin + jmax) / 2, 1, error);
  zero_not_finite(1, n, nullptr, sum.data(), var.data());
  olfputxyd(J1, 1, n, x3.data(), sum.data(), var.data(), error);
  olfclos(J1, sc.nK, error);
  if (!error.ok()) return false;
  std::cout << "Saved sin theta summed spectrum, 1\n";
  std::cout << "jin neu = " << J1 << '\n';
  sc.first = J1;
  sc.zmin = z[jmin];
  sc.zmax = z[jmax];
  return true;
}

// The summed spectrum read back, its tables and the first density of
// states.
bool first_density(Scheme& sc, Err& error) {
  const int J1 = sc.first;
  std::vector<double> x(kMaxChannels), y(kMaxChannels), dy(kMaxChannels);
  int n = 0;
  olfgetxyd(J1, 1, n, x.data(), y.data(), dy.data(), error);
  if (!error.ok()) return false;
  if (n <= kTaperChannels) {
    error.set(" summed spectrum has less than 21 channels");
    return false;
  }
  const int N = 2 * n;
  Tables& t = sc.t;
  t.x.assign(N + 1, 0.0);
  sc.xin.assign(N + 1, 0.0);
  sc.S.assign(N + 1, 0.0);
  sc.dS.assign(N + 1, 0.0);
  sc.tofd.assign(N + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    sc.xin[i] = x[i - 1];
    t.x[i] = sc.to_meV * x[i - 1];
    sc.S[i] = y[i - 1];
    sc.dS[i] = dy[i - 1];
  }
  t.dx = t.x[5] - t.x[4];
  for (int i = n + 1; i <= N; ++i) {
    t.x[i] = t.x[n] + (i - n) * t.dx;
    sc.xin[i] = t.x[i] / sc.to_meV;
  }
  const double E0 = rolfgg(J1, "E0", "meV", error);
  if (!error.ok()) return false;
  for (int i = 1; i <= n; ++i) {
    const double v = dquot0(t.x[i] + E0, E0);
    sc.tofd[i] = v * v * sc.S[i];
    sc.S[i] *= dsqrt0(v);
  }
  prepsub(J1, E0, n, set.terms, sc.zmin, sc.zmax, t, error);
  if (!error.ok()) return false;
  // The measured density of states, going as w^2 below lowch.
  Column& G0 = sc.G0;
  G0.assign(N + 1, 0.0);
  for (int i = set.lowch + 1; i <= N; ++i)
    G0[i] = dquot0(sc.S[i] * t.twoxsh[i] * t.h[i], t.Qtab[1][i]);
  double c2 = 0;
  for (int k = 1; k <= 3; ++k) {
    const int i = set.lowch + k;
    if (i <= N) c2 += dquot0(G0[i], t.x[i] * t.x[i]);
  }
  c2 *= 1.0 / 3;
  for (int i = 1; i <= std::min(set.lowch, N); ++i)
    G0[i] = c2 * t.x[i] * t.x[i];
  if (set.switch_it >= 1)
    for (int i = 1; i <= N; ++i) G0[i] = std::max(G0[i], 0.0);
  Column& Z = sc.Z;
  Z.assign(N + 1, 0.0);
  for (int i = 1; i <= n; ++i)
    Z[i] = std::exp(kDebyeWallerExponent * t.Qm[i] * set.D) * G0[i];
  taper(Z, t);
  normalise(Z, t);
  std::cout << "Settings:  nPHO " << set.terms << " iVIT: " << set.switch_it
            << '\n';
  return true;
}

// Stores y (n points, or all 2n with errors) as spectrum 1 of output j with
// the z values of the summed spectrum.
void store(const Scheme& sc, int j, int points, Column y, const Column* dy,
           Err& error) {
  olfcopz(sc.first, j, 1, 1, error);
  Column e = dy ? *dy : Column();
  zero_not_finite(1, points, nullptr, &y[1], dy ? &e[1] : nullptr);
  if (dy) {
    olfputxyd(j, 1, points, &sc.xin[1], &y[1], &e[1], error);
  } else {
    olfputxy0(j, 1, points, &sc.xin[1], &y[1], error);
  }
}

// The order functions of the last iteration, J(5) the density of states
// and J(6).. the orders 1.. normalised together to unit area.
void store_orders(const Scheme& sc, const Column& Z,
                  const std::vector<Column>& Ttab, Err& error) {
  const Tables& t = sc.t;
  std::cout << "da und nicht da\n";
  double area = 0;
  for (int i = 1; i <= t.N; ++i)
    for (int k = 1; k <= set.terms; ++k) area += Ttab[k][i];
  area *= t.dx;
  for (int L = 5; L <= set.terms + 5 && error.ok(); ++L) {
    Column y(t.N + 1, 0.0);
    for (int i = 1; i <= t.N; ++i)
      y[i] = L == 5 ? Z[i] : dquot0(Ttab[L - 5][i], area);
    store(sc, sc.J[L], t.N, y, &sc.dS, error);
    olfclos(sc.J[L], sc.nK, error);
    if (error.ok()) std::cout << "Saved multiplot 1, " << L << '\n';
  }
}

// The iterations: at least one, the order outputs stored in the last.
bool iterate(Scheme& sc, int s, Err& error) {
  const Tables& t = sc.t;
  const int n = t.n, N = t.N, terms = set.terms;
  Column& Z = sc.Z;
  const Column& G0 = sc.G0;
  Column T1 = Z;
  std::vector<Column> Ttab(terms + 3, Column(N + 1, 0.0));
  std::vector<double> p(N), a, R;
  Column msum(N + 1), msumdw(N + 1), rat(N + 1), msum1(N + 1);
  sc.Mcalc.assign(N + 1, 0.0);
  const int iterations = std::max(set.itmax, 1);
  for (int it = 1; it <= iterations; ++it) {
    std::cout << "Iteration number: " << it << '\n';
    if (s < it) set.switch_it = 0;
    if (it >= 2) {
      normalise(Z, t);
      T1 = Z;
    }
    double Dnew = 0;
    for (int i = 1; i <= n; ++i) {
      T1[i] = dquot0(T1[i], t.twoxsh[i]);
      Dnew += T1[i] * t.twoch[i] * t.dx * sc.Pw[1];
    }
    for (int i = 1; i <= n; ++i) {
      p[i - 1] = T1[n + 1 - i];
      p[n + i - 1] = T1[i];
    }
    Ttab[1] = T1;
    a.clear();
    for (int k = 1; k <= terms + 1; ++k) {
      vipho(a, R, p, t.dx, n, k);
      for (int i = 1; i <= N; ++i) Ttab[k + 1][i] = R[i - 1] * t.fact[k];
      a = R;
    }
    if (set.dwf == 1) set.D = Dnew;
    const double D = set.D;
    // Each order integrated over the angular range with its Debye-Waller
    // factor: I_k = integral of u^k e^-u from D Qc to D Qb.
    for (int i = 1; i <= N; ++i) {
      const double xb = D * t.Qb[i], xc = D * t.Qc[i];
      const double eb = dexp1(-xb), ec = dexp1(-xc);
      double I = ec - eb, ms = 0, msdw = 0;
      for (int k = 1; k <= terms; ++k) {
        I = k * I + std::pow(xc, k) * ec - std::pow(xb, k) * eb;
        ms += sc.Pw[k] * t.Qtab[k][i] * Ttab[k][i];
        Ttab[k][i] =
            dquot0(I * sc.Pw[k] * Ttab[k][i], t.h[i] * 2 * std::pow(D, k + 1));
        msdw += Ttab[k][i];
      }
      msum[i] = dquot0(ms, t.Qtab[1][i] * sc.Pw[1]);
      msumdw[i] = dquot0(msdw, t.Qtab[1][i] * sc.Pw[1]);
    }
    if (it == iterations) {
      store_orders(sc, Z, Ttab, error);
      if (!error.ok()) return false;
    }
    for (int i = 1; i <= N; ++i) {
      const double calc = msumdw[i] * t.twoxsh[i] * t.h[i];
      rat[i] = calc != 0 ? G0[i] / calc : 1;
      msum1[i] = t.twoxsh[i] * msum[i];
      sc.Mcalc[i] = calc;
    }
    std::cout << "in it\n";
    double calc_sum = 0, g_sum = 0, rat_sum = 0;
    for (int i = 1; i <= n; ++i) {
      calc_sum += sc.Mcalc[i];
      g_sum += G0[i];
      rat_sum += rat[i];
    }
    sc.rgnorm = dquot0(calc_sum, g_sum);
    sc.rQUAV = sc.rgnorm * rat_sum / n;
    for (int i = 1; i <= n; ++i) {
      const double r = rat[i] * sc.rgnorm;
      if (set.switch_it != 0) {
        Z[i] *= r;
      } else {
        Z[i] += (r - 1) * msum1[i];
      }
      if (G0[i] == 0) Z[i] = 0;
    }
    taper(Z, t);
  }
  return true;
}

// The one-phonon density of states from the measured spectrum less the
// multiphonon part, and the three outputs J(2) .. J(4).
void equit(Scheme& sc, const Column& R, double q, Err& error) {
  const Tables& t = sc.t;
  const int n = t.n, N = t.N;
  std::cout << "rQUAV (EQUI): " << nice_text(q) << '\n';
  Column U(N + 1, 0.0), Z1(N + 1, 0.0);
  double area = 0, EN = 0;
  for (int j = 1; j <= N; ++j) {
    const double EF = t.EF[j];
    EN = (t.E0 + EF - 2 * dsqrt0(t.E0 * EF) * t.cos_mean) *
         (t.cos_min - t.cos_max);
    U[j] = dquot0(sc.tofd[j] * t.twoxsh[j] * t.h[j] * t.E0, EN * EF * EF);
    Z1[j] = std::max(dquot0(U[j], q) - R[j], 0.0);
    if (j >= 2 && j <= n) area += t.dx * Z1[j];
  }
  std::cout << "EN = " << nice_text(EN) << '\n';
  std::cout << "bin hier an Partest 10\n";
  if (!qask(" Continue at point 10?")) return error.set(" ");
  for (int j = 1; j <= N; ++j) Z1[j] = dquot0(Z1[j], area);
  struct Output {
    const Column& y;
    const char* name;
    const char* title;
    const char* said;
  };
  const Output outputs[] = {
      {sc.tofd, "ESYEQ", "multiphonon DOS input UN(N)",
       "saved TOF distribution"},
      {U, "YEQF", "multiphonon DOS input Z0(N)", "saved Input distribution"},
      {Z1, "YM1", "multiphonon DOS input Z1(N)",
       "saved density of state calculated"},
  };
  for (int o = 0; o < 3 && error.ok(); ++o) {
    const int j = sc.J[2 + o];
    store(sc, j, n, outputs[o].y, nullptr, error);
    olfcnup(j, "y", outputs[o].name, " ", error);
    tolfp(j, "tit", outputs[o].title, error);
    olfclos(j, 0, error);
    if (error.ok()) std::cout << outputs[o].said << '\n';
  }
}

// The scheme on file k. False when the command ends here, with the error
// text set or, after "no" to "Continue at 1", without error.
bool treat_file(int k, int s, Err& error) {
  Scheme sc;
  sc.J.assign(set.terms + 6, 0);
  for (int L = 1; L <= set.terms + 5; ++L) {
    int nKout = 0;
    olfheaddup(k, 0, sc.J[L], sc.nK, nKout, error);
    if (!error.ok()) return false;
  }
  if (!phonon_input(k, "input x coordinate = ", " Continue?", sc.to_meV, sc.M,
                    error))
    return false;
  sc.Pw.assign(set.terms + 1, 1.0);
  for (int j = 1; j <= set.terms; ++j)
    sc.Pw[j] = sc.Pw[j - 1] * dquot0(kNeutronMass, sc.M);
  if (!sum_over_angles(k, sc, error)) return false;
  if (!qask("Continue at 1")) return false;
  if (!first_density(sc, error)) return false;
  if (!iterate(sc, s, error)) return false;
  Column R(sc.t.N + 1, 0.0);
  for (int i = 1; i <= sc.t.N; ++i) R[i] = sc.Mcalc[i] - sc.Z[i];
  std::cout << "Test\n"
            << "rQUAV: " << nice_text(sc.rQUAV) << '\n'
            << "rgnorm: " << nice_text(sc.rgnorm) << '\n';
  equit(sc, R, dquot0(sc.rQUAV, sc.rgnorm), error);
  return error.ok();
}

}  // namespace

void vipho(const std::vector<double>& a, std::vector<double>& out,
           const std::vector<double>& p, double dx, int n, int mode) {
  const int N = 2 * n;
  out.assign(N, 0.0);
  auto P = [&](int i) { return p[i - 1]; };
  if (mode == 1) {
    for (int i = 1; i <= N; ++i) {
      double sum = 0;
      for (int j = 0; j <= N - i; ++j) sum += P(i + j) * P(N - j);
      out[i - 1] = dx * sum;
    }
    return;
  }
  // a mirrored about the point below its first one: a(m) = a(1 - m).
  auto A = [&](int m) { return m >= 1 ? a[m - 1] : a[-m]; };
  for (int i = 1; i <= n; ++i) {
    double sum = 0;
    for (int k = 0; k <= N - 1; ++k) sum += P(N - k) * A(i - n + k);
    out[i - 1] = dx * sum;
  }
  for (int i = n + 1; i <= N; ++i) {
    double sum = 0;
    for (int k = 0; k <= 3 * n - i; ++k) sum += P(N - k) * a[i - n + k - 1];
    out[i - 1] = dx * sum;
  }
}

void muphdos(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  set.terms = iaskdmu("number of multiphonon terms: ", set.terms, 1, kMaxTerms);
  set.dwf = iaskdmu("iteration of DWF (1yes/0no): ", set.dwf, 0, 1);
  set.itmax = iaskdmu("maximal number of iterations: ", set.itmax, 0, 20);
  set.switch_it =
      iaskdmu("change from Dif to Quot: ", set.switch_it, 0, set.itmax);
  set.D = raskdmu("Debye Waller factor (first guess): ", set.D, 0, 1);
  set.lowch = iaskdmu("lower ch# for w^2 extrapolation: ", set.lowch, 0, 50);
  // The corrections turn additive after iteration s.
  const int s = set.switch_it >= 2 ? set.switch_it : set.itmax + 1;
  // Every file starts from the answers; what the last one's iteration
  // leaves of the switch and D are the next defaults.
  const int switch_answer = set.switch_it;
  const double D_answer = set.D;
  for (int f = 0; f < count; ++f) {
    set.switch_it = switch_answer;
    set.D = D_answer;
    if (!treat_file(numbers[f], s, error)) return;
  }
}

}  // namespace orv
