// "_tx": S(q,w) against energy transfer to counts against flight time per
// metre, and back.
//
// With tau0 = sqrt(a / E0), a = 5.2271 (msec/m)^2 meV, a channel moves
// with the Jacobian J(tau) = 2 a tau0 / tau^4, the product of |dw/dtau| =
// 2 a / tau^3 and k_f / k_i = tau0 / tau.
#include <cmath>
#include <iostream>

#include "directory/neutron_kinematics.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "support/questions/integer_question.h"
#include "transform/axis_transforms.h"
#include "transform/spectrum_rewrite.h"

namespace orv {

namespace {

// The single-precision constant of the Jacobian.
const double kA = double(5.2271f);

int option = 1;  // the previous answer, for the whole run

// The coordinates a direction requires of its input and gives its output.
struct Direction {
  const char* y_in_name;
  const char* y_in_unit;
  const char* wrong_input;
  const char* x_name;
  const char* x_unit;
  const char* y_name;
  const char* y_unit;
  const char* doc;
};

const Direction kToTof = {"S(q,w)", "meV-1", " call with S(q,w) [meV-1]",
                          "tof",    "msec/m", "dsig/dQdw", " ", "trafo w->tof"};
const Direction kToW = {"dsig/dQdw", " ", " call with dsig/dQdw[ ]",
                        "w",         "meV", "S(q,w)", "meV-1", "trafo tof->w"};

// Channels of one spectrum, transformed in the work arrays. A channel with
// w <= -E0 has no flight time: tau_of_w reports it and it is left out, as
// storing it at tau_of_w's stand-in 1 would break the order of the time
// axis and keep a channel that no neutron can reach.
void transform_channels(int& n, double* x, double* y, double* dy, double E0,
                        Err& error) {
  const double tau0 = std::sqrt(kA / E0);
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    double tau = x[i];
    if (option == 1) {
      tau = tau_of_w(x[i], E0);
      if (x[i] <= -E0) continue;
    } else {
      if (tau <= 0) return error.set("time-of-flight <= 0.");
    }
    const double J = 2.0 * kA * tau0 / std::pow(tau, 4);
    const double f = option == 1 ? J : 1.0 / J;
    x[kept] = option == 1 ? tau : w_of_tau(tau, E0, error);
    if (!error.ok()) return;
    y[kept] = y[i] * f;
    dy[kept] = dy[i] * f;
    ++kept;
  }
  if (kept < n)
    std::cout << " left out " << n - kept << " channels with w <= -E0\n";
  n = kept;
  // A flight time so short or an energy so near -E0 that the other axis
  // overflows has no place on it either.
  leave_out_unless_finite_x(n, x, y, dy);
}

void transform_file(int jin, int in_place, Err& error) {
  const Direction& d = option == 1 ? kToTof : kToW;
  int jout = 0, nK = 0, nKout = 0;
  olfheaddup(jin, in_place, jout, nK, nKout, error);
  Text<40> x_name, x_unit, y_name, y_unit;
  olfcnug(jin, "x", x_name, x_unit, error);
  olfcnug(jin, "y", y_name, y_unit, error);
  if (!error.ok()) return;
  if (!(y_name == d.y_in_name && y_unit == d.y_in_unit))
    return error.set(d.wrong_input);
  // E0 is read before anything is written, so that a refused file keeps
  // its coordinates under the in-place flag.
  const double E0 = rolfgg(jin, "E0", "meV", error);
  if (!error.ok()) return;
  if (E0 <= 0) return error.set("E0 <= 0.");
  olfcnup(jout, "x", d.x_name, d.x_unit, error);
  olfcnup(jout, "y", d.y_name, d.y_unit, error);
  olfcomadd(jout, "T", d.doc, error);

  rewrite_spectra(
      jin, jout, nK,
      [&](int& n, double* x, double* y, double* dy, Err& e) {
        transform_channels(n, x, y, dy, E0, e);
      },
      error);
  if (error.ok()) olfclos(jout, nK, error);
}

}  // namespace

void traachsex(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) return error.set(" ");
  std::cout << " transforms :\n"
               "    (1)  w   -> tof   (-1)  tof -> w   (S(q,w)<->tof-counts)\n";
  option = iaskdmu(" Option", option, -1, 1);
  if (option == 0) return;
  for (int f = 0; f < count && error.ok(); ++f)
    transform_file(numbers[f], in_place, error);
}

}  // namespace orv
