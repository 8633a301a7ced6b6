// Numeric helpers: arithmetic that returns a fixed value at the edge of its
// domain instead of trapping (a quotient by zero is 0, the logarithm of 0
// is 0, large exponents are clamped), so that spectra with empty or
// negative channels can be computed on without checks at every call.
#pragma once

namespace orv {

// a / b; 0 when b is exactly 0. Inline: model functions call it per point.
inline double dquot0(double a, double b) { return b == 0.0 ? 0.0 : a / b; }
double dquot1(double a, double b);            // a / b; 1 when |b| < 1e-14
double dquotz(double a, double b, double z);  // a / b; z when |b| < 1e-14
double dnquot(double a, int n);               // a / n; 0 when n is 0

// Quotient of two values with errors: q = a / b (0 for b = 0) and
// dq = sqrt(da^2 + q^2 db^2) / |b| (0 for b = 0).
void dequot0(double& q, double& dq, double a, double da, double b, double db);

double dln0(double x);    // ln x for x > 0, else 0
double dlg0(double x);    // log10 x for x > 0, else 0
double dsqrt0(double x);  // sqrt x for x > 0, else 0
double dasin0(double x);  // asin x for -1 <= x <= 1, else 0

// Remainder of x by y in [0, |y|); 0 when y is exactly 0.
double dmod0(double x, double y);

// e^x for -40 <= x <= 40; 0 below -40, e^40 above 40 (clamped unevenly:
// underflow goes to 0, overflow stays at the bound's value).
double dexp1(double x);
// As dexp1 with the bounds -20 and 20.
double dexp2(double x);

// i^n by n multiplications, as a double; 1 for n <= 0.
double dpowii(int i, int n);

// |g / (x^2 + g^2)|; 0 when x and g are both 0.
double dlorentz(double x, double g);

// Gamma function for 1e-198 <= x <= 120, 1e199 for any other x.
double dgamma1(double x);

}  // namespace orv
