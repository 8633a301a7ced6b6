// Multiple-scattering simulation: the target geometry and flight paths.
//
// The target is a row of vertical cylinders (solid rods or hollow tubes of
// sample with an optional container); coordinates in cm, x across the
// beam, y along the incident beam, z vertical. The beam, the target, its
// item list and the fragment list of the latest path are private to
// ms_geometry.cpp; the simulation reaches them only through these
// operations (and reads them through the views below). Vectors are
// double[4] used at indices 1 to 3.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Capacity of the item list.
inline constexpr int kMaxTargetItems = 100;  // MTAR

// Asks the beam and the target, sets MatPresent, builds the items and
// writes the geometry summary into the log. "Too many target items" in err
// when the list overflows (the target then holds no items and must be
// entered again); err unchanged otherwise. Radii not above 1e-6 cm,
// negative lengths and walls, and a tube's sample wall reaching its radius
// are refused and asked again.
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
// line is taken infinite both ways, and a grazing line is a miss. D[3] of
// a nearly vertical line becomes its sign. A radius not above 1e-14 is a
// program error.
void cutcyl(const double P[4], double D[4], const double C[4], double H,
            double R, int& hit, double& t1, double P1[4], double& t2,
            double P2[4]);

// Starts a neutron on the beam: Dir := BeamDir, a start point drawn in the
// beam; hit 1 when the beam line cuts an item, then Pos is the first entry
// point, d0 its distance from the start point (negative when the entry
// lies before it) and PathIn the length of the line inside all items.
void ranimp(double& d0, double& PathIn, int& hit);

// From Pos along dir: DistS[m] (m = 1 .. 3) the path length ahead inside
// section m; rebuilds the fragment list for rancol. False when the line
// meets no item ahead (a point rounded onto a surface, leaving the target).
bool calcdist(const double dir[4], double DistS[4]);

// The collision point of a neutron that is forced to collide along the
// fragment list of the latest calcdist (along Dir): the list is sorted by
// start, an optical depth is drawn below the whole path's, mu[m] (m = 1 ..
// 3) being the total cross section (1/cm) of section m, which must be
// positive for every section in the list. DistCol is the path inside
// matter up to the collision, iMatCol its section; Pos moves to the
// collision point. False, with nothing changed, when the list is empty.
bool rancol(const double mu[4], double& DistCol, int& iMatCol);

// sin and cos of an azimuth uniform in [0, 2 pi), by rejection in the
// upper half of the unit disc (no trigonometric call).
void randang(double& sphi, double& cphi);

// Turns the unit vector dir in place by the polar angle theta (cth, sth)
// and the azimuth phi (cphi, sphi); the result is not renormalised.
void newdir(double dir[4], double cth, double sth, double cphi, double sphi);

// Forgets the answers, the target and the fragments: the state at the
// start of the program.
void reset_target_geometry();

// Read-only views of the private state, for the traces and tests.
struct MsTargetItem {
  int section;       // 1 sample, 2 container
  double half_height;
  double r_out;
  double r_in;       // 0 for a solid item
  double centre[4];  // at indices 1 to 3
};
struct MsFragment {
  double start;   // distance from the path's start (cm)
  double length;  // cm
  int section;
};
int target_item_count();
MsTargetItem target_item(int i);  // i = 1 .. target_item_count()
int fragment_count();
MsFragment fragment(int i);  // i = 1 .. fragment_count()

}  // namespace orv
