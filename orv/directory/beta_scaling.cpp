// Beta-scaling functions: the coefficient table of the mode-coupling
// beta-scaling law and the exponents a and b interpolated in it.
#include "directory/beta_scaling.h"

#include <cmath>
#include <iostream>

#include "support/crash.h"
#include "support/numerics/safe_math.h"
#include "support/platform.h"

namespace orv {

namespace {

// Rows 1 to 21 run from 0.50 to 0.90 in steps of 0.02, rows 21 to 24 on to 0.93 in steps of 0.01.
// select_row computes the row from these steps without a search, so an added or moved row needs
// its formulas changed too.
constexpr int kRows = 24;
constexpr int kColumns = 18;

// Column 1 the exponent parameter lambda, columns 2 to 18 the
// coefficients c2 .. c18, as single-precision values.
constexpr float kTable[kRows][kColumns] = {
    {0.5f, 0.395f, 1.0f, 0.616f, -0.053f, 0.004f, 0.228f, 0.0f, 1.571f, 0.86f,
     -0.318f, 0.056f, -0.0003f, 0.228f, 2.193f, 0.0042f, 0.598f, 1.194f},
    {0.52f, 0.39f, 0.961f, 0.64f, -0.057f, 0.0042f, 0.255f, 0.021f, 1.508f,
     0.842f, -0.326f, 0.059f, -0.0007f, 0.25f, 2.032f, 0.0095f, 0.637f, 1.198f},
    {0.54f, 0.384f, 0.922f, 0.666f, -0.061f, 0.0045f, 0.284f, 0.044f, 1.443f,
     0.823f, -0.335f, 0.063f, -0.0011f, 0.273f, 1.888f, 0.0155f, 0.679f,
     1.201f},
    {0.56f, 0.377f, 0.885f, 0.695f, -0.065f, 0.0048f, 0.317f, 0.069f, 1.376f,
     0.804f, -0.345f, 0.068f, -0.0015f, 0.298f, 1.747f, 0.022f, 0.725f, 1.204f},
    {0.58f, 0.371f, 0.848f, 0.726f, -0.07f, 0.0051f, 0.353f, 0.096f, 1.308f,
     0.785f, -0.356f, 0.073f, -0.002f, 0.324f, 1.618f, 0.0311f, 0.775f, 1.207f},
    {0.6f, 0.364f, 0.812f, 0.761f, -0.076f, 0.0054f, 0.393f, 0.126f, 1.237f,
     0.765f, -0.367f, 0.078f, -0.0026f, 0.351f, 1.499f, 0.0422f, 0.831f,
     1.209f},
    {0.62f, 0.358f, 0.777f, 0.799f, -0.083f, 0.0058f, 0.438f, 0.158f, 1.164f,
     0.745f, -0.379f, 0.085f, -0.0031f, 0.381f, 1.386f, 0.0582f, 0.893f,
     1.211f},
    {0.64f, 0.35f, 0.742f, 0.841f, -0.09f, 0.0061f, 0.488f, 0.194f, 1.088f,
     0.725f, -0.392f, 0.092f, -0.0037f, 0.411f, 1.281f, 0.0767f, 0.966f,
     1.213f},
    {0.66f, 0.343f, 0.708f, 0.888f, -0.098f, 0.0064f, 0.545f, 0.234f, 1.011f,
     0.704f, -0.406f, 0.1f, -0.0043f, 0.445f, 1.182f, 0.1016f, 1.05f, 1.215f},
    {0.68f, 0.335f, 0.674f, 0.94f, -0.108f, 0.0067f, 0.609f, 0.278f, 0.932f,
     0.682f, -0.422f, 0.109f, -0.0049f, 0.48f, 1.091f, 0.1318f, 1.151f, 1.217f},
    {0.7f, 0.327f, 0.641f, 1.0f, -0.12f, 0.0069f, 0.681f, 0.327f, 0.851f, 0.66f,
     -0.439f, 0.119f, -0.0055f, 0.517f, 1.007f, 0.166f, 1.271f, 1.218f},
    {0.72f, 0.318f, 0.608f, 1.067f, -0.133f, 0.0069f, 0.765f, 0.384f, 0.767f,
     0.637f, -0.458f, 0.131f, -0.0059f, 0.558f, 0.926f, 0.1972f, 1.42f, 1.219f},
    {0.74f, 0.309f, 0.575f, 1.145f, -0.15f, 0.0068f, 0.861f, 0.448f, 0.683f,
     0.613f, -0.479f, 0.145f, -0.0061f, 0.602f, 0.851f, 0.2331f, 1.607f, 1.22f},
    {0.76f, 0.3f, 0.542f, 1.235f, -0.17f, 0.0061f, 0.974f, 0.523f, 0.597f,
     0.589f, -0.503f, 0.161f, -0.0058f, 0.651f, 0.78f, 0.2692f, 1.85f, 1.221f},
    {0.78f, 0.29f, 0.509f, 1.342f, -0.194f, 0.0048f, 1.107f, 0.61f, 0.512f,
     0.563f, -0.53f, 0.181f, -0.0047f, 0.704f, 0.713f, 0.3144f, 2.119f, 1.222f},
    {0.8f, 0.279f, 0.476f, 1.469f, -0.225f, 0.0022f, 1.266f, 0.715f, 0.427f,
     0.537f, -0.561f, 0.205f, -0.0022f, 0.762f, 0.65f, 0.3673f, 2.624f, 1.223f},
    {0.82f, 0.267f, 0.443f, 1.624f, -0.264f, -0.0027f, 1.459f, 0.843f, 0.344f,
     0.509f, -0.598f, 0.234f, 0.0028f, 0.828f, 0.59f, 0.4193f, 3.273f, 1.224f},
    {0.84f, 0.255f, 0.409f, 1.816f, -0.316f, -0.0119f, 1.7f, 1.002f, 0.264f,
     0.48f, -0.641f, 0.272f, 0.0124f, 0.903f, 0.533f, 0.4926f, 4.282f, 1.224f},
    {0.86f, 0.241f, 0.375f, 2.062f, -0.387f, -0.0292f, 2.006f, 1.207f, 0.1898f,
     0.449f, -0.693f, 0.321f, 0.0306f, 0.99f, 0.479f, 0.5432f, 5.982f, 1.225f},
    {0.88f, 0.226f, 0.339f, 2.388f, -0.489f, -0.0635f, 2.41f, 1.48f, 0.1243f,
     0.416f, -0.757f, 0.387f, 0.0661f, 1.093f, 0.426f, 0.7f, 9.178f, 1.225f},
    {0.9f, 0.209f, 0.303f, 2.842f, -0.643f, -0.1367f, 2.967f, 1.864f, 0.0704f,
     0.379f, -0.841f, 0.481f, 0.1392f, 1.218f, 0.374f, 1.0593f, 16.315f,
     1.225f},
    {0.91f, 0.2f, 0.284f, 3.143f, -0.753f, -0.204f, 3.333f, 2.12f, 0.0488f,
     0.36f, -0.892f, 0.545f, 0.204f, 1.293f, 0.349f, 1.8f, 23.517f, 1.225f},
    {0.92f, 0.19f, 0.264f, 3.518f, -0.898f, -0.3112f, 3.784f, 2.442f, 0.0313f,
     0.34f, -0.954f, 0.625f, 0.3042f, 1.378f, 0.324f, 3.1081f, 36.761f, 1.225f},
    {0.93f, 0.18f, 0.244f, 3.997f, -1.096f, -0.4907f, 4.355f, 2.857f, 0.018f,
     0.318f, -1.028f, 0.729f, 0.4655f, 1.478f, 0.299f, 4.0f, 64.049f, 1.225f}};

// The table widened to double once, on the first use.
// (the initialisation of a local static is safe against threads).
const double (&table())[kRows][kColumns] {
  // A lambda expression cannot return an array, so the struct carries it out.
  struct Wide {
    double t[kRows][kColumns];
  };
  static const Wide wide = [] {
    Wide w;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) w.t[r][c] = double(kTable[r][c]);
    return w;
  }();
  return wide.t;
}

// The row r (1-based, so that r and r + 1 lie in the table) and the
// fraction f between them for lambda; lambda is held at the table's ends.
void select_row(double lambda, int& r, double& f) {
  // Steps and limits are widened from float, as the table is, so that they match its entries
  // exactly: 0.93f lies slightly above the double 0.93.
  const double k1 = 1.0 / double(0.02f);  // 50.00000111758712
  const double k2 = 1.0 / double(0.01f);  // 100.00000223517424
  const double lo = double(0.5f), mid = double(0.9f), hi = double(0.93f);
  const auto& t = table();
  // Written as a negation so that a NaN is caught here too and gets row 1 with fraction 0.
  if (!(lambda > lo)) {
    r = 1;
    f = 0.0;
  } else if (lambda <= mid) {
    // For 0.71 this gives 11.5, cut to row 11 (0.70); the fraction is then 0.5 of the way to row
    // 12 (0.72).
    r = static_cast<int>((lambda - lo) * k1 + 1);
    if (r > kRows - 1) r = kRows - 1;
    f = (lambda - t[r - 1][0]) * k1;
  } else if (lambda < hi) {
    r = static_cast<int>((lambda - mid) * k2 + 21);
    // The double 0.93 is below hi and yet yields 24.000002. Row 24 has no successor, so row 23 is
    // taken, with a fraction just under 1.
    if (r > kRows - 1) r = kRows - 1;
    f = (lambda - t[r - 1][0]) * k2;
  } else {
    r = kRows - 1;
    f = 1.0;
  }
  // Rounding can put the fraction slightly outside 0 to 1, hence the margin: the double 0.68 gets
  // row 10, whose float entry is a little larger, and a fraction of about -0.0000004.
  if (f < double(-0.001f) || f > double(1.001f) || r < 1 || r > kRows - 1) {
    std::cout << " yl dl ja T(1,ja) = " << lambda << ' ' << f << ' ' << r << ' '
              << t[r - 1][0] << '\n';
    absturz("GoetzeCoeff", "Index o.o.r.");
  }
}

}  // namespace

