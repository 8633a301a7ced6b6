// Model catalogue: the Fourier transform of the stretched exponential,
// computed to near double precision for the numeric KWW tables.
#pragma once

#include <complex>

namespace orv {

// Kc(u) + i Ks(u), the cosine and sine transforms of exp(-t^beta) over
// t >= 0, for u >= 0 and 0 < beta <= 2. The path of integration is turned
// into the complex plane, t = s e^(i phi), where both exp(i u t) and
// exp(-t^beta) decay, and the integral over ln s is summed by 16-point
// Gauss-Legendre pieces whose width follows the local rate of change.
std::complex<double> kww_fourier(double u, double beta);

}  // namespace orv
