// Model catalogue: models 44 to 57, a relativistic-type dispersion,
// oscillations, structure factors of magnetic copper dimers and chains with
// the Cu2+ form factor, a phonon law of the heat capacity and magnetic
// susceptibilities in cgs units with a Curie-Weiss impurity term.
//
// The susceptibilities divide plainly and take real powers from the
// standard library: at x = 0, at a vanishing parameter or below theta with
// a broken exponent they pass infinite or undefined values on.
#include <cmath>

#include "fit/models/line_profiles.h"
#include "fit/models/model_row.h"
#include "support/numerics/safe_math.h"
#include "support/platform.h"

namespace orv {

namespace {

// Molar Curie constants mu_B^2 N_A / (3 k_B) and mu_B^2 N_A / k_B (cgs).
constexpr double kCurie = 0.1250486;
// Three times kCurie, as the factor 1/3 is left out.
constexpr double kChain = 0.3751458;
// The alternating chains use this value rounded to single precision, while bonner_fischer and
// dimer use kChain; merging the two would change results in the last digits.
const double kChainSingle = double(0.3751458f);
constexpr double kPi7 = 3.141593;

// Curie-Weiss term a g^2 C S (S + 1) / (x - theta)^gamma.
double curie_weiss(double x, double a, double g, double s, double theta,
                   double gamma) {
  // At x = theta with positive gamma the divisor is zero, which dquot0 handles. Below theta a
  // fractional gamma makes std::pow return NaN. For a = 1, g = 2, s = 0.5 and gamma = 1 the term
  // is 0.3751458 / (x - theta).
  return a * g * g * kCurie * s * dquot0(s + 1, std::pow(x - theta, gamma));
}

// Magnetic form factor of the Cu2+ ion at momentum transfer x, with
// s = x / (4 pi); 1 at x = 0.
double cu2_form_factor(double x) {
  const double t = double(-0.6666666f);  // -2/3 as stored: -0.6666666269...
  // c s^2 with s = x / (4 pi); the factor 0.0625 is the 1/16 from the squared 4.
  auto s2 = [&](double c) { return x * x * c / (kPi7 * kPi7) * 0.0625; };
  // The amplitudes and the constant sum to 1 (0.0232 + 0.4023 + 0.5882 - 0.0137), and every term
  // of j2 has a factor x, which gives the value 1 at x = 0.
  const double j0 = 0.0232 * dexp1(-s2(34.969)) + 0.4023 * dexp1(-s2(11.564)) +
                    0.5882 * dexp1(-s2(3.843)) - 0.0137;
  const double j2 = s2(1.5189) * dexp1(-s2(10)) +
                    s2(1.1512) * dexp1(-s2(3.813)) +
                    s2(0.2918) * dexp1(-s2(1.398)) + (x * 0.0017 / kPi7) / 4;
  return j0 + t * j2;
}

void dispersion(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    const double u = p[1] * t, u2 = u * u;
    // For small u the root is nearly p[0] and the subtraction would lose digits, so below |u| =
    // p[0] p[2] the series u^2 / (2 p0) - u^4 / (8 p0^3) takes over. With p0 = 1 and u = 0.01 it
    // gives 5e-5 - 1.25e-9. A larger p[2] widens the range of the series and with it the
    // truncation error, about u^4 / (8 p0^4) relative.
    if (std::fabs(u) >= p[0] * p[2]) return std::sqrt(p[0] * p[0] + u2) - p[0];
    return (u2 / p[0]) * 0.5 - (u2 * u2) / (p[0] * p[0] * p[0]) * 0.125;
  });
}

void oscillation(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n,
             [&](double t) { return p[0] * std::cos(p[1] * t + p[2]) + p[3]; });
}

void rectified_sine(const double p[], const double x[], double y[], int n,
                    Err&) {
  each_point(x, y, n, [&](double t) {
    // The absolute value covers the sine only, so a negative p[0] turns the curve below zero.
    return p[0] * std::fabs(std::sin(p[1] * t + p[2]));
  });
}

void dimer_form_factor(const double p[], const double x[], double y[], int n,
                       Err&) {
  each_point(x, y, n, [&](double t) {
    const double f = cu2_form_factor(t);
    // The squared form factor weights only the magnetic part; the constant and the quadratic
    // background are added unweighted.
    return f * f * p[0] * (1 - sinc0(p[1], t)) + p[2] + p[3] * t * t;
  });
}

