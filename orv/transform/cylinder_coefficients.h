// Self-absorption of solid and hollow cylinder samples, by integration on
// a polar grid.
//
// The sample is a cylindrical layer, optionally inside an inner container
// wall and inside an outer one; the beam runs perpendicular to the axis,
// along +x, and may be narrower than the sample. The scattered beam leaves
// in the direction turned by 2θ. Layers are numbered from the axis out:
//   1 empty core, outer radius b(1) = R - d - di
//   2 inner container wall, b(2) = R - d
//   3 sample, b(3) = R
//   4 outer container wall, b(4) = R + da
// Layer k lies between b(k-1) and b(k). Arrays of the layers are indexed
// by the layer number (element 0 unused). Nothing here allocates.
#pragma once

#include <array>

#include "support/text/error_text.h"

namespace orv {

using LayerValues = std::array<double, 5>;  // per layer 1..4; [0] unused

// C = ∫ exp(-L) dA and W = ∫ dA over the part of layer s that the beam
// (width wB centred at yB; wB 0: all of it) illuminates, by the midpoint
// rule on n_phi angles and n_r radii. L is the attenuation along the
// incident path to the element and along the scattered path out of it,
// through the layers first..last with the coefficients mu_in and mu_out.
// W is the area in cm²; "area .le. 0" when no element lies in the beam or
// a mesh count is not above 0.
void abscyl(double two_theta, double wB, double yB, int first, int last, int s,
            const LayerValues& b, const LayerValues& mu_in,
            const LayerValues& mu_out, int n_phi, int n_r, double& C,
            double& W, Err& error);

// The transmission of the layers first..last for a beam uniform over 0..R
// across the axis, averaged over 100 strips.
void tracyl(int first, int last, const LayerValues& b, const LayerValues& mu,
            double R, double& T);

// The coefficients of one channel at the scattering angle two_theta
// (degrees): A1 the self-shielding factor of the sample, A2 the relative
// factor of the container scattering with and without the sample (1
// without container walls), T the transmission of the assembly, and the
// illuminated area of the last layer integrated. Lengths in cm, d the
// sample layer's thickness, R its outer radius, ti and ta the
// transmissions of the walls (of a beam crossing a wall twice), di and da
// their thicknesses (0: no wall), mu_i and mu_f the sample's attenuation
// (1/cm) of the incident and the scattered beam, fB the back-scattered
// fraction that traverses the sample. The error text is that of abscyl.
void cocacyl(double two_theta, double wB, double yB, double fB, double d,
             double R, double ti, double di, double ta, double da, double mu_i,
             double mu_f, double& A1, double& A2, double& T, int n_phi,
             int n_r, double& area, Err& error);

}  // namespace orv
