// Neutron kinematics: the conversion functions and their guards.
#include "directory/neutron_kinematics.h"

#include <cmath>
#include <iostream>

#include "support/crash.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

constexpr double kRadPerDeg = 0.017453292519943295;
constexpr double kDegPerRad = 57.29577951308232;
// Planck's constant in meV ns: t = h / w.
constexpr double kPlanckMeVns = 0.0041357;

double wave_number(double E) { return std::sqrt(kK2PerMeV * E); }

std::string pair(double a, double b) {
  return nice_text(a) + "  " + nice_text(b);
}

}  // namespace

double yq_of_0(double E0, double th2) {
  if (E0 <= 0) {
    std::cout << "yQ_of_0/ SEVERE ERROR/ E0<=0\n";
    return 0.0;
  }
  if (th2 < 0) std::cout << "yQ_of_0/ WARNING/ Th2<0\n";
  return 2.0 * wave_number(E0) * std::sin(th2 * 0.5 * kRadPerDeg);
}

double yq_of_w(double w, double E0, double th2) {
  if (E0 + w < 0) {
    std::cout << "invalid parameters in yQ_of_W : E0, W " << pair(E0, w)
              << '\n';
    return 0.0;
  }
  const double k0 = wave_number(E0);
  const double k = wave_number(E0 + w);
  return std::sqrt(k * k + k0 * k0 - 2.0 * k * k0 * std::cos(th2 * kRadPerDeg));
}

double th2_of_q0(double E0, double q) {
  const double s = q / (2.0 * wave_number(E0));
  if (!(s >= -1.0 && s <= 1.0)) {
    std::cout << "Th2_ofQ0/ WARNING/ q out of elastic range\n";
    return 0.0;
  }
  return 2.0 * std::asin(s) * kDegPerRad;
}

double tau_of_w(double w, double E0) {
  if (w <= -E0) {
    gong(17);
    std::cout << " BAD INPUT in Tau_of_W : w <= -E0\n";
    return 1.0;
  }
  return std::sqrt(kTau2TimesE / (E0 + w));
}

double w_of_tau(double tof, double E0, Err& error) {
  if (E0 == 0) {
    gong(17);
    error.set("W_of_Tau/ E0 = 0.0");
    return 0.0;
  }
  return kTau2TimesE / (tof * tof) - E0;
}

// A negative E0 fails too: its initial wave number does not exist.
double dki_of_w(double w, double E0, Err& error) {
  if (E0 + w < 0 || E0 < 0) {
    error.set(" Absturz in DKi_of_W : E0, W " + pair(E0, w));
    return 0.0;
  }
  const double k0 = wave_number(E0);
  return std::sqrt(kK2PerMeV * w + k0 * k0) - k0;
}

double e_of_l(double lambda) { return 81.805 / (lambda * lambda); }

double th2_of_w(double w, double E0, double q, Err& error) {
  if (E0 + w < 0) {
    error.set(" Absturz in Th2_of_W : E0, W " + pair(E0, w));
    return 0.0;
  }
  const double k0 = wave_number(E0);
  const double k = wave_number(E0 + w);
  const double c = (k * k + k0 * k0 - q * q) / (2.0 * k * k0);
  if (!(c >= -1.0 && c <= 1.0)) {
    std::cout << " K K0 Q : " << nice_text(k) << "  " << pair(k0, q) << '\n';
    error.set("Th2_of_W/ |arg|>+1");
    return 0.0;
  }
  return std::acos(c) * kDegPerRad;
}

double t_of_w(double w, Err& error) {
  if (w <= 0) {
    error.set("T_of_W/ W =< 0");
    return 0.0;
  }
  return kPlanckMeVns / w;
}

double w_of_t(float t, Err& error) {
  if (t <= 0) {
    error.set("W_of_T/ T =< 0");
    return 0.0;
  }
  return kPlanckMeVns / double(t);
}

}  // namespace orv
