// Model catalogue: quasielastic models among 151 to 197 (phonon and
// density-of-states shapes, relaxation functions in time, Lorentzian sums,
// the elastic line, jumps among two, three and six sites, Chudley-Elliot
// jump diffusion and rotational tunnelling).
//
// Each row is evaluated point by point in double precision; quantities
// that do not depend on x are computed once per call. A row with an
// elastic line adds it after all points hold the rest of the value. None
// of these rows reports an error: plain quotients by zero and roots of
// negative numbers give infinities or no number in the affected points.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "fit/models/model_row.h"
#include "fit/models/sphere_roots.h"
#include "support/numerics/safe_math.h"

namespace orv {

namespace {

// Fills y with one quasielastic model curve over the n points of x from the parameters p. A row
// function first derives what does not depend on x, such as structure factors, widths and weight
// grids; each_point then writes y, and elastic_line, where used, must follow because it adds to
// those values. Functions that take a number of sites or radii from a parameter may set Err and
// return before y is touched. kRows ties numbers, texts and parameter counts to the functions.
// Kept between calls are the per-thread search start of elastic_line and the sphere roots.
constexpr double kPi = 3.1415926536;                // ten decimals
constexpr double kTwoPi = double(6.2831853f);        // single precision
constexpr double kSqrt3 = double(1.7320508f);        // single precision
constexpr double kThird = 0.3333333333333333;
constexpr double kHbar = double(0.6582f);            // meV ps

// y[i] = f(x[i]) for every point.
template <class F>
void each_point(const double x[], double y[], int n, F f) {
  // y is overwritten, not added to. Where elastic_line follows, y must not share storage with x,
  // since the search and the spacing are read from x after this loop.
  for (int i = 0; i < n; ++i) y[i] = f(x[i]);
}

double sq(double a) { return a * a; }

// Lorentzian shapes of half width |w| centred at d: Lz is 0 where its
// denominator vanishes, Lp divides plainly.
double lz(double w, double d, double x) {
  return dquot0(std::fabs(w), sq(x - d) + sq(w));
}
// Neither shape carries 1/pi, so callers divide by kPi where they want area 1. With w = 0 at x = d
// this one forms 0/0, where lz gives 0.
double lp(double w, double d, double x) {
  return std::fabs(w) / (sq(x - d) + sq(w));
}

// Structure factor of jumps among three sites on a circle of radius r:
// (1 + 2 sin(z)/z) / 3, z = |r| |Q| sqrt(3); no number at z = 0.
double a3(double r, double Q) {
  // r sqrt(3) is the distance between two of three sites set 120 degrees apart. For small z the
  // result nears 1; at z = pi the sine vanishes and 1/3 remains.
  const double z = std::fabs(r) * std::fabs(Q) * kSqrt3;
  return (1.0 + 2.0 * std::sin(z) / z) * kThird;
}

// Where the last elastic-line search of this thread ended (1-based); it
// only shortens the next walk on the same grid.
thread_local int elastic_start = 1;

// Adds a delta function of area e at d, shared by the two grid points
// around it by linear interpolation and divided by their spacing. Nothing
// is added left of x(1), from x(n) on, or when the neighbours lie closer
// than 1e-20.
void elastic_line(const double x[], double y[], int n, double d, double e) {
  // The start left by an earlier call may belong to a longer grid, so it is clamped to this one,
  // which needs n >= 1. x must ascend: the walks then end with x(i) <= d < x(i+1). For x = 0, 0.5,
  // 1 and d = 0.6 a start at 1 moves to i = 2, the point 0.5.
  int i = std::clamp(elastic_start, 1, n);
  while (i < n && x[i] <= d) ++i;          // x(i+1) <= d
  while (i >= 1 && x[i - 1] > d) --i;      // x(i) > d
  elastic_start = std::max(i, 1);
  if (i < 1 || i >= n) return;
  const double delta = x[i] - x[i - 1];
  // The negated test also leaves on a spacing that is no number, which a plain delta < 1e-20 would
  // let through.
  if (!(delta >= 1e-20)) return;
  const double f = (d - x[i - 1]) / delta;
  // The shares 1 - f and f add up to 1, so on an even grid the added values times the spacing sum
  // to e. With d = 0.6 between 0.5 and 1, f is 0.2: the left point gets 0.8 e / 0.5, the right one
  // 0.2 e / 0.5.
  y[i - 1] += e * (1.0 - f) / delta;
  y[i] += e * f / delta;
}

// The elastic weight of a fraction ae of immobile scatterers and an EISF
// A0 of the mobile ones, scaled by |F|.
double elastic_weight(double F, double ae, double A0) {
  // Counterpart of the factor (1 - A0)(1 - |ae|)|F| on the quasielastic part in three_site_jumps
  // and rate_distribution; both add up to |F|. With ae = 0.2 and A0 = 0.5 the elastic part is 0.2
  // + 0.8 * 0.5 = 0.6 of |F|, and 0.4 stays quasielastic.
  return std::fabs(F) * (std::fabs(ae) + (1.0 - std::fabs(ae)) * A0);
}

// --- phonon and density-of-states shapes ---

void phonon_q(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    return dexp1(-(sq(p[1]) * sq(t))) * sq(t) * p[0];
  });
}

// kGauss picks the cut-off, exp(-u^2/2) for row 152 and exp(-u) for row 153. The latter damps only
// where x / p[0] is positive; for negative u it grows.
template <bool kGauss>
void dos_polynomial(const double p[], const double x[], double y[], int n,
                    Err&) {
  each_point(x, y, n, [&](double t) {
    const double u = t / p[0], u2 = u * u;
    const double poly = p[1] * u2 + p[2] * u2 * u + p[3] * u2 * u2 +
                        p[4] * u2 * u2 * u;
    return poly * (kGauss ? std::exp(-0.5 * u2) : std::exp(-u));
  });
}

// Ten pairs (a_k, w_k) = (p(2k-1), p(2k)); shape(x, w) / w^3 per pair.
template <int kKind>
void debye_components(const double p[], const double x[], double y[], int n,
                      Err&) {
  // For w > 0, dividing by w^3 makes the area of a component over x from 0 up independent of its
  // width: a sqrt(pi/2) for kind 0, 2a for kind 1 and a/3 for kind 2.
  each_point(x, y, n, [&](double t) {
    double s = 0.0;
    for (int k = 1; k <= 10; ++k) {
      const double a = p[2 * k - 2], w = p[2 * k - 1];
      if (kKind == 0 && w != 0.0)
        s += a * std::exp(-0.5 * sq(t) / sq(w)) / (w * w * w);
      if (kKind == 1 && w != 0.0) s += a * std::exp(-t / w) / (w * w * w);
      // A negative w drops out here, while kinds 0 and 1 skip just w = 0. The edge t = w still
      // counts: a = 3 and w = 2 give 3 * 4 / 8 = 1.5 at t = 2 and nothing beyond.
      if (kKind == 2 && w > 0.0 && t <= w) s += a * sq(t) / (w * w * w);
    }
    // Kinds 0 and 1 leave t^2 out of the sum and apply it once; kind 2 already holds it in its
    // terms.
    return kKind == 2 ? s : sq(t) * s;
  });
}

// --- relaxation functions in time ---

// exp1(-Q^2 x |D|): the decay of long-range diffusion.
double diffusive(double Q, double D, double t) {
  return dexp1(-(sq(Q) * t * std::fabs(D)));
}

// p[1] keeps its sign here: a negative x / p[1] raised to a fractional p[2] gives no number at
// that point.
void kww(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] * dexp1(-std::pow(t / p[1], p[2]));
  });
}

// p[0] and 1 - p[0] split a correlation that is 1 at x = 0, so the row has no separate amplitude.
// p[0] is not held to 0 .. 1.
void exponential_and_kww(const double p[], const double x[], double y[], int n,
                         Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] * diffusive(p[1], p[2], t) +
           (1.0 - p[0]) * dexp1(-std::pow(t / p[3], p[4]));
  });
}

void two_exponentials(const double p[], const double x[], double y[], int n,
                      Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] * diffusive(p[1], p[2], t) +
           (1.0 - p[0]) * dexp1(-t / std::fabs(p[3]));
  });
}

// Both decays act on the whole correlation, so p[0] is the amplitude at x = 0. A negative x puts a
// negative number under the root and gives no number.
void rouse_square_root(const double p[], const double x[], double y[], int n,
                       Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] * diffusive(p[1], p[2], t) *
           dexp1(-std::sqrt(t / std::fabs(p[3])));
  });
}

