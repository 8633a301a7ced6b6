// Numeric helpers: sortedness, equidistance and positions in a grid.
#include "support/numerics/sorted_grid.h"

#include <cmath>

#include "support/crash.h"
#include "support/numerics/range_tests.h"

namespace orv {

// The order is judged pair by pair, but the two end points alone fix which direction is tested:
// {3, 1, 2} counts as descending since 2 < 3, and the rise from 1 to 2 then gives 0.
int irsorted(const double* x, int n) {
  if (n <= 1) return 3;
  bool descending = x[n - 1] < x[0];
  int result = descending ? -2 : 2;
  for (int i = 1; i < n; ++i) {
    double a = x[i - 1], b = x[i];
    if (descending ? b > a : b < a) return 0;
    // True for equal values and for a NaN on either side. The weaker result stays once set, but a
    // later pair can still return 0.
    if (!(a < b) && !(b < a)) result = descending ? -1 : 1;
  }
  return result;
}

void checkscale(int n, const double* x, double tol, bool& equidistant,
                double& step) {
  if (n <= 1) {
    equidistant = false;
    return;
  }
  // Negative for a falling grid, so the tolerance below uses |step|. It is set even when the grid
  // proves not equidistant.
  step = (x[n - 1] - x[0]) / (n - 1);
  equidistant = true;
  for (int i = 1; i < n; ++i) {
    if (std::fabs(x[i] - x[i - 1] - step) > tol * std::fabs(step)) {
      equidistant = false;
      return;
    }
  }
}

namespace {

int first_not_below(const double* x, int n, double v) {
  for (int i = 1; i <= n; ++i)
    if (v <= x[i - 1]) return i;
  return n + 1;
}

int last_not_above(const double* x, int n, double v) {
  // Scanned from the top, so the highest of several equal points wins.
  for (int i = n; i >= 1; --i)
    if (x[i - 1] <= v) return i;
  return 0;
}

// Nearer of the points b and b + 1 around v; a tie goes right.
int nearer(const double* x, int b, double v) {
  return v - x[b - 1] < x[b] - v ? b : b + 1;
}

// "r" from the guess: right while the next point is <= v, else left while
// the current one is > v.
int walk_right_position(const double* x, int n, double v, int guess) {
  // The clamp keeps the first reads inside the grid; the walk down may still end at 0.
  int i = iinside(guess, 1, n);
  while (i < n && x[i] <= v) ++i;
  while (i >= 1 && x[i - 1] > v) --i;
  return i;
}

int nearest_from_left(const double* x, int n, double v) {
  for (int i = 1; i < n; ++i) {
    // Checked before v is compared, so a fall at this pair is reported even if v would end the
    // search here.
    if (x[i] < x[i - 1]) absturz1("irPos", "unsorted data");
    if (v <= x[i]) return nearer(x, i, v);
  }
  return n;
}

}  // namespace

int irpos(const double* x, int n, double v, CTxt dir) {
  if (dir == "l") return first_not_below(x, n, v);
  if (dir == "r") return last_not_above(x, n, v);
  if (dir != "n") absturz1("irPos", "dir o.o.r.");
  if (v <= x[0]) return 1;
  if (v >= x[n - 1]) return n;
  return nearest_from_left(x, n, v);
}

int irposopt(const double* x, int n, double v, CTxt dir, int guess) {
  if (dir == "l") return first_not_below(x, n, v);
  if (dir == "r") return walk_right_position(x, n, v, guess);
  if (dir != "n") absturz1("irPosOpt", "dir o.o.r.");
  if (v <= x[0]) return 1;
  // Past these exits a number v lies inside an ascending grid, so the walk ends in 1 .. n - 1 and
  // nearer can read the point after it.
  if (v >= x[n - 1]) return n;
  return nearer(x, walk_right_position(x, n, v, guess), v);
}

}  // namespace orv
