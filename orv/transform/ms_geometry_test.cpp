/*
 * Tests the cylinder cut, the target dialog, the start on the beam, the path fragments and the
 * forced collisions against values found by hand, by brute-force sampling or from the exponential
 * law. cutcyl and additemcyl take plain arguments; the rest goes through a fixture that resets the
 * private target and the shared ms_context(), feeds typed lines to getgeom and reads the result
 * through the views. Order matters in those tests: the dialog builds the items, Pos is set,
 * calcdist rebuilds the fragment list from Pos, and rancol then sorts that list and moves Pos.
 * Tests that draw random numbers seed the generator first, so their statistical bounds meet the
 * same draws on each run.
 */
#include "transform/ms_geometry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/crash_capture_test.h"
#include "support/files/file_units.h"
#include "support/numerics/random_numbers.h"
#include "support/scratch_directory_test.h"
#include "support/scripted_console_test.h"
#include "transform/multiple_scattering.h"

namespace orv {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Unit number of the log; open_log also hands it to trace.LuTrace, so that the traces of the
// tested code land in the file log_text reads.
constexpr int kLogUnit = 16;

// A target dialog answered by typed lines, its log open in a scratch
// directory.
class TargetGeometry : public ::testing::Test {
 protected:
  // The target and the context outlive a fixture, and getgeom offers earlier answers as defaults,
  // so both are reset before the test. open_log must come last: it stores LuTrace in the context,
  // which a later reset would wipe.
  TargetGeometry() {
    reset_target_geometry();
    ms_context() = MsContext{};
    open_log();
  }
  // The unit is closed here because scratch_ is destroyed after this body; the resets keep answers
  // and trace levels from reaching the next test.
  ~TargetGeometry() override {
    close_unit(kLogUnit);
    reset_target_geometry();
    ms_context() = MsContext{};
  }

  // A function of its own because a fatal gtest assertion needs a void function and cannot stand
  // in a constructor. If the open fails it returns early, and LuTrace is not set.
  void open_log() {
    ASSERT_TRUE(open_unit(kLogUnit, "MScat.prt", Disposition::either,
                          Access::sequential, false));
    ms_context().trace.LuTrace = kLogUnit;
  }
  // What the log holds so far; the log is opened afresh afterwards.
  std::string log_text() {
    // Closed before reading so that the written lines are in the file. Removing the file makes the
    // next call return only what is logged after this one, which lets a test discard earlier
    // output by calling log_text() and ignoring the result.
    close_unit(kLogUnit);
    std::string text = read_file("MScat.prt");
    std::filesystem::remove("MScat.prt");
    open_log();
    return text;
  }

  // Runs the dialog on the typed lines; the error text.
  std::string ask(const std::string& typed) {
    ScriptedConsole console(typed);
    // An Err that getgeom leaves alone reads "&ff", so the tests compare with that text for a
    // dialog that ended without error.
    Err err;
    getgeom(err);
    // Replaced on each call: printed_ holds the prompts and refusals of the latest dialog only.
    printed_ = console.output();
    return err.used();
  }

