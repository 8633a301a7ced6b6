#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include <filesystem>

#include "fit/convolution.h"
#include "fit/models/catalogue.h"
#include "fit/spectrum_file_test.h"
#include "shell/memory/online_memory_test.h"
#include "support/ml/parameter_register.h"

namespace orv {
namespace {

using Values = std::vector<double>;

// Model ifu at the points x with the parameters p (padded to 20).
Values values(int ifu, const Values& p, const Values& x) {
  Values padded(p);
  padded.resize(20, 0.0);
  Values y(x.size(), -777.0);
  Err error;
  cufuval(ifu, padded.data(), x.data(), y.data(), static_cast<int>(x.size()),
          error);
  EXPECT_TRUE(error.ok()) << error.used();
  return y;
}

double value(int ifu, const Values& p, double x) {
  return values(ifu, p, {x})[0];
}

// eps_inf + (eps0 - eps_inf) / (1 + (i w tau)^a)^g.
std::complex<double> hn(double w, double tau, double eps0, double epsinf,
                        double a, double g) {
  const std::complex<double> iwt(0.0, w * tau);
  return epsinf + (eps0 - epsinf) / std::pow(1.0 + std::pow(iwt, a), g);
}

using RelaxationModels = OnlineMemoryTest;

TEST_F(RelaxationModels, ValuesAgainstClosedForms) {
  struct Case {
    const char* what;
    int ifu;
    Values p;
    double x;
    double expected;
    double tolerance;
  };
  const Case cases[] = {
      {"201 at 0", 201, {2, 0.5, 1}, 0, 0, 0},
      {"201", 201, {2, 0.5, 1}, 3, 2 * -1.5 / (0.25 + 4), 1e-14},
      {"202 at p3", 202, {2, 0.5, 1}, 1, 2, 1e-14},
      {"202", 202, {2, 0.5, 1}, 3, 2 * 0.25 / (0.25 + 4), 1e-14},
      {"211", 211, {1, 1, 2}, 1,
       1.0 / 10 + 1.0 / 2 + 3.0 / (10 * 2) + 1.0 / (2 * 2), 1e-14},
      {"221 Debye", 221, {3, 1, 2, 1, 1}, 0.5, 1 + 2 / (1 + 0.25 * 4), 1e-12},
      {"221 Havriliak-Negami", 221, {3, 1, 2, 0.7, 0.4}, 0.5,
       hn(0.5, 2, 3, 1, 0.7, 0.4).real(), 1e-6},
      {"222", 222, {3, 2, 0.7, 0.4}, 0.5, -hn(0.5, 2, 3, 0, 0.7, 0.4).imag(),
       1e-6},
      {"223", 223, {3, 2, 0.7, 0.4, 0.25}, 0.5,
       -hn(0.5, 2, 3, 0, 0.7, 0.4).imag() / 0.5 + 0.25, 1e-6},
      {"223 at 0 is the background", 223, {3, 2, 0.7, 0.4, 0.25}, 0, 0.25, 0},
      {"224 at 0", 224, {1, 2, 3, 4, 0.5, 0.7, 0.4, 0.1, 0.2, 0}, 0, 0, 0},
      {"240 at 0", 240, {2, 0.5}, 0, 2.5, 0},
      {"240 away from 0", 240, {2, 0.5}, 0.01, 0.5, 0},
      // beta = 1: u Ks = u^2/(1+u^2), u Kc = u/(1+u^2), s(tau, 1) = tau.
      {"236 at beta 1", 236, {1, 2, 0.5, 1}, 3, 1 + 2 * 2.25 / 3.25, 1e-3},
      {"237 at beta 1", 237, {2, 0.5, 1}, 3, 2 * 1.5 / 3.25, 1e-3},
      {"238 at beta 1", 238, {2, 0.5, 1, 0.1}, 3, 0.1 + 2 * 0.5 / 3.25, 1e-3},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(value(c.ifu, c.p, c.x), c.expected, c.tolerance) << c.what;
}

TEST_F(RelaxationModels, OscillatorOfHavriliakNegami) {
  const Values p = {1.5, 2, 3, 4, 0.5, 0.7, 0.4, 0.1, 0.2, 0};
  const double twopi = double(6.2831855f), w = 0.8;
  const double o0 = std::pow(2 * 3 / twopi, 2), oi = std::pow(2 * 4 / twopi, 2);
  const std::complex<double> m = hn(w, 0.5, o0, oi, 0.7, 0.4);
  const double D = -m.imag() - (0.1 + 0.2 * w), R = m.real() - w * w;
  const double chi = -1.5 * D / (R * R + D * D);
  EXPECT_NEAR(value(225, p, w), chi, 1e-6);
  EXPECT_NEAR(value(225, p, -w), chi, 1e-6);
  EXPECT_NEAR(value(224, p, w), chi / w, 1e-6);
  EXPECT_NE(value(225, p, 0.0), 0.0);
}

TEST_F(RelaxationModels, DistributionsReadTheParameterFile) {
  const Values x = {0.5, 1.5};
  const Values p227 = {2, 0.7, 0.4, 0.3, 10, 5, 1.5, 0.2};
  Err error;
  cufpfprep(spectrum_file({0.0, 1.0, 2.0}, {1, 1, 1}), 1, error);
  ASSERT_TRUE(error.ok());
  for (int ifu : {226, 227}) {
    EXPECT_EQ(values(ifu, p227, x), (Values{-31, -31})) << ifu;
    EXPECT_EQ(output(), "CuFuVal/ par-file contains x<= 0\n");
  }
  cufpfprep(spectrum_file({1.0}, {3}), 1, error);  // no interval
  for (int ifu : {226, 227}) EXPECT_EQ(values(ifu, p227, x), (Values{0, 0}));

  // Two intervals of the file against the sum written out.
  const Values xF = {1.0, 2.0, 4.0}, yF = {3.0, 5.0, 0.0};
  cufpfprep(spectrum_file(xF, yF), 1, error);
  const double twopi = double(6.2831855f), w = 0.5;
  const std::complex<double> h = hn(w, 2, 0, 1, 0.7, 0.4);
  const double re = h.real(), im = -h.imag();
  double sum = 0;
  for (int k = 0; k < 2; ++k) {
    const double W = (xF[k] + xF[k + 1]) / 2, dW = xF[k + 1] - xF[k];
    const double R = w * w - W * W * (1 + 0.3 * (re - 1));
    const double D = 2 * 0.2 * dW * w - W * W * 0.3 * im;
    sum += yF[k] * dW * std::pow(W, 1.5) * D / (R * R + D * D);
  }
  EXPECT_NEAR(value(227, p227, w), 4 / twopi * 2 * sum * std::pow(w, -0.5),
              1e-6 * std::fabs(sum));
}

TEST_F(RelaxationModels, SeriesSpectrumWarnsAtEveryEvaluation) {
  value(238, {1, 1, 1, 0}, 1.0);
  value(238, {1, 1, 1, 0}, 2.0);
  EXPECT_EQ(output(),
            "CHECK WHETHER TO ADD 2 / twopi\nCHECK WHETHER TO ADD 2 / twopi\n");
}

// The tables that the build wrote into share/, found by "\p dir-num ./"
// from there, as the run command starts orv.
class TableModels : public RelaxationModels {
 protected:
  TableModels() : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(std::string(WORKBENCH_SOURCE_DIR) +
                                  "/share");
    Text<80> reply;
    Err error;
    parameter_command(Text<20>("dir-num ./"), reply, error);
  }
  ~TableModels() override { std::filesystem::current_path(old_); }
  std::filesystem::path old_;
};

TEST_F(TableModels, TablesAgreeWithTheSeries) {
  // Interpolation within 1e-4 of a curve's largest value (about 1 for
  // kww_real, 0.5 for kww_imag); at table betas. From
  // beta = 1 on the series rows sum convergent series or integrate; below,
  // their band table meets series whose partial sums turn negative.
  const Values x = {0.01, 0.2, 0.7, 1.3, 3, 10};
  struct Case {
    int table_row, series_row;
    Values p;
  };
  const Case cases[] = {
      {231, 236, {0.5, 2, 1.5, 1.0}},  {231, 236, {0, 1, 0.7, 1.5}},
      {232, 237, {2, 1.5, 1.0}},       {232, 237, {1, 0.7, 1.5}},
      {231, 236, {0, 1, 1.2, 1.25}},   {232, 237, {1, 0.4, 1.75}},
  };
  for (const Case& c : cases) {
    const Values table = values(c.table_row, c.p, x);
    const Values series = values(c.series_row, c.p, x);
    const double scale = c.table_row == 231 ? c.p[1] : c.p[0];
    for (std::size_t i = 0; i < x.size(); ++i)
      EXPECT_NEAR(table[i], series[i], 2e-4 * scale)
          << c.table_row << " x " << x[i] << " beta " << c.p.back();
  }
  output();
}

TEST_F(TableModels, SpectrumLoadsOnceAndHasUnitArea) {
  // 233 at beta = 1: p4 + p1 Kc(x s) with s = <tau>.
  const Values p = {2, 0.5, 1, 0.1};
  const Values y = values(233, p, {0, 1, 4});
  const Values y2 = values(233, p, {2});
  const Values expected = {0.1 + 2, 0.1 + 2 / 1.25, 0.1 + 2 / 5.0};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(y[i], expected[i], 2e-4) << i;
  EXPECT_NEAR(y2[0], 0.1 + 2 / 2.0, 2e-4);
  const std::string printed = output();
  EXPECT_EQ(printed.find(" .. loading numeric table\n"),
            printed.rfind(" .. loading numeric table\n"));

  // 234 without its elastic line and factor 1: area 1 - |p4| on p7 = 0.
  Values x;
  for (int i = -4000; i <= 4000; ++i) x.push_back(i * 0.01);
  const Values line = values(234, {1, 0, 0, 0.25, 1.0, 2.0, 0, 1e9}, x);
  double area = 0;
  for (std::size_t i = 0; i + 1 < x.size(); ++i)
    area += (line[i] + line[i + 1]) / 2 * 0.01;
  EXPECT_NEAR(area, 0.75, 1e-4);
  // With the elastic line of 0.25 between two points, times 2 e^(-|1*3|).
  const Values p234 = {2, 1, 3, 0.25, 1.0, 2.0, 0, 0.005};
  const Values with = values(234, p234, x);
  const double factor = 2 * std::exp(-3.0);
  EXPECT_NEAR(with[4000], factor * (line[4000] + 0.5 * 0.25 / 0.01), 1e-9);
  EXPECT_NEAR(with[4001], factor * (line[4001] + 0.5 * 0.25 / 0.01), 1e-9);
  EXPECT_NEAR(with[0], factor * line[0], 1e-12);
  output();
}

TEST(RelaxationTexts, RowsAndGaps) {
  Text<80> label, formula, names, units;
  int nP = 0;
  cufutext(226, label, formula, names, units, nP);
  EXPECT_EQ(label.used(), "X' of HN and boson-peak");
  EXPECT_EQ(formula.used(),
            "Int_W W^2 I0(W) (2p5/p6) X\"(x)/x of W^2-w^2-d2*HN");
  EXPECT_EQ(names.used(), "&j;tau;a;g;Oo;T;T0;G;Oc;G2;debug");
  EXPECT_EQ(nP, 10);
  for (int ifu : {200, 203, 210, 212, 220, 228, 230, 242, 249}) {
    cufutext(ifu, label, formula, names, units, nP);
    EXPECT_EQ(label.used(), "&undefined") << ifu;
  }
}

}  // namespace
}  // namespace orv