void chain_form_factor(const double p[], const double x[], double y[], int n,
                       Err&) {
  each_point(x, y, n, [&](double t) {
    const double f = cu2_form_factor(t);
    // With alpha = p[2] = 0 the chain terms drop out and this becomes dimer_form_factor, with the
    // background in p[4] and p[5] instead of p[2] and p[3].
    return f * f * p[0] * chain_structure(t, p[1], p[2], p[3]) + p[4] +
           p[5] * t * t;
  });
}

void form_factor(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) { return p[0] * cu2_form_factor(t); });
}

void phonon_heat(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    const double t3 = t * t * t;
    return p[0] * t3 + p[1] * t3 * t * t;
  });
}

void curie_weiss_power(const double p[], const double x[], double y[], int n,
                       Err&) {
  each_point(x, y, n, [&](double t) {
    // The exponent is p[5] and the constant offset p[4], so the arguments do not follow the
    // parameter order.
    return curie_weiss(t, p[0], p[1], p[2], p[3], p[5]) + p[4];
  });
}

void bonner_fischer(const double p[], const double x[], double y[], int n,
                    Err&) {
  each_point(x, y, n, [&](double t) {
    // u is the exchange over the temperature. For p[2] = 0 the fraction is 0.25, and 0.25 * kChain
    // equals the Curie constant of spin 1/2, kCurie * 0.5 * 1.5.
    const double u = dquot0(p[2], t);
    const double chain =
        dquot0(0.25 + 0.07498 * u + 0.07524 * dpow0(u, 2),
               1 + 0.9931 * u + 0.17214 * dpow0(u, 2) + 0.75783 * dpow0(u, 3));
    return p[0] * p[1] * p[1] * dquot0(kChain, t) * chain + p[3] +
           curie_weiss(t, p[4], p[5], p[6], p[7], p[8]);
  });
}

void dimer(const double p[], const double x[], double y[], int n, Err&) {
  each_point(x, y, n, [&](double t) {
    // At p[2] = 0 the second quotient is 1 / (1 + 3), the same free-spin limit as in
    // bonner_fischer. A positive p[2] lowers the term on cooling. The division p[2] / t is plain,
    // unlike the one in kChain / t.
    return p[0] * p[1] * p[1] * dquot0(kChain, t) *
               dquot0(1, dexp1(p[2] / t) + 3) +
           p[3] + curie_weiss(t, p[4], p[5], p[6], p[7], p[8]);
  });
}

// The coefficient set of the chain for alpha; false outside 0 .. 1, where
// the chain has no valid set and the fit must be told rather than handed
// the caller's values.
bool chain_flag(double alpha, int& flag, Err& error) {
  // 0.4f widened to double lies slightly above 0.4 (about 0.400000006), so an alpha given as 0.4
  // still takes the small-alpha set.
  const double small = double(0.4f);
  if (alpha >= 0 && alpha <= small) {
    flag = 1;
  } else if (alpha > small && alpha <= 1) {
    flag = 0;
  } else {
    // A NaN alpha fails both range tests and ends here too. flag is left as it was, so it may be
    // used only after a true return.
    error.set("bad parameter: alpha outside 0..1");
    return false;
  }
  return true;
}

void alternating_chain(const double p[], const double x[], double y[], int n,
                       Err& error) {
  int flag = 0;
  // alpha is the same for all points, so one check before the loop is enough. On failure y is not
  // written, and the caller has to look at error before using it.
  if (!chain_flag(p[0], flag, error)) return;
  each_point(x, y, n, [&](double t) {
    return p[1] * p[2] * p[2] * kChainSingle / t * alterc(t, p[0], p[3], flag) +
           p[4] + curie_weiss(t, p[5], p[6], p[7], p[8], p[9]);
  });
}

void alternating_chain_tn(const double p[], const double x[], double y[], int n,
                          Err& error) {
  int flag = 0;
  // p[4] is handed to alters as tn, so the offset and the impurity parameters sit one place later
  // than in alternating_chain.
  if (!chain_flag(p[0], flag, error)) return;
  each_point(x, y, n, [&](double t) {
    return p[1] * p[2] * p[2] * kChainSingle / t *
               alters(t, p[0], p[3], p[4], flag) +
           p[5] + curie_weiss(t, p[6], p[7], p[8], p[9], p[10]);
  });
}