  // As a member it is built before the constructor's body opens the log and destroyed after the
  // destructor's body has closed it.
  ScratchDirectory scratch_;
  std::string printed_;
};

// Beam 0.01 x 0.01 cm at x = 0, then the sections (sample, container).
std::string beam_and_sections(bool sample, bool container) {
  // Six answers: width, horizontal centre and height of the beam, then sample, container and
  // absorber, the last refused. The text of the target type follows directly, since the kind of
  // geometry takes no answer.
  return std::string("0.01\n0\n0.01\n") + (sample ? "y\n" : "n\n") +
         (container ? "y\n" : "n\n") + "n\n";
}

// Solid rods: type, count, height, radius, wall (with a container).
std::string solid_rods(int n, const std::string& rest) {
  // The leading 1 picks solid rods. With n above 1, rest must go on with separation and angle:
  // "4\n0.5\n3\n0\n" is height 4, radius 0.5, separation 3 cm, angle 0 degrees.
  return "1\n" + std::to_string(n) + "\n" + rest;
}

// Pos is where calcdist starts and what rancol moves, so a test that draws repeatedly must set it
// again before each draw.
void set_pos(const double p[4]) {
  for (int k = 1; k <= 3; ++k) ms_context().neutpos.Pos[k] = p[k];
}

// A neutron started on the beam with the generator at seed.
struct Start {
  double d0 = 0, PathIn = 0;
  // Neither 0 nor 1, so a ranimp that failed to set it would show.
  int hit = -1;
};
Start start_neutron(int seed) {
  // Seeded right before ranimp, which draws the start point, so that the same seed gives the same
  // neutron.
  g05cbf(seed);
  Start s;
  ranimp(s.d0, s.PathIn, s.hit);
  return s;
}

// An expected fragment, written {start, length, section} in the field order of MsFragment.
struct Frag {
  double start, length;
  int section;
};

// Compares position by position, so the order of the list counts too. The fatal check on the size
// returns before the loop could index past expected; fragment() counts from 1, the vector from 0.
void expect_fragments(const std::vector<Frag>& expected) {
  ASSERT_EQ(fragment_count(), static_cast<int>(expected.size()));
  for (int i = 1; i <= fragment_count(); ++i) {
    const MsFragment f = fragment(i);
    EXPECT_NEAR(f.start, expected[i - 1].start, 1e-12) << "fragment " << i;
    EXPECT_NEAR(f.length, expected[i - 1].length, 1e-12) << "fragment " << i;
    EXPECT_EQ(f.section, expected[i - 1].section) << "fragment " << i;
  }
}

// calcdist from start along dir: the path lengths in sample and container
// (none in the absorber) and the fragments in list order.
void expect_path(const double start[4], const double dir[4], double sample,
                 double container, const std::vector<Frag>& fragments) {
  // calcdist reads its start from the context, not from an argument. The fatal check leaves this
  // helper only; the calling test goes on.
  set_pos(start);
  double DistS[4] = {};
  ASSERT_TRUE(calcdist(dir, DistS));
  EXPECT_NEAR(DistS[1], sample, 1e-12);
  EXPECT_NEAR(DistS[2], container, 1e-12);
  EXPECT_EQ(DistS[3], 0);
  expect_fragments(fragments);
}

// Inside the finite cylinder, its surface excluded.
bool inside(const double p[4], const double C[4], double H, double R) {
  // The axis is vertical, so the radius is tested in x and y and the height in z alone. Written
  // independently of cutcyl, to serve as its reference.
  const double dx = p[1] - C[1], dy = p[2] - C[2];
  return dx * dx + dy * dy < R * R && std::abs(p[3] - C[3]) < H;
}

// Walks each random line in small steps, notes the first and last sample inside the cylinder and
// compares these with t1 and t2. Both ways from P are scanned, because cutcyl takes the line as
// infinite and may return negative parameters.
TEST(CutCyl, AgreesWithBruteForceSampling) {
  const double C[4] = {0, 0.3, -0.2, 0.1};
  const double H = 0.7, R = 0.5;
  std::mt19937_64 rng(4711);
  // The box is larger than the cylinder, which spans x -0.2 to 0.8, y -0.7 to 0.3 and z -0.6 to
  // 0.8, so start points fall both inside and outside it.
  std::uniform_real_distribution<double> box(-1.2, 1.2), unit(-1, 1);
  // From a point of the box the cylinder is at most 2.0 away in x, 1.9 in y and 2.0 in z, together
  // sqrt(11.61) = 3.41, so a span of 4 on either side reaches every cut. A larger box or cylinder
  // needs a larger span.
  constexpr double kSpan = 4, kStep = 2e-4;
  int hits = 0, through_end = 0;
  for (int line = 0; line < 600; ++line) {
    const double P[4] = {0, box(rng), box(rng), box(rng)};
    double D[4] = {0, unit(rng), unit(rng), unit(rng)};
    if (line % 10 == 0) D[3] = 0;               // horizontal
    // The squared horizontal part is 2e-10 before scaling, which after it lies below 1e-6 unless
    // |D[3]| was under about 0.014; this reaches the case where cutcyl replaces D[3] by its sign.
    if (line % 10 == 1) D[1] = D[2] = 1e-5;     // nearly vertical
    // cutcyl needs a unit vector; only then are t, t1 and t2 lengths that can be compared.
    const double norm = std::sqrt(D[1] * D[1] + D[2] * D[2] + D[3] * D[3]);
    for (int k = 1; k <= 3; ++k) D[k] /= norm;
    // Swapped extremes: if no sample falls inside, first stays above last, and the checks below
    // use this as the mark of an empty scan.
    double first = 1e300, last = -1e300;
    for (double t = -kSpan; t <= kSpan; t += kStep) {
      const double p[4] = {0, P[1] + t * D[1], P[2] + t * D[2], P[3] + t * D[3]};
      if (!inside(p, C, H, R)) continue;
      first = std::min(first, t);
      last = std::max(last, t);
    }
    // cutcyl may overwrite D[3], so the direction passed in is kept for the comparison at the end
    // of the loop.
    const double D0[4] = {D[0], D[1], D[2], D[3]};
    int hit = 0;
    double t1 = 0, t2 = 0, P1[4], P2[4];
    cutcyl(P, D, C, H, R, hit, t1, P1, t2, P2);
    SCOPED_TRACE("line " + std::to_string(line));
    if (hit == 0) {
      // A miss is right unless the sampled chord is more than a graze.
      EXPECT_TRUE(first > last || last - first < 2 * kStep);
      continue;
    }
    // A hit without any sample inside is right only for a chord so short that it slips between two
    // samples.
    if (first > last) {
      EXPECT_LT(t2 - t1, 2 * kStep);
      continue;
    }
    ++hits;
    EXPECT_LE(t1, t2);
    // The first sample inside comes up to one step after the true entry, and the last up to one
    // step before the exit. The extra hundredth of a step leaves room for the rounding that t
    // gathers over some 40000 additions.
    EXPECT_NEAR(t1, first, 1.01 * kStep);
    EXPECT_NEAR(t2, last, 1.01 * kStep);
    for (int k = 1; k <= 3; ++k) {
      // D is here the vector cutcyl left, so for a nearly vertical line the points must fit the
      // replaced D[3], not the one passed in.
      EXPECT_NEAR(P1[k], P[k] + t1 * D[k], 1e-12);
      EXPECT_NEAR(P2[k], P[k] + t2 * D[k], 1e-12);
    }
    // Counts lines entering or leaving by an end face; for the others both points lie on the
    // curved side.
    if (std::abs(P1[3] - C[3]) > H - 1e-9 || std::abs(P2[3] - C[3]) > H - 1e-9)
      ++through_end;
    // With a horizontal part this large the line is not nearly vertical, and the direction must
    // come back bit for bit.
    if (D0[1] * D0[1] + D0[2] * D0[2] >= 1e-6) {
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(D[k], D0[k]);
    }
  }
  // Without these lower bounds the loop could pass by comparing next to nothing, for instance if
  // cutcyl missed too often.
  EXPECT_GT(hits, 100);
  EXPECT_GT(through_end, 20);
}

// Lines at the limits of the cylinder with radius 1 and z from -1 to 1. The one leaving through
// the top starts at y = -2, z = -0.5 and climbs at 45 degrees: it reaches y = -1 after sqrt(2), at
// z = 0.5, and z = 1 after 1.5 sqrt(2). The two near-grazing lines have a squared half chord of
// about 2e-13, a miss, and 2e-11, a hit, so the limit must lie between these.
TEST(CutCyl, SpecialLines) {
  const double C[4] = {0, 0, 0, 0};
  const double H = 1, R = 1;
  struct Case {
    const char* what;
    double P[4], D[4];
    int hit;
    double t1, t2, Dz;  // t1, t2 and D[3] afterwards when hit
  } cases[] = {
      {"through the axis", {0, 0, -3, 0}, {0, 0, 1, 0}, 1, 2, 4, 0},
      {"backwards: negative parameters", {0, 0, 3, 0}, {0, 0, 1, 0}, 1, -4, -2, 0},
      {"grazing the side", {0, 1 - 1e-13, -3, 0}, {0, 0, 1, 0}, 0, 0, 0, 0},
      {"just inside the graze", {0, 1 - 1e-11, -3, 0}, {0, 0, 1, 0}, 1, 0, 0, 0},
      {"above the top", {0, 0, -3, 1.5}, {0, 0, 1, 0}, 0, 0, 0, 0},
      {"in through the side, out through the top",
       {0, 0, -2, -0.5}, {0, 0, std::sqrt(0.5), std::sqrt(0.5)}, 1,
       std::sqrt(2.0), std::sqrt(2.0) * 1.5, std::sqrt(0.5)},
      {"vertical inside, downwards", {0, 0.5, 0, 5}, {0, 0, 0, -1}, 1, 4, 6, -1},
      {"nearly vertical: z cosine becomes its sign", {0, 0.2, 0, -5},
       {0, 1e-4, 0, std::sqrt(1 - 1e-8)}, 1, 4, 6, 1},
      {"vertical outside", {0, 1.5, 0, 5}, {0, 0, 0, -1}, 0, 0, 0, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    int hit = -1;
    double t1 = 0, t2 = 0, P1[4], P2[4];
    cutcyl(c.P, c.D, C, H, R, hit, t1, P1, t2, P2);
    EXPECT_EQ(hit, c.hit);
    // For a miss the parameters mean nothing. The line just inside the graze is checked for its
    // hit alone, its t1 and t2 in the table being mere fillers.
    if (hit != 1 || std::string(c.what) == "just inside the graze") continue;
    EXPECT_NEAR(t1, c.t1, 1e-12);
    EXPECT_NEAR(t2, c.t2, 1e-12);
    // Compared exactly: D[3] is either untouched or precisely 1 or -1.
    EXPECT_EQ(c.D[3], c.Dz);
  }
}

// The radius is the limit itself, so equality must be refused as well. EXPECT_DEATH runs the call
// in a child process, and the test program survives the crash.
TEST(CutCylDeath, RadiusNotAbove1e14IsAProgramError) {
  const double P[4] = {0, 0, -3, 0}, C[4] = {};
  double D[4] = {0, 0, 1, 0};
  EXPECT_DEATH(capture_crash([&] {
                 int hit = 0;
                 double t1, t2, P1[4], P2[4];
                 cutcyl(P, D, C, 1, 1e-14, hit, t1, P1, t2, P2);
               }),
               "CRASH in : CutCyl\nMESSAGE  : Cylindre infinement mince");
}

TEST(AddItemCyl, PastTheCapacityCountsButStoresNothing) {
  // The arrays have exactly the capacity of 2 items (cen three numbers for each), so a third item
  // has no room. n still reaches 3, and the nines of that item must appear nowhere.
  int mat[2] = {}, n = 0;
  double halfh[2] = {}, rout[2] = {}, rin[2] = {}, cen[6] = {};
  Err err;
  additemcyl(2, n, mat, halfh, rout, rin, cen, 1, 2, 0.5, 0, 1, 2, 3, err);
  additemcyl(2, n, mat, halfh, rout, rin, cen, 2, 2, 0.6, 0.5, 4, 5, 6, err);
  EXPECT_TRUE(err.ok());
  additemcyl(2, n, mat, halfh, rout, rin, cen, 1, 9, 9, 9, 9, 9, 9, err);
  EXPECT_EQ(err.used(), "Too many target items");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(mat[1], 2);
  EXPECT_EQ(rout[1], 0.6);
  EXPECT_EQ(rin[1], 0.5);
  EXPECT_EQ(std::vector<double>(cen, cen + 6),
            (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

// The whole printed text is compared, so wording, order and defaults of the prompts are all fixed
// here. With one rod and no container, no wall, separation or angle is asked.
TEST_F(TargetGeometry, DialogOfOneSolidRod) {
  EXPECT_EQ(ask(beam_and_sections(true, false) + solid_rods(1, "4\n0.5\n")), "&ff");
  EXPECT_EQ(printed_,
            " 2/2  Beam geometry\n"
            "Width  of incoming beam (cm)  "
            "Centered at [0] ?  "
            "Height of incoming beam (cm)  "
            " 2/3  Target geometry\n"
            " The target may contain sample, container and absorber sections:\n"
            "Is there sample material (S) [y] ?  "
            "Is there container material (C) [n] ?  "
            "Is there absorber material (A) [n] ?  "
            " Kind of geometry :\n"
            "   (1) cylindric (axes perpendicular to scattering plane)\n"
            "=> at present, the only choice is (1)\n"
            "\n"
            " Type of cylinders :\n"
            "   (1) solid rods (SC)\n"
            "   (2) hollow tubes (-CSC)\n"
            "Option ?  \n"
            "Number of rods/tubes  \n"
            " Spatial arrangement :\n"
            "   (1) linear, one row\n"
            "   (2) circular, one band\n"
            " => at present, the only choice is (1)\n"
            "\n"
            "Heigth of rods/tubes (cm) ? [0] ?  "
            "Outer radius of sample volume (cm) ?  ");
  ASSERT_EQ(target_item_count(), 1);
  const MsTargetItem item = target_item(1);
  EXPECT_EQ(item.section, 1);
  // The dialog asks for the full height, 4 cm; the item keeps half of it.
  EXPECT_EQ(item.half_height, 2);
  EXPECT_EQ(item.r_out, 0.5);
  EXPECT_EQ(item.r_in, 0);
}

// A row of two rods 3 cm apart along the beam: centres at y = -3 and 0, so
// the first entry lies before the start plane y = 0; across the beam at 90
// degrees they stand at x = -3 and 0.
TEST_F(TargetGeometry, RowOfTwoRods) {
  const double R = 0.5;
  ASSERT_EQ(ask(beam_and_sections(true, false) +
                solid_rods(2, "4\n0.5\n3\n0\n")),
            "&ff");
  ASSERT_EQ(target_item_count(), 2);
  EXPECT_NEAR(target_item(1).centre[2], -3, 1e-15);
  EXPECT_NEAR(target_item(2).centre[2], 0, 1e-15);
  const Start s = start_neutron(7);
  ASSERT_EQ(s.hit, 1);
  const double* Pos = ms_context().neutpos.Pos;
  // Half the chord of a rod at the x the neutron was given. At x = 0 it is 0.5, so d0 is -3.5 and
  // PathIn, two whole chords, is 2.
  const double half = std::sqrt(R * R - Pos[1] * Pos[1]);
  EXPECT_NEAR(s.d0, -3 - half, 1e-12);
  EXPECT_NEAR(s.PathIn, 4 * half, 1e-12);
  EXPECT_NEAR(Pos[2], -3 - half, 1e-12);
  // Half of the 0.01 cm beam width and height.
  EXPECT_LE(std::abs(Pos[1]), 0.005);
  EXPECT_LE(std::abs(Pos[3]), 0.005);

  ASSERT_EQ(ask(beam_and_sections(true, false) +
                solid_rods(2, "4\n0.5\n3\n90\n")),
            "&ff");
  EXPECT_NEAR(target_item(1).centre[1], -3, 1e-15);
  // A tolerance is needed because the cosine of 90 degrees comes out near 6e-17 in double
  // precision, not 0.
  EXPECT_NEAR(target_item(1).centre[2], 0, 1e-15);
  EXPECT_NEAR(target_item(2).centre[1], 0, 1e-15);
}

// One solid rod of radius R with a container wall w, separation 0: both
// items stand at the origin.
TEST_F(TargetGeometry, RodWithContainerWall) {
  const double R = 0.5, w = 0.1;
  ASSERT_EQ(ask(beam_and_sections(true, true) + solid_rods(1, "4\n0.5\n0.1\n")),
            "&ff");
  EXPECT_EQ(log_text(),
            "\n"
            "Target geometry :\n"
            "-----------------\n"
            "\n"
            " tube length (cm)               4.000\n"
            " tube outer radius (cm)         0.500\n"
            " container thickness (cm)       0.100\n"
            " tube separation (cm)           0.000\n"
            " number of tubes                    1\n"
            " number of items                    2\n"
            " angle beam><tube-plane         0.000\n"
            " incident beam cosines          0.000     1.000     0.000\n"
            " beam dimensions (cm)           0.010    by     0.010\n"
            " centered in                    0.000    by     0.000\n");
  ASSERT_EQ(target_item_count(), 2);
  EXPECT_EQ(target_item(2).section, 2);
  EXPECT_NEAR(target_item(2).r_out, R + w, 1e-15);
  // The container must begin exactly where the sample ends, with neither gap nor overlap.
  EXPECT_EQ(target_item(2).r_in, R);

  // The beam line: the entry lies R + w before the axis at x = 0, the path
  // inside is the chord of the container's outer circle at x0.
  const Start s = start_neutron(12345);
  ASSERT_EQ(s.hit, 1);
  const double* Pos = ms_context().neutpos.Pos;
  const double half = std::sqrt((R + w) * (R + w) - Pos[1] * Pos[1]);
  EXPECT_NEAR(s.d0, -half, 1e-12);
  // The beam reaches |x| = 0.005 at most, where the half chord is sqrt(0.36 - 0.000025), about
  // 2.1e-5 short of 0.6; hence 3e-5.
  EXPECT_NEAR(s.d0, -(R + w), 3e-5);
  EXPECT_NEAR(s.PathIn, 2 * half, 1e-12);
  EXPECT_NEAR(Pos[2], -half, 1e-12);
  const double* Dir = ms_context().neutpos.Dir;
  EXPECT_EQ(std::vector<double>(Dir + 1, Dir + 4),
            (std::vector<double>{0, 1, 0}));

  // From (0, -R - w, 0) along the beam: the items in list order.
  const double start[4] = {0, 0, -R - w, 0}, y[4] = {0, 0, 1, 0};
  // In numbers {0.1, 1} for the sample, then {0, 0.1} and {1.1, 0.1} for the container ring: the
  // sample stands first although it starts later, because calcdist does not sort.
  expect_path(start, y, 2 * R, 2 * w,
              {{w, 2 * R, 1}, {0, w, 2}, {2 * R + w, w, 2}});
}

// A hollow tube with container, along a line through its axis: every item
// is cut twice.
TEST_F(TargetGeometry, HollowTubeWithContainerGivesSixFragments) {
  const double R = 0.5, ws = 0.1, wc = 0.05;
  ASSERT_EQ(ask(beam_and_sections(true, true) +
                "2\n1\n4\n0.5\n0.1\n0.05\n"),
            "&ff");
  ASSERT_EQ(target_item_count(), 3);
  // The items run sample ring 0.4 to 0.5, outer container 0.5 to 0.55, inner container 0.35 to
  // 0.4, each sharing a radius with its neighbour.
  EXPECT_NEAR(target_item(1).r_in, R - ws, 1e-15);
  EXPECT_NEAR(target_item(3).r_out, R - ws, 1e-15);
  EXPECT_NEAR(target_item(3).r_in, R - ws - wc, 1e-15);
  const MsTargetItem item = target_item(1);
  const double* C = item.centre;
  const double start[4] = {0, C[1], C[2] - R - wc, C[3]}, y[4] = {0, 0, 1, 0};
  // In numbers, the sample at 0.05 and 0.95, the outer container at 0 and 1.05, the inner at 0.15
  // and 0.9. The hollow from 0.2 to 0.9 belongs to no section and adds to no path length.
  expect_path(start, y, 2 * ws, 4 * wc,
                   {{wc, ws, 1},
                    {2 * R + wc - ws, ws, 1},
                    {0, wc, 2},
                    {2 * R + wc, wc, 2},
                    {wc + ws, wc, 2},
                    {2 * R - ws, wc, 2}});
}

TEST_F(TargetGeometry, PathsFromInsideAndBeyondTheTarget) {
  const double R = 0.5, w = 0.1;
  ASSERT_EQ(ask(beam_and_sections(true, true) +
                solid_rods(2, "4\n0.5\n0.1\n3\n0\n")),
            "&ff");
  // Items are numbered rod by rod, sample before container, so the second rod's sample is item 3.
  const MsTargetItem rod1 = target_item(1), rod2 = target_item(3);
  const double* C1 = rod1.centre;  // at y = -3
  const double* C2 = rod2.centre;  // at y = 0
  const double y[4] = {0, 0, 1, 0}, minus_y[4] = {0, 0, -1, 0};

  // From the first rod's axis along the beam: its sample fragment starts at
  // 0, its container's near wall lies behind (a fragment of length 0), then
  // its far wall and the second rod.
  const double axis[4] = {0, C1[1], C1[2], C1[3]};
  expect_path(axis, y, 3 * R, 3 * w,
              {{0, R, 1}, {0, 0, 2}, {R, w, 2},
               {3 - R, 2 * R, 1}, {3 - R - w, w, 2}, {3 + R, w, 2}});

  // From the second rod's container back towards the first: the second rod
  // lies partly behind.
  const double wall[4] = {0, C2[1], C2[2] - R - w / 2, C2[3]};
  // The start is y = -0.55, in the middle of the wall: 0.05 of it remains ahead, and the first
  // rod's sample begins at y = -2.5, that is 1.95 on. The second rod's sample and far wall lie
  // wholly behind and leave no fragment.
  expect_path(wall, minus_y, 2 * R, 2 * w + w / 2,
              {{3 - 2 * R - w / 2, 2 * R, 1},
               {3 - 2 * R - w - w / 2, w, 2},
               {3 - w / 2, w, 2},
               {0, w / 2, 2}});

  // Beyond the target, flying away: nothing ahead, no fragment.
  const double beyond[4] = {0, C2[1], C2[2] + R + 2 * w, C2[3]};
  set_pos(beyond);
  // Filled with 7 so that the zeros below must come from calcdist, which has to clear the lengths
  // even when it returns false.
  double DistS[4] = {0, 7, 7, 7};
  EXPECT_FALSE(calcdist(y, DistS));
  EXPECT_EQ(fragment_count(), 0);
  EXPECT_EQ(std::vector<double>(DistS + 1, DistS + 4),
            (std::vector<double>{0, 0, 0}));
}

// Each case types the refused answer and then a valid one for the same question. Were the question
// not repeated, the later answers would slip by one and the item's radii would come out wrong. The
// limits themselves, 1e-6 for the radius and a wall equal to the radius, count as refused.
TEST_F(TargetGeometry, RefusedAnswersAreAskedAgain) {
  struct Case {
    const char* what;
    std::string typed;
    const char* reason;
    double r_out, r_in;  // of item 1
  } cases[] = {
      {"radius 0", beam_and_sections(true, false) + solid_rods(1, "4\n0\n0.5\n"),
       " the radius must exceed 1e-6 cm", 0.5, 0},
      {"radius 1e-6", beam_and_sections(true, false) + solid_rods(1, "4\n1e-6\n0.5\n"),
       " the radius must exceed 1e-6 cm", 0.5, 0},
      {"negative radius of a tube",
       beam_and_sections(true, false) + "2\n1\n4\n-1\n1\n0.2\n",
       " the radius must exceed 1e-6 cm", 1, 0.8},
      {"negative container wall",
       beam_and_sections(true, true) + solid_rods(1, "4\n0.5\n-0.1\n0.2\n"),
       " a wall thickness cannot be negative", 0.5, 0},
      {"negative height", beam_and_sections(true, false) + solid_rods(1, "-4\n4\n0.5\n"),
       " a length cannot be negative", 0.5, 0},
      {"negative separation",
       beam_and_sections(true, false) + solid_rods(2, "4\n0.5\n-3\n3\n0\n"),
       " a length cannot be negative", 0.5, 0},
      {"sample wall reaching the radius",
       beam_and_sections(true, true) + "2\n1\n4\n0.5\n0.5\n0.1\n0.05\n",
       " the sample wall must leave a hollow of more than 1e-6 cm radius", 0.5,
       0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ask(c.typed), "&ff");
    EXPECT_THAT(printed_, HasSubstr(bells(1) + c.reason + "\n"));
    ASSERT_GE(target_item_count(), 1);
    EXPECT_NEAR(target_item(1).r_out, c.r_out, 1e-15);
    EXPECT_NEAR(target_item(1).r_in, c.r_in, 1e-15);
  }
  // A container wall filling the hollow leaves a solid core, not a
  // cylinder too thin to be cut.
  EXPECT_EQ(ask(beam_and_sections(true, true) + "2\n1\n4\n0.5\n0.1\n0.4\n"), "&ff");
  ASSERT_EQ(target_item_count(), 3);
  // Radius 0.5 less the walls 0.1 and 0.4 leaves nothing; exactly 0 is wanted, the value of a
  // solid item, not a rounding remainder.
  EXPECT_EQ(target_item(3).r_in, 0);
}

// Each pair of cases straddles kMaxTargetItems = 100. A rod with container makes 2 items (50 give
// 100, 51 give 102), a rod of sample alone 1, a tube with container 3 (33 give 99, 34 give 102).
TEST_F(TargetGeometry, TooManyItems) {
  struct Case {
    const char* what;
    std::string typed;
    bool too_many;
  } cases[] = {
      {"50 rods with container", beam_and_sections(true, true) +
           solid_rods(50, "4\n0.5\n0.1\n2\n0\n"), false},
      {"51 rods with container", beam_and_sections(true, true) +
           solid_rods(51, "4\n0.5\n0.1\n2\n0\n"), true},
      {"100 rods of sample", beam_and_sections(true, false) +
           solid_rods(100, "4\n0.5\n2\n0\n"), false},
      {"101 rods of sample", beam_and_sections(true, false) +
           solid_rods(101, "4\n0.5\n2\n0\n"), true},
      {"33 tubes with container", beam_and_sections(true, true) +
           "2\n33\n4\n0.5\n0.1\n0.05\n2\n0\n", false},
      {"34 tubes with container", beam_and_sections(true, true) +
           "2\n34\n4\n0.5\n0.1\n0.05\n2\n0\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops what the previous case logged, so that the empty log expected after an overflow is
    // this case's own.
    log_text();
    EXPECT_EQ(ask(c.typed), c.too_many ? "Too many target items" : "&ff");
    if (c.too_many) {
      // An overflow must not leave a target of the first 100 items, nor a summary in the log.
      EXPECT_EQ(target_item_count(), 0);
      EXPECT_EQ(log_text(), "");
    } else {
      EXPECT_GE(target_item_count(), 99);
      EXPECT_THAT(log_text(), HasSubstr("Target geometry :"));
    }
  }
}

// An absorber is asked and kept, but has no items.
TEST_F(TargetGeometry, AbsorberHasNoItems) {
  ASSERT_EQ(ask("0.01\n0\n0.01\nn\nn\ny\n" + solid_rods(1, "4\n0.5\n")), "&ff");
  EXPECT_EQ(ms_context().current.MatPresent[1], 0);
  EXPECT_EQ(ms_context().current.MatPresent[2], 0);
  EXPECT_EQ(ms_context().current.MatPresent[3], 1);
  EXPECT_EQ(target_item_count(), 0);
  const Start s = start_neutron(1);
  // With no items the beam line cuts nothing, yet ranimp must still set hit, which starts at -1.
  EXPECT_EQ(s.hit, 0);
  EXPECT_EQ(s.PathIn, 0);
}

// The second dialog offers the answers of the first as its defaults.
TEST_F(TargetGeometry, SecondDialogOffersTheFirstAnswers) {
  ASSERT_EQ(ask(beam_and_sections(true, false) + "2\n2\n3\n0.8\n0.3\n2.5\n-170\n"),
            "&ff");
  // Eleven empty lines accept the three beam answers, the three sections, then type, count,
  // height, radius and wall. The separation is typed again, and the last empty line accepts the
  // angle. One more or one fewer question in the dialog shifts all of this.
  ASSERT_EQ(ask(std::string(11, '\n') + "2.5\n\n"), "&ff");
  EXPECT_THAT(printed_, HasSubstr("Width  of incoming beam (cm) [1e-2] ?"));
  EXPECT_THAT(printed_, HasSubstr("Option ? [2] ?"));
  EXPECT_THAT(printed_, HasSubstr("Outer radius of sample volume (cm) ? [0.8] ?"));
  EXPECT_THAT(printed_, HasSubstr("Wall thickness of sample (cm) ? [0.3] ?"));
  EXPECT_THAT(printed_, HasSubstr(
      "Angle between transmitted beam and target plane [-180..180 ; def=-170] ?"));
  ASSERT_EQ(target_item_count(), 2);
  EXPECT_NEAR(target_item(2).r_in, 0.5, 1e-15);
  // The last tube stands at the origin and the first one separation before it, hence the minus
  // sign. At -170 degrees its centre comes to about x = 0.434, y = 2.462.
  const double L = -2.5, a = -170 * 0.017453292519943295;
  EXPECT_NEAR(target_item(1).centre[1], L * std::sin(a), 1e-15);
  EXPECT_NEAR(target_item(1).centre[2], L * std::cos(a), 1e-15);
  EXPECT_EQ(target_item(2).centre[1], 0);
}

TEST_F(TargetGeometry, TraceLines) {
  ASSERT_EQ(ask(beam_and_sections(true, true) + solid_rods(1, "4\n0.5\n0.1\n")),
            "&ff");
  // Throws away the geometry summary, leaving only the trace lines to look at.
  log_text();
  ms_context().trace.LevTrace = 5;
  const MsTargetItem item = target_item(1);
  const double* C = item.centre;
  const double start[4] = {0, C[1], C[2] - 0.6, C[3]}, y[4] = {0, 0, 1, 0};
  set_pos(start);
  double DistS[4];
  ASSERT_TRUE(calcdist(y, DistS));
  const std::string log = log_text();
  EXPECT_THAT(log, HasSubstr("    calc dist from   0.0000 -0.6000  0.0000 in dir   "
                             "0.0000  1.0000  0.0000\n"));
  // The trace gives where a path begins and ends, 0.1 and 1.1, whereas the fragment list holds
  // start and length.
  EXPECT_THAT(log, HasSubstr("    -> line cuts item  1 once/ path is   0.1000  1.1000\n"));
  EXPECT_THAT(log, HasSubstr("    -> line cuts item  2 twice/ paths:   0.0000  "
                             "0.1000  1.1000  1.2000\n"));

  ms_context().trace.LevTrace = 1;
  start_neutron(3);
  const std::string start_log = log_text();
  EXPECT_THAT(start_log, HasSubstr("\n\n>>>  NEW NEUTRON  <<<\n     impact: "));
  EXPECT_THAT(start_log, Not(HasSubstr("missed sample")));
  // The same neutron at level 0 must write nothing at all.
  ms_context().trace.LevTrace = 0;
  start_neutron(3);
  EXPECT_EQ(log_text(), "");
}

// Forced collisions along the beam line through the axis of the first
// item, many draws: each lands in fragment t with the probability of its
// share of the optical depth, Pos moves by the fragment's start plus the
// way into it, and DistCol counts matter only.
TEST_F(TargetGeometry, CollisionPoints) {
  struct Case {
    const char* what;
    std::string typed;
    // Chosen so that the start lies on the outer surface and the first fragment begins at 0; for
    // the hollow tube that is 0.5 + 0.05.
    double back;  // the start lies that far before the first axis
    double mu[4];
    std::vector<Frag> sorted;  // the fragments in order of their start
  } cases[] = {
      {"one fragment", beam_and_sections(true, false) + solid_rods(1, "4\n0.5\n"),
       0.5, {0, 0.8, 0, 0}, {{0, 1, 1}}},
      {"the gap: 0 to 2, then 5 to 7",
       beam_and_sections(true, false) + solid_rods(2, "4\n1\n5\n0\n"),
       1, {0, 0.3, 0, 0}, {{0, 2, 1}, {5, 2, 1}}},
      {"out of order: the container ring before the sample",
       beam_and_sections(true, true) + solid_rods(1, "4\n0.5\n0.1\n"),
       0.6, {0, 0.9, 2.0, 0}, {{0, 0.1, 2}, {0.1, 1, 1}, {1.1, 0.1, 2}}},
      {"hollow tube with container",
       beam_and_sections(true, true) + "2\n1\n4\n0.5\n0.1\n0.05\n",
       0.55, {0, 1.5, 3.0, 0},
       {{0, 0.05, 2}, {0.05, 0.1, 1}, {0.15, 0.05, 2},
        {0.9, 0.05, 2}, {0.95, 0.1, 1}, {1.05, 0.05, 2}}},
  };
  constexpr int kDraws = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(ask(c.typed), "&ff");
    const MsTargetItem first = target_item(1);
    const double start[4] = {0, first.centre[1], first.centre[2] - c.back,
                             first.centre[3]};
    const int n = static_cast<int>(c.sorted.size());
    // Optical depth before each fragment, and the matter before it.
    std::vector<double> depth(n + 1, 0), matter(n + 1, 0);
    for (int t = 0; t < n; ++t) {
      // For the container ring the depth grows by 2.0 * 0.1, 0.9 * 1 and 2.0 * 0.1, giving 0.2,
      // 1.1 and 1.3, while the matter grows to 0.1, 1.1 and 1.2.
      depth[t + 1] = depth[t] + c.mu[c.sorted[t].section] * c.sorted[t].length;
      matter[t + 1] = matter[t] + c.sorted[t].length;
    }
    const double tau = depth[n];
    std::vector<int> landed(n, 0);
    double* Pos = ms_context().neutpos.Pos;
    double* Dir = ms_context().neutpos.Dir;
    // rancol moves Pos along the context's Dir, so it must be the same direction as the one given
    // to calcdist.
    Dir[1] = 0, Dir[2] = 1, Dir[3] = 0;
    // Seeded once for the whole case; inside the loop it would repeat a single draw.
    g05cbf(31);
    for (int i = 0; i < kDraws; ++i) {
      // The previous rancol moved Pos and sorted the list, so both are made anew for each draw.
      set_pos(start);
      double DistS[4];
      ASSERT_TRUE(calcdist(Dir, DistS));
      double DistCol = -1;
      int iMatCol = 0;
      ASSERT_TRUE(rancol(c.mu, DistCol, iMatCol));
      // Checked after rancol, when the list is in order of start; one draw is enough, as the order
      // does not depend on the random number.
      if (i == 0) expect_fragments(c.sorted);
      // Finds the fragment from DistCol, which skips the gaps. With the fragments 0 to 2 and 5 to
      // 7, a DistCol of 3 gives t = 1 and v = 1, and Pos must have moved by 5 + 1 = 6.
      int t = 0;
      while (t < n - 1 && (DistCol > matter[t + 1] || c.sorted[t].length == 0)) ++t;
      ++landed[t];
      ASSERT_EQ(iMatCol, c.sorted[t].section) << "draw " << i;
      const double v = DistCol - matter[t];
      ASSERT_GE(v, -1e-12);
      ASSERT_LE(v, c.sorted[t].length + 1e-12);
      ASSERT_NEAR(Pos[2] - start[2], c.sorted[t].start + v, 1e-12) << "draw " << i;
      ASSERT_EQ(Pos[1], start[1]);
      ASSERT_EQ(Pos[3], start[3]);
    }
    for (int t = 0; t < n; ++t) {
      // Chance of colliding between the two depths, given a collision somewhere on the path. With
      // depths 0, 0.6 and 1.2 the first fragment gets 0.4512 / 0.6988 = 0.646, about 12900 of the
      // 20000 draws.
      const double p = (std::exp(-depth[t]) - std::exp(-depth[t + 1])) /
                       (1 - std::exp(-tau));
      // Standard deviation of a binomial count, about 68 in that example. With a single fragment p
      // is 1 and it vanishes, so the added 1 keeps a tolerance.
      const double sd = std::sqrt(kDraws * p * (1 - p));
      EXPECT_NEAR(landed[t], kDraws * p, 4 * sd + 1) << "fragment " << t + 1;
    }
  }
}

// Within one fragment of length L the collision distance follows the
// exponential law cut at L: mean 1/mu - L e^(-mu L) / (1 - e^(-mu L)).
TEST_F(TargetGeometry, CollisionDistanceInOneFragment) {
  ASSERT_EQ(ask(beam_and_sections(true, false) + solid_rods(1, "4\n1\n")), "&ff");
  // L is the diameter of the rod of radius 1, which the line crosses through its axis.
  const double mu[4] = {0, 1.3, 0, 0}, L = 2;
  const double start[4] = {0, 0, -1, 0}, y[4] = {0, 0, 1, 0};
  g05cbf(5);
  constexpr int kDraws = 20000;
  double sum = 0, sum2 = 0;
  for (int i = 0; i < kDraws; ++i) {
    set_pos(start);
    double DistS[4], DistCol = 0;
    int iMatCol = 0;
    ASSERT_TRUE(calcdist(y, DistS));
    ASSERT_TRUE(rancol(mu, DistCol, iMatCol));
    ASSERT_GT(DistCol, 0);
    ASSERT_LT(DistCol, L);
    sum += DistCol;
    sum2 += DistCol * DistCol;
  }
  const double e = std::exp(-mu[1] * L);
  // With mu L = 2.6, e is 0.0743 and the mean 0.769 - 0.160 = 0.609, well below the free path 1/mu
  // because longer flights are excluded.
  const double mean = 1 / mu[1] - L * e / (1 - e);
  const double var = sum2 / kDraws - (sum / kDraws) * (sum / kDraws);
  // Four standard errors of the mean, using the variance of the draws themselves.
  EXPECT_NEAR(sum / kDraws, mean, 4 * std::sqrt(var / kDraws));
}

TEST_F(TargetGeometry, NoCollisionWithoutFragments) {
  ASSERT_EQ(ask(beam_and_sections(true, false) + solid_rods(1, "4\n0.5\n")), "&ff");
  const double beyond[4] = {0, 0, 2, 0}, y[4] = {0, 0, 1, 0};
  set_pos(beyond);
  double DistS[4];
  EXPECT_FALSE(calcdist(y, DistS));
  const double mu[4] = {0, 1, 1, 1};
  // Values no collision could give: rancol must leave them, and Pos, untouched when it returns
  // false.
  double DistCol = -1;
  int iMatCol = -1;
  EXPECT_FALSE(rancol(mu, DistCol, iMatCol));
  EXPECT_EQ(DistCol, -1);
  EXPECT_EQ(iMatCol, -1);
  EXPECT_EQ(ms_context().neutpos.Pos[2], 2);
}

TEST_F(TargetGeometry, CollisionTraceLines) {
  ASSERT_EQ(ask(beam_and_sections(true, false) + solid_rods(1, "4\n0.5\n")), "&ff");
  log_text();
  ms_context().trace.LevTrace = 3;
  const double start[4] = {0, 0, -0.5, 0};
  set_pos(start);
  double* Dir = ms_context().neutpos.Dir;
  Dir[1] = 0, Dir[2] = 1, Dir[3] = 0;
  double DistS[4], DistCol = 0;
  int iMatCol = 0;
  const double mu[4] = {0, 0.8, 0, 0};
  ASSERT_TRUE(calcdist(Dir, DistS));
  g05cbf(8);
  ASSERT_TRUE(rancol(mu, DistCol, iMatCol));
  const std::string log = log_text();
  EXPECT_THAT(log, HasSubstr("& Fragm no. mat from thru mu*d  1  1   0.0000   "
                             "1.0000   0.8000\n"));
  EXPECT_THAT(log, HasSubstr("& RanCol/ random x = "));
  // e^-0.8, the smallest x allowed: it corresponds to the full depth 0.8 of the path. The drawn x
  // itself is not compared, so the test does not hang on the generator's sequence.
  EXPECT_THAT(log, HasSubstr(" where min =  0.4493\n"));
  EXPECT_THAT(log, HasSubstr("& RanCol/ in Fragm.  1 aux=  0.8000, evlog="));
  EXPECT_THAT(log, HasSubstr(", dist(before)=  0.0000 dist(here)="));
  EXPECT_THAT(log, HasSubstr(">>>     scattered in    0.0000"));
}

}  // namespace
}  // namespace orv
