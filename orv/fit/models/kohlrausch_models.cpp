// Model catalogue: models 81 to 112, stretched exponentials (Kohlrausch
// functions) alone, with background, derivative, exponential factor, in
// pairs and with the beta-scaling function; logarithmic Vogel-Fulcher
// laws; an order-parameter and a Bloch law; the time-of-flight background
// and the detector efficiency of a direct-geometry spectrometer;
// Fabry-Perot reflexion, transmission and resolution; echo envelopes.
#include <cmath>

#include "directory/beta_scaling.h"
#include "directory/neutron_kinematics.h"
#include "fit/models/model_row.h"
#include "support/numerics/constants.h"
#include "support/numerics/safe_math.h"
#include "support/platform.h"

namespace orv {

namespace {

// The value written at every point when a time scale is not positive: a
// large value that drives a fit away.
constexpr double kBadScale = 10000.0;

// The Kohlrausch time whose mean relaxation time is tau: beta tau / G(1/beta).
double kohlrausch_time(double tau, double beta) {
  // Follows from the integral of exp(-(t/T)^beta) over t >= 0, which is T G(1/beta) / beta. For
  // beta = 1 the result is tau itself; for beta = 1/2 and tau = 4 it is 0.5 * 4 / G(2) = 2.
  return dquot0(beta * tau, dgamma1(dquot0(1, beta)));
}

// exp1(-(x / t)^beta).
double stretched(double x, double t, double beta) {
  // At x = t the result is 1/e whatever beta is. The minus sign stays outside the power, so that a
  // fractional beta acts on x / t and not on a negative number.
  return dexp1(-dpow0(dquot0(x, t), beta));
}

// Here p2 is the Kohlrausch time itself, whereas models 82 and 84 to 86 take a mean time and
// convert it. With p = {2, 2, 2, 0.5}, x = 2 gives 2/e + 0.5.
void kohlrausch(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n,
             [&](double t) { return p[0] * stretched(t, p[1], p[2]) + p[3]; });
}

void mean_time_kohlrausch(const double p[], const double x[], double y[], int n,
                          Err&) {
  // Depends on the parameters alone, so the gamma function is evaluated once per call and not at
  // each point.
  const double tk = kohlrausch_time(p[1], p[2]);
  each_point(x, y, n, [&](double t) { return p[0] * stretched(t, tk, p[2]); });
}

void kohlrausch_derivative(const double p[], const double x[], double y[],
                           int n, Err&) {
  // With u = (x/p2)^p3 the derivative of exp(-u) is -(p3/x) u exp(-u); the sign is turned. The
  // factor p3/x goes through dquot0 so that x = 0 gives 0 and not an infinity. For p = {2, 1, 2}
  // and x = 1, u = 1 and the result is 4/e.
  each_point(x, y, n, [&](double t) {
    const double u = dpow0(dquot0(t, p[1]), p[2]);
    return p[0] * dquot0(p[2], t) * u * dexp1(-u);
  });
}

void kohlrausch_exponential(const double p[], const double x[], double y[],
                            int n, Err&) {
  // Only p2 is a mean time and gets converted; p4, the time of the plain exponential, is used as
  // it stands.
  const double tk = kohlrausch_time(p[1], p[2]);
  each_point(x, y, n, [&](double t) {
    return p[0] * stretched(t, tk, p[2]) * dexp1(-dquot0(t, p[3]));
  });
}

void kohlrausch_background(const double p[], const double x[], double y[],
                           int n, Err&) {
  // The background comes first here, so time and beta are p3 and p4, one place later than in model
  // 82.
  const double tk = kohlrausch_time(p[2], p[3]);
  each_point(x, y, n,
             [&](double t) { return p[0] + p[1] * stretched(t, tk, p[3]); });
}

void double_kohlrausch(const double p[], const double x[], double y[], int n,
                       Err&) {
  // Each time is converted with its own beta: p2 with p3, p5 with p6. Mixing the pairs would still
  // give a smooth but wrong curve.
  const double t1 = kohlrausch_time(p[1], p[2]),
               t2 = kohlrausch_time(p[4], p[5]);
  each_point(x, y, n, [&](double t) {
    return p[0] * stretched(t, t1, p[2]) + p[3] * stretched(t, t2, p[5]);
  });
}

// An exponential, a constant, the beta-scaling function in time of scale
// p5 and two Kohlrausch functions.
void relaxation_composite(const double p[], const double x[], double y[], int n,
                          Err&) {
  // Written as a negation so that a NaN in p5 is caught as well as zero and negative values. Every
  // point gets the penalty and no error is set, so a fit can go on; p8 to p12 are not read in this
  // case.
  if (!(p[4] > 0)) return each_point(x, y, n, [](double) { return kBadScale; });
  const double t1 = kohlrausch_time(p[7], p[8]),
               t2 = kohlrausch_time(p[10], p[11]);
  // The scaling function receives t in units of p5: t = 1.2 and p5 = 3 give the argument 0.4. The
  // times p8 and p11 are mean times, converted above, while p2 is a plain exponential time.
  each_point(x, y, n, [&](double t) {
    return p[0] * dexp1(-dquot0(t, p[1])) + p[2] +
           p[3] * goetzeg(dquot0(t, p[4]), p[5], 1) +
           p[6] * stretched(t, t1, p[8]) + p[9] * stretched(t, t2, p[11]);
  });
}

void vogel_fulcher(const double p[], const double x[], double y[], int n,
                   Err&) {
  // At the pole t = p3 dquot0 makes the quotient 0, so the value there is p1 and not an infinity.
  // For p = {4, 2, 3}, t = 5 gives 4 - 2/2 = 3.
  each_point(x, y, n, [&](double t) { return p[0] - dquot0(p[1], t - p[2]); });
}

void vogel_fulcher_square(const double p[], const double x[], double y[], int n,
                          Err&) {
  each_point(x, y, n, [&](double t) {
    // The whole quotient is squared, so the sign of p4 has no effect. With p = {4, 2, 3, 3, 2} and
    // t = 5 the terms are 4 - 1 - (3/3)^2 = 2.
    const double q = dquot0(p[3], t - p[4]);
    return p[0] - dquot0(p[1], t - p[2]) - q * q;
  });
}

void order_parameter(const double p[], const double x[], double y[], int n,
                     Err&) {
  // Above p2 the base turns negative; dpow0 then yields 0 where std::pow would give NaN for a
  // fractional p3, so the order parameter vanishes there.
  each_point(x, y, n,
             [&](double t) { return p[0] * dpow0(1 - dquot0(t, p[1]), p[2]); });
}

void bloch(const double p[], const double x[], double y[], int n, Err&) {
  // t sqrt(t) is t^(3/2): p = {2, 0.1} at t = 4 gives 2 * (1 - 0.8) = 0.4. The bracket is not cut
  // off at 0 and turns negative once p2 t^(3/2) exceeds 1.
  each_point(x, y, n,
             [&](double t) { return p[0] * (1 - p[1] * t * std::sqrt(t)); });
}

// A constant background in flight time, converted to energy transfer w at
// the incident energy e0; tau_of_w reports an energy transfer at or below
// -e0 itself.
struct FlightBackground {
  // k sqrt(k / e0), the part of the conversion that does not depend on w. It belongs to the e0
  // given to the constructor, so operator() must be called with the same e0.
  double s;
  FlightBackground(double e0) {
    const double k = double(5.2271f);
    s = k * std::sqrt(k / e0);
  }
  // With tau^2 = k / (e0 + w), the density dtau/dw is tau^3 / (2 k). The returned bg tau^4 / (2 s)
  // is this density times tau / tau0, where tau0 = sqrt(k / e0) is the value at w = 0; there the
  // extra factor is 1.
  double operator()(double bg, double w, double e0) const {
    const double tau = tau_of_w(w, e0);
    // Catches a NaN too. Such points count as having no background, which lets a grid reach beyond
    // the physical range.
    if (!(tau > 0)) return 0.0;
    const double t4 = tau * tau * tau * tau;
    return bg / (2 * s / t4);
  }
};

void tof_background(const double p[], const double x[], double y[], int n,
                    Err&) {
  const FlightBackground bg(p[1]);
  each_point(x, y, n, [&](double t) { return bg(p[0], t, p[1]); });
}

void tof_background_difference(const double p[], const double x[], double y[],
                               int n, Err&) {
  const FlightBackground bg(p[1]);
  // Odd in t and exactly 0 at t = 0. Where -t has no positive flight time the second term drops
  // out and the plain background remains.
  each_point(x, y, n,
             [&](double t) { return bg(p[0], t, p[1]) - bg(p[0], -t, p[1]); });
}

// Efficiency of the detector at the final energy e: the absorbing window
// factor exp1(c1 / sqrt(e)) up to eb, the constant fb above it.
double efficiency(double e, double c1, double c2, double eb, double fb) {
  // Guards the root and the divisions by it against a zero or negative final energy.
  if (e <= 1e-8) return 1.0;
  const double r = std::sqrt(e);
  // With negative c1 and c2 both exponentials lie between 0 and 1. The energy eb itself still
  // takes the window factor; fb applies strictly above it.
  return (1 - dexp1(c2 / r)) * (e <= eb ? dexp1(c1 / r) : fb);
}

void detector_efficiency(const double p[], const double x[], double y[], int n,
                         Err&) {
  // The efficiency at zero energy transfer, but with the window factor even when p3 lies above p4.
  // So the result at x = 0 is 1 for p3 <= p4, while p = {-1, -2, 5, 2, 0.3} gives exp(-1/sqrt(5))
  // / 0.3.
  const double reference = p[2] <= 1e-8 ? 1.0
                                        : (1 - dexp1(p[1] / std::sqrt(p[2]))) *
                                              dexp1(p[0] / std::sqrt(p[2]));
  each_point(x, y, n, [&](double t) {
    // The final energy is the incident energy p3 plus the transfer t. The efficiency is in the
    // denominator, so the model is a correction factor relative to the elastic line.
    return reference / efficiency(t + p[2], p[0], p[1], p[3], p[4]);
  });
}

// Two series of Lorentzian dips of orders -N .. N.
void fabry_perot_reflexion(const double p[], const double x[], double y[],
                           int n, Err&) {
  // The order count is a fit parameter and thus a double; it is rounded, so 0.4 means order 0
  // alone.
  const long orders = nint(p[9]);
  // The second width is p6 p7, a ratio to the first. Absolute values keep the dips pointing down
  // when a fit tries a negative width.
  const double w1 = std::fabs(p[5]), w2 = std::fabs(p[5] * p[6]);
  each_point(x, y, n, [&](double t) {
    double v = p[0];
    // A negative order count runs no pass and leaves the background p1 alone.
    for (long m = orders < 0 ? 1 : -orders; m <= orders; ++m) {
      // The second series has the spacing p8 p9 and the centre p5. A dip is a / w deep at its
      // centre, not a. With p = {3, 1, 2, 0, 1, 1, 2, 5, 1, 0.4} and t = 0, the value is 3 - 1 -
      // 4/5 = 1.2.
      const double d1 = t + m * p[7] - p[3], d2 = t + m * p[7] * p[8] - p[4];
      v -= dquot0(w1 * p[1], d1 * d1 + w1 * w1) +
           dquot0(w2 * p[2], d2 * d2 + w2 * w2);
    }
    return v;
  });
}

void fabry_perot_transmission(const double p[], const double x[], double y[],
                              int n, Err&) {
  const double twopi = mathconst.twopi;
  // Equal to (2 p2 / pi)^2, the factor of sin^2 in the Airy function. For p2 = 3 it is 144 / (2
  // pi)^2, about 3.65.
  const double k = 16 * p[1] * p[1] / (twopi * twopi);
  each_point(x, y, n, [&](double t) {
    const double phi = (t - p[3]) * p[2];
    const double s1 = std::sin(phi), s2 = std::sin(phi * p[4]);
    const double a1 = 1 + k * s1 * s1, a2 = 1 + k * s2 * s2;
    // Both phases are 0 at t = p4, where the value is p1. Elsewhere a1 and a2 are at least 1, so
    // the magnitude cannot exceed that of p1.
    return dquot0(p[0], a1 * a1 * a1 * a2 * a2 * a2);
  });
}

void lorentz_power_saturation(const double p[], const double x[], double y[],
                              int n, Err&) {
  each_point(x, y, n, [&](double t) {
    const double d = t - p[1];
    // The saturation factor uses the complete u, amplitude included, so p1 is not a mere scale
    // factor. For p = {2, 0, 1, 1, 0.5} and t = 0, u = 2 and the result is 2 exp(-1).
    const double u =
        p[0] * dpow0(dquot0(std::fabs(p[2]), d * d + p[2] * p[2]), p[3]);
    return u * dexp1(-u * p[4]);
  });
}

double cube(double v) { return v * v * v; }

// The resolution of two Fabry-Perot interferometers in series, each the
// cube of a Lorentzian in its orders -1, 0 and +1.
double fabry_perot_resolution(const double p[], double t) {
  // The second width is the first times p5 and p6, whereas its order spacing is scaled by p5 only.
  // For p3 = 0.5, p4 = 3, p5 = 0.8 and p6 = 1.2 the width is 0.48 and the spacing 2.4.
  const double d = t - p[1], w2 = p[2] * p[4] * p[5];
  // The orders are cubed one by one and then added; cubing the sum would bring in cross terms
  // between orders.
  const double s1 = cube(dlorentz(d, p[2])) + cube(dlorentz(d - p[3], p[2])) +
                    cube(dlorentz(d + p[3], p[2]));
  const double e = d - p[6], step = p[4] * p[3];
  const double s2 = cube(dlorentz(e, w2)) + cube(dlorentz(e - step, w2)) +
                    cube(dlorentz(e + step, w2));
  return p[0] * s1 * s2;
}

void resolution_fpi(const double p[], const double x[], double y[], int n,
                    Err&) {
  each_point(x, y, n, [&](double t) { return fabry_perot_resolution(p, t); });
}

void resolution_fpi_saturation(const double p[], const double x[], double y[],
                               int n, Err&) {
  each_point(x, y, n, [&](double t) {
    // The unsaturated value already holds p1, so the damping exp1(-v p8) grows with the amplitude.
    const double v = fabry_perot_resolution(p, t);
    return v * dexp1(-v * p[7]);
  });
}

// Echo of period p3 under an envelope of p4 periods; the envelope's
// sin(psi)/psi raised to the power given.
template <int power>
void echo(const double p[], const double x[], double y[], int n, Err&) {
  const double twopi = mathconst.twopi;
  each_point(x, y, n, [&](double t) {
    const double d = t - p[4];
    // psi below is phi / p4, so the envelope has its first zeros p3 p4 / 2 away from the centre
    // p5: 2 for p3 = 1 and p4 = 4.
    const double phi = dquot0(d * twopi, p[2]);
    const double psi = dquot0(twopi * d, p[2] * p[3]);
    // At the centre this is 0/0; dquot1 gives 1 there, so the echo has its full height p1/2 (1 +
    // p2).
    const double envelope = dquot1(std::sin(psi), psi);
    return (p[0] * 0.5) *
           (1 + p[1] * std::cos(phi) *
                    (power == 1 ? envelope : envelope * envelope));
  });
}

// The number after the texts is the count of parameters and must cover the highest index its
// function reads: relaxation_composite reads p[11], hence 12. The text formulas are for display
// and are not evaluated here, so a change to a function needs the same change in its row.
constexpr ModelRow kRows[] = {
    {81, "Kohlrausch", "p1*exp(-(x/p2)^p3)", "a;tau;beta;bg;",
     "0,1;1,0;0,0;0,0", 4, kohlrausch},
    {82, "improved Kohlrausch", "p1*exp(-(x/t[p2])^p3)", "a;<tau>;beta;",
     "0,1;1,0;0,0", 3, mean_time_kohlrausch},
    {83, "-d/dx Kohlrausch", "-d/dx p1*exp(-(x/p2)^p3)", "a;tau;beta;",
     "1,1;1,0;0,0", 3, kohlrausch_derivative},
    {84, "Kohlrausch * exponential", "p1*exp(-(x/t[p2])^p3)*exp(-x/p4)",
     "a;<tau>;beta;tau_exp", "0,1;1,0;0,0;1,0", 4, kohlrausch_exponential},
    {85, "Kohlrausch + background", "p1+p2*exp(-(x/t[p3])^p4)",
     "b;a;<tau>;beta;", "0,1;0,1;1,0;0,0", 4, kohlrausch_background},
    {86, "double Kohlrausch", "p1*exp(-(x/t[p2])^p3)+p4*exp(-(x/t[p5])^p6)",
     "b;<tau1>;beta1;a;<tau2>;beta2;", "0,1;1,0;0,0;0,1;1,0;0,0", 6,
     double_kohlrausch},
    {87, "special Ft 123, 2*Kohlrausch, 1Exp",
     "p1*exp(-x/p2)+ p3 + p4*G(t) + p7*exp(-(x/t[p8])^p9 +"
     "                                                                      "
     "    p10 * exp(-(x/t[p11]))^p12",
     "pho;tp;fq;h*s;te;lambda;a;tau1;beta1;b;tau2;beta2",
     "0,1;1,0;0,1;0,1;1,0;0,0;0,1;1,0;0,0;0,1;1,0;0,0", 12,
     relaxation_composite},
    {91, "ln Vogel-Fulcher", "p1 - ( p2 / (x-p3) )", "A;E_0;T_0;",
     "0,1;1,1;1,0", 3, vogel_fulcher},
    {92, "ln VF+..", "p1 - p2/(x-p3) - (p4/(x-p5))^2", "A;E_0;T_0;E_1;T_1",
     "0,1;1,1;1,0;1,1;1,0", 5, vogel_fulcher_square},
    {95, "order parameter T_c eval", "M_s*(1-T/T_c)^b", "M_s;T_c;b",
     "0,0;1,0;0,0", 3, order_parameter},
    {96, "Bloch T^3/2 law", "M_s*(1-a*T^3/2)", "M_s;a", "0,0;0,0", 2, bloch},
    {101, "tof-background", "p1", "bg;E0;", "0,1;?", 2, tof_background},
    {102, "Delta tof-background", "bg(w)-bg(-w)", "bg;E0;", "0,1;?", 2,
     tof_background_difference},
    {103, "INS detector efficiency", "DetEff[p1,p2,p5;p3;p4]",
     "C1;C2;E0;E_b;f_b", "?;?;1,0;1,0;?", 5, detector_efficiency},
    {106, "fpi-reflexion", "p1-L(p2,p4,p6,p8)-L(p3,p5,p6*p7,p8*p9)",
     "bg;a1;a2;w1;w2;d1;dr2;p1;dr2;nord",
     "0,1;0,1;0,1;1,0;1,0;1,0;0,0;1,0;0,0;0,0", 10, fabry_perot_reflexion},
    {107, "fpi-transmission", "p1*A(p3*(x-p4),p2)^3*A(p3*p5*(x-p4),p2)^3",
     "A;F;k;x0;costh", "0,1;0,0;-1,0;1,0;0,0", 5, fabry_perot_transmission},
    {108, "Lorentz^n * Saturation", "[p1*(p3/(x-p2)^2+p3^2)^p4]*e-p5*[..]",
     "a;c;w;n;tau", "?;1,0;1,0;0,0;0,-1", 5, lorentz_power_saturation},
    {109, "resolution FPI", "p1*R(x-p2-n*p4;p3)^3*R(..-..*p5-p7,p5*p6*p3)",
     "A;w0;G;P;rG;rF;dw", "?;1,0;1,0;0,0;0,0;0,0;1,0", 7, resolution_fpi},
    {110, "resolution FPI * saturation",
     "p1*R(x-p2-n*p4;p3)^3*R(..-..*p5-p7,p5*p6*p3)*e-p8[..]",
     "A;w0;G;P;rG;rF;dw;tau", "?;1,0;1,0;0,0;0,0;0,0;1,0;0,-1", 8,
     resolution_fpi_saturation},
    {111, "echo (rectang)", "p1/2 (1+p2*cos 2pi*x/p3*(sin/arg) 2pi*x/p3/p4)",
     "A;P;xp;env;x0", " ", 5, echo<1>},
    {112, "echo (triang)", "p1/2 (1+p2*cos 2pi*x/p3*(sin/arg)^2 2pi*x/p3/p4)",
     "A;P;xp;env;x0", " ", 5, echo<2>},
};

}  // namespace

// The span refers to an array of static storage, so it stays valid after the return.
std::span<const ModelRow> kohlrausch_model_rows() { return kRows; }

}  // namespace orv
