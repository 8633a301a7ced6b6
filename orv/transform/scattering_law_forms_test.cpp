/*
 * Runs dosconv, the interactive conversion between forms of scattering spectra, and compares its
 * results with formulas written out here. A test builds a closed file in online memory, scripts
 * the console answers, calls dosconv and takes memblockinq("nF") as the number of the output file.
 * Values, errors, coordinate names, flags, printed text and error messages are then checked. The
 * console must exist before the call, since dosconv reads its option number and further answers
 * from it. Loops over several cases empty the online memory after a case, so the next one starts
 * without its files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "transform/density_of_states.h"

namespace orv {
namespace {

using Values = std::vector<double>;

constexpr double kT1 = 0.08617330342531204;  // kT in meV at 1 K
constexpr double kE0 = 3.0, kTemp = 20.0, kAngle = 60.0;
// Energy transfers on both sides of the elastic line plus the elastic channel itself; the lowest,
// -1.5, has to stay above -kE0 so that q_of takes the root of a positive final energy.
const Values kX = {-1.5, -0.4, 0.0, 0.7, 2.0};
const Values kY = {1.0, 2.0, 4.0, 3.0, 0.5};
const Values kDy = {0.1, 0.2, 0.3, 0.2, 0.1};

// Passed for a flag to leave that parameter out of the file, and used as the default of a flag
// query, where it cannot be mistaken for 0 or 1.
constexpr int kAbsent = -99;
constexpr double kMass = 50.0;

// A closed file: x "w" in meV, z1 "2th", E0, T and the two flags.
int file_of(const char* y_name, int gain, int symmetrised,
            double T = kTemp) {
  int j = 0, nK = 0;
  // One error object goes through all the calls and is checked once at the end, with EXPECT
  // because an ASSERT cannot return from a function that has a result.
  Err error;
  olfcreate(j, nK, "&noask", "&noask", error);
  olfcnup(j, "x", "w", "meV", error);
  olfcnup(j, "y", y_name, "meV-1", error);
  olfcnup(j, "z1", "2th", " ", error);
  const double z = kAngle;
  olfputspe(j, 1, 1, &z, static_cast<int>(kX.size()), kX.data(), kY.data(),
            kDy.data(), error);
  rolfp(j, "E0", "meV", kE0, error);
  rolfp(j, "T", "K", T, error);
  rolfp(j, "at-mass", "amu", kMass, error);
  if (gain != kAbsent) iolfp(j, "@sam-erg-gain", gain, error);
  if (symmetrised != kAbsent) iolfp(j, "?det-bal-sym", symmetrised, error);
  olfclos(j, 0, error);
  EXPECT_TRUE(error.ok()) << error.used();
  return j;
}

struct Spectrum {
  Values y, dy;
};

Spectrum spectrum_of(int j) {
  // olfgetxyd writes through bare pointers, so the buffers get the full channel capacity first and
  // are cut to the n channels afterwards.
  Spectrum s{Values(kMaxChannels), Values(kMaxChannels)};
  Values x(kMaxChannels);
  int n = 0;
  Err error;
  olfgetxyd(j, 1, n, x.data(), s.y.data(), s.dy.data(), error);
  s.y.resize(n);
  s.dy.resize(n);
  return s;
}

// q of energy transfer w at the angle of the fixture, from the wave
// numbers of the incident and the scattered neutron.
double q_of(double w) {
  // At w = 0 both wave numbers are equal, and with cos 60 = 0.5 the law of cosines gives q = k0 =
  // sqrt(0.48256 * 3), about 1.203.
  const double k0 = std::sqrt(0.4825556244834245 * kE0);
  const double k = std::sqrt(0.4825556244834245 * (kE0 + w));
  return std::sqrt(k0 * k0 + k * k - 2 * k0 * k * std::cos(kAngle * M_PI / 180));
}

// The recoil energy over kT at energy transfer w.
double recoil(double w) {
  const double hq = 1973290.0 * q_of(w);
  // Mass and temperature must be those that file_of stores, otherwise the expected g_1 factor
  // belongs to another sample.
  return hq * hq / (2 * kMass * 931480000000.0 * kT1 * kTemp);
}

class ScatteringLawForms : public OnlineMemoryTest {};

// Each option against its factor written out; f(s, b, y) the expected y.
TEST_F(ScatteringLawForms, FactorsOfTheOptions) {
  struct Case {
    const char* what;
    // The gain goes into the file as the sign parameter and reaches the formula as s.
    int option, gain;
    const char* y_name;
    // The result does not depend on the input intensity, so its error is expected to be 0.
    bool function_only;
    // b is w / kT. Called with kY it gives the expected value and with kDy the expected error,
    // which works because the formulas are proportional to y unless function_only is set.
    double (*expected)(int s, double b, double y, double w);
    const char* y_out;
    // Appended to the option number and its newline, so the g_1 row types 3, an empty line, 0 and
    // 0.
    const char* answers = "";  // after the option
  };
  // At w = 2, b = 2 / 1.7235 = 1.1605 and y = 0.5: symmetrising gives 0.5 * exp(-0.580) = 0.280,
  // and with the opposite sign 0.5 * exp(0.580) = 0.893.
  const Case cases[] = {
      {"symmetrise", 2, 1, "S(q,w)", false,
       [](int, double b, double y, double) { return y * std::exp(-b / 2); },
       "S~(q,w)"},
      {"symmetrise, loss", 2, -1, "S(q,w)", false,
       [](int, double b, double y, double) { return y * std::exp(b / 2); },
       "S~(q,w)"},
      {"susceptibility", 10, 1, "S(q,w)", false,
       [](int s, double b, double y, double) {
         // The products s * b cancel for b != 0 and leave -(1 - exp(-s * b)) * y.
         return s * b * (1 - std::exp(-s * b)) / (-s * b) * y;
       },
       "Chi''"},
      {"1/n", 13, 1, "S(q,w)", true,
       [](int s, double b, double, double) {
         return -(1 - std::exp(-s * b));
       },
       "1/n(w;T)"},
      {"1/n, loss", 13, -1, "S(q,w)", true,
       [](int s, double b, double, double) {
         // At b = 1.1605 and s = -1 this is exp(1.1605) - 1 = 2.191, against -0.687 for s = 1.
         return -(1 - std::exp(-s * b));
       },
       "1/n(w;T)"},
      {"1/n~", 14, 1, "counts", true,
       [](int s, double b, double, double) {
         return -(1 - std::exp(-s * b)) * std::exp(-s * b / 2);
       },
       "1/n~(w;T)"},
      {"g_1 from S, no displacement", 3, 1, "S(q,w)", false,
       [](int s, double b, double y, double w) {
         return y * 3 / recoil(w) * s * b * (1 - std::exp(-s * b));
       },
       "g_1(w)", "\n0\n0\n"},
      {"q", 11, 1, "counts", true,
       [](int, double, double, double w) { return q_of(w); }, "q(2th,w)"},
  };
  for (const Case& c : cases) {
    const int j = file_of(c.y_name, c.gain, 0);
    ScriptedConsole console(std::to_string(c.option) + "\n" + c.answers);
    Err error;
    dosconv(1, &j, 0, error);
    ASSERT_TRUE(error.ok()) << c.what << error.used() << console.output();
    const int out = memblockinq("nF");
    // Without a new file the checks below would compare the input with itself.
    ASSERT_NE(out, j) << c.what;
    Text<24> name, unit;
    olfcnug(out, "y", name, unit, error);
    EXPECT_EQ(name.used(), c.y_out) << c.what;
    const Spectrum s = spectrum_of(out);
    // Stops on a wrong length, because the loop indexes s.y and s.dy by the channels of kX.
    ASSERT_EQ(s.y.size(), kX.size()) << c.what;
    for (size_t i = 0; i < kX.size(); ++i) {
      if (kX[i] == 0 && (c.option == 3 || c.option == 10 || c.option == 13 ||
                       c.option == 14))
        continue;  // 0/0 at the elastic channel
      const double b = kX[i] / (kT1 * kTemp);
      const double want = c.expected(c.gain, b, kY[i], kX[i]);
      EXPECT_NEAR(s.y[i], want, 1e-12 * std::fabs(want) + 1e-14)
          << c.what << " channel " << i;
      // an error is multiplied by the factor's magnitude
      const double dwant =
          c.function_only ? 0 : std::fabs(c.expected(c.gain, b, kDy[i], kX[i]));
      // For a function_only row the expected error is 0 and the relative part vanishes, which
      // leaves the bound of 1e-14.
      EXPECT_NEAR(s.dy[i], dwant, 1e-12 * std::fabs(dwant) + 1e-14)
          << c.what << " channel " << i;
    }
    empty_online_memory();
  }
}

// The output of option 2 is symmetrised: converting it again changes
// nothing, and its flag says so.
TEST_F(ScatteringLawForms, SymmetrisingTwiceChangesNothing) {
  const int j = file_of("S(q,w)", 1, 0);
  ScriptedConsole console("2\n");
  Err error;
  dosconv(1, &j, 0, error);
  ASSERT_TRUE(error.ok()) << error.used();
  const int once = memblockinq("nF");
  // The input carried 0, so a 1 shows that the conversion itself set the flag.
  EXPECT_EQ(iolfgdef(once, "?det-bal-sym", kAbsent, error), 1);
  ScriptedConsole again("2\n");
  dosconv(1, &once, 0, error);
  ASSERT_TRUE(error.ok()) << error.used();
  const int twice = memblockinq("nF");
  ASSERT_NE(twice, once);
  const Spectrum a = spectrum_of(once), b = spectrum_of(twice);
  // Equality is exact: applying the factor again would scale the channel at w = 2 by another
  // 0.560.
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.dy, b.dy);
  EXPECT_NE(again.output().find(" Conversion I->O : sym   1  1"),
            std::string::npos)
      << again.output();
}

// Feeds dosconv inputs it must turn down. The whole error text has to match, while the printed
// text only has to occur somewhere in the output; an empty printed entry matches any output, since
// searching for an empty string succeeds at position 0.
TEST_F(ScatteringLawForms, Refusals) {
  struct Case {
    const char* what;
    const char* y_name;
    int gain;
    double T;
    const char* typed;
    const char* error;
    const char* printed;
  };
  // In the cold row kT is 0.0043 meV at 0.05 K, so the channel at w = 2 would have b near 464.
  const Case cases[] = {
      {"option 15", "S(q,w)", 1, kTemp, "15\n", " Option not yet implemented",
       ""},
      {"option 0", "S(q,w)", 1, kTemp, "0\n", "", ""},
      {"sign 0", "S(q,w)", 0, kTemp, "2\n",
       " sign of energy unknown/ run _pm first", " ivalid iSEG = 0"},
      {"cold", "S(q,w)", 1, 0.05, "2\n", "temperature too low", ""},
      {"counts, blank type", "counts", 1, kTemp, "2\n\\\n", "",
       " Is of type S(q,w), g(w), G(w), ..."},
  };
  for (const Case& c : cases) {
    const int j = file_of(c.y_name, c.gain, 0, c.T);
    ScriptedConsole console(c.typed);
    Err error;
    dosconv(1, &j, 0, error);
    EXPECT_EQ(error.used(), c.error) << c.what << console.output();
    EXPECT_NE(console.output().find(c.printed), std::string::npos)
        << c.what << console.output();
    empty_online_memory();
  }
  // Without the sign parameter the parameter layer's message ends it.
  const int j = file_of("S(q,w)", kAbsent, 0);
  ScriptedConsole console("2\n");
  Err error;
  dosconv(1, &j, 0, error);
  // The check is only that an error is set and is not a silent one; the wording belongs to the
  // parameter layer.
  EXPECT_FALSE(error.ok());
  EXPECT_FALSE(error.silent());
}

// A y name of unknown type is replaced by the answer and parsed again.
TEST_F(ScatteringLawForms, TypeQuestionReplacesTheName) {
  const int j = file_of("counts", 1, 0);
  ScriptedConsole console("2\nS(q,w)\n");
  Err error;
  dosconv(1, &j, 0, error);
  ASSERT_TRUE(error.ok()) << error.used();
  const Spectrum s = spectrum_of(memblockinq("nF"));
  const double b = kX[4] / (kT1 * kTemp);
  // The channel at w = 2 must come out near 0.280, the symmetrised 0.5, as it would for a file
  // named S(q,w) from the start.
  EXPECT_NEAR(s.y[4], kY[4] * std::exp(-b / 2), 1e-12);
  EXPECT_NE(console.output().find(" Input y coordinate = counts"),
            std::string::npos);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Flight times per metre to energy transfers: the elastic time t0 from the
// incident wavelength, x = -s E0 ((t0/t)^2 - 1), y times t0 (t/t0)^4 /
// (2 E0 Cw).
TEST_F(ScatteringLawForms, FlightTimeToEnergy) {
  // The second pass leaves out Cw, by which the intensity factor divides, and expects the message
  // naming it instead of a result.
  for (const bool with_cw : {true, false}) {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    olfcnup(j, "x", "tof", "msec/m", error);
    olfcnup(j, "y", "S(2th,tof)", "cts", error);
    // Times are stored negative here; the checks use -x * FP * 1000, which is 4000 microseconds at
    // x = -1.
    const Values x = {-1.0, -0.8, -0.5}, y = {1, 2, 3}, dy = {0.5, 0.5, 0.5};
    olfputspe(j, 1, 0, nullptr, 3, x.data(), y.data(), dy.data(), error);
    const double FP = 4.0, Cw = 10.0, E0 = 3.27;
    rolfp(j, "FP", "m", FP, error);
    if (with_cw) rolfp(j, "Cw", "usec", Cw, error);
    rolfp(j, "E0", "meV", E0, error);
    rolfp(j, "T", "K", kTemp, error);
    iolfp(j, "@sam-erg-gain", 1, error);
    iolfp(j, "?det-bal-sym", 0, error);
    olfclos(j, 0, error);
    ScriptedConsole console("1\nn\n");
    dosconv(1, &j, 0, error);
    if (!with_cw) {
      EXPECT_EQ(error.used(), "please define r-parameter \"Cw\"");
      empty_online_memory();
      continue;
    }
    ASSERT_TRUE(error.ok()) << error.used() << console.output();
    EXPECT_NE(console.output().find("no detector efficiency correction"),
              std::string::npos);
    const int out = memblockinq("nF");
    Text<24> name, unit;
    olfcnug(out, "x", name, unit, error);
    EXPECT_EQ(name.used() + "|" + unit.used(), "w|meV");
    olfcnug(out, "y", name, unit, error);
    EXPECT_EQ(name.used() + "|" + unit.used(), "S(2th,w)|meV-1");
    Values xo(kMaxChannels), yo(kMaxChannels), dyo(kMaxChannels);
    int n = 0;
    olfgetxyd(out, 1, n, xo.data(), yo.data(), dyo.data(), error);
    ASSERT_EQ(n, 3);
    // The constant is rounded to single precision before it is widened; a plain double could
    // differ by some 5e-8 relative, far more than the tolerance of 1e-12. t0 comes to about 5057
    // microseconds.
    const double t0 =
        std::sqrt(static_cast<double>(81.805f) / E0) * FP / 0.003956;
    for (int i = 0; i < 3; ++i) {
      const double t = -x[i] * FP * 1000;  // microseconds
      const double rho = t / t0;
      // For x = -1, rho = 4000 / 5057.3 = 0.791, the energy transfer is -3.27 * (1 / 0.6256 - 1) =
      // -1.957 and the factor f is about 30.3.
      EXPECT_NEAR(xo[i], -E0 * (t0 * t0 / (t * t) - 1), 1e-12);
      const double f = t0 * std::pow(rho, 4) / (2 * E0 * Cw);
      EXPECT_NEAR(yo[i], y[i] * f, 1e-12 * y[i] * f);
      EXPECT_NEAR(dyo[i], dy[i] * f, 1e-12 * dy[i] * f);
    }
    empty_online_memory();
  }
}

// A raw IN6 file of flight times per metre under either sign convention:
// the detector efficiency is taken at the neutron's final energy
// 5.2271 / tau^2 (8.17 meV at 0.8 ms/m), so both conventions give the
// same intensities, eps(E0) / eps(Ef) times the flight-time factor. A
// channel at a flight time of 0 has no energy and is left out.
TEST_F(ScatteringLawForms, DetectorEfficiencyAtTheFinalEnergy) {
  const double FP = 4.0, Cw = 10.0, E0 = 3.27;
  const double C1 = double(-0.0565f), C2 = double(-3.284f);
  // The leading 0 is the channel to be dropped, so output channel i belongs to input channel i + 1
  // in the checks below.
  const Values x = {0.0, 0.8, 1.2, 2.0}, y = {5, 1, 2, 3}, dy = {1, 0.5, 0.5, 0.5};
  // About 0.812 at E0 = 3.27 and 0.670 at 8.17, so the ratio raises the channel at 0.8 ms/m by a
  // factor of 1.21.
  auto eps = [&](double E) {
    return std::exp(C1 / std::sqrt(E)) * (1 - std::exp(C2 / std::sqrt(E)));
  };
  const double t0 =
      std::sqrt(static_cast<double>(81.805f) / E0) * FP / 0.003956;
  Spectrum got[2];
  for (int gain : {1, -1}) {
    int j = 0, nK = 0;
    Err error;
    olfcreate(j, nK, "&noask", "&noask", error);
    olfcomadd(j, "R", "IN6 raw data", error);
    olfcnup(j, "x", "tof", "msec/m", error);
    olfcnup(j, "y", "S(2th,tof)", "cts", error);
    olfputspe(j, 1, 0, nullptr, 4, x.data(), y.data(), dy.data(), error);
    rolfp(j, "FP", "m", FP, error);
    rolfp(j, "Cw", "usec", Cw, error);
    rolfp(j, "E0", "meV", E0, error);
    rolfp(j, "T", "K", kTemp, error);
    iolfp(j, "@sam-erg-gain", gain, error);
    iolfp(j, "?det-bal-sym", 0, error);
    olfclos(j, 0, error);
    ScriptedConsole console("1\ny\n");
    dosconv(1, &j, 0, error);
    ASSERT_TRUE(error.ok()) << error.used() << console.output();
    EXPECT_NE(console.output().find(" left out 1 channels with x not finite"),
              std::string::npos)
        << console.output();
    const int out = memblockinq("nF");
    Values xo(kMaxChannels), yo(kMaxChannels), dyo(kMaxChannels);
    int n = 0;
    olfgetxyd(out, 1, n, xo.data(), yo.data(), dyo.data(), error);
    ASSERT_EQ(n, 3);
    for (int i = 0; i < n; ++i) {
      const double tau = x[i + 1];
      const double rho = tau * FP * 1000 / t0;
      const double Ef = E0 / (rho * rho);
      // A gain of 1 stores E0 - Ef and a gain of -1 stores Ef - E0; at 0.8 ms/m that is -4.90 or
      // 4.90.
      EXPECT_NEAR(-gain * xo[i], Ef - E0, 1e-12 * Ef) << gain;
      const double f = t0 * std::pow(rho, 4) / (2 * E0 * Cw) * eps(E0) / eps(Ef);
      EXPECT_NEAR(yo[i], y[i + 1] * f, 1e-12 * y[i + 1] * f) << gain << " " << i;
      EXPECT_NEAR(dyo[i], dy[i + 1] * f, 1e-12 * dy[i + 1] * f) << gain;
    }
    got[gain == 1 ? 0 : 1] = Spectrum{Values(yo.begin(), yo.begin() + n),
                                      Values(dyo.begin(), dyo.begin() + n)};
    empty_online_memory();
  }
  // The sign convention may reverse x only; intensities and errors must agree exactly, not just
  // within a tolerance.
  EXPECT_EQ(got[0].y, got[1].y);
  EXPECT_EQ(got[0].dy, got[1].dy);
}

}  // namespace
}  // namespace orv
