// Multiple-scattering simulation: the target geometry and flight paths.
//
// The target is a row of vertical cylinders (solid rods or hollow tubes of
// sample with an optional container); coordinates in cm, x across the
// beam, y along the incident beam, z vertical. The beam, the target, its
// item list and the fragment list of the latest path are private to
// ms_geometry.cpp; the simulation reaches them only through these
// operations. Vectors are double[4] used at indices 1 to 3.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Capacity of the item list.
inline constexpr int kMaxTargetItems = 100;  // MTAR

// Asks the beam and the target, sets MatPresent, builds the items and
// writes the geometry summary into the log. "Too many target items" in err
// when the list overflows; err unchanged otherwise.
void getgeom(Err& err);

// Appends item n + 1 (section it, half height a, outer radius b, inner
// radius c, centre x, y, z) to the lists of that capacity; n is always
// incremented, and past the capacity nothing is stored and err becomes
// "Too many target items". cen holds the centres as cen[3 * (n - 1) + k],
// k = 0, 1, 2.
void additemcyl(int capacity, int& n, int mat[], double halfh[],
                double rout[], double rin[], double cen[], int it, double a,
                double b, double c, double x, double y, double z, Err& err);

// The line P + t D (D a unit vector) against the cylinder of centre C, half
// height H and radius R: hit 1 and the parameters t1 <= t2 where the line
// enters and leaves the finite cylinder, with the points P1 and P2; the
// line is taken infinite both ways. D[3] of a nearly vertical line becomes
// its sign.
void cutcyl(const double P[4], double D[4], const double C[4], double H,
            double R, int& hit, double& t1, double P1[4], double& t2,
            double P2[4]);

// Starts a neutron on the beam: Dir := BeamDir, a start point drawn in the
// beam; hit 1 when the beam line cuts an item, then Pos is the first entry
// point, d0 its distance from the start point and PathIn the length of the
// line inside all items.
void ranimp(double& d0, double& PathIn, int& hit);

// From Pos along dir: DistS[m] (m = 1 .. 3) the path length ahead inside
// section m; rebuilds the fragment list for rancol. False when the line
// meets no item ahead (a point rounded onto a surface, leaving the target).
bool calcdist(const double dir[4], double DistS[4]);

}  // namespace orv