// With |p[4]| = 0.5 this equals rouse_square_root. Dropping the sign of the exponent keeps the
// second factor from rising with x; p[4] = 0 makes it the constant exp(-1).
void rouse_stretched(const double p[], const double x[], double y[], int n,
                     Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] * diffusive(p[1], p[2], t) *
           dexp1(-std::pow(t / std::fabs(p[3]), std::fabs(p[4])));
  });
}

// --- Lorentzian sums and the elastic line ---

void lorentzians_elastic(const double p[], const double x[], double y[], int n,
                         Err&) {
  each_point(x, y, n, [&](double t) {
    return p[0] *
               (std::fabs(p[1]) * lz(p[3], p[2], t) +
                std::fabs(p[4]) * lz(p[6], p[5], t) +
                std::fabs(p[7]) * lz(p[9], p[8], t)) /
               kPi +
           p[0] * p[10];
  });
  // The elastic line takes what the three lines leave: fractions 0.3, 0.2 and 0.1 give it 0.4 p[0]
  // at p[11]. Fractions that add to more than 1 make this weight negative and lower the two
  // points.
  elastic_line(x, y, n, p[11],
               p[0] * (1.0 - std::fabs(p[1]) - std::fabs(p[4]) -
                       std::fabs(p[7])));
}

void two_lorentzians_normalised(const double p[], const double x[], double y[],
                                int n, Err&) {
  // p[4] is an added broadening, not a width of its own: p[3] = 0.1 and p[4] = 0.3 give lines of
  // half width 0.1 and 0.4.
  const double W = std::fabs(p[3]) + std::fabs(p[4]);
  each_point(x, y, n, [&](double t) {
    return p[0] *
               (std::fabs(p[1]) * lz(p[3], p[2], t) +
                (1.0 - std::fabs(p[1])) * lz(W, p[2], t)) /
               kPi +
           p[5];
  });
}

void two_lorentzians_background(const double p[], const double x[], double y[],
                                int n, Err&) {
  // The fractions are not normalised, so the lines have the area p[0](|p[1]| + |p[3]|). The
  // background is not scaled by p[0], and its curved part vanishes at x = 1, not at the line
  // centre p[7].
  each_point(x, y, n, [&](double t) {
    return p[0] *
               (std::fabs(p[1]) * lz(p[2], p[7], t) +
                std::fabs(p[3]) * lz(p[4], p[7], t)) /
               kPi +
           p[5] + p[6] * sq(t - 1.0);
  });
}

// --- jumps among three sites ---

// 163 (A0 from r and Q) and 167 (A0 the parameter p2): one quasielastic
// line of width |Gamma| at d and the elastic line there.
template <bool kGivenEisf>
void three_site_jumps(const double p[], const double x[], double y[], int n,
                      Err&) {
  // Row 167 has six parameters, so p[6] may be read only in the branch of row 163.
  const double A0 = kGivenEisf ? p[1] : a3(p[1], p[6]);
  const double scale = (1.0 - A0) / kPi * (1.0 - std::fabs(p[4])) *
                       std::fabs(p[0]);
  each_point(x, y, n, [&](double t) { return lp(p[2], p[3], t) * scale + p[5]; });
  elastic_line(x, y, n, p[3], elastic_weight(p[0], p[4], A0));
}

void three_site_long_range(const double p[], const double x[], double y[],
                           int n, Err&) {
  // Long-range diffusion gives the elastic part a width, so no elastic_line follows: the immobile
  // share c and the share A0 of the rest go into the line of width |p[2]|. With A0 = 0.5 and c =
  // 0.2 that is A1 = 0.6; the wider line takes 0.5 * 0.8 = 0.4.
  const double A0 = a3(p[1], p[5]), c = std::fabs(p[7]);
  const double A1 = c + (1.0 - c) * A0;
  const double W = std::fabs(p[2]) + std::fabs(p[3]);
  each_point(x, y, n, [&](double t) {
    return std::fabs(p[0]) *
               (A1 * lp(p[2], p[6], t) +
                (1.0 - A0) * (1.0 - c) * lp(W, p[6], t)) /
               kPi +
           p[4];
  });
}

// 169 (A0 from r and Q, lines at 0) and 185 (A0 the parameter p2, lines
// at d): two quasielastic lines of equal weight and the elastic line at d.
template <bool kGivenEisf>
void three_site_two_lines(const double p[], const double x[], double y[],
                          int n, Err&) {
  const double A0 = kGivenEisf ? p[1] : a3(p[1], p[6]);
  // p[6] is the second width in row 185 but Q in row 169, whose second width is p[7]. Row 185 has
  // no p[7], so the branches must not be mixed.
  const double w2 = kGivenEisf ? p[6] : p[7];
  const double centre = kGivenEisf ? p[3] : 0.0;
  // Dividing by 2 pi instead of pi gives each of the two lines half of the quasielastic share.
  const double scale = (1.0 - A0) / kTwoPi * (1.0 - std::fabs(p[4])) *
                       std::fabs(p[0]);
  each_point(x, y, n, [&](double t) {
    return (lp(p[2], centre, t) + lp(w2, centre, t)) * scale + p[5];
  });
  elastic_line(x, y, n, p[3], elastic_weight(p[0], p[4], A0));
}

void three_site_three_lines(const double p[], const double x[], double y[],
                            int n, Err&) {
  const double A0 = a3(p[1], p[6]);
  // The line weights |p[7]|, |p[8]| and |p[10]| are not normalised; the curve without background
  // has the area |p[0]| only when they add up to 1.
  const double scale = (1.0 - A0) / kPi;
  each_point(x, y, n, [&](double t) {
    return scale *
               (std::fabs(p[7]) * lp(p[2], p[3], t) +
                std::fabs(p[8]) * lp(p[9], p[3], t) +
                std::fabs(p[10]) * lp(p[11], p[3], t)) *
               (1.0 - std::fabs(p[4])) * std::fabs(p[0]) +
           p[5];
  });
  elastic_line(x, y, n, p[3], elastic_weight(p[0], p[4], A0));
}

// The incoherent part of 189 and 190: three-site rotation broadened by
// long-range diffusion, weighted by sigmainc = |p8|.
double incoherent(const double p[], double A0, double W, double t) {
  // W already includes |p[2]|, so the rotating part is broadened too. The two lines together have
  // the area |p[7]|; the callers give the coherent part the factor 1 - |p[7]|.
  return (A0 * lp(p[2], p[6], t) + (1.0 - A0) * lp(W, p[6], t)) / kPi *
         std::fabs(p[7]);
}

void three_site_coherent_tau(const double p[], const double x[], double y[],
                             int n, Err&) {
  const double A0 = a3(p[1], p[5]);
  const double W = std::fabs(p[3]) + std::fabs(p[2]);
  // A larger structure factor |p[8]| slows the decay over the time |p[9]|: E moves towards 1, and
  // 1 - E, which enters both G and the amplitude, towards 0.
  const double E =
      dexp1(-std::fabs(p[10]) * sq(p[5]) * std::fabs(p[9]) / std::fabs(p[8]));
  // kHbar in meV ps turns a time in ps into an energy in meV: 1 ps gives 0.6582.
  const double rate = kHbar / std::fabs(p[9]);
  const double G = rate * std::fabs(p[5]) * (1.0 - E);
  const double amplitude =
      (1.0 - std::fabs(p[7])) / kPi * rate * std::fabs(p[8]) * (1.0 - E);
  each_point(x, y, n, [&](double t) {
    const double C = amplitude / (sq(G) + sq(t - p[6]));
    return (incoherent(p, A0, W, t) + C) * std::fabs(p[0]) + p[4];
  });
}

void three_site_coherent_diffusion(const double p[], const double x[],
                                   double y[], int n, Err&) {
  const double A0 = a3(p[1], p[5]);
  const double W = std::fabs(p[3]) + std::fabs(p[2]);
  // A large structure factor |p[8]| narrows the coherent line: p[9] = 1, p[5] = 1 and p[8] = 2
  // give 0.6582 / 2 = 0.3291. The amplitude below is G |p[8]| (1 - |p[7]|) / pi, so the area is
  // |p[8]| (1 - |p[7]|) whatever the width.
  const double G = kHbar * std::fabs(p[9]) * sq(p[5]) / std::fabs(p[8]);
  const double amplitude =
      (1.0 - std::fabs(p[7])) / kPi * kHbar * std::fabs(p[9]) * sq(p[5]);
  each_point(x, y, n, [&](double t) {
    const double C = amplitude / (sq(t - p[6]) + sq(G));
    return (incoherent(p, A0, W, t) + C) * std::fabs(p[0]) + p[4];
  });
}

