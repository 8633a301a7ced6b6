// Grid commands: "mgi" and "mge", interpolation onto the grid and filling
// of the grid points beyond the spectrum.
#include <cmath>
#include <iostream>
#include <string>

#include "manip/grid_commands.h"
#include "manip/grid_dialog.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/array_helpers.h"
#include "support/numerics/cubic_spline.h"
#include "support/numerics/interpolation.h"
#include "support/numerics/range_tests.h"
#include "support/numerics/sorted_grid.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/questions/pair_questions.h"
#include "support/questions/real_question.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

// The answers of the last use, the defaults of the next.
struct Memory {
  int option = 1;
  int left = 1, right = 1;    // extrapolation modes
  int nleft = 1, nright = 1;  // neighbours of mode 4
  int fill = 2;               // 2 by 0, 3 by the global constant
  double lconst = 0, rconst = 0, gconst = 0;
  bool accept = false;        // the last decision of option 3
};
Memory mem;

// The choices of one command.
struct Choice {
  int mode = 0;  // 0 "mgi", 1 "mge"
  int left = 1, right = 1;
  double tolerance = 0.001;
};

double fill_value() { return mem.fill == 3 ? mem.gconst : 0.0; }

void print_lines(std::initializer_list<const char*> lines) {
  for (const char* l : lines) std::cout << l << '\n';
}

// The extrapolation questions of "mge"; false when the command ends.
bool ask_extrapolation(Choice& c, Err& error) {
  if (mem.option <= 2) {
    print_lines({" extrapolation mode :", "    (1) don't extrapolate",
                 "    (2) by 0", "    (3) by a global constant",
                 "    (4) by a constant, from neighbours"});
    // A mode outside 0 to 4 is refused and is not the next default.
    int left = 0, right = 0;
    i2fraged(" Option for left, right side", left, right, mem.left, mem.right);
    const bool known = 0 <= left && left <= 4 && 0 <= right && right <= 4;
    if (known) {
      mem.left = left;
      mem.right = right;
    }
    if (left == 0 || right == 0) {
      error.set(" ");
      return false;
    }
    if (!known) {
      error.set("invalid choice");
      return false;
    }
    if (mem.left == 3)
      mem.lconst = raskd(" Extrapolation: left constant", mem.lconst);
    if (mem.left == 4)
      mem.nleft = iaskdmu(" Extrapolation: # left neighbours", mem.nleft, 1,
                          WorkArrays::kChannels);
    if (mem.right == 3)
      mem.rconst = raskd(" Extrapolation : right constant", mem.rconst);
    if (mem.right == 4)
      mem.nright = iaskdmu(" Extrapolation : # right neighbours", mem.nright,
                           1, WorkArrays::kChannels);
  } else {
    print_lines({" fill points :", "    (2) by 0",
                 "    (3) by a global constant"});
    // 0 and 1 end the command and are not kept: the fill option stays
    // one with a fill value.
    const int fill = iaskdumu(" Option", mem.fill, 0, 3);
    if (fill <= 1) {
      error.set(" ");
      return false;
    }
    mem.fill = fill;
    mem.left = mem.right = fill;
    if (fill == 3) {
      mem.gconst = raskd(" Extrapolation constant", mem.gconst);
      mem.lconst = mem.rconst = mem.gconst;
    }
  }
  c.left = mem.left;
  c.right = mem.right;
  return true;
}

bool ask_dialog(Choice& c, Err& error) {
  print_lines({" interpolation mode :", "    (1) linear", "    (2) cubic spline",
               "    (3) don't interpolate", "    (4) overwrite all"});
  mem.option = iaskdumu(" Option", mem.option, 0, 4);
  if (mem.option == 0) {
    error.set(" ");
    return false;
  }
  c.tolerance = 0.001;
  if (c.mode == 0) {
    c.left = c.right = 1;
    return true;
  }
  return ask_extrapolation(c, error);
}

struct Input {
  int m = 0;
  double *x, *y, *dy;
};

[[noreturn]] void spline_failure(const char* what, int ifail) {
  absturz("OrgGrid", std::string(what) + cr4(ifail).str());
}

// The spline through the input, evaluated on g[l .. r] (0-based).
void by_spline(const Input& in, const double* g, int l, int r, double* y,
               double* dy, Err& error) {
  if (in.m < 4) return error.set(" Spectra (f0) too short");
  if (in.m > 16380) return error.set(" Spectra (f0) too long");
  double* knots = iwrk.y(3);
  double* coef = iwrk.dy(3);
  int ifail = 1;
  e01baf(in.m, in.x, in.y, knots, coef, WorkArrays::kChannels, ifail);
  if (ifail != 0) spline_failure("E01BAF ifail=", ifail);
  for (int i = l; i <= r; ++i) {
    e02bbf(in.m + 4, knots, coef, g[i], y[i], ifail);
    if (ifail != 0) spline_failure("E01BBF ifail=", ifail);
    dy[i] = 0.0;
  }
}