// Column k of the table goes to c[k - 1], the indexing that the functions below rely on.
void goetzecoeff(double lambda, double c[18]) {
  int r = 1;
  double f = 0.0;
  select_row(lambda, r, f);
  const auto& t = table();
  for (int k = 2; k <= kColumns; ++k) {
    const double lo = t[r - 1][k - 1], up = t[r][k - 1];
    // Column 17 climbs from 0.598 to 64.049 and is interpolated in its logarithm: halfway between
    // 36.761 and 64.049 gives about 48.5, not 50.4. This needs positive entries, which some other
    // columns do not have.
    c[k - 1] = k == 17 ? std::exp((1 - f) * std::log(lo) + f * std::log(up))
                       : (1 - f) * lo + f * up;
  }
  // Stored as given, not held at the table's ends: for 0.97 the other coefficients are those of
  // 0.93.
  c[0] = lambda;
}

void goetzeexp(double lambda, double& a, double& b) {
  double c[kColumns];
  goetzecoeff(lambda, c);
  a = c[1];
  b = c[2];
}

// Joins two power laws at t = c[8], which is 0.851 for lambda 0.7: t^-a up to that point, -t^b
// beyond it, each with corrections if full is not 0. The leading terms alone differ in sign, so
// the short form steps from positive to negative there.
double goetzeg(double t, double lambda, int full) {
  double c[kColumns];
  goetzecoeff(lambda, c);
  const double a = c[1], b = c[2];
  if (t <= c[8]) {
    if (full == 0) return dpow0(t, -a);
    return dpow0(t, -a) - c[3] * dpow0(t, a) + c[4] * dpow0(t, 3 * a) -
           c[5] * dpow0(t, 5 * a);
  }
  if (full == 0) return -c[6] * dpow0(t, b);
  return dquot0(c[7], c[6]) * dpow0(t, -b) - c[6] * dpow0(t, b);
}

double goetzex(double w, double lambda, int full, int minscale) {
  double c[kColumns];
  goetzecoeff(lambda, c);
  const double a = c[1], b = c[2];
  // With minscale, w and the result are in units of c[16] and c[17]. For lambda 0.5 and w = 1, v
  // is 0.598, the full form gives about 1.195, and dividing by 1.194 leaves about 1.
  const double v = minscale != 0 ? w * c[16] : w;
  double x;
  // The short form adds both leading powers over the whole range; the full one picks a series by
  // comparing v, not w, with c[15]. c[10] is negative in each row, so subtracting its term raises
  // x.
  if (full == 0)
    x = c[9] * dpow0(v, a) + c[13] * dpow0(v, -b);
  else if (v > c[15])
    x = c[9] * dpow0(v, a) - c[10] * dpow0(v, -a) + c[11] * dpow0(v, -3 * a) -
        c[12] * dpow0(v, -5 * a);
  else
    x = c[13] * dpow0(v, -b) + c[14] * dpow0(v, b);
  return minscale != 0 ? x / c[17] : x;
}

}  // namespace orv