// --- jumps between two and among six sites, Chudley-Elliot, tunnelling ---

double sinc(double v) { return std::sin(v) / v; }

void two_site_long_range(const double p[], const double x[], double y[], int n,
                         Err&) {
  // 2 |p[1]| is the distance between the two sites. A0 is near 1 for small Q r and settles at 1/2
  // for large; with p[1] or p[6] equal to 0, sinc is 0/0 and gives no number.
  const double A0 = (1.0 + sinc(2.0 * std::fabs(p[1]) * std::fabs(p[6]))) / 2.0;
  const double W = std::fabs(p[3]) + std::fabs(p[2]);
  const double scale = (1.0 - std::fabs(p[4])) * std::fabs(p[0]) / kPi;
  each_point(x, y, n, [&](double t) {
    return (A0 * lp(p[2], 0.0, t) + (1.0 - A0) * lp(W, 0.0, t)) * scale + p[5];
  });
}

void chudley_elliot(const double p[], const double x[], double y[], int n,
                    Err&) {
  // At Q l = pi the width is 1 / |p[1]|; for small Q l it falls as (Q l)^2 / (6 |p[1]|), the law
  // of plain diffusion. No hbar enters, so p[1] is in reciprocal units of x.
  const double G =
      (1.0 - sinc(std::fabs(p[4]) * std::fabs(p[3]))) / std::fabs(p[1]);
  each_point(x, y, n, [&](double t) {
    return p[0] / kPi * dquot0(G, sq(t - p[2]) + sq(G)) + p[5];
  });
}

void six_site_long_range(const double p[], const double x[], double y[], int n,
                         Err&) {
  constexpr double kSixth = 0.16666666666666666;
  const double a = std::fabs(p[1]) * std::fabs(p[3]);
  // Sites on the hexagon lie r, r sqrt(3) and 2r apart, hence s2, s1 and s3. In the sums below the
  // first two count double, as two sites lie at each of these distances and one lies opposite.
  const double s1 = sinc(kSqrt3 * a), s2 = sinc(a);
  const double s3 = std::sin(std::fabs(2.0 * p[1]) * std::fabs(p[3])) /
                    (2.0 * std::fabs(p[1]) * std::fabs(p[3]));
  // The four factors add up to 1, since each s cancels in the sum. For small Q r all s near 1, so
  // A0 nears 1 and the others 0.
  const double A0 = (1.0 + 2.0 * s2 + 2.0 * s1 + s3) * kSixth;
  const double A1 = (2.0 + 2.0 * s2 - 2.0 * s1 - 2.0 * s3) * kSixth;
  const double A2 = (2.0 - 2.0 * s2 - 2.0 * s1 + 2.0 * s3) * kSixth;
  const double A3 = (1.0 - 2.0 * s2 + 2.0 * s1 - s3) * kSixth;
  const double tau = std::fabs(p[4]), wD = std::fabs(p[2]);
  // Jumps to the neighbours relax as (1 - cos(60 l)) / tau, the angle in degrees: 1/2, 3/2 and 2
  // over tau for l = 1, 2, 3. wD is added because convolving two Lorentzians adds their widths.
  const double W1 = 1.0 / (2.0 * tau) + wD, W2 = 3.0 / (2.0 * tau) + wD,
               W3 = 2.0 / tau + wD;
  each_point(x, y, n, [&](double t) {
    return std::fabs(p[0]) *
               (A0 * lp(p[2], 0.0, t) + A1 * lp(W1, 0.0, t) +
                A2 * lp(W2, 0.0, t) + A3 * lp(W3, 0.0, t)) /
               kPi +
           p[5];
  });
}

// Tunnelling structure factor (5 + 4 sin(z)/z) / 9, z = |r| |Q| sqrt(3).
double tunnelling_factor(double r, double Q) {
  const double z = std::fabs(r) * std::fabs(Q) * kSqrt3;
  // The factor nears 1 for small z and settles at 5/9 for large z.
  return (5.0 + 4.0 * std::sin(z) / z) * 0.1111111111111111;
}

// The tunnelling lines of half width |w1| at -|t1| and |w2| at +|t2|.
double tunnelling_lines(double w1, double t1, double w2, double t2, double t) {
  // The absolute values fix the side of each line whatever signs the shifts have. The callers keep
  // the second width and shift at different places: p[10] and p[9], p[8] and p[4], or p[4] and
  // p[5].
  return lp(w1, -std::fabs(t1), t) + lp(w2, std::fabs(t2), t);
}

void tunnelling_central_gaussian(const double p[], const double x[],
                                 double y[], int n, Err&) {
  const double At = tunnelling_factor(p[1], p[6]);
  const double scale = (1.0 - std::fabs(p[4])) * std::fabs(p[0]);
  each_point(x, y, n, [&](double t) {
    // The exponent has no factor 1/2, so |p[8]| is the distance at which the Gaussian has dropped
    // to 1/e, not its standard deviation.
    const double Gc = dexp1(-sq(dquot0(t - p[7], p[8])));
    return ((1.0 - At) / 2.0 * tunnelling_lines(p[2], p[3], p[10], p[9], t) +
            p[11] * Gc) *
               scale +
           p[5];
  });
}

void tunnelling_elastic(const double p[], const double x[], double y[], int n,
                        Err&) {
  const double At = tunnelling_factor(p[1], p[6]);
  each_point(x, y, n, [&](double t) {
    return tunnelling_lines(p[2], p[3], p[8], p[4], t) * (1.0 - At) * 0.5 *
               (1.0 - std::fabs(p[9])) * std::fabs(p[0]) +
           p[5];
  });
  elastic_line(x, y, n, p[7], elastic_weight(p[0], p[9], At));
}

void tunnelling_given_fractions(const double p[], const double x[], double y[],
                                int n, Err&) {
  each_point(x, y, n, [&](double t) {
    return tunnelling_lines(p[2], p[3], p[4], p[5], t) * p[9] *
               (1.0 - std::fabs(p[8])) * std::fabs(p[0]) +
           p[6];
  });
  // The elastic share |p[1]| and the line factor p[9] are independent parameters here, while
  // tunnelling_elastic derives both from r and Q; nothing makes them add up to 1.
  elastic_line(x, y, n, p[7], elastic_weight(p[0], p[8], std::fabs(p[1])));
}

// --- rotation on a circle: twelve-site rotors and N sites ---

double sin2(double v) { return sq(std::sin(v)); }

// J0(v), even in v: sin(12 pi / 12) with the ten-decimal pi is a tiny
// negative number, which the library's J0 refuses; no number for an
// argument that is none or infinite.
double bessel_j0(double v) {
  if (!std::isfinite(v)) return std::nan("");
  return std::cyl_bessel_j(0.0, std::fabs(v));
}

// The twelve-site coefficients B_1 .. B_12 (B[c - 1]) of a rotor of
// radius a; B_12 is its elastic structure factor.
std::array<double, 12> twelve_site(double a) {
  std::array<double, 12> J{}, B{};
  // 2a sin(b pi / 12) is the chord between sites b steps apart; b = 12 is the site itself, with J0
  // = 1.
  for (int b = 1; b <= 12; ++b)
    J[b - 1] = bessel_j0(2.0 * std::fabs(a) * std::sin(b * kPi / 12));
  for (int c = 1; c <= 12; ++c) {
    double s = 0.0;
    // For c = 12 the cosines are 1 and B_12 is the mean of J. At a = 0 all J are 1, so B_12 is 1
    // and the others cancel to about 0.
    for (int b = 1; b <= 12; ++b) s += J[b - 1] * std::cos(c * kTwoPi * b / 12);
    B[c - 1] = s / 12;
  }
  return B;
}

// The N-site factors A_0 .. A_(N-1) of N sites on a circle of radius r.
std::vector<double> n_site(int N, double r, double Q) {
  std::vector<double> sincs(N), A(N);
  // At j = N the sine of the ten-decimal pi is about -1e-11 and not 0, so sinc gives 1 instead of
  // 0/0. With r or Q equal to 0 the argument is 0 itself and every A becomes no number.
  for (int j = 1; j <= N; ++j)
    sincs[j - 1] = sinc(2.0 * std::fabs(r) * std::fabs(Q) * std::sin(j * kPi / N));
  for (int l = 0; l < N; ++l) {
    double s = 0.0;
    // l = 0 gives the mean, the elastic structure factor; for N = 2 it is (1 + sinc(2rQ)) / 2, the
    // A0 of two_site_long_range. Summed over l the cosines cancel except at j = N, so the A add up
    // to 1.
    for (int j = 1; j <= N; ++j) s += sincs[j - 1] * std::cos(l * kTwoPi * j / N);
    A[l] = s / N;
  }
  return A;
}

