// Channel manipulations: "mcm", y replaced by f(y), f tabulated by the
// spectra of another file (its x the arguments, its y the values, its dy
// their errors) and interpolated linearly.
#include <cmath>
#include <vector>

#include "directory/spectrum_correspondence.h"
#include "manip/channels/channel_groups.h"
#include "manip/channels/channels.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/interpolation.h"
#include "support/numerics/sorted_grid.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"

namespace orv {

namespace {

// The tabulated function: arguments a, values v, errors e of m points.
struct Table {
  const double* a;
  const double* v;
  const double* e;
  int m;
};

// f(y) and its error for channel y with error dy: the segment that holds
// y, evaluated (and extended as a line) at y and y -+ dy; false when y
// lies outside the arguments.
bool map_channel(const Table& t, double& y, double& dy) {
  const int p = irpos(t.a, t.m, y, "l");
  if (p < 2 || p > t.m) return false;
  auto at = [&](double v, double& f, double& e) {
    linintpol(v, t.a[p - 2], t.a[p - 1], t.v[p - 2], t.v[p - 1], t.e[p - 2],
              t.e[p - 1], f, e);
  };
  double f = 0, e = 0, fm = 0, em = 0, fp = 0, ep = 0;
  at(y, f, e);
  at(y - dy, fm, em);
  at(y + dy, fp, ep);
  y = f;
  dy = (std::sqrt((fm - f) * (fm - f) + em * em) +
        std::sqrt((fp - f) * (fp - f) + ep * ep)) /
       2;
  return true;
}

void map_spectrum(int j, int k, int K, int K2, int out, Err& error) {
  double* x = iwrk.x(1);
  double* y = iwrk.y(1);
  double* dy = iwrk.dy(1);
  const int n = read_input(j, K, error);
  int m = 0;
  if (error.ok()) olfgetxyd(k, K2, m, iwrk.x(3), iwrk.y(3), iwrk.dy(3), error);
  if (!error.ok()) return;
  const Table t{iwrk.x(3), iwrk.y(3), iwrk.dy(3), m};
  for (int i = 0; i < n; ++i)
    if (!map_channel(t, y[i], dy[i]))
      return error.set(" too less values for f(y) ");
  zero_not_finite(K, n, x, y, dy);
  olfcopz(j, out, K, K, error);
  if (error.ok()) olfputxyd(out, K, n, x, y, dy, error);
}

}  // namespace

void orgchsubs(int count, const int numbers[], int in_place, Err& error) {
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    int out = 0, nK = 0, nKout = 0;
    olfheaddup(j, in_place, out, nK, nKout, error);
    if (!error.ok()) return;
    const int k = iask("f(y) from File ?");
    std::vector<int> pairs(kMaxSpectra);
    int nk = 0;
    getk2k(j, k, nk, pairs.data(), error);
    Text<64> title;
    if (error.ok()) tolfg(k, "tit", title, error);
    if (error.ok())
      olfcomadd(out, "_",
                Text<63>("y -> f(y) according to " + title.sub(1, 40).used()),
                error);
    for (int K = 1; K <= nK && error.ok(); ++K)
      map_spectrum(j, k, K, pairs[K - 1], out, error);
    if (error.ok()) olfclos(out, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
