// Model catalogue: models 200 to 249, Lorentzian parts, a Brillouin line,
// Havriliak-Negami relaxation, oscillator susceptibilities with a
// Havriliak-Negami memory, and stretched-exponential (KWW) spectra from
// series and integration or from the numeric KWW tables.
//
// The Havriliak-Negami rows pass the point index (from 1) to havneg, so that
// its angle pair is formed at the first point of every evaluation. Every
// quotient is guarded (a quotient by 0 is 0).
#include <cmath>
#include <iostream>
#include <vector>

#include "fit/convolution.h"
#include "fit/models/model_row.h"
#include "fit/models/numeric_tables.h"
#include "fit/models/relaxation.h"
#include "support/numerics/constants.h"
#include "support/numerics/safe_math.h"
#include "support/platform.h"

namespace orv {

namespace {

// s(tau, beta): the mean relaxation time tau as the KWW time constant.
double kww_scale(double tau, double beta) {
  // The area of exp(-(t/s)^beta) over t >= 0 is s Gamma(1/beta) / beta, so this s gives that area
  // the value tau. With beta = 1 it is tau itself, with beta = 0.5 it is tau / 2 because Gamma(2)
  // = 1.
  return dquot0(tau * beta, dgamma1(1.0 / beta));
}

void re_lorentz(const double p[], const double x[], double y[], int n, Err&) {
  for (int i = 0; i < n; ++i) {
    const double d = x[i] - p[2];
    // The numerator carries x and not d, so the curve crosses zero at x = 0 rather than at the
    // centre p[2]. With p = {2, 0.5, 1} and x = 3, d is 2 and y = 2 * (-1.5 / 4.25), about -0.706.
    y[i] = p[0] * dquot0(-p[1] * x[i], p[1] * p[1] + d * d);
  }
}

void im_lorentz(const double p[], const double x[], double y[], int n, Err&) {
  for (int i = 0; i < n; ++i) {
    const double d = x[i] - p[2];
    // At the centre the quotient is 1, so p[0] is the peak height and not the area. A zero width
    // gives 0 there through the guard.
    y[i] = p[0] * dquot0(p[1] * p[1], p[1] * p[1] + d * d);
  }
}

void brillouin_liquid(const double p[], const double x[], double y[], int n,
                      Err&) {
  // Two lines of half width g sit at -w and +w. The last two quotients add the asymmetric part of
  // each line with opposite signs, which keeps the sum even in x. With w = 0 the guard drops both,
  // and two equal lines at 0 remain.
  const double g = p[1], g2 = g * g, w = p[2];
  for (int i = 0; i < n; ++i) {
    const double a = x[i] + w, b = x[i] - w;
    const double la = a * a + g2, lb = b * b + g2;
    // With p = {1, 1, 2} and x = 1, a = 3, b = -1, la = 10 and lb = 2, so the sum is 0.1 + 0.5 +
    // 0.15 + 0.25 = 1.
    y[i] = p[0] * (dquot0(g, la) + dquot0(g, lb) + dquot0(g * a, la * w) -
                   dquot0(g * b, lb * w));
  }
}

// y[i] = value(re, im, x[i]) with (re, im) = HN(x[i]; tau, eps0, epsinf,
// alpha, gamma) at every point.
template <class Value>
void each_hn_point(const double x[], double y[], int n, const double hn[5],
                   Value value) {
  double re = 0, im = 0;
  for (int i = 0; i < n; ++i) {
    // The index must start at 1: havneg forms its angles only for first = 1 and otherwise reuses
    // the pair left by the last caller, possibly for another alpha. That pair is shared by all
    // rows, so evaluations with different alpha must not interleave.
    havneg(i + 1, x[i], hn[0], hn[1], hn[2], hn[3], hn[4], re, im);
    y[i] = value(re, im, x[i]);
  }
}

void re_havriliak_negami(const double p[], const double x[], double y[], int n,
                         Err&) {
  // The row's parameters start with the two limits, while hn wants tau first. With p = {3, 1, 2,
  // 1, 1} and x = 0.5, omega tau is 1 and the result is 1 + 2 / 2 = 2.
  const double hn[5] = {p[2], p[0], p[1], p[3], p[4]};
  each_hn_point(x, y, n, hn, [](double re, double, double) { return re; });
}

void im_havriliak_negami(const double p[], const double x[], double y[], int n,
                         Err&) {
  // A constant limit does not change the imaginary part, so epsinf is 0 and p[0] is the whole
  // relaxation step.
  const double hn[5] = {p[1], p[0], 0.0, p[2], p[3]};
  each_hn_point(x, y, n, hn, [](double, double im, double) { return im; });
}

void s_havriliak_negami(const double p[], const double x[], double y[], int n,
                        Err&) {
  const double hn[5] = {p[1], p[0], 0.0, p[2], p[3]};
  each_hn_point(x, y, n, hn, [&](double, double im, double w) {
    // At w = 0 the guarded quotient is 0, which leaves just the background p[4].
    return dquot0(im, w) + p[4];
  });
}

// A damped oscillator whose memory function is Havriliak-Negami: the
// spectrum (divided by |x|) or the susceptibility.
void oscillator_of_hn(const double p[], const double x[], double y[], int n,
                      bool spectrum) {
  // o0 and oi are frequencies; their squares become the low and high frequency limits of the
  // memory function. For p[1] = 2, p[2] = 3 and p[3] = 4 they are about 0.955 and 1.273.
  const double o0 = p[1] * p[2] / mathconst.twopi;
  const double oi = p[1] * p[3] / mathconst.twopi;
  double re = 0, im = 0;
  for (int i = 0; i < n; ++i) {
    // Taking the magnitude gives x and -x the same value, in the spectrum as well as in the
    // susceptibility.
    const double w = std::fabs(x[i]);
    const double g = p[7] + p[8] * w;
    havneg(i + 1, w, p[4], o0 * o0, oi * oi, p[5], p[6], re, im);
    // For oi above o0 the step passed to havneg is negative and so is im. Subtracting the friction
    // g then adds to the damping, and -p[0] * D comes out positive for positive p[0] and g.
    const double D = im - g, R = re - w * w;
    const double denominator = R * R + D * D;
    // The extra divisor w makes the spectrum 0 at x = 0 by the guard, while the susceptibility can
    // stay nonzero there through the constant friction p[7].
    y[i] = spectrum ? dquot0(-p[0] * D, w * denominator)
                    : dquot0(-p[0] * D, denominator);
  }
}

void s_brillouin_of_hn(const double p[], const double x[], double y[], int n,
                       Err&) {
  oscillator_of_hn(p, x, y, n, true);
}

void chi_brillouin_of_hn(const double p[], const double x[], double y[], int n,
                         Err&) {
  oscillator_of_hn(p, x, y, n, false);
}

// The parameter file of the oscillator distributions; false (with the
// message and -31 everywhere) when an abscissa is not above 0.
bool oscillator_table(ParameterTable& table, double y[], int n) {
  table = fitparfil();
  for (int k = 0; k < table.n; ++k) {
    // With every abscissa above 0, every interval midpoint W is above 0 too, as the quotients and
    // powers of W in the callers expect. A caller must return at once on false, since y is already
    // filled.
    if (table.x[k] > 0.0) continue;
    std::cout << "CuFuVal/ par-file contains x<= 0\n";
    for (int i = 0; i < n; ++i) y[i] = -31.0;
    return false;
  }
  return true;
}

// Sum over the intervals of the parameter file of the oscillator terms;
// term(W, dW, yF) gives one interval's contribution.
template <class Term>
double over_intervals(const ParameterTable& table, Term term) {
  double sum = 0.0;
  // Each interval takes the y of its left end, so the last y is never used. Abscissas 1, 2, 4 with
  // y 3, 5, 0 give (W, dW, yF) = (1.5, 1, 3) and (3, 2, 5). Fewer than two points give the sum 0,
  // and a falling abscissa gives a negative dW.
  for (int k = 0; k + 1 < table.n; ++k) {
    const double W = (table.x[k + 1] + table.x[k]) / 2.0;
    const double dW = table.x[k + 1] - table.x[k];
    sum += term(W, dW, table.y[k]);
  }
  return sum;
}

void chi_hn_boson_peak(const double p[], const double x[], double y[], int n,
                       Err&) {
  ParameterTable table{};
  if (!oscillator_table(table, y, n)) return;
  const double P = 4.0 / mathconst.twopi * dquot0(p[4], p[5]);
  double re = 0, im = 0;
  for (int i = 0; i < n; ++i) {
    const double w = x[i];
    // With the limits 0 and 1, re rises from 0 at slow to 1 at fast frequencies. In R below, the
    // squared oscillator frequency W2 is therefore reduced by the factor 1 - p[3] at the slow end
    // and is unchanged at the fast end.
    havneg(i + 1, w, p[0], 0.0, 1.0, p[1], p[2], re, im);
    y[i] = P * over_intervals(table, [&](double W, double dW, double yF) {
             const double W2 = W * W;
             const double R = w * w - W2 * (1.0 + p[3] * (re - 1.0));
             const double q = dquot0(dW * w, W);
             // im is negative here because eps0 lies below epsinf, so for positive p[3] the memory
             // term adds to the damping. The other term grows with the square of w, unlike the
             // linear one in chi_dos_hn.
             const double D = p[6] * q * q - W2 * p[3] * im;
             return dquot0(dW * W * yF * D, R * R + D * D);
           });
  }
}

void chi_dos_hn(const double p[], const double x[], double y[], int n, Err&) {
  ParameterTable table{};
  if (!oscillator_table(table, y, n)) return;
  const double P = 4.0 / mathconst.twopi * dquot0(p[4], p[5]);
  double re = 0, im = 0;
  for (int i = 0; i < n; ++i) {
    const double w = x[i];
    havneg(i + 1, w, p[0], 0.0, 1.0, p[1], p[2], re, im);
    const double sum = over_intervals(table, [&](double W, double dW,
                                                 double yF) {
      const double W2 = W * W;
      const double R = w * w - W2 * (1.0 + p[3] * (re - 1.0));
      // The friction scales with the interval width, so wider intervals in the parameter file give
      // broader lines. For p[7] = 0.2, dW = 1 and w = 0.5 it is 0.2.
      const double D = 2.0 * p[7] * dW * w - W2 * p[3] * im;
      return dquot0(yF * dW * dpow0(W, p[6]) * D, R * R + D * D);
    });
    // This factor pairs with the weight W^p[6] inside the sum. For p[6] = 1.5 and w = 0.5 it is
    // 0.5^-0.5, about 1.414.
    y[i] = P * sum * dpow0(w, 1.0 - p[6]);
  }
}

void re_kww_series(const double p[], const double x[], double y[], int n,
                   Err&) {
  const double s = kww_scale(p[2], p[3]);
  for (int i = 0; i < n; ++i) {
    const double u = x[i] * s;
    // In rauschkohl kind 0 is the sine transform, the reverse of rauschfunc. It returns 0 for u <=
    // 0 or beta up to 0.2, leaving p[0]. With p = {1, 2, 0.5, 1} and x = 3, u is 1.5 and y = 1 + 2
    // * 2.25 / 3.25, about 2.385.
    y[i] = p[0] + p[1] * u * rauschkohl(0, u, p[3]);
  }
}

void im_kww_series(const double p[], const double x[], double y[], int n,
                   Err&) {
  const double s = kww_scale(p[1], p[2]);
  for (int i = 0; i < n; ++i) {
    const double u = x[i] * s;
    y[i] = p[0] * u * rauschkohl(1, u, p[2]);
  }
}

void s_kww_series(const double p[], const double x[], double y[], int n,
                  Err&) {
  // Printed once for each evaluation, not for each point; the tests compare this text exactly.
  std::cout << "CHECK WHETHER TO ADD 2 / twopi\n";
  // The factor in the sum is s and not u, so x = 0 keeps a finite value: for beta above 0.2 the
  // transform there is Gamma(1 + 1/beta), and s times it is the mean time p[1].
  const double s = kww_scale(p[1], p[2]);
  for (int i = 0; i < n; ++i)
    y[i] = p[3] + p[0] * s * rauschkohl(1, x[i] * s, p[2]);
}

// y = y0 + sy * T_table(x * sx; beta) at every point.
void from_table(const char* table, const double x[], double y[], int n,
                double beta, double sx, double y0, double sy, Err& error) {
  // The index range is inclusive, hence n - 1. The 0.0 after beta is the offset subtracted from x
  // before scaling, which kww_im_of_re uses.
  exttabxz(table, x, 0, n - 1, beta, 0.0, sx, y0, sy, y, error);
}

void re_kww_table(const double p[], const double x[], double y[], int n,
                  Err& error) {
  // The table already holds u times the sine transform, so no factor u is applied here, unlike in
  // re_kww_series.
  from_table("kww_real", x, y, n, p[3], kww_scale(p[2], p[3]), p[0], p[1],
             error);
}

void im_kww_table(const double p[], const double x[], double y[], int n,
                  Err& error) {
  from_table("kww_imag", x, y, n, p[2], kww_scale(p[1], p[2]), 0.0, p[0],
             error);
}

void s_kww_table(const double p[], const double x[], double y[], int n,
                 Err& error) {
  from_table("kww_sqw", x, y, n, p[2], kww_scale(p[1], p[2]), p[3], p[0],
             error);
}

// The KWW line of area 1 - |p4| on the background p7, an elastic line of
// area p4 at p8 shared by the two points around it, all times
// p1 exp(-|p2 p3|). The elastic line is added only where p8 lies within
// the grid, x(1) <= p8 < x(n), and the step there is at least 1e-20.
void s_kww_elastic(const double p[], const double x[], double y[], int n,
                   Err& error) {
  const double s = kww_scale(p[4], p[5]);
  // The cosine transform integrated over all u gives pi, so s / pi normalises the line to area 1
  // in x before the share of the elastic line is taken off.
  const double area = 2.0 * s * (1.0 - std::fabs(p[3])) / mathconst.twopi;
  from_table("kww_sqw", x, y, n, p[5], s, p[6], area, error);
  if (!error.ok()) return;
  const double at = p[7];
  if (n >= 2 && x[0] <= at && at < x[n - 1]) {
    // The search expects ascending x and ends at the last point not above p[7], at most n - 2, so
    // that y[k + 1] exists.
    int k = 0;
    while (k + 1 < n - 1 && x[k + 1] <= at) ++k;
    const double step = x[k + 1] - x[k];
    if (step >= 1e-20) {
      // The nearer point gets the larger share, and dividing by the step turns the area into
      // heights. With a step of 0.01, p[3] = 0.25 and p[7] halfway, each point gains 0.5 * 0.25 /
      // 0.01 = 12.5.
      const double f = (at - x[k]) / step;
      y[k] += (1.0 - f) * p[3] / step;
      y[k + 1] += f * p[3] / step;
    }
  }
  // Applied last, because it scales the background and the elastic line along with the KWW line.
  const double factor = p[0] * dexp1(-std::fabs(p[1] * p[2]));
  for (int i = 0; i < n; ++i) y[i] *= factor;
}

void kww_im_of_re(const double p[], const double x[], double y[], int n,
                  Err& error) {
  // x is mapped to (x - p[2]) / span, and the loss read from the table is scaled back by the same
  // span. With p = {0.2, 1.5, 3, 7, 1} and x = 5 the reduced value is 0.5, the loss 0.5 and y =
  // 0.2 + 6 * 0.5 = 3.2. A zero span leaves p[0] everywhere.
  const double span = p[3] - p[2];
  exttabxz("kww_im_re", x, 0, n - 1, p[4], p[2], dquot0(1.0, span), p[0],
           p[1] * span, y, error);
}

void chi_dos_kww(const double p[], const double x[], double y[], int n,
                 Err& error) {
  ParameterTable table{};
  if (!oscillator_table(table, y, n)) return;
  const double s = kww_scale(p[0], p[1]);
  // The memory function depends on x alone, so both tables are read once for the whole grid,
  // unscaled, and reused for every interval.
  std::vector<double> imag(n), real(n);
  from_table("kww_imag", x, imag.data(), n, p[1], s, 0.0, 1.0, error);
  from_table("kww_real", x, real.data(), n, p[1], s, 0.0, 1.0, error);
  if (!error.ok()) return;
  const double P = 4.0 / mathconst.twopi * dquot0(p[3], p[4]);
  for (int i = 0; i < n; ++i) {
    const double w = x[i];
    const double sum = over_intervals(table, [&](double W, double dW,
                                                 double yF) {
      const double W2 = W * W;
      const double R = w * w - W2 * (1.0 - p[2] + real[i]);
      // The table's loss is positive and is added, whereas the HN rows subtract an im that is
      // negative.
      const double D = 2.0 * p[6] * dW * w + W2 * imag[i];
      return dquot0(yF * dW * dpow0(W, p[5]) * D, R * R + D * D);
    });
    y[i] = P * sum * dpow0(w, 1.0 - p[5]);
  }
}

void kww_integrand(const double p[], const double x[], double y[], int n,
                   Err&) {
  // Here x is the angle theta and kind 0 means the cosine transform. This plots the function that
  // rauschinteg sums, with beta = p[0] and omega = p[1].
  for (int i = 0; i < n; ++i) y[i] = rauschfunc(0, x[i], p[0], p[1]);
}

// The elastic line p1 within 0.001 of x = 0 on the background p2.
void delta_plus_background(const double p[], const double x[], double y[],
                           int n, Err&) {
  for (int i = 0; i < n; ++i)
    y[i] = p[1] + (std::fabs(x[i]) < double(0.001f) ? p[0] : 0.0);
}

constexpr const char* kDistributionFormulaHn =
    "Int_W W^2 I0(W) (2p5/p6) X\"(x)/x of W^2-w^2-d2*HN";

// The count before the function is the number of parameters, and p1 in a formula is p[0] in the
// code. A leading &j in the names is no parameter: row 227 has nine names but eight parameters.
constexpr ModelRow kRows[] = {
    {201, "Re Lorentz", "-p1*p2*x/[(x-p3)^2+p2^2]", "A;G;dw", "0,1;1,0;1,0",
     3, re_lorentz},
    {202, "Im Lorentz", "p1*p2^2/[(x-p3)^2+p2^2]", "A;G;dw", "0,1;1,0;1,0", 3,
     im_lorentz},
    {211, "S(qw) Brill. Liq.", "p1*[p2/((x+p3)^2+p2^2) + ..]", "A;d;w4",
     "1,-1;1,0;1,0", 3, brillouin_liquid},
    {221, "Re Havriliak Negami", "p2+(p1-p2)*Re(1+ixp2^p3)^-p4",
     "A0;Ai;tau;a;g", " ", 5, re_havriliak_negami},
    {222, "Im Havriliak Negami", "p1*Im(1+ixp2^p3)^-p4", "A;tau;a;g;", " ", 4,
     im_havriliak_negami},
    {223, "S(w) Havriliak Negami", "p1/x*Re(1+ixp2^p3)^-p4 + p5",
     "A;tau;a;g;bg", " ", 5, s_havriliak_negami},
    {224, "Brill-S(qw) of HN",
     "p1/x*ImX-1(p2,p3,p4):HN(p5,p6,p7)+fri(p8,p9,p10)",
     "A;q;c0;ci;tau;a;g;G0;G1;G2", " ", 10, s_brillouin_of_hn},
    {225, "Brill-X'(qw) of HN",
     "p1*ImX-1(p2,p3,p4):HN(p5,p6,p7)+fri(p8,p9,p10)",
     "A;q;c0;ci;tau;a;g;G0;G1;G2", " ", 10, chi_brillouin_of_hn},
    {226, "X' of HN and boson-peak", kDistributionFormulaHn,
     "&j;tau;a;g;Oo;T;T0;G;Oc;G2;debug", " ", 10, chi_hn_boson_peak},
    {227, "X' of dos and HN", kDistributionFormulaHn,
     "&j;tau;a;g;Del;T;T0;pow;fri", " ", 8, chi_dos_hn},
    {231, "Re KWW (w) [ft-tab]", "p1 + p2 * ReX(x*p3;p4)",
     "A_infty;Delta;<tau>;b", " ", 4, re_kww_table},
    {232, "Im KWW (w)", "p1 * ImX(x*p2;p3)", "A;<tau>;b", " ", 3,
     im_kww_table},
    {233, "S_KWW (w)", "p1 * S(x*p2;p3) + p4", "A;<tau>;b;bg",
     "0,1;-1,0;0,0;0,1", 4, s_kww_table},
    {234, "S_KWW (w) + elast", "p1 * S(x*p2;p3) + p4 + p5*delta",
     "a;DWF;T;A0;<tau>;b;bg;c", " ", 8, s_kww_elastic},
    {235, "KWW: e''(e')", "p1+p2*Im(Re-p3/p4-p3)", "offs;A;eps0;epsI;beta",
     "0,1;0,1;1,0;1,0;0,0", 5, kww_im_of_re},
    {236, "Re KWW (w) [series]", "p1 + p2 * ReX(x*p3;p4)",
     "A_infty;Delta;<tau>;b", " ", 4, re_kww_series},
    {237, "Im KWW (w)", "p1 * ImX(x*p2;p3)", "A;<tau>;b", " ", 3,
     im_kww_series},
    {238, "S_KWW (w)", "p1 * S(x*p2;p3) + p4", "A;<tau>;b;bg",
     "0,1;-1,0;0,0;0,1", 4, s_kww_series},
    {239, "--> debug", "integrand", "b;z", "0,0;1,0", 2, kww_integrand},
    {240, "Delta + bg", "p1*delta + p2", "a;bg", "0,1;0,1", 2,
     delta_plus_background},
    {241, "X' of dos and KWW [tab]",
     "Int_W W^2 I0(W) (2p5/p6) X\"(x)/x of W^2-w^2-d2*KWW",
     "&j;tau;beta;Del;T;T0;pow;fri", " ", 7, chi_dos_kww},
};

}  // namespace

// The span views a constant array of static storage, so it stays valid for the whole run.
std::span<const ModelRow> relaxation_model_rows() { return kRows; }

}  // namespace orv