// The number of sites, the whole part of |p|; below 1, or so many that
// the factors could not be held, a bad parameter.
int site_count(double p, Err& error) {
  const double N = std::trunc(std::fabs(p));
  // Negated so that a parameter that is no number is refused too. -3.7 gives 3 sites, 0.9 an
  // error.
  if (!(N >= 1.0)) {
    error.set("bad parameter: N < 1");
    return 0;
  }
  if (N > 100000.0) {
    error.set("bad parameter: N > 100000");
    return 0;
  }
  return static_cast<int>(N);
}

void uniaxial_rotation(const double p[], const double x[], double y[], int n,
                       Err&) {
  const std::array<double, 12> B = twelve_site(p[1]);
  std::array<double, 11> t{};
  // t / (1 + (t x)^2) is a Lorentzian of half width 1/t, here 4 |p[4]| sin^2(k pi / 12). k = 6 is
  // the widest with 4 |p[4]|, and k and 12 - k have equal widths.
  for (int k = 1; k <= 11; ++k)
    t[k - 1] = 1.0 / (4.0 * std::fabs(p[4]) * sin2(k * kPi / 12));
  each_point(x, y, n, [&](double v) {
    // The B_12 term alone sits at p[2] with the width |p[3]|; the eleven others are centred at x =
    // 0.
    double s = B[11] * dquot0(std::fabs(p[3]) / kPi, sq(v - p[2]) + sq(p[3]));
    for (int k = 1; k <= 11; ++k)
      s += B[k - 1] / kPi * dquot0(t[k - 1], 1.0 + sq(t[k - 1] * v));
    return p[0] * s + p[5];
  });
}

void two_uniaxial_rotations(const double p[], const double x[], double y[],
                            int n, Err&) {
  const std::array<double, 12> A1 = twelve_site(p[2]), A2 = twelve_site(p[4]);
  const double D = std::fabs(p[1]), base = sin2(kPi / 12);
  std::array<double, 11> g1q{}, g2q{}, g1{}, g2{};
  for (int m = 1; m <= 11; ++m) {
    // sin^2(pi / 12) as the unit makes 1 / |p[3]| and 1 / |p[5]| the widths of the slowest terms,
    // m = 1 and 11; m = 6 is 1 / 0.067 = 14.9 times wider. The guarded copies serve the double sum
    // T1, the plain ones S2 and S3.
    g1q[m - 1] = dquot0(sin2(m * kPi / 12), std::fabs(p[3]) * base);
    g2q[m - 1] = dquot0(sin2(m * kPi / 12), std::fabs(p[5]) * base);
    g1[m - 1] = sin2(m * kPi / 12) / (std::fabs(p[3]) * base);
    g2[m - 1] = sin2(m * kPi / 12) / (std::fabs(p[5]) * base);
  }
  const double root = std::sqrt(2.0 * kPi * kPi * kPi);
  each_point(x, y, n, [&](double v) {
    auto ell = [&](double G) { return dquot0(G, sq(G) + sq(v)); };
    // T0 and T4 have the long-range width |D| alone, T2 and T3 add the rates of one rotation, and
    // T1 runs over the 121 sums of both.
    const double T0 = dquot0(D, (sq(v) + sq(p[1])) * kPi) * A1[11] * A2[11];
    double T1 = 0.0, S2 = 0.0, S3 = 0.0;
    for (int m = 1; m <= 11; ++m)
      for (int k = 1; k <= 11; ++k)
        T1 += A1[m - 1] * A2[k - 1] * ell(g2q[k - 1] + g1q[m - 1] + D) * 0.5 /
              (kPi * kPi);
    for (int m = 1; m <= 11; ++m) S2 += A1[m - 1] * ell(D + g1[m - 1]);
    for (int k = 1; k <= 11; ++k) S3 += A2[k - 1] * ell(D + g2[k - 1]);
    const double T2 = A2[11] / root * S2, T3 = A1[11] / root * S3;
    const double T4 = A1[11] / root * dquot0(D, sq(p[1]) + sq(v));
    return (T0 + T1 + T2 + T3 + T4) * kTwoPi * p[0] + p[6];
  });
}

void n_site_jumps(const double p[], const double x[], double y[], int n,
                  Err& error) {
  const int N = site_count(p[5], error);
  // The count must be accepted before n_site sizes its vectors by it.
  if (!error.ok()) return;
  const std::vector<double> A = n_site(N, p[1], p[6]);
  std::vector<double> h(N);
  // 2 sin^2(k pi / N) is 1 - cos(2 pi k / N), the decay of mode k for jumps to the neighbours. N =
  // 3 gives 1.5 / |p[2]| for both modes. h[0] is not summed, as mode 0 is the elastic line; with N
  // = 1 just that line and the background remain.
  for (int k = 1; k < N; ++k) h[k] = 2.0 * sin2(k * kPi / N) / std::fabs(p[2]);
  const double scale = (1.0 - std::fabs(p[4])) * std::fabs(p[0]);
  each_point(x, y, n, [&](double t) {
    double s = 0.0;
    for (int k = 1; k < N; ++k) s += A[k] / kPi * dquot0(h[k], sq(t) + sq(h[k]));
    return scale * s + p[7];
  });
  elastic_line(x, y, n, p[3], elastic_weight(p[0], p[4], A[0]));
}

void n_site_rotational_diffusion(const double p[], const double x[],
                                 double y[], int n, Err& error) {
  const int N = site_count(p[5], error);
  if (!error.ok()) return;
  const std::vector<double> A = n_site(N, p[1], p[3]);
  each_point(x, y, n, [&](double t) {
    double s = A[0] / kPi * std::fabs(p[2]) / (sq(t) + sq(p[2]));
    for (int l = 1; l < N; ++l) {
      // Rotation adds p[4] l^2, with the sign of p[4] kept: |p[2]| = 0.1 and p[4] = 0.05 give 0.15
      // for l = 1 and 0.3 for l = 2. l = 0 keeps the long-range width alone.
      const double W = std::fabs(p[2]) + p[4] * l * l;
      s += A[l] / kPi * W / (sq(t) + sq(W));
    }
    return std::fabs(p[0]) * s + p[6];
  });
}

// --- isotropic rotational diffusion: multipoles with j_l(Q r) ---

// J_nu(v) of real order nu >= 0 for v >= 0; no number for an argument
// that is none or infinite.
double bessel_j(double nu, double v) {
  if (!std::isfinite(v) || v < 0.0) return std::nan("");
  return std::cyl_bessel_j(nu, v);
}

// j_0(z) .. j_L(z) as sqrt(pi / (2z)) J_(l+1/2)(z); no number at z = 0.
std::vector<double> spherical_j(int L, double z) {
  std::vector<double> j(L + 1);
  // The weights (2l + 1) j_l(z)^2 add up to 1 over all orders and die off once l is well above z,
  // so a row that stops at order L keeps its area while z stays well below L. At z = 0 the factor
  // is infinite and J is 0, hence no number.
  const double factor = std::sqrt(kPi / (2.0 * z));
  for (int l = 0; l <= L; ++l) j[l] = factor * bessel_j(l + 0.5, z);
  return j;
}

// The line l / ((x - d)^2 + l^2) written with q, as the multipoles use it.
double qline(double a, double w, double d, double t) {
  return dquot0(a, sq(t - d) + sq(w));
}

// l(w) = w / (x^2 + w^2), a plain quotient.
double ell(double w, double t) { return w / (sq(t) + sq(w)); }

void iso_rotation_cylindrical(const double p[], const double x[], double y[],
                              int n, Err&) {
  std::array<double, 11> J{};
  // J is indexed by its order, so slot 0 is left unread. p[1] alone is the argument, as this row
  // has no separate Q.
  for (int l = 1; l <= 10; ++l) J[l] = bessel_j(l, std::fabs(p[1]));
  each_point(x, y, n, [&](double t) {
    double s = sq(J[1]) * qline(std::fabs(p[3]) / kPi, p[3], p[2], t);
    for (int l = 2; l <= 10; ++l) {
      const double V = l * (l + 1) * std::fabs(p[5]);
      s += (2 * l + 1) * sq(J[l]) * qline(V / kPi, V, p[4], t);
    }
    return p[0] * s + p[6];
  });
}

