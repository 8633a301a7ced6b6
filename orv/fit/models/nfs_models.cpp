// Model catalogue: the nuclear forward scattering family, the time spectrum
// of resonant nuclei behind a sample after a short excitation pulse.
//
// The resonant response of the sample is built on an equidistant frequency
// grid (a sum of Lorentzian lines, or the transform of a stretched
// exponential in time); the forward-scattered field exp(i L/2 response) - 1
// is transformed to the time grid, and its squared modulus, interpolated
// and summed over a train of bunches, is the model value.
#include <cmath>
#include <string>
#include <vector>

#include "fit/models/model_families.h"
#include "support/numerics/discrete_fourier.h"
#include "support/numerics/interpolation.h"
#include "support/numerics/safe_math.h"
#include "support/platform.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

constexpr double kHbar = 658.218;  // Planck's constant over 2 pi, neV ns
// The decay rate of the resonant amplitude (1/ns): the half natural width
// 2.3322869 neV over hbar.
constexpr double kG = 2.3322869 / kHbar;
constexpr double kTwoPi = 6.2831853;
constexpr int kMaxChannels = 16384;
constexpr int kMaxLines = 16384;
constexpr int kMaxBunches = 20;

// The texts a defined member appends to the family's common part.
struct Member {
  int i;
  const char* label;
  const char* formula;
  const char* parnames;
  const char* units;
};

constexpr Member kMembers[] = {
    {2, " 2 Gauss/ elastic", "2Gauss", "relAmp;w_sep;Gwid;rGwid",
     "0,0;?;?;0,0"},
    {7, " 2 delta lines/ exponential relaxation", "2delta",
     "relAmp;w_sep;1/tau;_rel", "0,0;?;-1,0;0,0"},
    {17, " 2 delta lines/ Kohlrausch relaxation", "2delta",
     "relAmp;w_sep;1/<tau>;beta", "0,0;?;-1,0;0,0"},
};

const Member* member_of(int i) {
  for (const Member& m : kMembers)
    if (m.i == i) return &m;
  return nullptr;
}

// A complex sequence as two real arrays, as the transforms take it.
struct Complex {
  std::vector<double> re, im;
  explicit Complex(int n) : re(n, 0.0), im(n, 0.0) {}
};

// The line list of the response by lines: position, amplitude and the
// width added to the natural one, all in 1/ns.
struct Lines {
  std::vector<double> pos, amp, width;
  int n = 0;
  double norm = 0;
  Lines() : pos(kMaxLines), amp(kMaxLines), width(kMaxLines, 0.0) {}
  void add(double w, double a, double gamma) {
    pos[n] = w, amp[n] = a, width[n] = gamma;
    ++n;
  }
};

// The frequency grid in transform order: 0, dw, .., (N/2 - 1) dw, then
// -N/2 dw up to -dw.
std::vector<double> frequency_grid(int N, double dw) {
  std::vector<double> w(N);
  for (int j = 0; j < N / 2; ++j) {
    w[j] = j * dw;
    w[N / 2 + j] = (j - N / 2) * dw;
  }
  return w;
}

// The line list of member 2 or 7; false for another member.
bool fill_lines(int i, const double p[], double ws, double dw, Lines& l) {
  if (i == 2) {
    const double width = p[13] / kHbar;
    nfs_setgauss(p[11], ws, width, dw, p[7], kMaxLines, l.n, l.pos.data(),
                 l.amp.data(), l.norm);
    nfs_setgauss(1 - p[11], -ws, width * p[14], dw, p[7], kMaxLines, l.n,
                 l.pos.data(), l.amp.data(), l.norm);
    return true;
  }
  if (i == 7) {
    const double gamma1 = std::fabs(p[13]);
    l.add(-ws, p[11], gamma1);
    l.add(ws, 1 - p[11], std::fabs(p[14]) * gamma1);
    l.norm = 1;
    return true;
  }
  return false;
}

