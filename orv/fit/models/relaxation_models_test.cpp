#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include <filesystem>

#include "fit/convolution.h"
#include "fit/models/catalogue.h"
#include "fit/models/kww_transform.h"
#include "fit/models/kww_quadrature_test.h"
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
  for (int ifu : {226, 227, 241}) {
    EXPECT_EQ(values(ifu, p227, x), (Values{-31, -31})) << ifu;
    EXPECT_EQ(output(), "CuFuVal/ par-file contains x<= 0\n") << ifu;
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

TEST_F(RelaxationModels, SeriesRowsAgainstTheQuadrature) {
  // 236 p1 + p2 u Ks(u), 237 p1 u Kc(u) with u = x s(<tau>, beta), 238
  // p4 + p1 s Kc(x s), over eight decades of x and betas from both sides
  // of 1 (where the band table ends), against the quadrature: within 1e-6
  // of the value wherever the transform part exceeds 1e-12 of its largest
  // value over the grid.
  const double tau = 1.3;
  for (double beta : {0.3, 0.5, 0.8, 1.2, 1.8}) {
    const double s = tau * beta / std::tgamma(1 / beta);
    Values x;
    for (int k = -8; k <= 8; ++k) x.push_back(std::pow(10.0, k / 2.0));
    const Values re = values(236, {0, 1, tau, beta}, x);
    const Values im = values(237, {1, tau, beta}, x);
    const Values sqw = values(238, {1, tau, beta, 0}, x);
    Values ref_re, ref_im, ref_sqw;
    for (double xi : x) {
      const double u = xi * s;
      const std::complex<double> K = kww_fourier(u, beta);
      ref_re.push_back(u * K.imag());
      ref_im.push_back(u * K.real());
      ref_sqw.push_back(s * K.real());
    }
    const struct {
      int row;
      const Values& got;
      const Values& ref;
    } rows[] = {{236, re, ref_re}, {237, im, ref_im}, {238, sqw, ref_sqw}};
    for (const auto& r : rows) {
      double largest = 0;
      for (double v : r.ref) largest = std::max(largest, std::fabs(v));
      for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::fabs(r.ref[i]) <= 1e-12 * largest) continue;
        EXPECT_NEAR(r.got[i], r.ref[i], 1e-6 * std::fabs(r.ref[i]))
            << r.row << " beta " << beta << " x " << x[i];
      }
    }
  }
  output();
}

TEST_F(RelaxationModels, SeriesRowsWhereTheSeriesStopsShort) {
  // At beta = 1 the small-frequency sine series converges slowly at
  // u = 0.84 and its stop rule ends it 16 % off; the Debye closed forms
  // u^2/(1 + u^2) and 1/(1 + u^2) hold. At x = 0 model 238 is the area of
  // the stretched exponential, s Gamma(1 + 1/beta).
  const double u = 0.84, d = 1 + u * u;
  EXPECT_NEAR(value(236, {1, 2, 0.8, 1}, 1.05), 1 + 2 * u * u / d, 1e-7);
  EXPECT_NEAR(value(238, {1, 0.8, 1, 0}, 1.05), 0.8 / d, 1e-7);
  EXPECT_NEAR(value(238, {1, 1, 0.5, 0}, 0), 1.0, 1e-12);
  EXPECT_NEAR(value(238, {2, 1.3, 0.7, 0.1}, 0),
              0.1 + 2 * 1.3 * 0.7 / std::tgamma(1 / 0.7) *
                        std::tgamma(1 + 1 / 0.7),
              1e-12);
  EXPECT_EQ(value(237, {1, 1, 0.5}, 0), 0.0);
  output();
}