void iso_rotation_long_range(const double p[], const double x[], double y[],
                             int n, Err&) {
  const std::vector<double> j = spherical_j(12, std::fabs(p[1]) * std::fabs(p[4]));
  each_point(x, y, n, [&](double t) {
    double s = sq(j[0]) * qline(std::fabs(p[3]) / kPi, p[3], p[2], t);
    for (int l = 1; l <= 12; ++l) {
      // Widths of independent motions add: |p[3]| = 0.1 and |p[5]| = 0.2 give 2 * 0.2 + 0.1 = 0.5
      // for l = 1.
      const double W = l * (l + 1) * std::fabs(p[5]) + std::fabs(p[3]);
      s += (2 * l + 1) * sq(j[l]) * qline(W / kPi, W, p[2], t);
    }
    return p[0] * s + p[6];
  });
}

void iso_rotation_one_width(const double p[], const double x[], double y[],
                            int n, Err&) {
  const std::vector<double> j = spherical_j(40, std::fabs(p[1]) * std::fabs(p[7]));
  // Orders 1 to 40 share the width |p[5]|, so their weights collapse into one factor found once.
  // For Q r well below 40 it is close to 1 - j_0^2.
  double weights = 0.0;
  for (int l = 1; l <= 40; ++l) weights += (2 * l + 1) * sq(j[l]);
  each_point(x, y, n, [&](double t) {
    return p[0] * (std::fabs(p[8]) *
                       qline(std::fabs(p[3]) / kPi, p[3], p[2], t) +
                   std::fabs(p[9]) / kPi *
                       qline(std::fabs(p[5]), p[5], p[4], t) * weights) +
           p[6];
  });
}

// j0(a) and j1(a) in closed form, plain quotients.
double j0_closed(double a) { return std::sin(a) / a; }
double j1_closed(double a) { return (j0_closed(a) - std::cos(a)) / a; }

void iso_rotation_two_multipoles(const double p[], const double x[], double y[],
                                 int n, Err&) {
  const double a = std::fabs(p[1]) * std::fabs(p[6]);
  // Only orders 0 and 1 are kept, so area is lost as a grows: at a = 1, 0.708 + 0.272 = 0.980
  // remains.
  const double j0 = j0_closed(a), j1 = j1_closed(a);
  const double W = std::fabs(p[3]) + std::fabs(p[2]);
  const double scale = (1.0 - std::fabs(p[4])) * std::fabs(p[0]);
  each_point(x, y, n, [&](double t) {
    return (sq(j0) / kPi * ell(std::fabs(p[2]), t) +
            3.0 / kPi * sq(j1) * ell(W, t)) *
               scale +
           p[5];
  });
}

void iso_rotation_n_site_jumps(const double p[], const double x[], double y[],
                               int n, Err& error) {
  const int N = site_count(p[8], error);
  if (!error.ok()) return;
  const std::vector<double> A = n_site(N, p[1], p[6]);
  const double a = std::fabs(p[2]) * std::fabs(p[6]);
  const double B0 = sq(j0_closed(a)) / kPi, B1 = 3.0 / kPi * sq(j1_closed(a));
  const double wT = std::fabs(p[3]), wR = std::fabs(p[4]), wj = std::fabs(p[5]);
  each_point(x, y, n, [&](double t) {
    double s = A[0] * (B0 * ell(wT, t) + B1 * ell(wT + wR, t));
    // Modes 1 to N - 1 all get the one jump width wj, so only the sum of their A matters, which is
    // 1 - A[0].
    for (int l = 1; l < N; ++l)
      s += A[l] * (B0 * ell(wT + wj, t) + B1 * ell(wj + wT + wR, t));
    return p[0] * s + p[7];
  });
}

void iso_rotation_methyl_jumps(const double p[], const double x[], double y[],
                               int n, Err&) {
  const double M0 = a3(p[1], p[6]);
  const std::vector<double> j = spherical_j(10, std::fabs(p[2]) * std::fabs(p[6]));
  const double wT = std::fabs(p[3]), wM = std::fabs(p[4]);
  each_point(x, y, n, [&](double t) {
    double s = sq(j[0]) * M0 / kPi * dquot0(wT, sq(t) + sq(p[3])) +
               (1.0 - M0) * sq(j[0]) / kPi * ell(wT + wM, t);
    for (int l = 1; l <= 10; ++l) {
      const double V = l * (l + 1) * std::fabs(p[5]) + wT;
      // The methyl jumps split each order: the share M0 keeps the width V and the rest gets V +
      // wM. With wM = 0 both coincide and M0 drops out.
      s += (2 * l + 1) * sq(j[l]) *
           (M0 * qline(V / kPi, V, 0.0, t) +
            (1.0 - M0) * qline((V + wM) / kPi, V + wM, 0.0, t));
    }
    return p[0] * s + p[7];
  });
}

// 180 (orders 0 .. 30, no immobile fraction) and 196 (orders 0 .. 20 and
// the immobile fraction cfix = |p10|): both sums over the multipoles,
// the methyl jumps adding |wM| to the width of the second.
template <int kOrders, bool kImmobile>
void iso_rotation_internal(const double p[], const double x[], double y[],
                           int n, Err&) {
  const double M0 = a3(p[1], p[6]);
  // Row 180 has nine parameters, so p[9] may be read only for row 196.
  const double c = kImmobile ? std::fabs(p[9]) : 0.0;
  // first and second add up to 1/pi, which is why qline below gets V and not V / pi. With c = 0.2
  // and M0 = 0.5 they are 0.6 / pi and 0.4 / pi.
  const double first = (c + (1.0 - c) * M0) / kPi;
  const double second = (1.0 - c) * (1.0 - M0) / kPi;
  const std::vector<double> j =
      spherical_j(kOrders, std::fabs(p[2]) * std::fabs(p[6]));
  const double wM = std::fabs(p[4]);
  each_point(x, y, n, [&](double t) {
    double s1 = 0.0, s2 = 0.0;
    for (int l = 0; l <= kOrders; ++l) {
      const double V = l * (l + 1) * std::fabs(p[5]) + std::fabs(p[3]);
      s1 += (2 * l + 1) * sq(j[l]) * qline(V, V, p[8], t);
    }
    for (int l = 0; l <= kOrders; ++l) {
      const double V = l * (l + 1) * std::fabs(p[5]) + std::fabs(p[3]);
      s2 += (2 * l + 1) * sq(j[l]) * qline(V + wM, V + wM, p[8], t);
    }
    return p[0] * (first * s1 + second * s2) + p[7];
  });
}

// --- distributions of rates, energies and times on 21 points ---

constexpr int kGridPoints = 21;
constexpr double kInverseBoltzmann = 11.600928228262283;  // K/meV

// Grid values and their weights normalised by their sum.
struct Distribution {
  std::array<double, kGridPoints> value{}, weight{};
};

// The prefactor is common to a grid and cancels in normalised. s = 0 makes every weight 0/0, and
// the curves built on it are then no numbers.
double gauss_weight(double t, double s) {
  return std::exp(-sq(t) * 0.5 / sq(s)) / (std::fabs(s) * std::sqrt(kTwoPi));
}

// The weights need a sum above 0. If all of them underflow, as with a narrow s far from every grid
// point, this divides 0 by 0.
Distribution normalised(Distribution d) {
  double S = 0.0;
  for (double w : d.weight) S += w;
  for (double& w : d.weight) w /= S;
  return d;
}

// Log-normal rates about |g0|, from |g0| e^(-3|s|) to |g0| e^(3|s|).
Distribution rate_grid(double g0, double s) {
  Distribution d;
  for (int k = 1; k <= kGridPoints; ++k) {
    // u runs 0, 6, .. 120, so 0.05 u - 3 goes from -3 to 3 in steps of 0.3, and k = 11 is |g0|
    // itself. Times |s| this is ln(value / |g0|), so the weights do not depend on s: the ends have
    // exp(-4.5) = 0.011 of the centre.
    const double u = double(6.0f * float(k - 1));
    d.value[k - 1] =
        std::fabs(g0) * std::exp(0.05 * u * std::fabs(s) - 3.0 * std::fabs(s));
    d.weight[k - 1] = gauss_weight(std::log(d.value[k - 1] / std::fabs(g0)), s);
  }
  return normalised(d);
}

// E_k = 10^((k - 1) 4/20 - 1) meV in single precision, 0.1 .. 1000.
float energy_point(int k) {
  return std::pow(10.0f, float(k - 1) * 4.0f / 20.0f - 1.0f);
}

