// Neutron kinematics: conversions between incident energy, energy
// transfer, scattering angle, momentum transfer and flight time.
//
// Energies in meV, angles in degrees, wave numbers and q in A-1, flight
// times per metre in msec/m; the scattered neutron has the energy E0 + w.
// k^2 = 0.4825556244834245 E and tau^2 = 5.2271 / E.
//
// Outside its domain a function either warns and returns a fixed value
// (a printed line; the caller goes on), or, where the argument makes no
// sense at all, fails through the error text, which ends the command.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Squared wave number per meV (1 / 2.0723 in single precision).
constexpr double kK2PerMeV = 0.4825556244834245;
// Squared flight time per metre times energy, (msec/m)^2 meV.
constexpr double kTau2TimesE = 5.2271;

// Elastic momentum transfer 2 k0 sin(th2 / 2). E0 <= 0: a message and 0;
// th2 < 0: a warning, computed on.
double yq_of_0(double E0, double th2);
// Inelastic momentum transfer; E0 + w < 0: a message and 0.
double yq_of_w(double w, double E0, double th2);
// Elastic scattering angle of q; q beyond 2 k0: a warning and 0.
double th2_of_q0(double E0, double q);
// Flight time per metre of the scattered neutron; w <= -E0: the bell, a
// message and 1.
double tau_of_w(double w, double E0);
// Energy transfer of the flight time tof; E0 = 0 fails ("W_of_Tau/ E0 =
// 0.0") and gives 0.
double w_of_tau(double tof, double E0, Err& error);
// Final minus initial wave number; E0 + w < 0 (or E0 < 0) fails and
// gives 0.
double dki_of_w(double w, double E0, Err& error);

// Energy (meV) of a neutron of wavelength lambda (A), 81.805 / lambda^2.
double e_of_l(double lambda);
// Scattering angle at which energy transfer w gives momentum transfer q.
// E0 + w < 0 fails (" Absturz in Th2_of_W : E0, W ..."), and so does a q
// that no angle reaches (the line " K K0 Q : ..." and "Th2_of_W/
// |arg|>+1"); both give 0.
double th2_of_w(double w, double E0, double q, Err& error);
// Time (ns) of energy transfer w (meV), 0.0041357 / w; w <= 0 fails
// ("T_of_W/ W =< 0") and gives 0.
double t_of_w(double w, Err& error);
// Energy transfer (meV) of time t (ns), single precision; t <= 0 fails
// ("W_of_T/ T =< 0") and gives 0.
double w_of_t(float t, Err& error);

}  // namespace orv