TEST_F(RelaxationModels, SeriesRowsPrintNothingOfSeriesTheyDoNotUse) {
  // Below beta = 1 the band table picks series whose partial sums turn
  // negative in the middle of these spectra; the rows take the quadrature
  // there, so they print only their own lines: 236 the method of each sine
  // transform, 237 nothing, 238 its check line.
  Values x;
  for (int k = -6; k <= 6; ++k) x.push_back(std::pow(10.0, k / 3.0));
  for (double beta : {0.45, 0.5, 0.6, 0.75, 0.9}) {
    SCOPED_TRACE(beta);
    values(236, {0, 1, 0.7, beta}, x);
    std::istringstream printed(output());
    for (std::string line; std::getline(printed, line);)
      EXPECT_EQ(line.rfind("sin trafo (", 0), 0u) << line;
    values(237, {1, 0.7, beta}, x);
    EXPECT_EQ(output(), "");
    values(238, {1, 0.7, beta, 0}, x);
    EXPECT_EQ(output(), "CHECK WHETHER TO ADD 2 / twopi\n");
  }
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
  // kww_real, 0.5 for kww_imag); at table betas. Below beta = 1 the series
  // rows also meet series whose partial sums turn negative, where the value
  // comes from the quadrature.
  const Values x = {0.01, 0.2, 0.7, 1.3, 3, 10};
  struct Case {
    int table_row, series_row;
    Values p;
  };
  const Case cases[] = {
      {231, 236, {0.5, 2, 1.5, 1.0}},  {231, 236, {0, 1, 0.7, 1.5}},
      {232, 237, {2, 1.5, 1.0}},       {232, 237, {1, 0.7, 1.5}},
      {231, 236, {0, 1, 1.2, 1.25}},   {232, 237, {1, 0.4, 1.75}},
      {231, 236, {0.5, 2, 1.5, 0.5}},  {232, 237, {2, 1.5, 0.6}},
      {231, 236, {0, 1, 0.7, 0.75}},   {232, 237, {1, 0.4, 0.45}},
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

// s(tau, beta) = tau beta / Gamma(1/beta).
double kww_time(double tau, double beta) {
  return tau * beta / std::tgamma(1 / beta);
}

TEST_F(TableModels, RowsAgainstQuadrature) {
  // At table betas below 1, where the series rows fail, the table rows
  // against Kc + i Ks by GSL: 231 p1 + p2 u Ks, 232 p1 u Kc, 233 p4 + p1 Kc
  // with u = x s(<tau>, beta). Interpolation in u within 1e-4 of a
  // spectrum's largest value: 1 (u Ks), 0.5 (u Kc), Gamma(1 + 1/beta) (Kc).
  const Values x = {0, 0.02, 0.3, 1.1, 4, 25};
  for (double beta : {0.3, 0.6, 0.75}) {
    const double tau = 1.7, s = kww_time(tau, beta);
    const Values re = values(231, {0.5, 2, tau, beta}, x);
    const Values im = values(232, {3, tau, beta}, x);
    const Values sqw = values(233, {4, tau, beta, 0.1}, x);
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double u = x[i] * s;
      const std::complex<double> K =
          u == 0 ? std::tgamma(1 + 1 / beta) : qawf_transform(u, beta);
      const std::string at = "beta " + std::to_string(beta) + " x " +
                             std::to_string(x[i]);
      EXPECT_NEAR(re[i], 0.5 + 2 * u * K.imag(), 2 * 1.2e-4) << at;
      EXPECT_NEAR(im[i], 3 * u * K.real(), 3 * 0.6e-4) << at;
      EXPECT_NEAR(sqw[i], 0.1 + 4 * K.real(),
                  4 * 1.2e-4 * std::tgamma(1 + 1 / beta))
          << at;
    }
  }
  output();
}

TEST_F(TableModels, ImaginaryAsAFunctionOfTheRealPart) {
  // 235: p1 + p2 (p4 - p3) T((x - p3) / (p4 - p3)) with T the loss u Kc as
  // a function of r = u Ks. At beta = 1 that is sqrt(r (1 - r)); at 0.6
  // the pair (r, loss) of GSL's transforms at a few u.
  const double offs = 0.2, A = 1.5, eps0 = 3, epsI = 7, span = epsI - eps0;
  struct Point {
    double beta, r, loss;
  };
  std::vector<Point> points;
  for (double r : {0.0, 0.05, 0.3, 0.5, 0.8, 0.97})
    points.push_back({1.0, r, std::sqrt(r * (1 - r))});
  for (double u : {0.01, 0.2, 1.0, 3.0, 30.0}) {
    const std::complex<double> K = qawf_transform(u, 0.6);
    points.push_back({0.6, u * K.imag(), u * K.real()});
  }
  for (const Point& q : points) {
    const double x = eps0 + q.r * span;
    EXPECT_NEAR(value(235, {offs, A, eps0, epsI, q.beta}, x),
                offs + A * span * q.loss, A * span * 1e-4)
        << "beta " << q.beta << " r " << q.r;
  }
  // Below r = 0 the first table value, 0.
  EXPECT_NEAR(value(235, {offs, A, eps0, epsI, 1.0}, eps0 - 1), offs, 1e-9);
  output();
}

TEST_F(TableModels, DistributionOfOscillatorsWithKwwMemory) {
  // 241: both tables at u = x s(p1, p2), z = p2: Y1 = u Kc, Y2 = u Ks, and
  // the sum over the intervals of the parameter file written out.
  const double tau = 0.8, beta = 0.6, Del = 0.4, T = 10, T0 = 5, pw = 1.5,
               fri = 0.2;
  const Values p = {tau, beta, Del, T, T0, pw, fri};
  const Values xF = {1.0, 2.0, 4.0}, yF = {3.0, 5.0, 0.0};
  Err error;
  cufpfprep(spectrum_file(xF, yF), 1, error);
  ASSERT_TRUE(error.ok()) << error.used();
  const double twopi = double(6.2831855f);
  for (double w : {0.3, 0.9, 5.0}) {
    const double u = w * kww_time(tau, beta);
    const std::complex<double> K = qawf_transform(u, beta);
    const double Y1 = u * K.real(), Y2 = u * K.imag();
    double sum = 0;
    for (int k = 0; k < 2; ++k) {
      const double W = (xF[k] + xF[k + 1]) / 2, dW = xF[k + 1] - xF[k];
      const double R = w * w - W * W * (1 - Del + Y2);
      const double D = 2 * fri * dW * w + W * W * Y1;
      sum += yF[k] * dW * std::pow(W, pw) * D / (R * R + D * D);
    }
    const double expected = 4 / twopi * (T / T0) * sum * std::pow(w, 1 - pw);
    EXPECT_NEAR(value(241, p, w), expected, 2e-3 * std::fabs(expected))
        << "x " << w;
  }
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