Distribution energy_grid(double E0, double s) {
  Distribution d;
  for (int k = 1; k <= kGridPoints; ++k) {
    d.value[k - 1] = double(energy_point(k));
    // A Gaussian in the energy itself, on fixed points that are even in its logarithm. For |E0| =
    // 50 the neighbours are 39.8 and 63.1, so an s well below 10 leaves few points with weight.
    d.weight[k - 1] = gauss_weight(d.value[k - 1] - std::fabs(E0), s);
  }
  return normalised(d);
}

Distribution time_grid(double tauM, double sigma) {
  Distribution d;
  for (int k = 1; k <= kGridPoints; ++k) {
    // The times fall from 10 at k = 1 to 0.001 at k = 21. Unlike rate_grid, this grid does not
    // move with its centre |tauM|.
    d.value[k - 1] = double(1.0f / energy_point(k));
    d.weight[k - 1] =
        gauss_weight(std::log(d.value[k - 1] / std::fabs(tauM)), sigma);
  }
  return normalised(d);
}

// The rate-distributed Lorentzian at d, each rate broadened by extra.
double distributed_line(const Distribution& g, double extra, double d,
                        double t) {
  double s = 0.0;
  for (int k = 0; k < kGridPoints; ++k) {
    // Adding extra to each rate equals convolving the averaged line with a Lorentzian of that
    // width. The weights sum to 1, so the area stays 1.
    const double V = g.value[k] + extra;
    s += g.weight[k] / kPi * V / (sq(V) + sq(t - d));
  }
  return s;
}

// 164 (EISF from r and Q) and 191 (EISF the parameter p2).
template <bool kGivenEisf>
void rate_distribution(const double p[], const double x[], double y[], int n,
                       Err&) {
  // Row 191 has seven parameters, so p[7] is read for row 164 only.
  const double A0 = kGivenEisf ? p[1] : a3(p[1], p[7]);
  const Distribution g = rate_grid(p[2], p[3]);
  const double scale = (1.0 - A0) * (1.0 - std::fabs(p[5])) * std::fabs(p[0]);
  each_point(x, y, n, [&](double t) {
    return distributed_line(g, 0.0, p[4], t) * scale + p[6];
  });
  elastic_line(x, y, n, p[4], elastic_weight(p[0], p[5], A0));
}

void activation_energy_scan(const double p[], const double x[], double y[],
                            int n, Err&) {
  const double A1 = std::fabs(p[5]) + (1.0 - std::fabs(p[5])) * a3(p[1], p[7]);
  const Distribution g = energy_grid(p[2], p[3]);
  // x is the temperature in K here. Each energy gives a rate |p[8]| exp(-E/kT), and 2/pi
  // atan(|p[4]| / rate) is the share of its Lorentzian within |p[4]| of the centre: 0.5 when the
  // two are equal, near 1 for a slow motion, which then counts as elastic.
  each_point(x, y, n, [&](double T) {
    double s = 0.0;
    for (int k = 0; k < kGridPoints; ++k)
      s += 2.0 / kPi * g.weight[k] *
           std::atan(std::fabs(p[4]) /
                     (std::exp(-g.value[k] * kInverseBoltzmann / T) *
                      std::fabs(p[8])));
    return (A1 + (1.0 - A1) * s) * std::exp(-std::fabs(p[0]) * T * sq(p[7]));
  });
}

void rate_distribution_long_range(const double p[], const double x[],
                                  double y[], int n, Err&) {
  const double A0 = a3(p[1], p[7]);
  // The elastic share appears as a line of width wT, so elastic_line is not called. A1 and (1 -
  // A0)(1 - |p[5]|) add up to 1.
  const double A1 = (1.0 - std::fabs(p[5])) * A0 + std::fabs(p[5]);
  const Distribution g = rate_grid(p[2], p[3]);
  const double wT = std::fabs(p[8]);
  each_point(x, y, n, [&](double t) {
    const double T = distributed_line(g, wT, p[4], t);
    return (T * (1.0 - A0) * (1.0 - std::fabs(p[5])) +
            A1 / kPi * wT / (sq(t - p[4]) + sq(p[8]))) *
               std::fabs(p[0]) +
           p[6];
  });
}

// The correlation decays over the distributed times and, on top, as a
// stretched exponential; it starts at 1 (x = 0).
void time_distribution_kww(const double p[], const double x[], double y[],
                           int n, Err&) {
  const double A1 = std::fabs(p[8]) + (1.0 - std::fabs(p[8])) * a3(p[1], p[7]);
  const Distribution g = time_grid(p[2], p[3]);
  each_point(x, y, n, [&](double t) {
    double s = 0.0;
    for (int k = 0; k < kGridPoints; ++k)
      s += g.weight[k] * dexp1(-t / g.value[k]);
    // The plateau A1 is multiplied by the stretched exponential as well, so for positive p[4] and
    // p[5] the curve falls from p[0] + p[6] at x = 0 to p[6].
    const double rho = A1 + (1.0 - A1) * s;
    return rho * dexp1(-std::pow(t / p[4], p[5])) * p[0] + p[6];
  });
}

// --- diffusion inside a sphere ---

constexpr int kSphereOrders = 25;  // l = 0 .. 24
// l = 0 fills all nine: the root 0, then 4.493, 7.725 and so on up to 26.666. A scan beyond 27
// needs more slots, or it stops early.
constexpr int kSphereRoots = 9;    // slots per l

// j_l'(x) = j_(l-1)(x) - (l + 1) / x j_l(x); for l = 0, -j_1(x).
double sph_derivative(int l, double x) {
  // The order of std::sph_bessel is unsigned, so l - 1 must not be formed for l = 0.
  if (l == 0) return -std::sph_bessel(1, x);
  return std::sph_bessel(l - 1, x) - (l + 1) / x * std::sph_bessel(l, x);
}

// The roots of j_l' below 27 for l = 0 .. 24, ascending and held to
// single precision (slot 1 of l = 0 is the root 0); empty slots hold 0.
// Found once by a scan in steps of 0.01 and bisection of each bracket.
using RootTable = std::array<std::array<double, kSphereRoots>, kSphereOrders>;
const RootTable& sphere_roots() {
  // A local static is initialised once even when several threads arrive together; later calls just
  // read it.
  static const RootTable table = [] {
    RootTable t{};
    for (int l = 0; l < kSphereOrders; ++l) {
      // Slot 0 of l = 0 keeps the root at the origin, which a scan that starts at 0.01 does not
      // meet.
      int slot = l == 0 ? 1 : 0;
      double a = 0.01, fa = sph_derivative(l, a);
      for (double b = 0.02; b < 27.0 && slot < kSphereRoots; b += 0.01) {
        const double fb = sph_derivative(l, b);
        // A sign change between neighbours marks a root. Roots of one l lie about 3 or more apart,
        // so a step of 0.01 holds at most one.
        if ((fa < 0) != (fb < 0) && fa != 0.0) {
          double lo = a, hi = b, flo = fa;
          // Sixty halvings shrink the bracket of 0.01 below the spacing of doubles. lo keeps the
          // sign of the left end, so the root stays between lo and hi.
          for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi), fm = sph_derivative(l, mid);
            if ((fm < 0) == (flo < 0)) {
              lo = mid;
              flo = fm;
            } else {
              hi = mid;
            }
          }
          t[l][slot++] = double(float(0.5 * (lo + hi)));
        }
        a = b;
        fa = fb;
      }
    }
    return t;
  }();
  return table;
}

// (3 (sin(z)/z - cos(z)) / z^2)^2, plain quotients.
double sphere_eisf(double z) {
  return sq(3.0 * (std::sin(z) / z - std::cos(z)) / sq(z));
}

// The double sum over multipoles l and roots n of the sphere of radius a
// at z = Q a, with its Bessel values j_0(z) .. j_25(z).
struct SphereTerm {
  // c is the weight of a Lorentzian without 1/pi and gamma its half width. Neither depends on x,
  // so one list serves all points.
  double c, gamma;
};
std::vector<SphereTerm> sphere_terms(double z, double a, double D, double wT) {
  // The orders must reach 25, one beyond the last l, because the term for l = 24 reads j[25].
  const std::vector<double> j = spherical_j(kSphereOrders, z);
  std::vector<SphereTerm> terms;
  const RootTable& roots = sphere_roots();
  for (int l = 0; l < kSphereOrders; ++l)
    for (int k = 0; k < kSphereRoots; ++k) {
      const double r = roots[l][k];
      // Skips empty slots and the root 0 of l = 0, whose part is the elastic term from sphere_eisf
      // and which would divide 0 by 0 here.
      if (r == 0.0) continue;
      // The first root for l = 1 is 2.0816: |D| = 1 and a = 2 give 4.333 / 4 = 1.083, plus |wT|.
      const double G = std::fabs(D) * sq(r) / sq(a) + std::fabs(wT);
      const double ll = l * (l + 1.0);
      // z j_(l+1) - l j_l is -z j_l'(z) and vanishes at a root, so z = r would give 0/0; the first
      // branch is the limit there.
      const double c =
          z == r ? (2 * l + 1) * 1.5 * sq(j[l]) * (sq(r) - ll) / sq(r)
                 : 6.0 * (2 * l + 1) * sq(r) / (sq(r) - ll) *
                       sq((z * j[l + 1] - l * j[l]) / (sq(z) - sq(r)));
      terms.push_back({c, G});
    }
  return terms;
}

