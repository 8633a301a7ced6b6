/*
 * Checks the neutron kinematics, the unit conversion and the unit-size question against values
 * worked out here from separately written constants. The table cases run through a wrapper that
 * catches the return value, the error text and the terminal output together, because the functions
 * report trouble in different ways: through the error text, by a printed message or by both. Pairs
 * of inverse functions are then checked against each other, and a few known figures fix the
 * absolute scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "directory/neutron_kinematics.h"
#include "directory/unit_conversion.h"
#include "support/crash.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

// Independent constants: k^2 = E / 2.0723 (2.0723 in single precision),
// tau^2 = 5.2271 / E, hbar = 0.658218 meV ps and 2 pi, both in single
// precision.
const double kK2 = 1.0 / double(2.0723f);
const double kDeg = M_PI / 180.0;
// Records what gong(17) writes, so that the expected outputs can include it without spelling it
// out.
std::string bell17() {
  std::ostringstream out;
  std::streambuf* old = std::cout.rdbuf(out.rdbuf());
  gong(17);
  // The old buffer must be back before the local stream is destroyed, or std::cout would write to
  // a dead object.
  std::cout.rdbuf(old);
  return out.str();
}

struct Outcome {
  double value;
  std::string error;    // the error text's used part
  std::string printed;  // what went to the terminal
};

// Runs one case with std::cout diverted and a fresh Err, so that nothing carries over from the
// case before.
Outcome run(const std::function<double(Err&)>& f) {
  std::ostringstream out;
  std::streambuf* old = std::cout.rdbuf(out.rdbuf());
  Err error;
  const double v = f(error);
  std::cout.rdbuf(old);
  return {v, error.used(), out.str()};
}

double conversion(const char* in, const char* out, Err& error) {
  // Preset to a value no conversion yields: the refused units in the table expect -7, which shows
  // that the factor was left untouched.
  double factor = -7.0;
  unitconv(in, out, factor, error);
  return factor;
}

TEST(Kinematics, EdgeCasesAgainstTheFormulas) {
  // With E0 = 3.27, k0 = sqrt(3.27 / 2.0723) = 1.2562, the number that the last case of the table
  // finds in the printed text.
  const double E0 = 3.27;
  const double k0 = std::sqrt(kK2 * E0);
  const std::string kBell17 = bell17();
  struct Case {
    const char* what;
    std::function<double(Err&)> f;
    double expected;
    // "&ff" is the used part of an Err that was not set, so it stands for "no error".
    const char* error;
    std::string printed;
  };
  // GHz counts cycles, so its conversions carry 2 pi: 6.28319 * 0.658218 = 4.1357 ueV for 1 GHz.
  // At w = -E0 the final wave number is 0, which leaves q = k0 and Dki = -k0. The time of flight
  // for w = 1.5 is built from 5.2271 / (3.27 + 1.5), so w_of_tau has to return 1.5. In the last
  // case q = 3 exceeds k + k0 = 2.5124, so no angle exists.
  const Case cases[] = {
      {"meV to meV", [](Err& e) { return conversion("meV", "meV", e); }, 1.0,
       "&ff", ""},
      {"meV to ueV", [](Err& e) { return conversion("meV", "ueV", e); }, 1000.0,
       "&ff", ""},
      {"GHz to ueV", [](Err& e) { return conversion("GHz", "ueV", e); },
       double(6.2831855f) * double(0.658218f), "&ff", ""},
      {"meV to GHz", [](Err& e) { return conversion("meV", "GHz", e); },
       1e12 / double(0.658218f) / (double(6.2831855f) * 1e9), "&ff", ""},
      {"msec/m to meV", [](Err& e) { return conversion("msec/m", "meV", e); },
       1.0, "&ff", ""},
      {"capital input unit", [](Err& e) { return conversion("MEV", "meV", e); },
       -7.0, "UnitConv/ input unit MEV not known", ""},
      {"leading blank", [](Err& e) { return conversion(" meV", "meV", e); },
       -7.0, "UnitConv/ input unit  meV not known", ""},
      {"input reported first", [](Err& e) { return conversion("K", "sec", e); },
       -7.0, "UnitConv/ input unit K not known", ""},
      {"bad output unit", [](Err& e) { return conversion("meV", "K", e); },
       -7.0, "UnitConv/ output unit K not known", ""},
      {"q(90, 3.27)", [&](Err&) { return yq_of_0(E0, 90); },
       2 * k0 * std::sin(45 * kDeg), "&ff", ""},
      {"q at 0 degrees", [&](Err&) { return yq_of_0(E0, 0); }, 0.0, "&ff", ""},
      {"q of a negative angle", [&](Err&) { return yq_of_0(E0, -90); },
       -2 * k0 * std::sin(45 * kDeg), "&ff", "yQ_of_0/ WARNING/ Th2<0\n"},
      {"q at E0 = 0", [](Err&) { return yq_of_0(0, 90); }, 0.0, "&ff",
       "yQ_of_0/ SEVERE ERROR/ E0<=0\n"},
      {"inelastic q at w = 0", [&](Err&) { return yq_of_w(0, E0, 60); },
       2 * k0 * std::sin(30 * kDeg), "&ff", ""},
      {"inelastic q at w = -E0", [&](Err&) { return yq_of_w(-E0, E0, 60); }, k0,
       "&ff", ""},
      {"inelastic q below -E0", [&](Err&) { return yq_of_w(-4, E0, 60); }, 0.0,
       "&ff", "invalid parameters in yQ_of_W : E0, W 3.27  -4\n"},
      {"angle of q(70)",
       [&](Err&) { return th2_of_q0(E0, 2 * k0 * std::sin(35 * kDeg)); }, 70.0,
       "&ff", ""},
      {"angle beyond 2 k0", [&](Err&) { return th2_of_q0(E0, 2.1 * k0); }, 0.0,
       "&ff", "Th2_ofQ0/ WARNING/ q out of elastic range\n"},
      {"angle at E0 = 0", [](Err&) { return th2_of_q0(0, 1); }, 0.0, "&ff",
       "Th2_ofQ0/ WARNING/ q out of elastic range\n"},
      {"tof(0, 3.27)", [&](Err&) { return tau_of_w(0, E0); },
       std::sqrt(5.2271 / E0), "&ff", ""},
      {"tof at w = -E0", [&](Err&) { return tau_of_w(-E0, E0); }, 1.0, "&ff",
       kBell17 + " BAD INPUT in Tau_of_W : w <= -E0\n"},
      {"w of tof(1.5)",
       [&](Err& e) { return w_of_tau(std::sqrt(5.2271 / (E0 + 1.5)), E0, e); },
       1.5, "&ff", ""},
      {"w at E0 = 0", [](Err& e) { return w_of_tau(1, 0, e); }, 0.0,
       "W_of_Tau/ E0 = 0.0", kBell17},
      {"Dki at w = 0", [&](Err& e) { return dki_of_w(0, E0, e); }, 0.0, "&ff",
       ""},
      {"Dki at w = -E0", [&](Err& e) { return dki_of_w(-E0, E0, e); }, -k0,
       "&ff", ""},
      {"Dki at w = 2", [&](Err& e) { return dki_of_w(2, E0, e); },
       std::sqrt(kK2 * (E0 + 2)) - k0, "&ff", ""},
      {"Dki below -E0", [&](Err& e) { return dki_of_w(-4, E0, e); }, 0.0,
       " Absturz in DKi_of_W : E0, W 3.27  -4", ""},
      {"Dki of a negative E0", [](Err& e) { return dki_of_w(2, -1, e); }, 0.0,
       " Absturz in DKi_of_W : E0, W -1  2", ""},
      {"E of 1 A", [](Err&) { return e_of_l(1); }, 81.805, "&ff", ""},
      {"E of 4 A", [](Err&) { return e_of_l(4); }, 5.1128125, "&ff", ""},
      {"t of 1 meV", [](Err& e) { return t_of_w(1, e); }, 0.0041357, "&ff",
       ""},
      {"t of 0", [](Err& e) { return t_of_w(0, e); }, 0.0, "T_of_W/ W =< 0",
       ""},
      {"w of 0.5 ns", [](Err& e) { return w_of_t(0.5f, e); },
       0.0041357 / 0.5, "&ff", ""},
      {"w of 0.1 ns in single precision",
       [](Err& e) { return w_of_t(0.1f, e); }, 0.0041357 / double(0.1f),
       "&ff", ""},
      {"w of 0", [](Err& e) { return w_of_t(0, e); }, 0.0, "W_of_T/ T =< 0",
       ""},
      {"angle below -E0", [&](Err& e) { return th2_of_w(-4, E0, 1, e); }, 0.0,
       " Absturz in Th2_of_W : E0, W 3.27  -4", ""},
      {"angle beyond k + k0", [&](Err& e) { return th2_of_w(0, E0, 3, e); },
       0.0, "Th2_of_W/ |arg|>+1",
       " K K0 Q : 1.2562  1.2562  3\n"},
  };
  // The tolerance is 1e-7 absolute for expected values up to 1 and relative above that, for
  // example 1e-4 for 1000.
  for (const Case& c : cases) {
    const Outcome o = run(c.f);
    // Dki at w = -E0 cancels in k^2 = 0.48 w + k0^2 to some 1e-16.
    EXPECT_NEAR(o.value, c.expected,
                1e-7 * std::max(1.0, std::fabs(c.expected)))
        << c.what;
    EXPECT_EQ(o.error, c.error) << c.what;
    // An exact comparison, so a case that expects an empty text also fails on a stray warning.
    EXPECT_EQ(o.printed, c.printed) << c.what;
  }
}

// th2_of_w inverts yq_of_w inside the kinematic range, and w_of_t inverts
// t_of_w up to the single-precision argument.
TEST(Kinematics, AngleAndTimeInverses) {
  const double E0 = 3.27;
  // The lowest w, -3.0, stays above -E0 = -3.27, where the final wave number vanishes. The angles
  // stop short of 0 and 180 degrees: the cosine is flat there, and a small rounding error in it
  // would become a large one in the angle.
  for (double w : {-3.0, -1.0, 0.0, 0.7, 5.0})
    for (double th2 : {0.5, 30.0, 90.0, 135.0, 179.5}) {
      Err error;
      EXPECT_NEAR(th2_of_w(w, E0, yq_of_w(w, E0, th2), error), th2, 1e-6)
          << w << " " << th2;
      EXPECT_TRUE(error.ok());
    }
  // Both directions use the product 0.0041357, so w = 0.2 gives t = 0.0206785 and back.
  for (double w : {0.001, 0.2, 3.0, 700.0}) {
    Err error;
    const double t = t_of_w(w, error);
    // Rounding t to float costs at most about 6e-8 of its value, which fits into the relative
    // tolerance of 1e-7.
    EXPECT_NEAR(w_of_t(float(t), error), w, 1e-7 * w);
    EXPECT_TRUE(error.ok());
  }
}

// Known names give their size without a question; an unknown one is
// asked for, first with the default 0, then with the previous answer.
TEST(Kinematics, SiUnits) {
  // As the questions below show, dimension 1 measures the unit in sec, 2 in sec-1 and 0 in unnamed
  // basic units.
  struct Case {
    const char* unit;
    int dimension;
    double size;
  };
  const double hbar = double(0.658218f), twopi = double(6.2831855f);
  // Energies are turned into angular frequencies by dividing by hbar, and Hz and kHz carry the
  // factor 2 pi. A reciprocal time such as usec-1 is taken as it stands, 1e6.
  const Case known[] = {
      {"meV", 2, 1e12 / hbar}, {"psec", 1, 1e-12},  {"Hz", 2, twopi},
      {"kHz", 2, twopi * 1e3}, {"usec-1", 2, 1e6},  {"sec", 1, 1.0},
      {"ueV", 2, 1e9 / hbar},  {"msec", 1, 1e-3},   {"sec-1", 2, 1.0},
  };
  for (const Case& c : known) {
    // No answers are supplied: a known name must return without asking, which the empty output
    // confirms.
    ScriptedConsole console;
    EXPECT_DOUBLE_EQ(unitsi("x", c.unit, c.dimension), c.size) << c.unit;
    EXPECT_EQ(console.output(), "") << c.unit;
  }
  // A written-out figure beside the formula above; 1e6 is one unit in its last digit.
  EXPECT_NEAR(unitsi("x", "meV", 2), 1.519253e12, 1e6);
  {
    // The first answer is typed, the second is an empty line that accepts the default. The last
    // answer is remembered between calls, so the default 0 can be seen just while no earlier
    // question has been answered; the known names above ask none.
    ScriptedConsole console("7.5\n\n");
    EXPECT_EQ(unitsi("input x coordinate", "neV", 2), 7.5);
    const std::string first = console.output();
    EXPECT_EQ(unitsi("input x coordinate", "msec/m", 2), 7.5);
    const std::string second = console.output();
    // The label is joined to "of" without a blank, and the comparison keeps that spelling.
    EXPECT_EQ(first.substr(0, first.find('\n') + 1),
              " unit ofinput x coordinate is \"neV\"\n");
    EXPECT_NE(first.find(" How many sec-1 is that"), std::string::npos);
    EXPECT_NE(first.find("[0"), std::string::npos) << first;
    EXPECT_NE(second.find("[7.5"), std::string::npos) << second;
  }
  {
    ScriptedConsole console("2\n");
    // With dimension 0 even "sec", known above as a time, leads to the question.
    EXPECT_EQ(unitsi("t", "sec", 0), 2.0);
    EXPECT_NE(console.output().find(" How many basic units is that"),
              std::string::npos);
  }
  {
    ScriptedConsole console("0.25\n");
    // "min" is a time without a known size, so the question names sec and the answer is returned
    // as typed.
    EXPECT_EQ(unitsi("t", "min", 1), 0.25);
    EXPECT_NE(console.output().find(" How many sec is that"),
              std::string::npos);
  }
}

// The published figures: 1 meV = 241.7967 GHz, 1 THz = 4.135706 meV,
// q(90 degrees, 3.27 meV) = 1.77649 A-1, tof(0, 3.27 meV) = 1.26432 msec/m.
TEST(Kinematics, PublishedValues) {
  Err error;
  double f = 0;
  unitconv("meV", "GHz", f, error);
  EXPECT_NEAR(f, 241.7967, 1e-3);
  unitconv("THz", "meV", f, error);
  // The same number as for GHz to ueV below, since both units are a thousand times smaller there.
  EXPECT_NEAR(f, 4.135706, 1e-5);
  unitconv("GHz", "ueV", f, error);
  EXPECT_NEAR(f, 4.135706, 1e-5);
  EXPECT_TRUE(error.ok());
  // By hand: 2 * 1.25617 * sin(45 degrees) = 1.77649.
  EXPECT_NEAR(yq_of_0(3.27, 90), 1.77649, 1e-5);
  // At w = 0 this is sqrt(5.2271 / 3.27).
  EXPECT_NEAR(tau_of_w(0, 3.27), 1.26432, 1e-5);
}

}  // namespace
}  // namespace orv
