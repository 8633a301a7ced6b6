// Test support of the model catalogue: values and texts of one row.
#pragma once

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>
#include <gsl/gsl_roots.h>
#include <gsl/gsl_sf_gamma.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fit/models/catalogue.h"
#include "support/text/fixed_text.h"

namespace orv::model_test {

using Values = std::vector<double>;

// The values of model ifu at the points x, parameters padded with zeros
// to 20; the error text comes back in message.
inline Values values_at(int ifu, const Values& p, const Values& x,
                        std::string* message = nullptr) {
  Values padded(p);
  padded.resize(20, 0.0);
  Values y(x.size(), -777.0);
  Err error;
  cufuval(ifu, padded.data(), x.data(), y.data(), int(x.size()), error);
  if (message != nullptr)
    *message = error.used();
  else
    EXPECT_TRUE(error.ok()) << ifu << ": " << error.used();
  return y;
}

// One value of model ifu at x.
inline double value_at(int ifu, const Values& p, double x) {
  return values_at(ifu, p, {x})[0];
}

// An ascending grid of n points from lo to hi.
inline Values grid(double lo, double hi, int n) {
  Values x(n);
  for (int i = 0; i < n; ++i) x[i] = lo + (hi - lo) * i / (n - 1);
  return x;
}

// The trapezoidal integral of model ifu over the grid.
inline double grid_area(int ifu, const Values& p, const Values& x) {
  const Values y = values_at(ifu, p, x);
  double sum = 0;
  for (size_t i = 1; i < x.size(); ++i)
    sum += 0.5 * (y[i] + y[i - 1]) * (x[i] - x[i - 1]);
  return sum;
}

// s without its trailing blanks, as a text field holds it.
inline std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// One value of a model against its independent reference.
struct Point {
  const char* what;
  int ifu;
  Values p;
  double x, expected;
};

// Every point within rel relative (absolute below 1).
inline void expect_points(const std::vector<Point>& cases, double rel) {
  for (const Point& k : cases)
    EXPECT_NEAR(value_at(k.ifu, k.p, k.x), k.expected,
                rel * std::max(1.0, std::fabs(k.expected)))
        << k.what;
}

// The integral of f over the whole axis by GSL quadrature.
inline double axis_integral(const std::function<double(double)>& f,
                            double tolerance) {
  gsl_set_error_handler_off();
  gsl_function g{
      [](double x, void* data) {
        return (*static_cast<const std::function<double(double)>*>(data))(x);
      },
      const_cast<std::function<double(double)>*>(&f)};
  gsl_integration_workspace* w = gsl_integration_workspace_alloc(1000);
  double result = 0, error = 0;
  gsl_integration_qagi(&g, tolerance, tolerance, 1000, w, &result, &error);
  gsl_integration_workspace_free(w);
  return result;
}

struct RowTexts {
  int ifu;
  const char* label;
  const char* formula;
  const char* names;
  const char* units;
  int nP;
};

// cufutext of every row gives the texts as listed.
inline void expect_texts(const std::vector<RowTexts>& rows) {
  for (const RowTexts& r : rows) {
    Text<80> label{"old"}, formula{"old"}, names{"old"}, units{"old units"};
    int nP = -1;
    cufutext(r.ifu, label, formula, names, units, nP);
    EXPECT_EQ(label.used(), r.label) << r.ifu;
    EXPECT_EQ(formula.used(), trimmed(std::string(r.formula).substr(0, 80)))
        << r.ifu;
    EXPECT_EQ(names.used(), trimmed(r.names)) << r.ifu;
    EXPECT_EQ(units.used(), trimmed(r.units)) << r.ifu;
    EXPECT_EQ(nP, r.nP) << r.ifu;
  }
}

// The exponent relation of the mode-coupling theory between the exponent
// parameter lambda and the exponents a (sign -1) and b (sign 1).
struct Relation {
  double lambda;
  int sign;  // -1: Gamma(1 - x), 1: Gamma(1 + x)
};

inline double exponent_relation(double x, void* data) {
  const Relation& r = *static_cast<Relation*>(data);
  const double g1 = gsl_sf_gamma(1 + r.sign * x);
  return g1 * g1 / gsl_sf_gamma(1 + 2 * r.sign * x) - r.lambda;
}

// The root of Gamma(1 -+ x)^2 / Gamma(1 -+ 2x) = lambda in (lo, hi).
inline double exponent(double lambda, int sign, double lo, double hi) {
  Relation r{lambda, sign};
  gsl_function f{exponent_relation, &r};
  gsl_root_fsolver* s = gsl_root_fsolver_alloc(gsl_root_fsolver_brent);
  gsl_root_fsolver_set(s, &f, lo, hi);
  for (int i = 0; i < 200; ++i) {
    gsl_root_fsolver_iterate(s);
    if (gsl_root_test_interval(gsl_root_fsolver_x_lower(s),
                               gsl_root_fsolver_x_upper(s), 1e-14, 0) ==
        GSL_SUCCESS)
      break;
  }
  const double x = gsl_root_fsolver_root(s);
  gsl_root_fsolver_free(s);
  return x;
}

// The critical exponent a of lambda.
inline double critical_a(double lambda) {
  return exponent(lambda, -1, 1e-6, 0.4999);
}

}  // namespace orv::model_test
