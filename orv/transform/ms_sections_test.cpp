/*
 * Checks how getie() turns an on-line file into the alpha-beta table and how getmprop() turns
 * typed answers into macroscopic cross sections. Most tests take the law of ms_law1(), change a
 * part of it, store it with ms_make_law() and pass the file number to read(), which keeps the
 * table, the unit and the terminal lines for the checks. The table is compared with values
 * computed straight from the law's own function. The last test drives the dialog through a
 * scripted console and needs its two calls in the order given.
 */
#include "transform/ms_sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/online_memory_test.h"
#include "support/ml/line_reader.h"
#include "transform/ms_law_test.h"
#include "transform/multiple_scattering.h"

namespace orv {
namespace {

// 300 K times 0.0861733 meV/K, about 25.852 meV.
constexpr double kKT = 300 * 0.0861733;

class ScatteringLawInput : public OnlineMemoryTest {
 protected:
  // getie() takes kT from the shared context rather than as an argument, so it must be set before
  // a file is read.
  ScatteringLawInput() { ms_context().convert.kT = kKT; }

  // Reads file j; the error text, the terminal lines in printed_.
  std::string read(int j) {
    Err err;
    Text<40> unit;
    output();  // the lines of making the file
    // No valid entry is negative, so -7 would show up any cell that a check reads but getie() did
    // not fill.
    sc_.assign(std::size_t(kMsMAC) * kMsMBC, -7.0);
    getie(j, kMsMAC, nAC_, AC_, kMsMBC, nBC_, BC_, sc_.data(), unit, err);
    printed_ = output();
    unit_ = unit.used();
    return err.used();
  }
  // Counts from 1 like the tables of the program, with alpha fastest and kMsMAC as leading
  // dimension, the same value that read() passes to getie().
  double SC(int i, int c) const { return sc_[std::size_t(c - 1) * kMsMAC + i - 1]; }

