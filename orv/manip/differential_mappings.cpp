// Operations: "of", differential and functional mappings y(x) -> y'(x').
//
// Every selected file gives one new file with the same header and z
// values: the channel steps of x, the differences of y, the derivative,
// the running integral from a lower bound, or y times or divided by a
// function of x.
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "directory/function_evaluation.h"
#include "manip/operations.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/spectra.h"
#include "support/numerics/work_arrays.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/interpolation.h"
#include "support/numerics/safe_math.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/text/integer_fields.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

// The answers of the last use, the defaults of the next.
struct Memory {
  // 1 to 3 work on neighbouring channels, 4 integrates, 5 multiplies by and 6 divides by the
  // function; 0 ends the command.
  int option = 0;
  double lower = 0.0;  // lower bound of the running integral
  int function = 0;
};
// describe, map_spectrum and map_file read the choices from here instead of taking them as
// arguments, so oprdifferential must fill it before the first file.
Memory mem;

// Owns nothing: map_file points x, y and dy into the shared work arrays, and the values last until
// those are filled again.
struct Spectrum {
  int n = 0;
  double* x;
  double* y;
  double* dy;
};

// The doc tag and line and the new y name and unit of the file.
struct Record {
  const char* tag;
  std::string line, name, unit;
};

// True when y is per unit of x, as with "meV" and "meV-1": the integral then has no unit, and
// describe leaves it empty.
bool units_cancel(CTxt xu, CTxt yu) { return Text<40>(xu.used() + "-1") == yu; }

// Builds the texts from the names and units of the input. For y = "S" and x = "E", option 3 names
// the result "dS/dE" and option 4 "I{S}(E)".
Record describe(CTxt t, CTxt xn, CTxt xu, CTxt yn, CTxt yu) {
  const std::string X = xn.used(), XU = xu.used(), Y = yn.used(),
                    YU = yu.used();
  Text<40> fname, funit;
  switch (mem.option) {
    case 1:
      return {"d", "y : = delta x", "delta " + X, XU};
    case 2:
      return {"d", "y : = delta y", "delta " + Y, YU};
    case 3:
      return {"d", "y : = dy/dx", "d" + Y + "/d" + X, YU + "/" + XU};
    case 4:
      return {"i", "y := Int " + nice_text(mem.lower) + "..x of y",
              "I{" + Y + "}(" + X + ")",
              units_cancel(xu, yu) ? "" : YU + "*" + XU};
    default: {
      const char* op = mem.option == 5 ? "*" : "/";
      // The same function is written twice, once with the name of x and once with its unit as
      // argument, to give the new name and the new unit. t already holds it with a plain "x" for
      // the doc line.
      orvfutxt(mem.function, fname, xn, "&exclu");
      orvfutxt(mem.function, funit, xu, "&exclu");
      return {"f", std::string("y := y ") + op + " " + t.used(),
              Y + op + fname.used(), YU + op + funit.used()};
    }
  }
}

// x', y', dy' of spectrum s into out; false after an error.
bool map_spectrum(const Spectrum& s, Spectrum& out, Err& error) {
  const int n = s.n;
  if (mem.option <= 3) {
    // One channel per pair of neighbours, placed midway: x = 1, 2, 4 gives x' = 1.5, 3 with steps
    // 1 and 2. A single channel leaves an empty spectrum.
    out.n = n - 1;
    for (int i = 0; i + 1 < n; ++i) {
      const double step = s.x[i + 1] - s.x[i];
      out.x[i] = 0.5 * (s.x[i] + s.x[i + 1]);
      // Error of a difference of two independent values: dy = 3 and 4 give 5. The derivative
      // divides it by the step, as it does y.
      const double spread =
          std::sqrt(s.dy[i] * s.dy[i] + s.dy[i + 1] * s.dy[i + 1]);
      switch (mem.option) {
        case 1:
          out.y[i] = step;
          out.dy[i] = 0;
          break;
        case 2:
          out.y[i] = s.y[i + 1] - s.y[i];
          out.dy[i] = spread;
          break;
        default:
          out.y[i] = (s.y[i + 1] - s.y[i]) / step;
          out.dy[i] = spread / step;
      }
    }
    return true;
  }
  out.n = n;
  if (mem.option == 4) {
    // Trapezoids are summed from the first channel and then shifted to be 0 at the lower bound.
    // For x = 0, 1, 2 and y = 1, 2, 4 the sums are 0, 1.5, 4.5; with the bound at 1 they become
    // -1.5, 0, 3.
    out.y[0] = 0;
    for (int i = 1; i < n; ++i)
      out.y[i] =
          out.y[i - 1] + (s.y[i - 1] + s.y[i]) / 2 * (s.x[i] - s.x[i - 1]);
    double at_lower = 0;
    linintpolarray(s.x, out.y, n, mem.lower, at_lower, 0.5, error);
    if (!error.ok()) return false;
    for (int i = 0; i < n; ++i) {
      out.x[i] = s.x[i];
      out.y[i] -= at_lower;
      // The integral carries no error estimate; the input dy is not used.
      out.dy[i] = 0;
    }
    return true;
  }
  for (int i = 0; i < n; ++i) {
    double f = 0, df = 0;
    // The function counts as exact: its df does not enter the error, which is scaled by f just
    // like y.
    orvfuval(mem.function, f, df, s.x[i], 0, 0, 0, error);
    if (!error.ok()) return false;
    out.x[i] = s.x[i];
    out.y[i] = mem.option == 5 ? f * s.y[i] : dquot0(s.y[i], f);
    out.dy[i] = mem.option == 5 ? f * s.dy[i] : dquot0(s.dy[i], f);
  }
  return true;
}

