// Self-absorption of a flat slab sample between two container walls, in
// closed form.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// The coefficients of one channel at the scattering angle two_theta
// (degrees): A1, the self-shielding factor of the sample scattering
// (attenuated by the sample and one container wall on each path), and A2,
// the relative factor of the container scattering with and without the
// sample. alpha (degrees) is the angle between the slab plane and the
// incident beam, d the thickness (cm), fB the fraction of back-scattered
// beam that traverses the sample, ti and ta the transmissions of one wall
// at perpendicular incidence (only ti enters), mu_i and mu_f the sample's
// attenuation (1/cm) of the incident and the scattered beam. A grazing
// path (alpha or alpha - two_theta within 0.01 degrees of the plane) gives
// A1 = A2 = 0. Sets no error.
void cocaslab(double two_theta, double fB, double d, double alpha, double ti,
              double ta, double mu_i, double mu_f, double& A1, double& A2,
              Err& error);

}  // namespace orv