  int nAC_ = 0, nBC_ = 0;
  double AC_[kMsMAC] = {}, BC_[kMsMBC] = {};
  std::vector<double> sc_;
  std::string printed_, unit_;
};

TEST_F(ScatteringLawInput, Law1BecomesTheAlphaBetaTable) {
  const MsLawFile law = ms_law1();
  EXPECT_EQ(read(ms_make_law(law)), "&ff");
  EXPECT_EQ(printed_, " Fine. Ideal scattering law was normalised.\n");
  EXPECT_EQ(unit_, "meV");
  ASSERT_EQ(nAC_, 31);
  ASSERT_EQ(nBC_, 201);
  EXPECT_EQ(AC_[0], 0);
  for (int i = 2; i <= nAC_; ++i) {
    // Row 1 is alpha = 0, so row i belongs to spectrum i - 1, which is element i - 2 of the
    // vector.
    const double q = law.q[i - 2];
    // hbar^2 / 2m of the program: 2.07125 meV A^2
    EXPECT_NEAR(AC_[i - 1], 2.07125 * q * q / kKT, 1e-5 * AC_[i - 1]);
    // Steps of 20 from channel 1 to 201 take in both ends and the centre, channel 101, where w =
    // 0.
    for (int c = 1; c <= nBC_; c += 20) {
      const double w = law.w[c - 1];
      EXPECT_DOUBLE_EQ(BC_[c - 1], w / kKT);
      EXPECT_NEAR(SC(i, c), kKT * law.s(q, w) * std::exp(-w / kKT / 2), 1e-12);
    }
  }
  // the row alpha = 0: a spike of unit trapezoid area at w = 0
  double area = 0;
  for (int c = 2; c <= nBC_; ++c)
    area += (BC_[c - 1] - BC_[c - 2]) * (SC(1, c) + SC(1, c - 1)) / 2;
  EXPECT_NEAR(area, 1, 1e-12);
  EXPECT_GT(SC(1, 101), 0);
  EXPECT_EQ(SC(1, 100), 0);
  EXPECT_EQ(SC(1, 102), 0);
}

TEST_F(ScatteringLawInput, EnergiesInMicroElectronvoltBecomeBetaOfMeV) {
  MsLawFile law = ms_law1();
  law.xunit = "ueV";
  law.yunit = "ueV-1";
  law.w = ms_steps(-1000, 1000, 200);
  // This law does not depend on q, so any row may be checked against law.s(0, w); row 5 is used
  // below.
  law.s = [](double, double w) { return ms_unit_gaussian(w, 200); };
  EXPECT_EQ(read(ms_make_law(law)), "&ff") << printed_;
  EXPECT_EQ(unit_, "ueV");
  for (int c = 1; c <= nBC_; c += 20) {
    const double w = law.w[c - 1] / 1000;  // meV
    EXPECT_NEAR(BC_[c - 1], w / kKT, 1e-15);
    // the density per meV is 1000 times the density per ueV
    EXPECT_NEAR(SC(5, c), kKT * 1000 * law.s(0, law.w[c - 1]) * std::exp(-w / kKT / 2),
                1e-12);
  }
}

TEST_F(ScatteringLawInput, SpikeAtAnEndChannelHasUnitArea) {
  MsLawFile law = ms_law1();
  law.w = {-0.01, 0.5, 0.6, 0.7, 1.0};  // the channel nearest to 0 is the first
  EXPECT_EQ(read(ms_make_law(law)), "&ff") << printed_;
  // The spike has a neighbour on one side only, so its area is half the first interval times its
  // height.
  EXPECT_NEAR((BC_[1] - BC_[0]) * SC(1, 1) / 2, 1, 1e-12);
  for (int c = 2; c <= nBC_; ++c) EXPECT_EQ(SC(1, c), 0);
}

TEST_F(ScatteringLawInput, FileOfFormXNamedWIsAcceptedAfterANotice) {
  MsLawFile law = ms_law1();
  law.xname = "w";
  // Two spectra are the fewest that getie() accepts; with the alpha = 0 row they make nAC = 3.
  law.q = {2.9, 3.0};
  EXPECT_EQ(read(ms_make_law(law)), "&ff");
  EXPECT_EQ(nAC_, 3);
  EXPECT_EQ(printed_.substr(0, printed_.find('\n')),
            " assuming x-coordinate w means w/2pi");
}

TEST_F(ScatteringLawInput, SmallNegativeValuesBecomeZeroLargerOnesAreRefused) {
  // The two values lie on either side of the accepted limit of 1e-4 of the peak.
  for (double negative : {-1e-5, -1e-3}) {
    MsLawFile law = ms_law1();  // w = 0.5 is channel 151
    const double peak = ms_unit_gaussian(0, 0.2);
    law.s = [peak, negative](double, double w) {
      return std::fabs(w - 0.5) < 1e-12 ? negative * peak : ms_unit_gaussian(w, 0.2);
    };
    const std::string err = read(ms_make_law(law));
    if (negative == -1e-5) {
      EXPECT_EQ(err, "&ff");
      EXPECT_EQ(SC(2, 151), 0);
    } else {
      EXPECT_EQ(err, "negative S(q,w) given");
      // This error is set without fail(), so the line naming GetIE must be absent.
      EXPECT_EQ(printed_.find("error in GetIE"), std::string::npos);
    }
  }
}

// The first violation ends the reading with its message.
TEST_F(ScatteringLawInput, FaultsOfTheFileEndItWithTheirMessages) {
  // change spoils one aspect of a fresh ms_law1(), err is the start of the expected message, and
  // names_getie tells whether the error goes through fail() and so prints the GetIE line.
  struct Case {
    std::function<void(MsLawFile&)> change;
    const char* err;
    bool names_getie;
  };
  // A case must pass the checks that come before its own. With "furlong" the y unit is changed
  // along with the x unit, yet the conversion fails first.
  const Case cases[] = {
      {[](MsLawFile& f) { f.q = {3.0}; }, "nK<=2", true},
      {[](MsLawFile& f) { f.yunit = "ueV-1"; }, "y-unit is not meV-1 but ueV-1", true},
      {[](MsLawFile& f) { f.xname = "E"; }, "x-coordinate not w/2pi but E", true},
      {[](MsLawFile& f) { f.yname = "S(q,w)"; }, "y-coordinate not S~(q,w) but S(q,w)", true},
      {[](MsLawFile& f) { f.w = ms_steps(0.1, 1, 10); },
       "input S~(qw) should cover w<0 and w>0", true},
      {[](MsLawFile& f) { f.q = {1.0, 0.5, 3.0}; }, "Q not sorted", true},
      {[](MsLawFile& f) {
         // 1.05 lies above the accepted 1.03, so the integral is refused.
         f.s = [](double, double w) { return 1.05 * ms_unit_gaussian(w, 0.2); };
       },
       "unphysical: Int[S(q,w)] > 1", false},
      {[](MsLawFile& f) { f.q = {0.5, 1.0}; },
       "criterion  AC(nAC) >= BC(nBC)*(3+2*sqrt(2)) violated", true},
      {[](MsLawFile& f) { f.xunit = "furlong"; f.yunit = "furlong-1"; },
       "UnitConv/ input unit", false},
  };
  for (const Case& c : cases) {
    MsLawFile law = ms_law1();
    c.change(law);
    const std::string err = read(ms_make_law(law));
    // Only the beginning is compared, because a message may go on with more detail.
    EXPECT_EQ(err.substr(0, std::string(c.err).size()), c.err);
    EXPECT_EQ(printed_.find("error in GetIE") != std::string::npos, c.names_getie)
        << c.err << "\n" << printed_;
    // The fixture is set up once for the whole loop, so the files of one case are cleared before
    // the next.
    empty_online_memory();
  }
}

TEST_F(ScatteringLawInput, ALowIntegralWarnsAndGoesOn) {
  MsLawFile law = ms_law1();
  // An integral of 0.9 is below 1 / 1.03 = 0.971, which gives a warning and the range but no
  // error.
  law.s = [](double, double w) { return 0.9 * ms_unit_gaussian(w, 0.2); };
  EXPECT_EQ(read(ms_make_law(law)), "&ff");
  EXPECT_NE(printed_.find("WARNING / many neutrons will be lost"), std::string::npos);
  EXPECT_NE(printed_.find(" integral ranges from "), std::string::npos);
}

TEST(SectionProperties, CrossSectionsBecomeMacroscopicFromWeightAndDensity) {
  // The answers are the scattering and absorption cross sections in barns, the molecular weight
  // and the density in g/cm3.
  ScriptedConsole console("5.5\n0.6\n18\n1\n");
  Err err;
  double sigs = 0, siga = 0;
  getmprop(1, "sample", sigs, siga, err);
  EXPECT_TRUE(err.ok());
  const double n = 1.0 / 18 * 6.022045e23;  // 3.3456e22 per cm3
  EXPECT_NEAR(n, 3.3456e22, 1e18);
  // 5.5 barns at 3.3456e22 per cm3 make 0.184 per cm.
  EXPECT_NEAR(sigs, 5.5e-24 * n, 1e-12);
  EXPECT_NEAR(siga, 0.6e-24 * n, 1e-12);
  // the heading is a line of the dialog: shown, and kept with the answers
  // on the session stack
  const std::string printed = console.output();
  EXPECT_EQ(printed.substr(0, printed.find('\n')),
            " 3/1 Scattering properties of the sample :  ");
  bool logged = false;
  for (int i = 0; i < ml.nSess; ++i)
    logged = logged || ml.sess[i].used().find("!  3/1 Scattering properties") !=
                           std::string::npos;
  EXPECT_TRUE(logged);
  // the next section: the defaults in barns, weight 0 asks the density
  ScriptedConsole again("\n\n0\n\n");
  // sigs and siga still hold the 1/cm values of the first call. The remembered density turns them
  // back into 5.5 and 0.6 barns, and the empty answers accept these and that density, so sigs
  // comes out unchanged.
  getmprop(2, "container", sigs, siga, err);
  EXPECT_NEAR(sigs, 5.5e-24 * n, 1e-12);
  EXPECT_NE(again.output().find("Number density (1/cm3) ?"), std::string::npos);
}

}  // namespace
}  // namespace orv