void inverse_curie_weiss(const double p[], const double x[], double y[], int n,
                         Err&) {
  each_point(x, y, n, [&](double t) {
    // The reciprocal of curie_weiss for the same N, g, S, theta and gamma. p[4] is added after the
    // inversion and is therefore an offset of the inverse susceptibility. For N = 1, g = 2, S =
    // 0.5 and gamma = 1 the first term is (t - theta) / 0.3751458. Zero N, g or S divides plainly.
    return (1 / p[0] / (p[1] * p[1]) / kCurie / p[2]) *
               dquot0(std::pow(t - p[3], p[5]), p[2] + 1) +
           p[4];
  });
}

// One pair per parameter, so the number of pairs has to match the parameter count of the rows that
// share the string.
constexpr const char* kNineUnits = "0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0";
constexpr const char* kElevenUnits =
    "0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0";

// The number after the unit string is the parameter count and has to cover the highest index its
// function reads: alternating_chain_tn goes up to p[10], hence 11. The names follow the same order
// as p, so reordering them means changing the function as well.
constexpr ModelRow kRows[] = {
    {44, "dispersion", "sqrt(p1^2-(p2*x)^2)-p1", "mc2;hbarc;eps",
     "0,1;-1,1;0,0", 3, dispersion},
    {45, "oscillation", "p4+p2*cos(p2*x+p3)", "a;omega;phi;cst",
     "1,0;0,-1;0,0;0,1", 4, oscillation},
    {46, "LA", "p1*|sin(p2*x+p3)|", "a;omega;phi", "1,0;0,-1;0,0", 3,
     rectified_sine},
    {47, "S(Q)_dimer", "FFcu2p^2**A*(1-sin(Qd)/(Qd))+bg+BQ^2", "A;d;bg;B",
     "0,1;1,0;0,0;0,0", 4, dimer_form_factor},
    {48, "S(Q)_ach", "FFcu2p^2*A*(1-sin(Qd)/(Qd)+alpha*f(q,d,b))+bg+BQ^2",
     "A;d;alpha;b;bg;B", "0,0;0,0;0,0;0,0;0,0;0,0", 6, chain_form_factor},
    {49, "FFcu2p", "A*FF(s)", "A", "0,0", 1, form_factor},
    {50, "Phononenfit", "b1*T^3+b2*T^5", "b1;b2", "1,0;-1,1", 2, phonon_heat},
    {51, "Curie Weiss mit Potenzgesetz (cgs)",
     "p1*p2^2*m_b^2*N_A/3*k_B * p3(p3+1)/(x-p4)^p6 + p5",
     "N;g;S;theta;Chi0;gamma", "0,0;0,0;0,0;0,0;0,0;0,0", 6, curie_weiss_power},
    {52, "Bonner Fischer alpha = 1 x = p3/k_B T + CW",
     "p1*p2^2*const/T*A+B*x+Cx^2/1+Dx+Ex^2+Fx^3+p4+CW",
     "N_c;g;J;Chi0;N_cw;g_cw;S;theta;gamma", kNineUnits, 9, bonner_fischer},
    {53, "Dimer (alpha = 0)", "p1*p2^2*const/x * 1/3+exp(p3/k_B*x) + p4 + CW",
     "N_c;g;J;Chi0;N_cw;g_cw;S;theta;gamma", kNineUnits, 9, dimer},
    {54, "Alternating chain model valid only 0<=alpha<=1",
     "p2*p3^2*m_B*N_A/k_B*x * AlterC(x,p1,p4,qvari) + p5",
     "alpha;N_c;g;J;Chi0;N_cw;g_cw;S;theta;gamma",
     "0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0;0,0", 10, alternating_chain},
    {55, "Alternating chain model special case J-J_s (TN)",
     "p2*p3^2*m_B*N_A/k_B*x*AlterS(x,p1,p4,p5,qvari) + p5",
     "alpha;N_c;g;J;T_N;Chi0;N_cw;g_cw;S;theta;gamma", kElevenUnits, 11,
     alternating_chain_tn},
    {56, "Curie Weiss inv mit Potenzgesetz (cgs)",
     "1/(p1*p2^2*m_b^2*N_A/3*k_B* p3(p3+1))*(x-p4)^p6 +p5",
     "N;g;S;theta;Chi0;gamma", nullptr, 6, inverse_curie_weiss},
    {57, "Alternating chain model special case J-J_s 1",
     "p2*p3^2*m_B*N_A/k_B*x*AlterS(x,p1,p4,p5,qvari) + p5",
     "alpha;N_c;g;J;J_s;Chi0;N_cw;g_cw;S;theta;gamma", kElevenUnits, 11,
     nullptr},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run and owns nothing.
std::span<const ModelRow> magnetism_model_rows() { return kRows; }

}  // namespace orv
