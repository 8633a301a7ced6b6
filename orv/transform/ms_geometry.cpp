// Multiple-scattering simulation: the target geometry, flight paths and
// collision points.
#include "transform/ms_geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <ostream>

#include "support/crash.h"
#include "support/numerics/random_numbers.h"
#include "support/numerics/ranking.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/fortran_format.h"
#include "transform/multiple_scattering.h"

namespace orv {

namespace {

// A straight line crosses a hollow item in at most two pieces, so two fragments per item are
// enough. add_fragment relies on this bound.
constexpr int kMaxFragments = 2 * kMaxTargetItems;
constexpr double kDegree = 0.017453292519943295;
// Radii not above this are refused by the dialog (cm).
constexpr double kMinRadius = 1e-6;

// The beam, the target and the fragment list of the latest path; every
// answer of the dialog is the default of the next one.
struct Geometry {
  double BeamWidth = 0;   // width of the incoming beam along x (cm)
  double BeamCenX = 0;    // x of the beam centre (cm)
  double BeamHeight = 0;  // height of the incoming beam along z (cm)
  double BeamCenZ = 0;    // z of the beam centre (cm)
  // Vectors here use elements 1 to 3 for x, y, z; element 0 is a filler.
  double BeamDir[4] = {0, 0, 1, 0};  // direction cosines of the beam
  int iGeoKind = 0;       // kind of geometry: 1 cylindric
  int iCylType = 0;       // 1 solid rods, 2 hollow tubes
  int nRod = 0;           // number of rods or tubes
  double RodHeight = 0;   // height of the rods or tubes (cm)
  double RodRadius = 0;   // outer radius of the sample volume (cm)
  double WallCont = 0;    // wall of the container (cm)
  double WallSamp = 0;    // sample wall of a hollow tube (cm)
  double RodSep = 0;      // separation of neighbouring rods (cm)
  double RowAngle = 0;    // transmitted beam against the row (degrees)

  int nItem = 0;                           // number of target items
  int ItemMat[kMaxTargetItems] = {};       // 1 sample, 2 container
  double ItemHalfH[kMaxTargetItems] = {};  // half height (cm)
  double ItemROut[kMaxTargetItems] = {};   // outer radius (cm)
  double ItemRIn[kMaxTargetItems] = {};    // inner radius, 0 solid (cm)
  // Packed by item: the centre of item k (0-based) is at 3k, 3k + 1 and 3k + 2.
  double ItemCen[3 * kMaxTargetItems] = {};  // centres x, y, z (cm)

