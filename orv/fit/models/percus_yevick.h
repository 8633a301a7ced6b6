// Model catalogue: the static structure of a hard-sphere fluid in the
// Percus-Yevick approximation.
#pragma once

namespace orv {

// n C(x): the direct correlation function times the number density at
// x = k d for the packing fraction eta; 1 for eta outside 0 < eta < 1 or
// a negative x. Below x = 0.02 a series, above it the closed form.
double percyevc(double x, double eta);
// The structure factor 1 / (1 - n C); 0 for eta outside 0 < eta < 1 and
// where n C is 1 or more.
double percyevs(double x, double eta);
// The sphere diameter that puts the first maximum of S at the wave number
// q; 0 for eta outside 0 < eta < 1 or q not above 0.
double percyevdiam(double q, double eta);

}  // namespace orv