// X + iY = sum_k a_k i g / (g + gamma_k - i (w - w_k)) on the grid w.
void response_by_lines(const std::vector<double>& w, const Lines& l,
                       Complex& r) {
  std::vector<double> s(l.n), s2(l.n), ga(l.n);
  for (int k = 0; k < l.n; ++k) {
    s[k] = kG + l.width[k];
    s2[k] = s[k] * s[k];
    ga[k] = kG * l.amp[k];
  }
  for (size_t j = 0; j < w.size(); ++j) {
    double x = 0, y = 0;
    for (int k = 0; k < l.n; ++k) {
      const double d = w[j] - l.pos[k];
      const double q = ga[k] / (d * d + s2[k]);
      x -= q * d;
      y += q * s[k];
    }
    r.re[j] = x;
    r.im[j] = y;
  }
}

// The response of two lines at -ws and +ws (weights p12 and 1 - p12) that
// relax by a stretched exponential: the envelope exp(-g t - (r t)^beta)
// is sampled on the first half of the time grid and transformed.
void response_by_transform(const double p[], int N, double dw, double ws,
                           Complex& r, Err& error) {
  const double dt = kTwoPi / (N * dw);
  const double c1 = dt * kG * std::sqrt(double(N));
  const double c2 = (1 - 2 * p[11]) * c1;
  const double beta = p[14];
  const double rate = dquot0(std::fabs(p[13]) * dgamma1(dquot0(1, beta)), beta);
  double f = 0;
  for (int j = 0; j < N / 2; ++j) {
    const double t = j * dt;
    f = std::exp(-kG * t - dpow0(t * rate, beta));
    const double phi = t * ws;
    r.re[j] = c2 * f * std::sin(phi);
    r.im[j] = -c1 * f * std::cos(phi);
  }
  if (f > p[7]) return error.set("S(qt)*e^{-G/2*t} does not decay below cut");
  int ifail = 0;
  c06fcf(r.re.data(), r.im.data(), N, ifail);
  if (ifail != 0) return error.set(" FFT t->w/ ifail = " + cl4(ifail).str());
  c06gcf(r.im.data(), N, ifail);
}

// The response X + iY of member i on the frequency grid.
void response(int i, const double p[], int N, double dw, Complex& r,
              Err& error) {
  const double ws = 0.5 * p[12] / kHbar;
  if (i == 17) return response_by_transform(p, N, dw, ws, r, error);
  Lines lines;
  if (i >= 10 || !fill_lines(i, p, ws, dw, lines))
    return error.set("NFS/ function undefined");
  if (!(lines.norm > 0))
    return error.set("bad parameters: resonance distribution nonnormalizable");
  for (int k = 0; k < lines.n; ++k) lines.amp[k] /= lines.norm;
  response_by_lines(frequency_grid(N, dw), lines, r);
}

// The field behind a sample of thickness L, without the unscattered pulse,
// transformed to the time grid: its squared modulus at the M = N/2 + 1
// times (j - 1) dt.
std::vector<double> time_spectrum(Complex& r, double L, Err& error) {
  const int N = int(r.re.size());
  const double h = 0.5 * L;
  for (int j = 0; j < N; ++j) {
    const double e = std::exp(-h * r.im[j]);
    const double a = h * r.re[j];
    r.re[j] = std::cos(a) * e - 1;
    r.im[j] = std::sin(a) * e;
  }
  int ifail = 0;
  c06fcf(r.re.data(), r.im.data(), N, ifail);
  if (ifail != 0) {
    error.set(" FFT/ ifail = " + cl4(ifail).str());
    return {};
  }
  std::vector<double> I(N / 2 + 1);
  for (size_t j = 0; j < I.size(); ++j)
    I[j] = r.re[j] * r.re[j] + r.im[j] * r.im[j];
  return I;
}

