/*
 * Runs the axis commands end to end on small files in the online memory. A test builds a closed
 * file, feeds the typed answers through a scripted console, and then checks the error text, the
 * printed dialogue and the spectra of the new file. Without the in-place flag the output follows
 * the input, so input j gives j + 1, and an unchanged file count shows that a refusal left nothing
 * behind. The commands remember some answers between calls, and the tests on defaults depend on
 * the order of their calls.
 */
#include "transform/axis_transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/file_commands.h"
#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// One channel per index: y and dy need the length of x, as file_of passes only x.size() on.
struct Spectrum {
  Values x, y, dy;
};

struct Coordinates {
  const char* x_name;
  const char* x_unit;
  const char* y_name;
  const char* y_unit;
};

// A closed file of these spectra (z1 "T" = 10 K for spectrum K).
int file_of(const Coordinates& c, const std::vector<Spectrum>& spectra) {
  int j = 0, nK = 0;
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", c.x_name, c.x_unit, error);
  olfcnup(j, "y", c.y_name, c.y_unit, error);
  olfcnup(j, "z1", "T", "K", error);
  int K = 0;
  for (const Spectrum& s : spectra) {
    // K is raised before its use, so the first spectrum is stored as number 1 with z1 = 10, the
    // second as 2 with 20.
    const double z = 10.0 * ++K;
    olfputspe(j, K, 1, &z, static_cast<int>(s.x.size()), s.x.data(),
              s.y.data(), s.dy.data(), error);
  }
  olfclos(j, 0, error);
  // One error text runs through all the calls above and is checked once, here.
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

Spectrum read(int j, int K) {
  // The channel count is known only after the call, so the arrays start at the largest size and
  // are cut to n below.
  Spectrum s{Values(kMaxChannels), Values(kMaxChannels), Values(kMaxChannels)};
  int n = 0;
  Err error;
  olfgetxyd(j, K, n, s.x.data(), s.y.data(), s.dy.data(), error);
  EXPECT_TRUE(error.ok()) << error.used();
  s.x.resize(n);
  s.y.resize(n);
  s.dy.resize(n);
  return s;
}

double z1(int j, int K) {
  double z = 0;
  Err error;
  olfget1z(j, K, 1, z, error);
  return z;
}

// Joins name and unit for one comparison; a coordinate without a unit ends in "[]".
std::string coordinate(int j, const char* label) {
  Text<24> name, unit;
  Err error;
  olfcnug(j, label, name, unit, error);
  return name.used() + " [" + unit.used() + "]";
}

// Reads the lines from 1 upwards until an error or "&eoc" and returns the one before, or an empty
// string when there is none. Each turn has its own error text, so the failure that ends the loop
// stays inside.
std::string last_doc_line(int j) {
  Text<80> line;
  std::string last;
  for (int i = 1;; ++i) {
    Err error;
    olfcomling(j, i, line, error);
    if (!error.ok() || line == "&eoc") return last;
    last = line.used();
  }
}

// The files of these tests are numbered without gaps, so the count is also the number of the
// newest file.
int files() { return memblockinq("nF"); }

struct Outcome {
  std::string error;
  std::string printed;
};

// Runs one command with input as its typed answers. The console must exist before the command
// starts, and fileclean comes before any test counts files, so the counts are those after the
// cleaning.
template <typename Run>
Outcome typed(const std::string& input, Run run) {
  ScriptedConsole console(input);
  Err error;
  run(error);
  fileclean();
  // Cut to the length lenu gives, a silent end (a single blank) compares as an empty string.
  return {error.str().substr(0, lenu(error)), console.output()};
}

// The answers are the power for y, the new unit of x, and then the unit of y or, for an unknown
// unit, its size. An empty line takes the default.
Outcome tu(int j, const std::string& input) {
  return typed(input, [&](Err& e) { traunits(1, &j, 0, e); });
}
// The one answer is the option: 1 to flight time, -1 back, 0 to leave.
Outcome tx(int j, const std::string& input, int in_place = 0) {
  return typed(input, [&](Err& e) { traachsex(1, &j, in_place, e); });
}
// The first two answers choose the symmetric and the antisymmetric output; "y" to the third asks
// for doubling, which is refused.
Outcome ts(int j, const std::string& input) {
  return typed(input, [&](Err& e) { trasymm(1, &j, e); });
}
// This command asks nothing, hence no typed input.
Outcome tm(int j) {
  return typed("", [&](Err& e) { tradouble(1, &j, 0, e); });
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The names and the unit must match exactly for option 1 of the flight-time command: a unit
// "1/meV" is refused further down.
const Coordinates kSqw = {"w", "meV", "S(q,w)", "meV-1"};

// Adds nothing to the fixture and only gives the tests their suite name.
class AxisTransforms : public OnlineMemoryTest {};

// The first empty answer takes the default power -1: x grows by 1000 and y and dy shrink by 1000,
// so y = 4 becomes 0.004 and the area under the curve is kept.
TEST_F(AxisTransforms, UnitsMeVToUeVScalesYWithMinusOnePower) {
  const int j = file_of(kSqw, {{{-1, 0, 2}, {4, 5, 6}, {0.5, 1, 2}}});
  const Outcome o = tu(j, "\nueV\n\n");
  ASSERT_EQ(o.error, "&ff") << o.printed;
  EXPECT_TRUE(has(o.printed, " input y coordinate is S(q,w)\n")) << o.printed;
  ASSERT_EQ(files(), j + 1);
  const Spectrum s = read(j + 1, 1);
  EXPECT_EQ(s.x, (Values{-1000, 0, 2000}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(s.y[i], (4 + i) / 1000.0);
    EXPECT_DOUBLE_EQ(s.dy[i], (Values{0.5, 1, 2}[i]) / 1000.0);
  }
  EXPECT_EQ(coordinate(j + 1, "x"), "w [ueV]");
  EXPECT_EQ(coordinate(j + 1, "y"), "S(q,w) [ueV-1]");
  EXPECT_EQ(z1(j + 1, 1), 10.0);
}

// A rescaled x beyond the largest number is not stored as an infinity: it
// becomes 0 and the channel is counted for its spectrum.
TEST_F(AxisTransforms, UnitsThatOverflowAreSetToZeroAndCounted) {
  // In the second spectrum 1e306 and -1e307 times 1000 pass the largest double, about 1.8e308,
  // while its first channel becomes an ordinary 1000.
  const int j = file_of(kSqw, {{{-1, 0, 2}, {4, 5, 6}, {0.5, 1, 2}},
                               {{1, 1e306, -1e307}, {4, 5, 6}, {0.5, 1, 2}}});
  const Outcome o = tu(j, "\nueV\n\n");
  ASSERT_EQ(o.error, "&ff") << o.printed;
  EXPECT_FALSE(has(o.printed, "in spectrum 1:")) << o.printed;
  EXPECT_TRUE(has(o.printed, " 2 channels not finite in spectrum 2: set to 0\n"))
      << o.printed;
  const Spectrum s = read(j + 1, 2);
  EXPECT_EQ(s.x, (Values{1000, 0, 0}));
  // Only x of such a channel is set to 0; its y is finite and scaled as usual.
  EXPECT_DOUBLE_EQ(s.y[1], 5 / 1000.0);
}

// A unit so far from the old one that the factor of x or of y leaves the
// doubles is refused before anything is stored, and is no default.
TEST_F(AxisTransforms, UnitsWhoseFactorLeavesTheDoublesRefused) {
  struct Case {
    const char* typed;  // power, new unit, its size in sec-1
    const char* what;
  };
  // 1 meV is about 1.5e12 sec-1. Divided by a size of 1e-300 that is 1.5e312, beyond the doubles.
  // In the second case the x factor 1.5e302 still fits, but its power -2 is near 4e-605 and
  // underflows; in the third the square of 1.5e-288 does the same.
  const Case cases[] = {
      {"\nfurlong\n1e-300\n", "x factor 1.5e312"},
      {"-2\nfurlong\n1e-290\n", "y factor 1.5e302^-2"},
      {"2\nfurlong\n1e300\n", "y factor 1.5e-288^2"},
  };
  const int w = file_of(kSqw, {{{1, 2}, {1, 1}, {0, 0}}});
  // This accepted run sets GHz as the remembered unit, which the refused ones below must not
  // replace. The files are counted after it, as it adds one.
  ASSERT_EQ(tu(w, "\nGHz\n\n").error, "&ff");
  const int before = files();
  for (const Case& c : cases) {
    const Outcome o = tu(w, c.typed);
    EXPECT_EQ(o.error, " unit factor beyond the doubles") << c.what << o.printed;
    EXPECT_EQ(files(), before) << c.what;
    // A report of channels not finite would mean that the rescaling had already begun.
    EXPECT_FALSE(has(o.printed, "not finite")) << c.what << o.printed;
  }
  // Three empty answers take what is offered, so the prompt shows what was remembered.
  const Outcome again = tu(w, "\n\n\n");
  ASSERT_EQ(again.error, "&ff") << again.printed;
  EXPECT_TRUE(has(again.printed, " New unit of x [GHz]")) << again.printed;
}

// The new unit of x is offered again within one dimension; a file of the
// other dimension starts from a blank default.
TEST_F(AxisTransforms, UnitsRememberTheNewUnitPerDimension) {
  const int w = file_of(kSqw, {{{1, 2}, {1, 1}, {0, 0}}});
  const int t = file_of({"t", "psec", "I", "cts"}, {{{1, 2}, {1, 1}, {0, 0}}});
  ASSERT_EQ(tu(w, "\nGHz\n\n").error, "&ff");
  const Outcome again = tu(w, "\n\n\n");
  ASSERT_EQ(again.error, "&ff") << again.printed;
  EXPECT_EQ(coordinate(files(), "x"), "w [GHz]");
  // 1 meV corresponds to 241.7967 GHz, so the channel at 2 meV lands near 483.59.
  EXPECT_NEAR(read(files(), 1).x[1], 2 * 241.7967, 1e-3);
  // The typed power 0 leaves y as it is, whatever the x factor: 1 psec becomes 0.001 nsec and y
  // stays 1.
  const Outcome other = tu(t, "0\nnsec\n\n");
  ASSERT_EQ(other.error, "&ff") << other.printed;
  EXPECT_EQ(coordinate(files(), "x"), "t [nsec]");
  EXPECT_EQ(read(files(), 1).x, (Values{0.001, 0.002}));
  EXPECT_EQ(read(files(), 1).y, (Values{1, 1}));
  EXPECT_TRUE(has(again.printed, " New unit of x [GHz]")) << again.printed;
  EXPECT_TRUE(has(again.printed, " New unit of y [GHz-1]")) << again.printed;
  EXPECT_FALSE(has(other.printed, "GHz")) << other.printed;
}

// A new unit that was refused (its size given as 0) is not offered next
// time: the last accepted one is.
TEST_F(AxisTransforms, UnitsRefusedAreNoDefaults) {
  const int w = file_of(kSqw, {{{1, 2}, {1, 1}, {0, 0}}});
  ASSERT_EQ(tu(w, "\nGHz\n\n").error, "&ff");
  // "furlong" is not a known unit, so its size is asked for; the answer 0 ends the command
  // silently.
  const Outcome refused = tu(w, "\nfurlong\n0\n");
  EXPECT_EQ(refused.error, "") << refused.printed;
  EXPECT_TRUE(has(refused.printed, "How many sec-1 is that"))
      << refused.printed;
  const Outcome again = tu(w, "\n\n\n");
  ASSERT_EQ(again.error, "&ff") << again.printed;
  EXPECT_TRUE(has(again.printed, " New unit of x [GHz]")) << again.printed;
  EXPECT_EQ(coordinate(files(), "x"), "w [GHz]");
}

TEST_F(AxisTransforms, UnitsMenuForANameWithoutDimension) {
  // Neither the name "energy" nor the unit "cm" settles the dimension here, so the command has to
  // ask.
  const int j = file_of({"energy", "cm", "I", "cts"}, {{{1, 2}, {1, 1}, {0, 0}}});
  const std::string menu =
      " Dimension is\n"
      "    (1) time            (2) frequency/energy\n"
      "    (0) anything else\n";
  const Outcome quit = tu(j, "-1\n");
  EXPECT_EQ(quit.error, "");
  EXPECT_TRUE(has(quit.printed, " input x coordinate is energy\n" + menu))
      << quit.printed;
  EXPECT_EQ(files(), j);
  // A factor 0 for "cm" shows the menu again, now without the name.
  const Outcome again = tu(j, "0\n0\n-1\n");
  EXPECT_EQ(again.error, "");
  EXPECT_TRUE(has(again.printed, " unit ofinput x coordinate is \"cm\"\n"))
      << again.printed;
  // The search restarts one character behind the first find, so it succeeds only if the menu was
  // printed a second time. The typed answers are 0 for the dimension, 0 for the factor and -1 to
  // leave.
  const size_t first = again.printed.find(menu);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(again.printed.find(menu, first + 1), std::string::npos);
  EXPECT_EQ(files(), j);
}

// Independent computation: tau = sqrt(5.2271 / (E0 + w)), and the
// Jacobian 2 a tau0 / tau^4 with a = 5.2271 in single precision.
TEST_F(AxisTransforms, FlightTimeAndBack) {
  const double E0 = 3.27;
  const Values w = {-2, -0.5, 0, 1, 4};
  const int j = file_of(kSqw, {{w, {1, 2, 3, 4, 5}, {0.1, 0.2, 0.3, 0.4, 0.5}}});
  Err error;
  // The command reads E0 from the file's parameters and refuses to run without a positive value.
  rolfp(j, "E0", "meV", E0, error);
  const Outcome o = tx(j, "1\n");
  ASSERT_EQ(o.error, "&ff") << o.printed;
  const int jt = j + 1;
  ASSERT_EQ(files(), jt);
  EXPECT_EQ(coordinate(jt, "x"), "tof [msec/m]");
  EXPECT_EQ(coordinate(jt, "y"), "dsig/dQdw []");
  EXPECT_EQ(last_doc_line(jt), "trafo w->tof");
  const Spectrum s = read(jt, 1);
  // The single-precision constant can differ from 5.2271 by up to about 2.4e-7, far more than the
  // 1e-12 tolerances allow, so the expected Jacobian has to use the same rounded value.
  const double a = double(5.2271f);
  const double tau0 = std::sqrt(a / E0);
  for (size_t i = 0; i < w.size(); ++i) {
    const double tau = std::sqrt(5.2271 / (E0 + w[i]));
    // From w = a / tau^2 - E0 follows |dw/dtau| = 2 a / tau^3; the remaining factor tau0 / tau is
    // the ratio of final to incident speed.
    const double J = 2 * a * tau0 / std::pow(tau, 4);
    EXPECT_NEAR(s.x[i], tau, 1e-12);
    EXPECT_NEAR(s.y[i], (i + 1) * J, 1e-12 * J);
    EXPECT_NEAR(s.dy[i], 0.1 * (i + 1) * J, 1e-12 * J);
  }
  // A check by hand at w = 0, where tau equals tau0 and the Jacobian shrinks to 2 a / tau0^3,
  // about 5.173; with y = 3 the result is about 15.52.
  EXPECT_NEAR(s.x[2], 1.26432, 1e-5);
  EXPECT_NEAR(s.y[2], 3 * 2 * 5.2271 / std::pow(1.26432, 3), 1e-4);
  EXPECT_EQ(z1(jt, 1), 10.0);

  // Nobody sets E0 on the new file, so the way back works only if the first command carried the
  // parameter over.
  const Outcome back = tx(jt, "-1\n");
  ASSERT_EQ(back.error, "&ff") << back.printed;
  EXPECT_EQ(coordinate(jt + 1, "x"), "w [meV]");
  EXPECT_EQ(coordinate(jt + 1, "y"), "S(q,w) [meV-1]");
  EXPECT_EQ(last_doc_line(jt + 1), "trafo tof->w");
  const Spectrum r = read(jt + 1, 1);
  for (size_t i = 0; i < w.size(); ++i) {
    EXPECT_NEAR(r.x[i], w[i], 1e-12);
    EXPECT_NEAR(r.y[i], i + 1.0, 1e-12);
    EXPECT_NEAR(r.dy[i], 0.1 * (i + 1), 1e-13);
  }
}

// Channels at or below w = -E0 have no flight time: they are reported and
// left out, the rest keeps a falling time axis.
TEST_F(AxisTransforms, FlightTimeLeavesOutChannelsBelowMinusE0) {
  const double E0 = 3.27;
  // E0 + w is -0.73 in the first channel and 0 in the second, so neither gives a finite positive
  // tau^2.
  const Values w = {-4, -3.27, -2, 0, 1};
  const int j = file_of(kSqw, {{w, {1, 2, 3, 4, 5}, {0.1, 0.2, 0.3, 0.4, 0.5}}});
  Err error;
  rolfp(j, "E0", "meV", E0, error);
  const Outcome o = tx(j, "1\n");
  ASSERT_EQ(o.error, "&ff") << o.printed;
  const std::string bad = " BAD INPUT in Tau_of_W : w <= -E0\n";
  const size_t first = o.printed.find(bad);
  ASSERT_NE(first, std::string::npos) << o.printed;
  // Two finds, as the message comes once for each bad channel.
  EXPECT_NE(o.printed.find(bad, first + 1), std::string::npos) << o.printed;
  EXPECT_TRUE(has(o.printed, " left out 2 channels with w <= -E0\n"))
      << o.printed;
  const Spectrum s = read(j + 1, 1);
  ASSERT_EQ(s.x.size(), 3u);
  const double a = double(5.2271f), tau0 = std::sqrt(a / E0);
  for (size_t i = 0; i < 3; ++i) {
    // Output channel i is input channel i + 2, whose y was i + 3.
    const double tau = std::sqrt(5.2271 / (E0 + w[i + 2]));
    EXPECT_NEAR(s.x[i], tau, 1e-12);
    EXPECT_NEAR(s.y[i], (i + 3) * 2 * a * tau0 / std::pow(tau, 4), 1e-9);
  }
  // tau falls as w rises: about 2.03, 1.26 and 1.11 for w = -2, 0 and 1. The channels keep their
  // input order and are not sorted again.
  EXPECT_GT(s.x[0], s.x[1]);
  EXPECT_GT(s.x[1], s.x[2]);
}

// A flight time so short that its energy transfer overflows has no place
// on the energy axis: the channel is left out with a count, the others
// keep their order and values.
TEST_F(AxisTransforms, FlightTimeWithoutAFiniteEnergyLeftOut) {
  const double E0 = 3.27;
  // The squares of 1e-300 and 1e-170 are below the smallest double and become 0, so the division
  // by tau^2 overflows. The good channels stand between the two bad ones, to show that both ends
  // are dropped.
  const Values tau = {1e-300, 1.5, 1.2, 1e-170};
  const int j = file_of({"tof", "msec/m", "dsig/dQdw", ""},
                        {{tau, {1, 2, 3, 4}, {0.1, 0.2, 0.3, 0.4}}});
  Err error;
  rolfp(j, "E0", "meV", E0, error);
  const Outcome o = tx(j, "-1\n");
  ASSERT_EQ(o.error, "&ff") << o.printed;
  EXPECT_TRUE(has(o.printed, " left out 2 channels with x not finite\n"))
      << o.printed;
  // A channel set to 0 would pass for elastic scattering at w = 0, so here it must be left out
  // instead.
  EXPECT_FALSE(has(o.printed, "set to 0")) << o.printed;
  const Spectrum s = read(j + 1, 1);
  ASSERT_EQ(s.x.size(), 2u);
  const double a = double(5.2271f), tau0 = std::sqrt(a / E0);
  for (size_t i = 0; i < 2; ++i) {
    const double t = tau[i + 1];
    EXPECT_NEAR(s.x[i], 5.2271 / (t * t) - E0, 1e-12);
    // The inverse of the Jacobian above, with y = i + 2 because output i is input i + 1.
    EXPECT_NEAR(s.y[i], (i + 2) * std::pow(t, 4) / (2 * a * tau0), 1e-12);
  }
}

TEST_F(AxisTransforms, FlightTimeRefusals) {
  struct Case {
    Coordinates c;
    double E0;
    Values x;
    const char* typed;
    const char* error;
  };
  // In order: a unit spelled differently, the wrong direction for the file, E0 = 0, a flight time
  // of 0, and option 0, which leaves without an error. None of them may add a file.
  const Case cases[] = {
      {{"w", "meV", "S(q,w)", "1/meV"}, 3.27, {0, 1}, "1\n",
       " call with S(q,w) [meV-1]"},
      {kSqw, 3.27, {0, 1}, "-1\n", " call with dsig/dQdw[ ]"},
      {kSqw, 0, {0, 1}, "1\n", "E0 <= 0."},
      {{"tof", "msec/m", "dsig/dQdw", ""}, 3.27, {1, 0}, "-1\n",
       "time-of-flight <= 0."},
      {kSqw, 3.27, {0, 1}, "0\n", "&ff"},
  };
  for (const Case& c : cases) {
    const int j = file_of(c.c, {{c.x, {1, 1}, {1, 1}}});
    Err error;
    rolfp(j, "E0", "meV", c.E0, error);
    const Outcome o = tx(j, c.typed);
    EXPECT_EQ(o.error, c.error) << c.typed;
    EXPECT_EQ(files(), j) << c.error;
  }
}

// Refused under the in-place flag, the file keeps its coordinates.
TEST_F(AxisTransforms, FlightTimeRefusedInPlaceChangesNothing) {
  const int j = file_of(kSqw, {{{0, 1}, {1, 1}, {1, 1}}});
  // No E0 was stored for this file, so the command fails on the parameter; only the start of the
  // message is compared.
  EXPECT_EQ(tx(j, "1\n", 1).error.substr(0, 4), "&pnf");
  EXPECT_EQ(coordinate(j, "x"), "w [meV]");
  EXPECT_EQ(coordinate(j, "y"), "S(q,w) [meV-1]");
}

TEST_F(AxisTransforms, SymmetricAndAntisymmetricParts) {
  const Values x = {-3, -2, -1, 0, 1, 2, 3};
  Values y;
  // y = x + 10 splits by eye: at x = 3 the halves are (13 + 7) / 2 = 10 and (13 - 7) / 2 = 3, so
  // the symmetric part is 10 throughout and the antisymmetric part is x.
  for (double v : x) y.push_back(v + 10);
  const int j = file_of(kSqw, {{x, y, Values(7, 1.0)}});
  const Outcome o = ts(j, "y\ny\nn\n\n");
  ASSERT_EQ(o.error, "&ff") << o.printed;
  ASSERT_EQ(files(), j + 2);
  const Spectrum sym = read(j + 1, 1), anti = read(j + 2, 1);
  EXPECT_EQ(sym.x, (Values{0, 1, 2, 3}));
  EXPECT_EQ(sym.y, (Values{10, 10, 10, 10}));
  EXPECT_EQ(anti.x, (Values{0, 1, 2, 3}));
  EXPECT_EQ(anti.y, (Values{0, 1, 2, 3}));
  // Two independent errors of 1 give sqrt(1 + 1) / 2 for half the sum and half the difference
  // alike. The channel x = 0 has no partner: it keeps its error in the symmetric part and is
  // exactly 0 in the other.
  const double h = std::sqrt(2.0) / 2;
  EXPECT_EQ(sym.dy[0], 1.0);
  EXPECT_EQ(anti.dy[0], 0.0);
  for (int i = 1; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(sym.dy[i], h);
    EXPECT_DOUBLE_EQ(anti.dy[i], h);
  }
  EXPECT_EQ(last_doc_line(j + 1), "symmetric part");
  EXPECT_EQ(last_doc_line(j + 2), "antisymmetric part");
  EXPECT_EQ(z1(j + 2, 1), 10.0);
}

// The longer side continues the symmetric part alone, mirrored to
// positive x when it is the left one; an output not chosen disappears.
TEST_F(AxisTransforms, SymmetrisationKeepsTheLongerSide) {
  struct Case {
    Values x;
    Values sym_y;  // at x = 0 .. 5 for y = x + 10
  };
  // With the longer left side, x = 3, 4, 5 take y(-3) = 7, y(-4) = 6 and y(-5) = 5; with the
  // longer right side they keep 13, 14, 15.
  const Case cases[] = {
      {{-5, -4, -3, -2, -1, 0, 1, 2}, {10, 10, 10, 7, 6, 5}},
      {{-2, -1, 0, 1, 2, 3, 4, 5}, {10, 10, 10, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    Values y;
    for (double v : c.x) y.push_back(v + 10);
    const int j = file_of(kSqw, {{c.x, y, Values(c.x.size(), 1.0)}});
    const Outcome o = ts(j, "y\nn\nn\n\n");
    ASSERT_EQ(o.error, "&ff") << o.printed;
    ASSERT_EQ(files(), j + 1);
    const Spectrum sym = read(j + 1, 1);
    EXPECT_EQ(sym.x, (Values{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(sym.y, c.sym_y);
    // The error is reduced only at x = 1 and 2, where two channels were averaged; x = 0 and the
    // continued side keep 1.
    EXPECT_EQ(sym.dy, (Values{1, std::sqrt(2.0) / 2, std::sqrt(2.0) / 2, 1, 1, 1}));
    empty_online_memory();
  }
}

TEST_F(AxisTransforms, SymmetrisationRefusals) {
  struct Case {
    Values x;
    const char* typed;
    const char* error;
    const char* printed;
  };
  // Each grid breaks one condition: three channels are too few, 0 comes after 1, no channel lies
  // at 0, 2.5 has no partner at -2.5, and a spectrum starting at 0 has no left side. The last grid
  // is good, so the refusal comes from the answer "y".
  const Case cases[] = {
      {{-1, 0, 1}, "\n\n\n\n", "spectrum too short", ""},
      {{-1, 1, 0, 2}, "\n\n\n\n", "spectrum not sorted", ""},
      {{-2.5, -1.5, -0.5, 0.5, 1.5, 2.5}, "\n\n\n\n", "no entry x=0 in spectrum 1", ""},
      {{-3, -2, -1, 0, 1, 2.5, 3}, "\n\n\n\n", "grid not symmetric", ""},
      {{0, 1, 2, 3, 4, 5}, "\n\n\n\n", "not enough channels in spectrum 1",
       " elastic channel, total channels :    1    6\n"},
      {{-2, -1, 0, 1, 2}, "\n\ny\n\n", "doubling spectra out of use", ""},
  };
  for (const Case& c : cases) {
    const int j = file_of(kSqw, {{c.x, Values(c.x.size(), 1.0),
                                  Values(c.x.size(), 1.0)}});
    const Outcome o = ts(j, c.typed);
    EXPECT_EQ(o.error, c.error);
    if (*c.printed) {
      EXPECT_TRUE(has(o.printed, c.printed)) << o.printed;
    }
    EXPECT_EQ(files(), j) << c.error;
    empty_online_memory();
  }
}

// The channel at x = 0 is not repeated, so n channels become 2n - 1: here 3 become 5. dy is
// mirrored along with y.
TEST_F(AxisTransforms, MirrorAtZero) {
  const int j = file_of(kSqw, {{{0, 1, 2}, {7, 8, 9}, {0.7, 0.8, 0.9}}});
  const Outcome o = tm(j);
  ASSERT_EQ(o.error, "&ff") << o.printed;
  const Spectrum s = read(j + 1, 1);
  EXPECT_EQ(s.x, (Values{-2, -1, 0, 1, 2}));
  EXPECT_EQ(s.y, (Values{9, 8, 7, 8, 9}));
  EXPECT_EQ(s.dy, (Values{0.9, 0.8, 0.7, 0.8, 0.9}));
  EXPECT_EQ(last_doc_line(j + 1), "spectrum doubled (mirror at x=0)");
  EXPECT_EQ(z1(j + 1, 1), 10.0);
}

TEST_F(AxisTransforms, MirrorRefusals) {
  // Mirrored, 8193 channels would need 16385 places.
  Values wide(8193);
  for (size_t i = 0; i < wide.size(); ++i) wide[i] = double(i);
  struct Case {
    Values x;
    const char* error;
  };
  const Case cases[] = {
      {{0, 2, 1}, " x scale is not in ascending order"},
      {{0.5, 1, 2}, " x scale does not start with 0"},
      {wide, " too many points on x-scale"},
  };
  for (const Case& c : cases) {
    const Values ones(c.x.size(), 1.0);
    const int j = file_of(kSqw, {{c.x, ones, ones}});
    EXPECT_EQ(tm(j).error, c.error);
    EXPECT_EQ(files(), j);
    empty_online_memory();
  }
  // 8192 channels make 16383: still room.
  wide.pop_back();
  const Values ones(wide.size(), 1.0);
  const int j = file_of(kSqw, {{wide, ones, ones}});
  EXPECT_EQ(tm(j).error, "&ff");
  EXPECT_EQ(read(j + 1, 1).x.size(), 16383u);
}

// The file numbers are null pointers, so each command has to return on the count before it reads a
// number.
TEST_F(AxisTransforms, NoSelectionAbortsSilently) {
  Err e1, e2, e3, e4, e5;
  traunits(0, nullptr, 0, e1);
  traachsex(0, nullptr, 0, e2);
  trasymm(0, nullptr, e3);
  tradouble(0, nullptr, 0, e4);
  segconv(0, nullptr, e5);
  for (Err* e : {&e1, &e2, &e3, &e4, &e5}) EXPECT_TRUE(e->silent());
}

}  // namespace
}  // namespace orv