// One radius: the elastic term and the double sum, no 1/pi.
double sphere_value(const std::vector<SphereTerm>& terms, double eisf,
                    const double p[], double t) {
  // p is read by index: p[1] is the long-range width and p[3] the centre, so rows 181 and 182 must
  // both keep these places.
  double s = std::fabs(p[1]) * eisf / (sq(t - p[3]) + sq(p[1]));
  for (const SphereTerm& term : terms)
    s += term.c * term.gamma / (sq(term.gamma) + sq(t - p[3]));
  return s;
}

void diffusion_in_sphere(const double p[], const double x[], double y[], int n,
                         Err&) {
  const double a = std::fabs(p[2]), z = a * std::fabs(p[6]);
  const std::vector<SphereTerm> terms = sphere_terms(z, a, p[4], p[1]);
  const double eisf = sphere_eisf(z);
  each_point(x, y, n, [&](double t) {
    return sphere_value(terms, eisf, p, t) * p[0] + p[5];
  });
}

void diffusion_in_spheres(const double p[], const double x[], double y[], int n,
                          Err& error) {
  const double K = std::fabs(p[2]);
  // K = 3 gives k = 0, 1, 2, and a fraction is cut off in the count: 3.5 also gives three radii. K
  // = 0 gives none, which leaves the background alone.
  const double last = std::trunc(K - 1.0);
  if (last > 100000.0) return error.set("bad parameter: K > 100000");
  std::vector<std::vector<SphereTerm>> terms;
  std::vector<double> eisf;
  for (int k = 0; k <= int(last); ++k) {
    // Rmax itself is not reached: K = 3 with limits 3 and 6 gives the radii 3, 4 and 5.
    const double R = std::fabs(p[7]) + (std::fabs(p[8]) - std::fabs(p[7])) * k / K;
    const double z = std::fabs(p[6]) * R;
    terms.push_back(sphere_terms(z, R, p[4], p[1]));
    eisf.push_back(sphere_eisf(z));
  }
  each_point(x, y, n, [&](double t) {
    double s = 0.0;
    // The radii are summed, not averaged, so the height grows with K at a fixed p[0].
    for (size_t k = 0; k < terms.size(); ++k)
      s += sphere_value(terms[k], eisf[k], p, t);
    return p[0] * s + p[5];
  });
}

// Both macros rely on the joining of adjacent string literals: UNITS4 UNITS4 "0,0;" makes nine
// entries.
#define PAIRS "a1;w1;a2;w2;a3;w3;a4;w4;a5;w5;a6;w6;a7;w7;a8;w8;a9;w9;a10;w10;"
#define UNITS4 "0,0;0,0;0,0;0,0;"