// Option 3: the nearest channel, taken when close enough or accepted.
void by_nearest(const Input& in, const double* g, int l, int r, Choice& c,
                double* y, double* dy, Err& error) {
  for (int i = l; i <= r; ++i) {
    const int k = irpos(in.x, in.m, g[i], "n");
    const double xk = in.x[k - 1];
    // After "change tol(3)" the point is tested again.
    for (;;) {
      if (std::fabs(g[i] - xk) <= (std::fabs(g[i]) + std::fabs(xk)) * c.tolerance) {
        mem.accept = true;
        break;
      }
      std::cout << " found old x=" << nice_text(xk) << " for new "
                << nice_text(g[i]) << " ?\n";
      const int a = iaskdumu(" Accept(1), skip(2), change tol(3)", 2, 0, 3);
      if (a == 0) return error.set(" ");
      if (a == 3) {
        c.tolerance = raskd(" Tolerance", c.tolerance);
        continue;
      }
      mem.accept = a == 1;
      break;
    }
    if (mem.accept) {
      y[i] = in.y[k - 1];
      dy[i] = in.dy[k - 1];
    } else {
      y[i] = fill_value();
      dy[i] = 0.0;
    }
  }
}

void by_line(const Input& in, const double* g, int l, int r, double* y,
             double* dy) {
  for (int i = l; i <= r; ++i) {
    const int lo = irpos(in.x, in.m, g[i], "r") - 1;
    const int hi = irpos(in.x, in.m, g[i], "l") - 1;
    // A grid point on a data point takes that point as it is: the mean of
    // the point with itself would divide its error by sqrt 2.
    if (lo == hi) {
      y[i] = in.y[lo];
      dy[i] = in.dy[lo];
      continue;
    }
    linintpol(g[i], in.x[lo], in.x[hi], in.y[lo], in.y[hi], in.dy[lo],
              in.dy[hi], y[i], dy[i]);
  }
}

// The value that extrapolation mode gives beyond one side: mode 4 the mean
// of n overlap values starting at first (0-based), step +1 or -1.
bool side_value(int mode, double constant, int n, const double* y, int first,
                int step, int overlap, double& v) {
  if (mode == 2) v = 0.0;
  if (mode == 3) v = constant;
  if (mode == 4) {
    if (overlap < n) return false;
    double s = 0.0;
    for (int k = 0; k < n; ++k) s += y[first + k * step];
    v = s / n;
  }
  return true;
}

// Spectrum j of file k onto the grid; the output in X 3, Y 2, DY 2.
void one_spectrum(int k, int jout, int j, Choice& c, Err& error) {
  Input in{0, iwrk.x(1), iwrk.y(1), iwrk.dy(1)};
  olfgetxyd(k, j, in.m, in.x, in.y, in.dy, error);
  int n = 0;
  setgridk(j, n, error);
  if (!error.ok()) return;
  double* g = iwrk.x(3);
  double* y = iwrk.y(2);
  double* dy = iwrk.dy(2);
  rcopy(g, 1, n, 1, iwrk.x(2), 1, 1);
  if (irsorted(in.x, in.m) < 2) return error.set(" x-scale of file f0 is not sorted");
  if (irsorted(g, n) < 2) return error.set(" x-scale of file f1 is not sorted");
  const int l = irpos(g, n, in.x[0], "l") - 1;
  const int r = irpos(g, n, in.x[in.m - 1], "r") - 1;
  if (r < l) return error.set(" there is no overlap of f0 and f1");
  switch (mem.option) {
    case 1:
      by_line(in, g, l, r, y, dy);
      break;
    case 2:
      by_spline(in, g, l, r, y, dy, error);
      break;
    case 3:
      by_nearest(in, g, l, r, c, y, dy, error);
      break;
    default:
      rset(y, l + 1, r + 1, 1, fill_value());
      rset(dy, l + 1, r + 1, 1, 0.0);
      break;
  }
  if (!error.ok()) return;
  const int overlap = r - l + 1;
  double lv = 0, rv = 0;
  const bool left = c.mode == 1 && c.left >= 2;
  const bool right = c.mode == 1 && c.right >= 2;
  if (left && !side_value(c.left, mem.lconst, mem.nleft, y, l, 1, overlap, lv))
    return error.set(" too many left neighbours required");
  if (right &&
      !side_value(c.right, mem.rconst, mem.nright, y, r, -1, overlap, rv))
    return error.set(" too many right neighbours required");
  int count = n;
  if (right) {
    rset(y, r + 2, n, 1, rv);
    rset(dy, r + 2, n, 1, 0.0);
  } else {
    count = r + 1;
  }
  int from = 0;
  if (left) {
    rset(y, 1, l, 1, lv);
    rset(dy, 1, l, 1, 0.0);
  } else {
    from = l;
    count -= l;
  }
  olfcopz(k, jout, j, j, error);
  zero_not_finite(j, count, g + from, y + from, dy + from);
  olfputxyd(jout, j, count, g + from, y + from, dy + from, error);
}

}  // namespace

void gridintext(int mode, int count, const int numbers[], int in_place,
                Err& error) {
  if (count <= 0) return error.set(" ");
  Text<80> doc;
  setgridchoice(1, doc, error);
  if (!error.ok()) return;
  Choice c;
  c.mode = mode;
  if (!ask_dialog(c, error)) return;
  for (int f = 0; f < count && error.ok(); ++f) {
    const int k = numbers[f];
    int jout = 0, nK = 0, nKout = 0;
    olfheaddup(k, in_place, jout, nK, nKout, error);
    if (!error.ok()) return;
    if (qolfgdef(k, "?cu", 0, error)) return error.set(" File is a curve");
    setgridj(k, error);
    const std::string text =
        std::string(mode == 0 ? "intrapol'd/" : "extrapol'd/") + doc.used();
    olfcomadd(jout, mode == 0 ? "I" : "E", text.substr(0, 91), error);
    for (int j = 1; j <= nK && error.ok(); ++j)
      one_spectrum(k, jout, j, c, error);
    if (error.ok()) olfclos(jout, nK, error);
  }
}

}  // namespace orv