  // calcdist rebuilds this list for each path, and rancol then sorts it in place; the three arrays
  // must stay in step.
  int nFragm = 0;                         // fragments of the latest path
  double FragStart[kMaxFragments] = {};   // from the path's start (cm)
  double FragLen[kMaxFragments] = {};     // length (cm)
  int FragMat[kMaxFragments] = {};        // section
};

// Shared by the whole file: getgeom fills the beam and the items, ranimp and calcdist read them,
// and calcdist hands its fragments to rancol through it.
Geometry geo;

void print(const char* line) { std::cout << line << '\n'; }

// One log line in the format, when the log is open.
void log_line(const char* format, std::initializer_list<OutItem> items) {
  std::ostream* log = ms_log();
  if (log == nullptr) return;
  for (const std::string& line : FortranFormat::fixed(format).write(items))
    *log << line << '\n';
}

void log_text(const char* text) {
  if (std::ostream* log = ms_log()) *log << text << '\n';
}

// Higher levels log more: 1 each new neutron, 2 the collision point, 3 the choice of the
// collision, 4 the cuts of each item, 5 the start of each path calculation.
int trace_level() { return ms_context().trace.LevTrace; }

// Asks with ask() until refused() is false; a refused answer rings the bell
// and prints the reason.
double ask_until(const std::function<double()>& ask,
                 const std::function<bool(double)>& refused,
                 const char* reason) {
  for (;;) {
    const double answer = ask();
    // The caller stores the returned value alone, so a refused answer never becomes a default.
    if (!refused(answer)) return answer;
    gong(1);
    print(reason);
  }
}

bool negative(double v) { return v < 0; }
// The negation makes a radius that is not a number count as thin too.
bool thin(double r) { return !(r > kMinRadius); }

constexpr const char* kNegativeLength = " a length cannot be negative";
constexpr const char* kNegativeWall = " a wall thickness cannot be negative";
constexpr const char* kThinRadius = " the radius must exceed 1e-6 cm";
constexpr const char* kWallReachesAxis =
    " the sample wall must leave a hollow of more than 1e-6 cm radius";

void ask_beam() {
  print(" 2/2  Beam geometry");
  geo.BeamWidth =
      raskdmu("Width  of incoming beam (cm)", geo.BeamWidth, 0.01, 100);
  geo.BeamCenX = raskdmu("Centered at", geo.BeamCenX, -100, 100);
  geo.BeamHeight =
      raskdmu("Height of incoming beam (cm)", geo.BeamHeight, 0.01, 100);
  // Not asked: the rods are centred at z = 0 as well.
  geo.BeamCenZ = 0;
}

void ask_sections() {
  print(" 2/3  Target geometry");
  print(" The target may contain sample, container and absorber sections:");
  int* present = ms_context().current.MatPresent;
  present[1] = qaskd("Is there sample material (S)", present[1]);
  present[2] = qaskd("Is there container material (C)", present[2]);
  present[3] = qaskd("Is there absorber material (A)", present[3]);
}

void ask_kind() {
  print(" Kind of geometry :");
  print("   (1) cylindric (axes perpendicular to scattering plane)");
  print("=> at present, the only choice is (1)");
  print("");
  geo.iGeoKind = 1;
  print(" Type of cylinders :");
  print("   (1) solid rods (SC)");
  print("   (2) hollow tubes (-CSC)");
  geo.iCylType = iaskdmu("Option ?", geo.iCylType, 1, 2);
  print("");
  // This limits the rods, not the items. A tube with container takes up to three items, and
  // additemcyl checks the capacity for each.
  geo.nRod = iaskdmu("Number of rods/tubes", geo.nRod, 1, 1000);
  print("");
  print(" Spatial arrangement :");
  print("   (1) linear, one row");
  print("   (2) circular, one band");
  print(" => at present, the only choice is (1)");
  print("");
}

void ask_solid_rods(bool container) {
  geo.RodRadius = ask_until(
      [] { return rask("Outer radius of sample volume (cm) ?"); }, thin,
      kThinRadius);
  if (container)
    geo.WallCont = ask_until(
        [] { return rask("Wall thickness of container (cm) ?"); }, negative,
        kNegativeWall);
}

void ask_hollow_tubes(bool container) {
  geo.RodRadius = ask_until(
      [] {
        return raskd("Outer radius of sample volume (cm) ?", geo.RodRadius);
      },
      thin, kThinRadius);
  // Needs RodRadius first, as the upper limit. A wall equal to the radius passes the range of the
  // question but leaves no hollow and is refused by the second test.
  geo.WallSamp = ask_until(
      [] {
        return raskdmu("Wall thickness of sample (cm) ?", geo.WallSamp, 0,
                       geo.RodRadius);
      },
      [](double w) { return thin(geo.RodRadius - w); }, kWallReachesAxis);
  // The container lines the tube inside as well as outside, so its wall may at most fill the
  // hollow: radius 1 and sample wall 0.2 allow up to 0.8.
  if (container)
    geo.WallCont = raskdmu("Wall thickness of container (cm) ?", geo.WallCont,
                           0, geo.RodRadius - geo.WallSamp);
}

void ask_target() {
  // Depends on the answers of ask_sections, which must come before.
  const bool container = ms_context().current.MatPresent[2] == 1;
  geo.RodHeight = ask_until(
      [] { return raskd("Heigth of rods/tubes (cm) ?", geo.RodHeight); },
      negative, kNegativeLength);
  if (geo.iCylType == 1) {
    ask_solid_rods(container);
  } else {
    ask_hollow_tubes(container);
  }
  if (geo.nRod > 1) {
    geo.RodSep = ask_until([] { return rask("Tube separation (cm) ?"); },
                           negative, kNegativeLength);
    geo.RowAngle = raskdm("Angle between transmitted beam and target plane",
                          geo.RowAngle, -180, 180);
  }
  // The beam runs along y. ranimp stops the program for a beam with a z component.
  geo.BeamDir[1] = 0;
  geo.BeamDir[2] = 1;
  geo.BeamDir[3] = 0;
}

// The items of rod i, appended in the order sample, container (outer wall,
// then the inner wall of a tube).
void add_rod_items(int i, Err& err) {
  const int* present = ms_context().current.MatPresent;
  const double L =
      static_cast<double>(static_cast<float>(i) - 0.5f * static_cast<float>(geo.nRod)) *
      geo.RodSep;
  // The row lies along the beam (y) at an angle of 0 and across it (x) at 90 degrees.
  const double x = L * std::sin(geo.RowAngle * kDegree);
  const double y = L * std::cos(geo.RowAngle * kDegree);
  const double a = geo.RodHeight / 2;
  const double R = geo.RodRadius;
  // Once an item has been refused, the remaining calls for this rod do nothing, so the first error
  // text stays.
  auto add = [&](int it, double b, double c) {
    if (!err.ok()) return;
    additemcyl(kMaxTargetItems, geo.nItem, geo.ItemMat, geo.ItemHalfH,
               geo.ItemROut, geo.ItemRIn, geo.ItemCen, it, a, b, c, x, y, 0,
               err);
  };
  if (geo.iCylType == 1) {
    // A solid rod is a full cylinder of sample inside a ring of container: R = 0.5 and a wall of
    // 0.1 give the sample 0 to 0.5 and the container 0.5 to 0.6.
    if (present[1] == 1) add(1, R, 0);
    if (present[2] == 1) add(2, R + geo.WallCont, R);
    return;
  }
  // From here on a tube is built of nested rings. With R = 1, sample wall 0.2 and container wall
  // 0.1 the sample spans 0.8 to 1, the outer container 1 to 1.1 and the inner one 0.7 to 0.8.
  const double hollow = R - geo.WallSamp;
  if (present[1] == 1) add(1, R, hollow);
  if (present[2] == 1) {
    add(2, R + geo.WallCont, R);
    // A container that fills the hollow up to rounding is a solid core.
    double core = hollow - geo.WallCont;
    // An inner radius of exactly 0 marks a solid item, for which no inner cut is made; cutcyl
    // would stop the program on a vanishing radius.
    if (!(core > kMinRadius)) core = 0;
    add(2, hollow, core);
  }
}

void log_summary() {
  const int* present = ms_context().current.MatPresent;
  log_text("");
  log_text("Target geometry :");
  log_text("-----------------");
  log_text("");
  log_line("(a27,f10.3)", {" tube length (cm)          ", geo.RodHeight});
  log_line("(a27,f10.3)", {" tube outer radius (cm)    ", geo.RodRadius});
  if (geo.iCylType == 2)
    log_line("(a27,f10.3)", {" sample thickness (cm)     ", geo.WallSamp});
  if (present[2] == 1)
    log_line("(a27,f10.3)", {" container thickness (cm)  ", geo.WallCont});
  log_line("(a27,f10.3)", {" tube separation (cm)      ", geo.RodSep});
  log_line("(a27,i10)", {" number of tubes           ", geo.nRod});
  log_line("(a27,i10)", {" number of items           ", geo.nItem});
  log_line("(a27,f10.3)", {" angle beam><tube-plane    ", geo.RowAngle});
  log_line("(a27,3f10.3)", {" incident beam cosines     ", geo.BeamDir[1],
                            geo.BeamDir[2], geo.BeamDir[3]});
  log_line("(a27,f10.3,a,f10.3)", {" beam dimensions (cm)      ",
                                   geo.BeamHeight, "    by", geo.BeamWidth});
  log_line("(a27,f10.3,a,f10.3)", {" centered in               ",
                                   geo.BeamCenZ, "    by", geo.BeamCenX});
}

// The line from P along D against the outer or the inner cylinder of item k
// (0-based).
void cut_item(const double P[4], double D[4], int k, double R, int& hit,
              double& t1, double& t2) {
  // Repacks the centre into the 1-based form that cutcyl expects. D is passed on as it is, so
  // cutcyl may change its z component.
  const double C[4] = {0, geo.ItemCen[3 * k], geo.ItemCen[3 * k + 1],
                       geo.ItemCen[3 * k + 2]};
  double P1[4], P2[4];
  cutcyl(P, D, C, geo.ItemHalfH[k], R, hit, t1, P1, t2, P2);
}

void add_fragment(double start, double length, int section) {
  const int f = geo.nFragm++;
  geo.FragStart[f] = start;
  geo.FragLen[f] = length;
  geo.FragMat[f] = section;
}

// Sorts the fragments by start, ascending and stable (equal starts keep
// their list order); lengths and sections follow. A failure of the ranking
// routines cannot occur with at least one fragment and stops the program.
void sort_fragments() {
  static int ranks[kMaxFragments];
  // By the NAG convention 1 on entry makes a routine return its error code instead of stopping, so
  // the checks below can name the failing step.
  int ifail = 1;
  // The ranks are found once from the starts and then applied to each of the three arrays, which
  // keeps start, length and section of a fragment together.
  m01daf(geo.FragStart, 1, geo.nFragm, "a", ranks, ifail);
  if (ifail != 0) absturz("RanCol", "NAG M01DAF error");
  m01eaf(geo.FragStart, 1, geo.nFragm, ranks, ifail);
  if (ifail == 0) m01eaf(geo.FragLen, 1, geo.nFragm, ranks, ifail);
  if (ifail != 0) absturz("RanCol", "NAG M01EAF error");
  m01ebf(geo.FragMat, 1, geo.nFragm, ranks, ifail);
  if (ifail != 0) absturz("RanCol", "NAG M01EBF error");
}

}  // namespace

void additemcyl(int capacity, int& n, int mat[], double halfh[],
                double rout[], double rin[], double cen[], int it, double a,
                double b, double c, double x, double y, double z, Err& err) {
  // Counted before the check: on overflow n ends at capacity + 1 with nothing stored, so the
  // caller must reset it, as getgeom does.
  ++n;
  if (n > capacity) {
    err.set("Too many target items");
    return;
  }
  const int k = n - 1;
  mat[k] = it;
  halfh[k] = a;
  rout[k] = b;
  rin[k] = c;
  cen[3 * k] = x;
  cen[3 * k + 1] = y;
  cen[3 * k + 2] = z;
}

// Runs the dialog, then turns the answers into items. The order matters: the target questions
// depend on the sections and the cylinder type, and the items on all of them.
void getgeom(Err& err) {
  ask_beam();
  ask_sections();
  ask_kind();
  ask_target();
  // add_rod_items appends, so the items of an earlier call must be dropped first.
  geo.nItem = 0;
  for (int i = 0; i < geo.nRod; ++i) {
    add_rod_items(i, err);
    if (!err.ok()) {
      // A half-built target is not kept; with no items ranimp reports a miss and calcdist returns
      // false.
      geo.nItem = 0;
      return;
    }
  }
  log_summary();
}

// Cuts the line P + t D with a cylinder of radius R and half height H whose axis is parallel to z.
// On a hit t1 and t2 are entry and exit, P1 and P2 the points there; t is negative behind P, which
// callers must handle. With hit = 0 these outputs are not to be used.
void cutcyl(const double P[4], double D[4], const double C[4], double H,
            double R, int& hit, double& t1, double P1[4], double& t2,
            double P2[4]) {
  hit = 0;
  if (!(R > 1e-14)) absturz("CutCyl", "Cylindre infinement mince");
  const double dx = C[1] - P[1], dy = C[2] - P[2], dz = C[3] - P[3];
  // The squared length of D across the axis; it is near 0 for a flight along the axis.
  const double s = D[1] * D[1] + D[2] * D[2];
  const double rr = dx * dx + dy * dy;
  // Such a flight is taken as exactly vertical, since the division by s would blow up. It hits if
  // P lies within R of the axis, and it enters and leaves through the end planes. D[3] becomes 1
  // or -1 in the caller's vector too.
  if (std::abs(s) < 1e-6) {
    if (rr >= R * R) return;
    D[3] = D[3] < 0 ? -1.0 : 1.0;
    t1 = dz / D[3] - H;
    t2 = dz / D[3] + H;
  } else {
    const double proj = dx * D[1] + dy * D[2];
    // A quarter of the discriminant of s t^2 - 2 proj t + rr - R^2 = 0. From the origin along y to
    // a cylinder of radius 1 at y = 5: proj = 5, rr = 25, delta = 25 - 24 = 1, hence t1 = 4 and t2
    // = 6.
    const double delta = proj * proj - (rr - R * R) * s;
    const double eps = R * 1e-6;
    // A line that merely grazes the surface, with a chord of about 2e-6 R or less, counts as a
    // miss.
    if (delta <= eps * eps) return;
    const double b = proj / s;
    const double q = std::sqrt(delta) / s;
    t1 = b - q;
    t2 = b + q;
  }
  hit = 1;
  const double zlo = C[3] - H, zhi = C[3] + H;
  // So far the cylinder was endless for a slanted flight; the heights of both cuts now tell
  // whether they lie between the end planes.
  const double z1 = P[3] + t1 * D[3], z2 = P[3] + t2 * D[3];
  const bool in_below = z1 < zlo, in_above = z1 > zhi;
  const bool out_below = z2 < zlo, out_above = z2 > zhi;
  // Both cuts beyond the same end: the line passes over or under the cylinder.
  if ((in_below && out_below) || (in_above && out_above)) {
    hit = 0;
    return;
  }
  // A cut beyond an end is moved to that end plane. With dz = 0, H = 1, D[3] = 0.5 and t2 = 3 the
  // exit lies 1.5 up, above the end at 1, so t2 becomes 1 / 0.5 = 2.
  if (in_below || in_above || out_below || out_above) {
    // For a level flight both cuts have the same height and have returned above, so the divisions
    // below have a nonzero divisor.
    if (D[3] == 0) absturz("CutCyl", "z-cos<>0");
    if (in_below) t1 = (dz - H) / D[3];
    if (in_above) t1 = (dz + H) / D[3];
    if (out_below) t2 = (dz - H) / D[3];
    if (out_above) t2 = (dz + H) / D[3];
  }
  for (int k = 1; k <= 3; ++k) {
    P1[k] = P[k] + t1 * D[k];
    P2[k] = P[k] + t2 * D[k];
  }
}

// Starts a neutron at a random point of the beam's cross-section. Dir gets the beam direction, Pos
// the first entry into an item, d0 its distance from the start plane and PathIn the length in
// material over the whole line. On a miss d0 and PathIn are 0 and Pos keeps its old value.
void ranimp(double& d0, double& PathIn, int& hit) {
  MsNeutPos& np = ms_context().neutpos;
  double* Dir = np.Dir;
  for (int k = 1; k <= 3; ++k) Dir[k] = geo.BeamDir[k];
  if (Dir[3] != 0) absturz("Impact", "General case Dir(3)<>0 not allowed");
  // z is drawn before x; swapping the two would change the results for a given seed.
  const double z0 = g05daf(geo.BeamCenZ - geo.BeamHeight / 2,
                           geo.BeamCenZ + geo.BeamHeight / 2);
  const double x0 = g05daf(geo.BeamCenX - geo.BeamWidth / 2,
                           geo.BeamCenX + geo.BeamWidth / 2);
  // The start lies in the plane through the origin across the beam, shifted sideways by x0: for a
  // beam along y it is (x0, 0, z0). Items upstream of that plane therefore have negative t1.
  const double P0[4] = {0, x0 * Dir[2], -x0 * Dir[1], z0};
  hit = 0;
  PathIn = 0;
  double tmin = 0;
  for (int k = 0; k < geo.nItem; ++k) {
    const double C[4] = {0, geo.ItemCen[3 * k], geo.ItemCen[3 * k + 1],
                         geo.ItemCen[3 * k + 2]};
    int cut = 0;
    double t1 = 0, t2 = 0, P1[4], P2[4];
    cutcyl(P0, Dir, C, geo.ItemHalfH[k], geo.ItemROut[k], cut, t1, P1, t2, P2);
    if (cut != 1) continue;
    // hit, not tmin, marks the first item found: t1 may be negative, so the initial tmin of 0 is
    // no usable bound.
    if (hit == 0 || t1 < tmin) {
      tmin = t1;
      for (int i = 1; i <= 3; ++i) np.Pos[i] = P1[i];
    }
    hit = 1;
    int inner = 0;
    double u1 = 0, u2 = 0;
    if (geo.ItemRIn[k] > 0) cut_item(P0, Dir, k, geo.ItemRIn[k], inner, u1, u2);
    // The hollow is taken off the chord: outer cuts 4 and 6 with inner cuts 4.5 and 5.5 leave 2 -
    // 1 = 1. A line that stays in the wall has no inner cut and counts in full.
    PathIn += inner == 1 ? (t2 - t1) - (u2 - u1) : t2 - t1;
  }
  d0 = tmin;
  if (trace_level() >= 1) {
    log_text("");
    log_text("");
    log_text(">>>  NEW NEUTRON  <<<");
    log_line("(a,3f11.6)", {"     impact: ", np.Pos[1], np.Pos[2], np.Pos[3]});
    if (hit == 0) log_text("    missed sample");
  }
}

// Follows the flight from the current Pos along dir, a unit vector if lengths are to be in cm.
// DistS gets the length in each section and the fragment list the single pieces, in item order.
// Returns false if no item lies ahead.
bool calcdist(const double dir[4], double DistS[4]) {
  const double* Pos = ms_context().neutpos.Pos;
  // A copy, because cutcyl may set the z component of a nearly vertical flight to 1 or -1.
  double D[4] = {0, dir[1], dir[2], dir[3]};
  if (trace_level() >= 5)
    log_line("(a,3f8.4,a,3f8.4)", {"    calc dist from ", Pos[1], Pos[2],
                                   Pos[3], " in dir ", dir[1], dir[2], dir[3]});
  for (int m = 1; m <= 3; ++m) DistS[m] = 0;
  geo.nFragm = 0;
  for (int k = 0; k < geo.nItem; ++k) {
    int hit = 0;
    double t1 = 0, t2 = 0;
    cut_item(Pos, D, k, geo.ItemROut[k], hit, t1, t2);
    // An item whose exit is behind the neutron plays no part.
    if (hit != 1 || t2 < 0) continue;
    // Inside an item the entry lies behind; the path then counts from the neutron itself.
    t1 = std::max(t1, 0.0);
    int inner = 0;
    double u1 = 0, u2 = 0;
    if (geo.ItemRIn[k] > 0) {
      cut_item(Pos, D, k, geo.ItemRIn[k], inner, u1, u2);
      // A hollow already left behind does not split the path. In the far wall with outer cuts -1.5
      // and 0.3 and inner cuts -1.2 and -0.2, one fragment from 0 to 0.3 remains.
      if (inner == 1 && u2 < 0) inner = 0;
      // For a neutron in the hollow t1 and u1 are both 0: the first fragment has length 0 and the
      // second is the wall ahead.
      if (inner == 1) u1 = std::max(u1, 0.0);
    }
    const int section = geo.ItemMat[k];
    if (inner == 1) {
      if (trace_level() >= 4)
        log_line("(a,i2,a,4f8.4)", {"    -> line cuts item ", k + 1,
                                    " twice/ paths: ", t1, u1, u2, t2});
      DistS[section] += (u1 - t1) + (t2 - u2);
      add_fragment(t1, u1 - t1, section);
      add_fragment(u2, t2 - u2, section);
    } else {
      if (trace_level() >= 4)
        log_line("(a,i2,a,2f8.4)",
                 {"    -> line cuts item ", k + 1, " once/ path is ", t1, t2});
      DistS[section] += t2 - t1;
      add_fragment(t1, t2 - t1, section);
    }
  }
  return geo.nFragm >= 1;
}

// Picks the collision point on the path last given to calcdist, which must have started at the
// current Pos along the current Dir, and moves Pos there. mu is the attenuation per cm by section.
// The collision is forced to happen inside the target; false means that there was no fragment.
bool rancol(const double mu[4], double& DistCol, int& iMatCol) {
  if (geo.nFragm < 1) return false;
  // The walk below needs the fragments in flight order, but calcdist lists them by item.
  sort_fragments();
  const bool traced = trace_level() >= 3;
  double tau = 0;
  for (int i = 0; i < geo.nFragm; ++i) {
    const double depth = mu[geo.FragMat[i]] * geo.FragLen[i];
    if (traced)
      log_line("(a,2i3,3f9.4)",
               {"& Fragm no. mat from thru mu*d", i + 1, geo.FragMat[i],
                geo.FragStart[i], geo.FragLen[i], depth});
    tau += depth;
  }
  // The chance of crossing the target without a collision. Drawing x between it and 1 keeps
  // -log(x) between 0 and tau: for tau = 0.5, p_min is 0.6065, and x = 0.8 gives a depth of 0.223.
  const double p_min =
      static_cast<double>(std::exp(-static_cast<long double>(tau)));
  const double x = g05daf(p_min, 1.0);
  if (traced)
    log_line("(a,f7.4,a,f7.4)",
             {"& RanCol/ random x = ", x, " where min = ", p_min});
  const double evlog = -std::log(x);
  double aux = 0;
  DistCol = 0;
  int t = 0;
  for (;; ++t) {
    aux += mu[geo.FragMat[t]] * geo.FragLen[t];
    // Stops in the fragment where the summed depth reaches evlog. The last one is taken in any
    // case, as rounding may leave the sum just short.
    if (aux >= evlog || t == geo.nFragm - 1) break;
    DistCol += geo.FragLen[t];
  }
  // Steps back from the fragment's end by the excess depth. With mu = 1, lengths 0.1 and 0.4 and
  // evlog = 0.223, the second fragment gives aux = 0.5 and v = 0.4 - 0.277 = 0.123.
  const double v = geo.FragLen[t] - (aux - evlog) / mu[geo.FragMat[t]];
  if (traced)
    log_line("(a,i3,a,f8.4,a,f8.4,a,f8.4,a,f8.4)",
             {"& RanCol/ in Fragm.", t + 1, " aux=", aux, ", evlog=", evlog,
              ", dist(before)=", DistCol, " dist(here)=", v});
  DistCol += v;
  MsNeutPos& np = ms_context().neutpos;
  // Pos moves by the true distance, gaps between items included, while DistCol sums the length in
  // material alone. If the second fragment of that example starts at 3, Pos moves by 3.123 and
  // DistCol is 0.223.
  for (int k = 1; k <= 3; ++k) np.Pos[k] += (v + geo.FragStart[t]) * np.Dir[k];
  iMatCol = geo.FragMat[t];
  if (trace_level() >= 2)
    log_line("(a,3f9.4)",
             {">>>     scattered in ", np.Pos[1], np.Pos[2], np.Pos[3]});
  return true;
}

// Clears the dialog defaults along with the items and fragments.
void reset_target_geometry() { geo = Geometry{}; }

int target_item_count() { return geo.nItem; }

// i counts from 1 to target_item_count() and is not checked.
MsTargetItem target_item(int i) {
  const int k = i - 1;
  return {geo.ItemMat[k],
          geo.ItemHalfH[k],
          geo.ItemROut[k],
          geo.ItemRIn[k],
          {0, geo.ItemCen[3 * k], geo.ItemCen[3 * k + 1], geo.ItemCen[3 * k + 2]}};
}

int fragment_count() { return geo.nFragm; }

// i counts from 1. The order is by item after calcdist and along the flight once rancol has sorted
// the list.
MsFragment fragment(int i) {
  return {geo.FragStart[i - 1], geo.FragLen[i - 1], geo.FragMat[i - 1]};
}

}  // namespace orv
