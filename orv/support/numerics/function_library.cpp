// Function library: values, inverses and descriptions of the numbered
// functions. The numbers handled here are those that libfu defines
// (function_table.cpp); the two change together.
#include "support/numerics/function_library.h"

#include <climits>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>

#include "support/crash.h"
#include "support/numerics/function_table.h"
#include "support/text/integer_fields.h"
#include "support/platform.h"
#include "support/numerics/safe_math.h"

namespace orv {

namespace {

// The single-precision constants the library has always computed with.
const double kLn10 = double(2.3026f);            // lg error, 10^y inverse
const double kLn10Exponent = double(2.302585f);  // exponent of 10^p1
const double kLn10Error = double(2.3f);          // error of 10^p1
const double kInvLn10 = 0.43429168784125255;     // 1 / kLn10
const double kDegree = 0.017453292519943295;     // pi / 180
const double kRadian = 57.29577951308232;        // 180 / pi

struct Value {
  double v;  // the value
  double d;  // its error
};

double sq(double x) { return x * x; }

void warn_negative_errors(double d1, double d2) {
  if (!(d1 >= 0.0)) std::cout << "Warning from FuVal : dx<0\n";
  if (!(d2 >= 0.0)) std::cout << "Warning from FuVal : dz<0\n";
}

// The domain of asin and acos; false for not-a-number.
bool in_unit_interval(double x) { return x >= -1.0 && x <= 1.0; }

double arcsin(double x) { return std::asin(x); }
double arccos(double x) { return std::acos(x); }

// Inside [-1, 1] f(x) * scale, outside (and for not-a-number) 0, without
// error.
Value on_unit_interval(double (*f)(double), double x, double scale) {
  return {in_unit_interval(x) ? f(x) * scale : 0.0, 0.0};
}

// p1 with p1 < p2, p2 with p1 > p2, their mean when equal; a comparison
// with not-a-number counts as p1 < p2.
Value smaller_or_larger(bool smaller, double p1, double dp1, double p2,
                        double dp2) {
  if (p1 == p2)
    return {(p1 + p2) / 2.0, std::sqrt(dp1 * dp1 + dp2 * dp2) / 2.0};
  bool first = (p1 > p2) ? !smaller : smaller;
  return first ? Value{p1, dp1} : Value{p2, dp2};
}

std::optional<Value> unary_value(int n, double x, double dx) {
  switch (n) {
    case 0: return Value{x, dx};
    // The logarithms give 0 for x <= 0; the error stays a magnitude.
    case 1: return Value{dln0(x), std::fabs(dquot0(dx, x))};
    case 2: return Value{dlg0(x), std::fabs(dquot0(dx, x * kLn10))};
    case 3: {
      double y = dexp1(x);
      return Value{y, y * dx};
    }
    case 4: return Value{x * x, 2.0 * std::fabs(x) * dx};
    case 5: {
      double y = dsqrt0(x);
      return Value{y, 0.5 * dquot0(dx, y)};
    }
    case 6: {
      double y = dexp1(x * kLn10Exponent);
      return Value{y, y * kLn10Error * dx};
    }
    case 7: return Value{-x, dx};
    case 8: {
      double y = dquot0(1.0, x);
      return Value{y, y * y * dx};
    }
    case 9: return Value{std::fabs(x), dx};
    case 11: return Value{std::sin(x), std::fabs(std::cos(x) * dx)};
    case 12: return on_unit_interval(arcsin, x, 1.0);
    case 13: return Value{std::cos(x), std::fabs(std::sin(x) * dx)};
    case 14: return on_unit_interval(arccos, x, 1.0);
    // atan is defined for every real x; only not-a-number gives 0.
    case 16: return Value{std::isnan(x) ? 0.0 : std::atan(x), 0.0};
    case 21: return Value{std::sin(x * kDegree), 0.0};
    case 22: return on_unit_interval(arcsin, x, kRadian);
    case 23: return Value{std::cos(x * kDegree), 0.0};
    case 24: return on_unit_interval(arccos, x, kRadian);
    case 31: return Value{std::sinh(x), 0.0};
    case 32: return Value{std::cosh(x), 0.0};
    case 41: return Value{dgamma1(x), 0.0};
    default: return std::nullopt;
  }
}

std::optional<Value> binary_value(int n, double p1, double dp1, double p2,
                                  double dp2) {
  double product_error = dsqrt0(sq(p2 * dp1) + sq(p1 * dp2));
  switch (n) {
    case 50: return Value{p2, dp2};
    case 51: return Value{p1 + p2, dsqrt0(sq(dp1) + sq(dp2))};
    case 52: return Value{p1 - p2, dsqrt0(sq(dp1) + sq(dp2))};
    case 53: return Value{p2 - p1, dsqrt0(sq(dp1) + sq(dp2))};
    case 54: return Value{p1 * p2, product_error};
    case 55: return Value{dquot0(p1, p2), dquot0(product_error, sq(p2))};
    case 56: return Value{dquot0(p2, p1), dquot0(product_error, sq(p1))};
    case 57: {
      double y = dpow0(p1, p2);
      return Value{y, dsqrt0(sq(p2 * dpow0(p1, p2 - 1.0) * dp1) +
                             sq(dln0(p1) * y * dp2))};
    }
    case 58: return smaller_or_larger(true, p1, dp1, p2, dp2);
    case 59: return smaller_or_larger(false, p1, dp1, p2, dp2);
    case 60: return Value{dmod0(p1, p2), dp1};
    default: return std::nullopt;
  }
}

std::optional<Value> unary_inverse(int n, double y, double dy) {
  switch (n) {
    case 0:
    case 9: return Value{y, dy};
    case 1: {
      double x = std::exp(y);
      return Value{x, x * dy};
    }
    case 2: {
      double x = std::pow(10.0, y);
      return Value{x, x * kLn10 * dy};
    }
    // As in fuval, the error of a logarithm stays a magnitude for y <= 0.
    case 3: return Value{dln0(y), std::fabs(dquot0(dy, y))};
    case 4: {
      double x = dsqrt0(y);
      return Value{x, dquot0(dy, 2.0 * x)};
    }
    case 5: return Value{y * y, 2.0 * std::fabs(y) * dy};
    case 6:
      return Value{dln0(y) * kInvLn10, std::fabs(dquot0(dy, y)) * kInvLn10};
    case 7: return Value{-y, dy};
    case 8: {
      double x = dquot0(1.0, y);
      return Value{x, x * x * dy};
    }
    case 11: return Value{std::asin(y), 0.0};
    case 12: return Value{std::sin(y), 0.0};
    case 13: return Value{std::acos(y), 0.0};
    case 14: return Value{std::cos(y), 0.0};
    case 16: return Value{std::tan(y), 0.0};
    case 21: return Value{std::asin(y) * kRadian, 0.0};
    case 22: return Value{std::sin(y * kDegree), 0.0};
    case 23: return Value{std::acos(y) * kRadian, 0.0};
    case 24: return Value{std::cos(y * kDegree), 0.0};
    // Not inverted: the value passes through.
    case 31:
    case 32:
    case 41: return Value{y, dy};
    default: return std::nullopt;
  }
}

std::optional<Value> binary_inverse(int n, double y, double dy, double p2,
                                    double dp2) {
  double product_error = dsqrt0(sq(p2 * dy) + sq(y * dp2));
  switch (n) {
    case 50: return Value{p2, dp2};
    case 51: return Value{y - p2, dsqrt0(sq(dy) + sq(dp2))};
    case 52: return Value{y + p2, dsqrt0(sq(dy) + sq(dp2))};
    case 53: return Value{p2 - y, dsqrt0(sq(dy) + sq(dp2))};
    case 54: return Value{dquot0(y, p2), dquot0(product_error, sq(p2))};
    case 55: return Value{y * p2, product_error};
    case 56: return Value{dquot0(p2, y), dquot0(product_error, sq(y))};
    case 57: return Value{dpow0(y, dquot0(1.0, p2)), 0.0};
    case 58:
    case 59:
    case 60:
      std::cout << "WARNING/ Inverse of function no. " << n << " undefined\n";
      return Value{0.0, 0.0};
    default: return std::nullopt;
  }
}

// The guard of an exponential e^a, as dexp1 takes it.
Guard exponent_guard(double a) {
  if (a < -40.0) return Guard::zero;
  return a > 40.0 ? Guard::clamped : Guard::none;
}

Guard zero_unless(bool inside) { return inside ? Guard::none : Guard::zero; }

// p1^p2 as dpow0 takes it: a positive base goes through the exponential,
// a base of 0 or less has a value only for a positive whole exponent.
Guard power_guard(double p1, double p2) {
  if (p1 > 0.0) return exponent_guard(p2 * std::log(p1));
  return zero_unless(p2 > 0.0 && p2 <= double(INT_MAX) &&
                     p2 == std::trunc(p2));
}

void print_help_lines(int first, int last, CTxt name1, CTxt name2) {
  for (int n = first; n <= last; ++n) {
    if (!qfudefined(n)) continue;
    Text<40> text;
    futxt(n, text, name1, name2);
    Text<80> line;
    line.set("  " + cr2(n).str() + "  (" + libfu.symbol[n].str() +
             ")   lhs = " + text.str());
    std::cout << line.used() << '\n';
  }
}

}  // namespace

// One pass over the description, so that a name which itself holds "p1"
// or "p2" stays as it is.
std::string fuputnames(CTxt description, CTxt name1, CTxt name2) {
  std::string d = description.used();
  std::string out;
  for (size_t i = 0; i < d.size(); ++i) {
    char next = i + 1 < d.size() ? d[i + 1] : ' ';
    if (d[i] == 'p' && (next == '1' || next == '2')) {
      out += (next == '1' ? name1 : name2).used();
      ++i;
    } else {
      out += d[i];
    }
  }
  return out;
}

void fuval(int n, double& y, double& dy, double p1, double dp1, double p2,
           double dp2) {
  warn_negative_errors(dp1, dp2);
  std::optional<Value> r = n < 50 ? unary_value(n, p1, dp1)
                                  : binary_value(n, p1, dp1, p2, dp2);
  if (!r) {
    std::cout << " function no. i = " << n << '\n';
    absturz("FuVal", "Call to undefined function");
  }
  y = r->v;
  dy = r->d;
}

Guard fuguard(int n, double p1, double p2) {
  switch (n) {
    case 1:
    case 2: return zero_unless(p1 > 0.0);
    case 3: return exponent_guard(p1);
    case 5: return zero_unless(p1 >= 0.0);
    case 6: return exponent_guard(p1 * kLn10Exponent);
    case 8: return zero_unless(p1 != 0.0);
    case 12:
    case 14:
    case 22:
    case 24: return zero_unless(in_unit_interval(p1));
    case 16: return zero_unless(!std::isnan(p1));
    case 41: return p1 >= 1e-198 && p1 <= 120.0 ? Guard::none : Guard::clamped;
    case 55:
    case 60: return zero_unless(p2 != 0.0);
    case 56: return zero_unless(p1 != 0.0);
    case 57: return power_guard(p1, p2);
    default: return Guard::none;
  }
}

void fuinv(int n, double& p1, double& dp1, double y, double dy, double p2,
           double dp2) {
  warn_negative_errors(dy, dp2);
  std::optional<Value> r = n < 50 ? unary_inverse(n, y, dy)
                                  : binary_inverse(n, y, dy, p2, dp2);
  if (!r) absturz("FuInv", "iFu o.o.r.");
  p1 = r->v;
  dp1 = r->d;
}

void futxt(int n, Txt text, CTxt name1, CTxt name2) {
  if (!qfudefined(n)) {
    text.set("&undefined");
    return;
  }
  text.set(fuputnames(libfu.description[n], name1, name2));
}

void fuhelp(CTxt name1, CTxt name2) {
  std::cout << " Functions of one argument :\n";
  print_help_lines(0, 49, name1, name2);
  std::cout << " Binary Operations :\n";
  print_help_lines(50, 99, name1, name2);
  std::cout << '\n';
}

}  // namespace orv