// The parameter count must cover the highest index the function reads: row 184 reads p[11] and
// states 12. Template arguments select the variant where two or three rows share a function.
constexpr ModelRow kRows[] = {
    {151, "1-phonon Q-dependance", "p1 x^2 * exp(-p2^2 x^2)", "a;u;", " ", 2,
     phonon_q},
    {152, "for g(w) - i", "(p2*u^2+p3*u^3+p4*u^4+p5*u^5)e(-u^2/2),u=x/p1",
     "w0;a2;a3;a4;a5;", " ", 5, dos_polynomial<true>},
    {153, "for g(w) - ii", "(p2*u^2+p3*u^3+p4*u^4+p5*u^5)e(-u),u=x/p1",
     "w0;a2;a3;a4;a5;", " ", 5, dos_polynomial<false>},
    {154, "Debye-Gauss components", "SUM a(w^2/u^3)exp(-w^2/2u^2)", PAIRS, " ",
     20, debye_components<0>},
    {155, "Debye-Lorentz components", "SUM a(w^2/u^3)exp(-w/u)", PAIRS, " ",
     20, debye_components<1>},
    {156, "sharp Debye components", "SUM a(3w^2/u^3) for w<=u", PAIRS, " ",
     20, debye_components<2>},
    {157, "SUM(Lorentz) + elastic + bg",
     "a[SUM(an*L(wn,dn))+(1-SUM(an))*d(x-dD)+bg]",
     "a;a1;d1;w1;a2;d2;w2;a3;d3;w3;b;dD", " ", 12, lorentzians_elastic},
    {158, "2 * Lorentz (normalized)",
     "F*[|A0|*L(w1,d0)+(1-|A0|)*L(w1+w2,d0)]+bg", "F;A0;d0;w1;w2;bg;",
     "0,0;0,0;1,0;1,0;1,0;1,0;", 6, two_lorentzians_normalised},
    {159, "long range diff. & iso. rot. diff.",
     "a*[A0(|aq|)*L(d1,w1)+SUM[AN(|aq|)*L(d2,Dr)]+bg", "a;aq;d1;w1;d2;Dr;bg;",
     "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7, iso_rotation_cylindrical},
    {160, "long range diff. & uniaxial rot. diff.",
     "a*[A0(|aq|)*L(d1,w1)+SUM[AN(|aq|)*F(|tr|)]+bg", "a;aq;d1;w1;tr;bg;",
     "0,0;0,0;0,0;0,0;0,0;0,0;", 6, uniaxial_rotation},
    {161, "long range diff. & 2 uniaxial rot. diff.",
     "a*[Tr(D)+Rot1(a1,t1)+Rot2(a2,t2)]+bg", "a;D;a1;t1;a2;t2;bg;",
     "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7, two_uniaxial_rotations},
    {162, "jump model among N equiv. sites on a circle",
     "F*Rot(tau,Qr,d,ae,N,bg)", "F;r(Angstr.);tau(1/meV);d;ae;N;Q;bg",
     UNITS4 UNITS4, 8, n_site_jumps},
    {163, "3-fold jump rotation", "F*Rot(3,Gamma,r,d,ae,Q)+bg",
     "F;r;Gamma;d;ae;bg;Q", "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7,
     three_site_jumps<false>},
    {164, "RRDM, n-fold rot. diff.", "a*Rot(Qr,g0,s,d,ae)+bg",
     "a;r;g0;s;d;cfix;bg;Q", UNITS4 UNITS4, 8, rate_distribution<false>},
    {165, "long range diff. & iso. rot. diff.",
     "A*[A0(|aQ|)*L(wT)+SUM[AN(|aQ|)*L(wT,Dr)]+bg", "A;a;d0;wT;Q;Dr;bg",
     "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7, iso_rotation_long_range},
    {166, "F*(2 Lorentzians)+bg", "F0[SUM Fn*wn/((x-d0)^2+wn^2)]+bg",
     "F0;F1;w1;F2;w2;bg;bg2;d0", UNITS4 UNITS4, 8,
     two_lorentzians_background},
    {167, "3-fold rot. diff.", "F*(A0+(1-A0)/pi*L(Gamma))+bg",
     "F;A0;Gamma;d;ae;bg;", "0,0;0,0;0,0;0,0;0,0;0,0;", 6,
     three_site_jumps<true>},
    {168, "3-fold rot. diff. & long range dif",
     "F*[A0*L(wD)+(1-A0)L(wD+wCH3)]+bg", "F;r;wD;wCH3;bg;Q;d0;cfix",
     UNITS4 UNITS4, 8, three_site_long_range},
    {169, "3-fold rot. diff., 2 Lorentzian", "F*[A0+(1-A0)[L(w1)+L(w2)]+bg",
     "F;r;w1;d;ae;bg;Q;w2", "0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0", 8,
     three_site_two_lines<false>},
    {170, "iso. rot. diff., 40 multipoles of one width",
     "A*[A1/pi*L(d1,w1)+A2/piSUM[j(Qr)*L(w1,d2,Dr)]+bg",
     "A;r;d1;w1;d2;Dr;bg;Q;A1;A2", UNITS4 UNITS4 "0,0;0,0;", 10,
     iso_rotation_one_width},
    {171, "2-fold jump model & long range diff",
     "F*[A0*L(wD)+(1-A0)L(wD+wj)]+bg", "F;r;wD;wj;ae;bg;Q",
     "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7, two_site_long_range},
    {172, "Chudley-Elliot model", "F*[1/pi*L(G)+bg,G=1/tau(1-sin(Ql)/(Ql)",
     "F;t;d1;l;Q;bg", "0,0;0,0;0,0;0,0;0,0;", 6, chudley_elliot},
    {173, "6-fold jump rot. & long range diff",
     "F*[A0*L(G)+A1*L(G+tau)+A2*L(G+tau)+A3*L(G+tau)]+bg", "F;r;wD;Q;tau;bg",
     "0,0;0,0;0,0;0,0;0,0;0,0;", 6, six_site_long_range},
    {174, "uniaxial & long-range diff.",
     "F*[SUM(A0|Qr|)*L(wD)+SUM[AN(|Qr|)*L(wD+Dr*l^2)]+bg", "F;r;wD;Q;Dr;N;bg",
     "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7, n_site_rotational_diffusion},
    {175, "I(Q,t) KWW", "P1*exp((-x/tau)^beta)", "F;tau;beta", "0,0;0,0;0,0",
     3, kww},
    {176, "1 exponential+1KWW", "P1*exp(-x/DQ^2)+(1-P1)*exp(-(x/tau2)^beta)",
     "F;Q;D;tau2;beta", "0,0;0,0;0,0;0,0;0,0", 5, exponential_and_kww},
    {177, "isotr.rot. diff. & long range dif",
     "F*[j0^2(Qr)*L(wD)+3*j1^2(Qr)*L(wD+wRot)]+bg", "F;r;wD;wRot;ae;bg;Q",
     "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7, iso_rotation_two_multipoles},
    {178, "isotr.rot.diff.& long-range diff& jump model N sites",
     "F*[A*L(wT)+B*L(wT+wj)+C*L(wT+wRot)+D*L(wj+wT+wR)]+bg",
     "F;rj;rRot;wT;wRot;wj;Q;bg;N", UNITS4 UNITS4 "0,0;", 9,
     iso_rotation_n_site_jumps},
    {179, "isotr.rot.diff.& long-range diff& CH3 jump model",
     "F*[A*L(T)+B*L(T+M)+C*L(T+2DRot)+D*L(wM+wT+2DRot)]+bg",
     "F;rM;rRot;wT;wM;DRot;Q;bg", UNITS4 UNITS4, 8, iso_rotation_methyl_jumps},
    {180, "isotr.rot.diff.& long-range diff& internal",
     "F*[A*L(T)+B*L(T+M)+C*L(T+DRot)+D*L(wM+wT+DRot)]+bg",
     "F;rM;rRot;wT;wM;DRot;Q;bg;d0", UNITS4 UNITS4 "0,0;", 9,
     iso_rotation_internal<30, false>},
    {181, "long-range diff& diff. inside a sphere",
     "F*[A0*L(wT)+SUM SUM A(l,n)*L(wT+D)]+bg", "F;wT;a;d0;D;bg;Q",
     "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7, diffusion_in_sphere},
    {182, "long-range diff& diff. inside a sphere versch.Radien",
     "F*[A0*L(wT)+SUM SUM A(l,n)*L(wT+D)]+bg", "F;wT;K;d0;D;bg;Q;Rmin;Rmax",
     UNITS4 UNITS4 "0,0;", 9, diffusion_in_spheres},
    {183, "sum of 2 exponentials", "F1*exp(-x*D*Q^2)+(1-F1)*exp(-x/tau2)",
     "F1;Q;D;tau2", UNITS4, 4, two_exponentials},
    {184, "3-fold jump rotation",
     "F*[[(1-ae)A0+ae]d(w)+F2*(A1*G1+A2*G2+A3*G3)+bg]",
     "F;r;Gamma1;d;ae;bg;Q;A1;A2;Gamma2;A3;Gamma3", UNITS4 UNITS4 UNITS4, 12,
     three_site_three_lines},
    {185, "3-fold rot. diff.,EISF, 2 Lorentzian",
     "F*[A0+(1-A0)[L(w1)+L(w2)]+bg", "F;EISF;w1;d;ae;bg;w2",
     "0,0;0,0;0,0;0,0;0,0;0,0;0,0;", 7, three_site_two_lines<true>},
    {186, "CH3 rotational tunneling", "F*(A0d(w)+(1-A0)/2*(A*Lc+L1+L2))+bg",
     "F;r;Gamma1;wt1;ae;bg;Q;d;Gammacenter;wt2;Gamma2;A",
     UNITS4 UNITS4 UNITS4, 12, tunnelling_central_gaussian},
    {187, "CH3 rotational tunneling", "F*(A0d(w)+(1-A0)/2*(L1+L2))+bg",
     "F;r;Gamma1;wt1;wt2;bg;Q;d;Gamma2;ae", UNITS4 UNITS4 "0,0;0,0;", 10,
     tunnelling_elastic},
    {188, "CH3 rotational tunneling", "F*(A*d(w)+B*(L1+L2))+bg",
     "F;A;Gamma1;wt1;Gamma2;wt2;bg;d;ae;B", UNITS4 UNITS4 "0,0;0,0;", 10,
     tunnelling_given_fractions},
    {189, "3-fold rot. diff. & long range dif",
     "F*[A0*L(wD)+(1-A0)L(wD+wCH3)]+bg",
     "F;r;wD;wCH3;bg;Q;d0;sigmainc;S(Q);tau;D",
     UNITS4 UNITS4 "0,0;0,0;0,0;", 11, three_site_coherent_tau},
    {190, "3-fold rot. diff. & long range dif",
     "F*[A0*L(wD)+(1-A0)L(wD+wCH3)]+bg", "F;r;wD;wCH3;bg;Q;d0;sigmainc;S(Q);D",
     UNITS4 UNITS4 "0,0;0,0;", 10, three_site_coherent_diffusion},
    {191, "RRDM, n-fold rot. diff.", "F*Rot(Qr,g0,s,d,ae)+bg",
     "F;EISF;g0;s;d;cfix;bg", UNITS4 "0,0;0,0;0,0;", 7,
     rate_distribution<true>},
    {192, "T-Scan RRDM, 3-fold rot. diff.",
     "A0+(1-A0)*SUMgi*arctan(Gres/Ginf(exp-Gi/kT)+bg",
     "du^2/dT;r;E0;s;Gres;cfix;EA;Q;Ginf", UNITS4 UNITS4 "0,0;", 9,
     activation_energy_scan},
    {193, "RRDM + long-range diff.", "a*Rot(Qr,g0,s,d,ae)+bg",
     "a;r;g0;s;d;cfix;bg;Q;wT", UNITS4 UNITS4 "0,0;", 9,
     rate_distribution_long_range},
    {194, "Rouse: Product of 2 exponentials",
     "F1*exp(-t*D*Q^2))*exp(-(t/tau2)^0.5)", "F1;Q;D;tau_self", UNITS4, 4,
     rouse_square_root},
    {195, "RRDM x KWW.", "RRDM(tau) * KWW+bg",
     "F;r;tauM;sigma;tauS;beta;bg;Q;cfix", UNITS4 UNITS4 "0,0;", 9,
     time_distribution_kww},
    {196, "cfixisotr.rot.diff.& long-range diff& internal",
     "F*[A*L(T)+B*L(T+M)+C*L(T+DRot)+D*L(wM+wT+DRot)]+bg",
     "F;rM;rRot;wT;wM;DRot;Q;bg;d0;cfix", UNITS4 UNITS4 "0,0;0,0;", 10,
     iso_rotation_internal<20, true>},
    {197, "Rouse: Product of 2 exponentials",
     "F1*exp(-t*D*Q^2))*exp(-(t/tau2)^alpha)", "F1;Q;D;tau_self;alpha",
     UNITS4 "0,0;", 5, rouse_stretched},
};

#undef PAIRS
#undef UNITS4

}  // namespace

// The span refers to the static table, so it stays valid for the whole program and copies no rows.
std::span<const ModelRow> quasielastic_model_rows() { return kRows; }

// n counts from 1 to 9 and l from 0 to 24, neither checked. 0 means an empty slot, except for n =
// 1, l = 0, where it is the root; sphere_root(2, 0) is 4.493.
double sphere_root(int n, int l) { return sphere_roots()[l][n - 1]; }

}  // namespace orv
