/*
 * Reads the finished table files back through the program's own loader and checks them in three
 * ways: layout and symmetry, values against closed forms or quadrature, and the curve of u Kc over
 * u Ks at beta = 1. The files must exist in the share directory beforehand, as nothing here
 * creates them. Since the values have passed through text, the limits allow for 8 written digits.
 */
#include "fit/models/kww_tables.h"

#include <gsl/gsl_sf_dawson.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <string>
#include <vector>

#include "fit/models/kww_quadrature_test.h"
#include "shell/formats/file_load.h"
#include "shell/memory/block_store.h"
#include "shell/memory/online_memory_test.h"
#include "shell/memory/spectra.h"

namespace orv {
namespace {

using Values = std::vector<double>;
using Complex = std::complex<double>;

// For kww_im_re the member u holds r = u Ks and not the frequency.
struct TableSpectrum {
  double beta;
  Values u, y;
};

// The spectra of share/<name>.i96, as the build wrote it, loaded as orv
// loads a file.
std::vector<TableSpectrum> load_table(const std::string& name) {
  // The request carries a bare name, so the working directory is changed for the load. It is put
  // back before the first check.
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(std::string(WORKBENCH_SOURCE_DIR) + "/share");
  Text<60> request("&int " + name);
  Err error;
  fileload(request, error);
  std::filesystem::current_path(old);
  EXPECT_TRUE(error.ok()) << error.used();
  // The newest file in memory is taken to be the one just loaded, so no other load may come in
  // between.
  const int j = memblockinq("nF");
  std::vector<double> z(920);
  int nK = 0;
  olfget1zofk(j, 1, nK, z.data(), error);
  std::vector<TableSpectrum> spectra;
  // Spectra count from 1, the vector z from 0.
  for (int K = 1; K <= nK; ++K) {
    int n = 0;
    // The length has to be known first, since olfgetxy writes into buffers of exactly n values.
    olfgetn(j, K, n, error);
    TableSpectrum s{z[K - 1], Values(n), Values(n)};
    olfgetxy(j, K, n, s.u.data(), s.y.data(), error);
    spectra.push_back(s);
  }
  EXPECT_TRUE(error.ok()) << error.used();
  return spectra;
}

// Compares with a tolerance because beta went through text; 1e-9 is far below the step of 0.05, so
// a neighbour cannot match. The result points into t, which must outlive it. Without a match the
// first spectrum is returned after the failure is noted, so t must not be empty.
const TableSpectrum& of_beta(const std::vector<TableSpectrum>& t, double b) {
  for (const TableSpectrum& s : t)
    if (std::fabs(s.beta - b) < 1e-9) return s;
  ADD_FAILURE() << "no spectrum for beta " << b;
  return t.front();
}

// e^(z^2) erfc(z) for Re z > 0: the continued fraction for large |z|, the
// power series of erf for small.
Complex scaled_erfc(Complex z) {
  const double sqrt_pi = std::sqrt(std::acos(-1.0));
  if (std::abs(z) > 3.0) {
    Complex f = z;
    // Evaluated from the innermost level outwards, f = z + (k/2) / f, starting with f = z at depth
    // 60.
    for (int k = 60; k >= 1; --k) f = z + (k / 2.0) / f;
    return 1.0 / (sqrt_pi * f);
  }
  // term is z (-z^2)^n / n!, and the sum adds term / (2n + 1). For |z| <= 3 the factor |z|^2 / n
  // falls below 1 from n = 10 on, so 200 terms are ample; for larger |z| cancellation would cost
  // digits.
  Complex term = z, sum = z;
  for (int n = 1; n < 200; ++n) {
    term *= -z * z / double(n);
    sum += term / double(2 * n + 1);
  }
  return std::exp(z * z) * (1.0 - 2.0 / sqrt_pi * sum);
}

// Kc + i Ks of exp(-t^(1/2)) in closed form.
Complex half_beta_transform(double u) {
  const double pi = std::acos(-1.0);
  // With a = -iu, exp(-a t) = cos(ut) + i sin(ut), so one integral gives both transforms. Putting
  // t = s^2 and integrating by parts leaves (1 - J) / a, where J is the integral of exp(-s - a
  // s^2), and 1/a = i/u. Needs u > 0; the principal root then gives z a positive real part, as
  // scaled_erfc requires.
  const Complex a(0.0, -u);
  const Complex z = 1.0 / (2.0 * std::sqrt(a));
  const Complex J = 0.5 * std::sqrt(pi / a) * scaled_erfc(z);
  return Complex(0.0, 1.0) * (1.0 - J) / u;
}

// The reference of the three tables u Ks, u Kc, Kc at u >= 0.
using Reference = Complex (*)(double u);

class KwwTables : public OnlineMemoryTest {};

void expect_close(double got, double want, double rel, double abs,
                  const std::string& what) {
  EXPECT_NEAR(got, want, rel * std::fabs(want) + abs) << what;
}

TEST_F(KwwTables, LayoutOrderAndSymmetry) {
  const char* names[] = {"kww_real", "kww_imag", "kww_sqw", "kww_im_re"};
  // The 0 for kww_im_re is a filler: that table is not mirrored and leaves the loop before its
  // sign is used.
  const double signs[] = {1, -1, 1, 0};
  const std::vector<double> betas = kww_table_betas();
  ASSERT_EQ(betas.size(), 37u);
  for (int t = 0; t < 4; ++t) {
    const auto table = load_table(names[t]);
    ASSERT_EQ(table.size(), betas.size()) << names[t];
    for (std::size_t K = 0; K < table.size(); ++K) {
      const TableSpectrum& s = table[K];
      EXPECT_NEAR(s.beta, 0.2 + 0.05 * K, 1e-12);
      for (std::size_t i = 1; i < s.u.size(); ++i)
        ASSERT_LT(s.u[i - 1], s.u[i]) << names[t] << ' ' << s.beta;
      if (t == 3) {
        EXPECT_EQ(s.u.front(), 0.0);
        continue;
      }
      EXPECT_EQ(s.u.front(), -1e8);
      EXPECT_EQ(s.u.back(), 1e8);
      const std::size_t n = s.u.size();
      // Exact equality is right here, as both halves are written from the same numbers. The point
      // u = 0 is stored once, so n is odd and n / 2 is its index; for the odd table the check
      // forces the value 0 there.
      for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(s.u[i], -s.u[n - 1 - i]);
        EXPECT_EQ(s.y[i], signs[t] * s.y[n - 1 - i]);
      }
      if (t == 2) {  // Kc(0) = Gamma(1 + 1/beta)
        EXPECT_NEAR(s.y[n / 2], std::tgamma(1 + 1 / s.beta),
                    1e-7 * s.y[n / 2]);
      }
    }
  }
}

TEST_F(KwwTables, AgainstClosedFormsAndQuadrature) {
  // Reference is a plain function pointer, so the lambdas cannot capture beta and repeat it as a
  // literal.
  struct Case {
    double beta;
    Reference ref;  // Kc + i Ks
    double u_min, u_max, rel;
  };
  const Case cases[] = {
      {1.0, [](double u) { return Complex(1, u) / (1 + u * u); }, 0, 1e8, 1e-7},
      {2.0,
       [](double u) {
         return Complex(std::sqrt(std::acos(-1.0)) / 2 * std::exp(-u * u / 4),
                        gsl_sf_dawson(u / 2));
       },
       0, 1e8, 1e-7},
      {0.5, half_beta_transform, 1e-4, 1e4, 2e-7},
      {0.3, [](double u) { return qawf_transform(u, 0.3); }, 0.01, 100, 1e-6},
      {0.75, [](double u) { return qawf_transform(u, 0.75); }, 0.01, 100,
       1e-6},
      {1.35, [](double u) { return qawf_transform(u, 1.35); }, 0.01, 20,
       1e-6},
  };
  const auto real = load_table("kww_real"), imag = load_table("kww_imag"),
             sqw = load_table("kww_sqw");
  // One index k serves the three spectra, which holds because their curves are built on the same
  // nodes. The lower limits of at least 0 also leave out the mirrored half.
  for (const Case& c : cases) {
    const TableSpectrum &r = of_beta(real, c.beta), &i = of_beta(imag, c.beta),
                        &q = of_beta(sqw, c.beta);
    int checked = 0;
    // Each seventh node is enough as a sample and keeps the number of quadratures low.
    for (std::size_t k = 0; k < r.u.size(); k += 7) {
      const double u = r.u[k];
      if (u < c.u_min || u > c.u_max) continue;
      const Complex f = c.ref(u);
      const std::string what =
          "beta " + std::to_string(c.beta) + " u " + std::to_string(u);
      // The file keeps 8 digits of u and of the values; values far below the
      // scale of a curve count absolutely.
      expect_close(r.y[k], u * f.imag(), c.rel, 1e-13, "real " + what);
      expect_close(i.y[k], u * f.real(), c.rel, 1e-13, "imag " + what);
      expect_close(q.y[k], f.real(), c.rel, 1e-13, "sqw " + what);
      ++checked;
    }
    // Makes sure that the range was not missed; otherwise the case would pass with nothing
    // compared.
    EXPECT_GT(checked, 5) << c.beta;
  }
}

// At beta = 1, r = u^2 / (1 + u^2) and u Kc = u / (1 + u^2), which is sqrt(r (1 - r)). For u = 1
// both are 0.5.
TEST_F(KwwTables, ImaginaryOverRealAtBetaOne) {
  const auto table = load_table("kww_im_re");
  const TableSpectrum& s = of_beta(table, 1.0);
  ASSERT_GT(s.u.size(), 100u);
  for (std::size_t k = 0; k < s.u.size(); ++k) {
    const double r = s.u[k];
    // r is kept to 8 digits, which matters where the curve is steep.
    EXPECT_NEAR(s.y[k], std::sqrt(r * (1 - r)), r < 0.999 ? 1e-7 : 1e-4) << r;
  }
  // r tends to 1 for large u, so the table must not have stopped early while r was still rising.
  EXPECT_GT(s.u.back(), 1 - 1e-7);
}

}  // namespace
}  // namespace orv
