// Numeric helpers: safe arithmetic.
#include "support/numerics/safe_math.h"

#include <cmath>

namespace orv {

namespace {
constexpr double kTinyDivisor = 1e-14;
}

double dquot1(double a, double b) {
  return std::fabs(b) < kTinyDivisor ? 1.0 : a / b;
}

double dquotz(double a, double b, double z) {
  return std::fabs(b) < kTinyDivisor ? z : a / b;
}

double dnquot(double a, int n) { return n == 0 ? 0.0 : a / n; }

void dequot0(double& q, double& dq, double a, double da, double b, double db) {
  q = dquot0(a, b);
  dq = dquot0(1.0, b) * std::sqrt(da * da + q * q * db * db);
}

double dln0(double x) { return x > 0.0 ? std::log(x) : 0.0; }

double dlg0(double x) { return x > 0.0 ? std::log10(x) : 0.0; }

double dsqrt0(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }

double dasin0(double x) {
  return (x >= -1.0 && x <= 1.0) ? std::asin(x) : 0.0;
}

double dmod0(double x, double y) {
  if (y == 0.0) return 0.0;
  // fmod is exact: x - y * trunc(x / y) without rounding of the quotient.
  double r = std::fmod(x, y);
  if (r < 0.0) r += std::fabs(y);
  return r;
}

namespace {
double clamped_exp(double x, double bound) {
  if (x < -bound) return 0.0;
  if (x > bound) return std::exp(bound);
  return std::exp(x);
}
}  // namespace

double dexp1(double x) { return clamped_exp(x, 40.0); }

double dexp2(double x) { return clamped_exp(x, 20.0); }

double dpowii(int i, int n) {
  double p = 1.0;
  for (int k = 0; k < n; ++k) p *= i;
  return p;
}

double dlorentz(double x, double g) {
  return std::fabs(dquot0(g, x * x + g * g));
}

double dgamma1(double x) {
  // Within this range the standard gamma function neither overflows nor
  // meets a pole, so it needs no failure flag.
  if (!(x >= 1e-198 && x <= 120.0)) return 1e199;
  return std::tgamma(x);
}

}  // namespace orv
