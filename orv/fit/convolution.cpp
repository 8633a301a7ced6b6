// Resolution convolution: the prepared grid and resolution (one record for
// the program), the preparation and the evaluation.
#include "fit/convolution.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "fit/models/catalogue.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/interpolation.h"
#include "support/numerics/range_tests.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"

namespace orv {

using Points = std::vector<double>;

// The preparation of one spectrum. A thread's own record has room for the
// largest; one taken apart holds what its spectrum needs.
struct Cufuco {
  int flag = 0;         // 1: convolve with the resolution
  int equidistant = 0;  // 1: one evaluation on the extended grid
  int n = 0;            // abscissae of the preparation
  Points x;             // the abscissae
  int nE = 0;           // points of the grid
  Points grid;          // where the model is evaluated
  int nR = 0;           // resolution points
  Points xr;            // resolution abscissae
  Points r;             // normalised weights
  Points t;             // model values on the grid
};

namespace {

// The preparation that cuconvval of this thread evaluates with: one taken
// apart, or else the thread's own last one.
thread_local Cufuco* in_use = nullptr;

Cufuco& own_record() {
  thread_local Cufuco record = [] {
    Cufuco u;
    for (Points* p : {&u.x, &u.grid, &u.xr, &u.r, &u.t})
      p->assign(kMaxConvolutionPoints, 0.0);
    return u;
  }();
  return record;
}

Cufuco& cufuco() { return in_use ? *in_use : own_record(); }

struct Fitparfil {
  int n = 0;
  Points x = Points(kMaxChannels);
  Points y = Points(kMaxChannels);
};

Fitparfil& parameter_file() {
  static Fitparfil record;
  return record;
}

// Kept for the run.
double tolerance = 1e-5;   // equidistance and zero-point tests
int last_resolution = 0;   // " Convolute with file" answer

// y[0..n-1] += a t[0..n-1]; t and y never overlap (t is the record's own
// array), which lets the compiler run the loop on vectors.
void add_scaled(int n, double a, const double* __restrict t,
                double* __restrict y) {
  for (int i = 0; i < n; ++i) y[i] += a * t[i];
}

// The channel (1-based) of the resolution nearest 0, or an error text when
// the resolution is not sorted or has too few channels on either side.
int zero_channel(const Cufuco& u, Err& error) {
  if (irsorted(u.xr.data(), u.nR) != 2) {
    error.set("conv-file not sorted");
    return 0;
  }
  if (u.xr[0] > 0) {
    error.set("conv-file doesn't contain 0.");
    return 0;
  }
  const int c = irposopt(u.xr.data(), u.nR, 0.0, "n", u.nR / 2);
  if (c < 3 || c > u.nR - 2)
    error.set("not enough positiv or negativ channels in conv-file");
  return c;
}

bool zero_point_off(const Cufuco& u, int c) {
  const double hc = 0.5 * (u.xr[c + 1] - u.xr[c - 1]);
  return std::fabs(u.xr[c]) > tolerance * hc;
}

// Asks for a larger tolerance until the point c (0-based) of the
// resolution lies at 0 within it; false when the user quits.
bool zero_point_accepted(const Cufuco& u, int c) {
  while (zero_point_off(u, c)) {
    gong(9);
    std::cout << " grid of conv-file doesn't contain an entry 0.\n";
    const double answer = raskdmu(" Tolerance (0=quit)", tolerance, 0.0, 1.0);
    if (answer <= 1e-12) return false;
    tolerance = answer;
  }
  return true;
}

// Divides the resolution by its sum (equidistant) or its integral.
// The resolution divided by its sum (equidistant) or its integral. A
// resolution with a negative value is refused in both cases: the integral
// of one that is not equidistant may be positive while its weights are
// nonsense, and the fit would end "success" on them.
void normalise(Cufuco& u, bool equidistant, Err& error) {
  double norm = 0.0;
  if (equidistant) {
    for (int i = 0; i < u.nR; ++i) norm += u.r[i];
  } else {
    std::cout << " WARNING/ Conv File not equidist/ not tested\n";
    gong(2);
    norm = rintegralxy(u.xr.data(), u.r.data(), u.nR);
  }
  const bool negative =
      std::any_of(u.r.begin(), u.r.begin() + u.nR, [](double r) { return r < 0; });
  if (negative || !(norm > 0.0))
    return error.set("conv-file data are zero or negative");
  for (int i = 0; i < u.nR; ++i) u.r[i] /= norm;
}

// Steps 2 to 8 of the preparation; errors without their prefix, and a
// blank text for the quit at the tolerance question.
void prepare_resolution(Cufuco& u, int kR, int jR, Err& error, bool& olf) {
  bool equidistant = false;
  double h = 0.0;
  checkscale(u.n, u.x.data(), tolerance, equidistant, h);
  if (equidistant && h <= 0) return error.set("1st file not in ascending order");
  olfgetxy(kR, jR, u.nR, u.xr.data(), u.r.data(), error);
  if (!error.ok()) {
    olf = true;
    return;
  }
  const int c = zero_channel(u, error);
  if (!error.ok()) return;
  if (!zero_point_accepted(u, c - 1)) {
    olf = true;
    return error.set(" ");
  }
  bool equidistant_r = false;
  double hr = 0.0;
  checkscale(u.nR, u.xr.data(), tolerance, equidistant_r, hr);
  normalise(u, equidistant_r, error);
  if (!error.ok()) return;
  u.equidistant = equidistant && equidistant_r && qeqeps(h, hr);
  if (!u.equidistant) return;
  u.nE = u.n + u.nR - 1;
  if (u.nE > kMaxConvolutionPoints) return error.set("spectra too long");
  const double m = 0.5 * (h + hr);
  for (int k = 1; k <= u.nE; ++k)
    u.grid[k - 1] = u.x[0] - (u.nR - c) * m + (k - 1) * m;
}

}  // namespace

int jcuconvask(int curve_flag, int conv_flag) {
  if (curve_flag == 0 || conv_flag == 0) return 0;
  last_resolution =
      iaskd(" Convolute with file (0=no convolution)", last_resolution);
  return last_resolution;
}

void cuconvprep(const double x[], int n, int kR, int jR, Err& error) {
  if (n < 1 || n > kMaxConvolutionPoints) absturz("CuConvPrep", "n1 o.o.r.");
  Cufuco& u = cufuco();
  u.flag = kR != 0 ? 1 : 0;
  u.equidistant = 0;
  u.n = n;
  std::copy(x, x + n, u.x.begin());
  u.nE = n;
  std::copy(x, x + n, u.grid.begin());
  if (u.flag == 0) return;
  bool unprefixed = false;
  prepare_resolution(u, kR, jR, error, unprefixed);
  if (!error.ok() && !unprefixed) insert(error, 1, "Convolution impossible/ ");
  if (u.equidistant == 0) {
    u.nE = n;
    std::copy(x, x + n, u.grid.begin());
  }
}

void cuconvval(int ifu, const double p[], double y[], Err& error) {
  Cufuco& u = cufuco();
  if (u.flag == 0) return cufuval(ifu, p, u.grid.data(), y, u.n, error);
  if (u.equidistant) {
    cufuval(ifu, p, u.grid.data(), u.t.data(), u.nE, error);
    if (!error.ok()) return;
    // y(i) = sum over j of r(j) t(i + nR - 1 - j), added in the order of j
    // for all i at once (the inner loop runs along y and t).
    std::fill(y, y + u.n, 0.0);
    for (int j = 0; j < u.nR; ++j)
      add_scaled(u.n, u.r[j], u.t.data() + u.nR - 1 - j, y);
    return;
  }
  std::fill(y, y + u.n, 0.0);
  for (int j = 0; j < u.nR; ++j) {
    for (int i = 0; i < u.n; ++i) u.grid[i] = u.x[i] - u.xr[j];
    cufuval(ifu, p, u.grid.data(), u.t.data(), u.n, error);
    if (!error.ok()) return;
    for (int i = 0; i < u.n; ++i) y[i] += u.r[j] * u.t[i];
  }
}

bool cuconvprep_asks(int kR, int jR) {
  auto u = std::make_unique<Cufuco>();
  u->xr.assign(kMaxConvolutionPoints, 0.0);
  u->r.assign(kMaxConvolutionPoints, 0.0);
  Err error;
  olfgetxy(kR, jR, u->nR, u->xr.data(), u->r.data(), error);
  if (!error.ok()) return false;
  const int c = zero_channel(*u, error);
  return error.ok() && zero_point_off(*u, c - 1);
}

PreparedConvolution take_convolution() {
  const Cufuco& u = cufuco();
  auto p = std::make_shared<Cufuco>();
  p->flag = u.flag;
  p->equidistant = u.equidistant;
  p->n = u.n;
  p->nE = u.nE;
  p->nR = u.nR;
  auto part = [](const Points& from, int count) {
    return Points(from.begin(), from.begin() + count);
  };
  p->x = part(u.x, u.n);
  p->grid = part(u.grid, std::max(u.nE, u.n));
  p->xr = part(u.xr, u.flag ? u.nR : 0);
  p->r = part(u.r, u.flag ? u.nR : 0);
  p->t = Points(std::max(u.nE, u.n));
  return p;
}

void use_convolution(Cufuco* p) { in_use = p; }

void cufpfprep(int kP, int jP, Err& error) {
  if (kP == 0) return;
  Fitparfil& f = parameter_file();
  olfgetxy(kP, jP, f.n, f.x.data(), f.y.data(), error);
}

ParameterTable fitparfil() {
  const Fitparfil& f = parameter_file();
  return {f.x.data(), f.y.data(), f.n};
}

}  // namespace orv