void map_file(int j, Err& error) {
  int jout = 0, J = 0, nKout = 0;
  olfheaddup(j, 0, jout, J, nKout, error);
  Text<40> xn, xu, yn, yu, t;
  olfcnug(j, "x", xn, xu, error);
  olfcnug(j, "y", yn, yu, error);
  if (!error.ok()) return;
  // Tested before the loop, so an undefined function ends the command before a spectrum is read.
  if (mem.option >= 5) {
    orvfutxt(mem.function, t, "x", "&exclu");
    if (t == "&undefined")
      return error.set(" chosen function f(x) is undefined");
  }
  const Record r = describe(t, xn, xu, yn, yu);
  olfcomadd(jout, r.tag, r.line, error);
  olfcnup(jout, "y", r.name, r.unit, error);
  for (int K = 1; K <= J && error.ok(); ++K) {
    Spectrum s{0, iwrk.x(1), iwrk.y(1), iwrk.dy(1)};
    // Separate arrays for input and output: map_spectrum still needs the old x and y of a channel
    // after writing the new ones.
    Spectrum out{0, iwrk.x(2), iwrk.y(2), iwrk.dy(2)};
    olfgetxyd(j, K, s.n, s.x, s.y, s.dy, error);
    if (!error.ok()) return;
    // Steps and trapezoids depend on the order of the channels, so options 1 to 4 insist on sorted
    // x. Options 5 and 6 treat every channel alone and take x in any order.
    if (mem.option <= 4 && irsorted(s.x, s.n) != 2)
      return error.set(" spectrum" + cl3(K).str() + " is not sorted");
    if (!map_spectrum(s, out, error)) return;
    olfcopz(j, jout, K, K, error);
    // Must come after the mapping and before the storing, so that an overflow or a bad quotient
    // does not reach the file.
    zero_not_finite(K, out.n, out.x, out.y, out.dy);
    olfputxyd(jout, K, out.n, out.x, out.y, out.dy, error);
  }
  if (error.ok()) olfclos(jout, J, error);
}

}  // namespace

// The in-place flag is ignored: the inputs always stay.
void oprdifferential(int count, const int numbers[], int /*in_place*/,
                     Err& error) {
  if (count <= 0) return error.set(" ");
  std::cout << " Mappings y(x) -> \n"
               "    (1) delta x           (2) delta y\n"
               "    (3) dy / dx           (4) I_a^x dx' y(x')\n"
               "    (5) y*f(x)            (6) y/f(x)\n";
  mem.option = iaskdmu(" Option", mem.option, 0, 6);
  if (mem.option == 0) return error.set(" ");
  if (mem.option == 4)
    mem.lower = raskd(" Lower integration boundary", mem.lower);
  if (mem.option >= 5)
    mem.function = iaskdmu(" Function f(x) no.", mem.function, 0, 49);
  for (int f = 0; f < count && error.ok(); ++f) map_file(numbers[f], error);
}

}  // namespace orv
