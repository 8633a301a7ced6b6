// Model catalogue: the roots of the derivatives of the spherical Bessel
// functions that the diffusion inside a sphere expands over.
#pragma once

namespace orv {

// Root n (1 .. 9) of j_l'(x) = 0 below 27 for l = 0 .. 24, ascending and
// held to single precision; slot 1 of l = 0 is the root 0, a slot beyond
// the roots of l holds 0.
double sphere_root(int n, int l);

}  // namespace orv
