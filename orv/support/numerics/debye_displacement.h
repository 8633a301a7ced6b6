// Function library: the mean square displacement of an atom in the Debye
// model of a solid.
#pragma once

namespace orv {

// x / tanh(x / 2), the integrand of the displacement; 2 (its limit at 0)
// for x below 1e-8, negative x included.
double debyeint(double x);

// <u^2> in square angstrom for temperature t and Debye temperature
// theta_d in kelvin and the atomic mass in atomic mass units:
//   <u^2> = 3 hbar^2 / (k_B m theta_d) * S,
//   S = 1/(2 r^2) * integral_0^r x / tanh(x/2) dx,  r = theta_d / t,
// the integral by the midpoint rule on int(1/step) equal intervals. S is
// 1/4 below t = 0.001 theta_d and 0 for a negative t. Invalid input (mass,
// theta_d or step not above 0, step 1 or more, or too small a step to
// count its intervals) gives the marker -0.777777 (single precision).
double u2debye(double t, double theta_d, double mass, double step);

}  // namespace orv