// y = p9 + the scaled spectrum summed over the bunches, after the checks
// of the bunch train and of the time range.
void bunch_sum(const double p[], const std::vector<double>& T,
               const std::vector<double>& I, double scale, int n,
               const double x[], double y[], Err& error) {
  const double nb = std::round(p[9]);
  if (!(nb >= 1)) return error.set("bad parameter: # bunches < 1");
  if (nb > kMaxBunches)
    return error.set("bad parameter: too many bunches required");
  if (nb >= 2 && !(p[10] > 0))
    return error.set("bad parameter: time between bunches nonpositive");
  if (n < 1) return;
  if (x[0] < T.front())
    return error.set("unphysical data set: experimental times < 0");
  // The spacing counts only from the second bunch on, so that one bunch
  // takes any p11.
  auto offset = [&](int k) { return k == 0 ? 0.0 : k * p[10]; };
  const double last = offset(int(nb) - 1) + x[n - 1];
  if (last > T.back())
    return error.set("t-step too short by a factor of " +
                     nice_text(last / T.back()));
  const int M = int(T.size());
  for (int i = 0; i < n; ++i) {
    double v = p[8];
    for (int k = 0; k < int(nb); ++k) {
      double value = 0;
      linintpolarray(T.data(), I.data(), M, x[i] + offset(k), value, 0, error);
      if (!error.ok()) return;
      v += scale * value;
    }
    y[i] = v;
  }
}

}  // namespace

void nfs_fut(int i, Txt label, Txt formula, Txt parnames, Txt units, int& nP) {
  label.set("NFS/");
  formula.set("I(t) < D(w)=");
  parnames.set("A;n/2;range;L;dL;Lwid;Lcut;cutoff;bgr;no-bunch;dt-bunch;");
  units.set("0,1;0,0;1,0;0,0;0,0;0,0;0,0;0,0;0,1;0,0;1,0;");
  nP = 11;
  const Member* m = member_of(i);
  if (m == nullptr) return label.set("&undefined");
  append(label, m->label);
  append(formula, m->formula);
  append(parnames, m->parnames);
  append(units, m->units);
  nP += 4;
}

void nfs_setgauss(double amp, double centre, double width, double dw,
                  double cutoff, int nmax, int& nl, double pos[], double ampl[],
                  double& norm) {
  if (nl >= nmax) return;
  pos[nl] = centre;
  ampl[nl] = amp;
  norm += amp;
  ++nl;
  const int pairs = (nmax - nl) / 2;
  for (int k = 1; k <= pairs; ++k) {
    const double d = k * dw;
    const double q = d / width;
    const double c = amp * std::exp(-q * q);
    if (c < amp * cutoff) return;
    pos[nl] = centre - d;
    pos[nl + 1] = centre + d;
    ampl[nl] = ampl[nl + 1] = c;
    nl += 2;
    norm += 2 * c;
  }
}

void nfs_fit(int i, const double p[], int n, const double x[], double y[],
             Err& error) {
  if (!error.ok()) return;
  const double half = std::round(p[1]);
  if (!(2 * half >= 5)) return error.set("bad parameter: not enough channels");
  if (2 * half > kMaxChannels)
    return error.set("bad parameter: too many channels");
  const int N = 2 * int(half);
  if (!(p[2] > 0)) return error.set("bad parameter: nonpositive stepwidth");
  const double dw = (kHbar / N) / p[2];
  const double scale =
      (p[0] / N) / (p[2] * p[2]) * kHbar * kHbar / (kTwoPi * kTwoPi);
  const double L = p[3] > 0 ? p[3] : 0;
  if (p[6] < 1 && p[4] > 0 && p[5] > 0)
    return error.set("Dickenverteilung -> koennte Fehler enthalten");
  Complex r(N);
  response(i, p, N, dw, r, error);
  if (!error.ok()) return;
  const std::vector<double> I = time_spectrum(r, L, error);
  if (!error.ok()) return;
  std::vector<double> T(I.size());
  for (size_t j = 0; j < T.size(); ++j) T[j] = j * kTwoPi / (N * dw);
  bunch_sum(p, T, I, scale, n, x, y, error);
}

}  // namespace orv
