// Fourier transform units: direction, output coordinates and the phase
// factor of the kernel.
#include <iostream>
#include <string>

#include "directory/unit_conversion.h"
#include "shell/memory/coordinates.h"
#include "support/questions/text_question.h"
#include "support/questions/yes_no_question.h"
#include "transform/fourier_transforms.h"

namespace orv {

namespace {

// The answers of the last use, the defaults of the next.
struct Memory {
  Text<40> xname, xunit;
};
Memory mem;

// The default output y unit: blank for a density over the input x, the
// output x unit to the -1 for a blank unit, else the unit times x's unit.
std::string default_y_unit(CTxt yunit, CTxt xunit) {
  const std::string u = yunit.used(), a = xunit.used();
  if (!a.empty() && u == a + "-1") return "";
  if (u.empty()) return mem.xunit.used() + "-1";
  return u + "*" + a;
}

}  // namespace

void fourierunits(int jin, int jout, int& direction, double& F, Err& error) {
  Text<40> xname, xunit, yname, yunit;
  olfcnug(jin, "x", xname, xunit, error);
  olfcnug(jin, "y", yname, yunit, error);
  if (!error.ok()) return;
  const char c = xname(1);
  if (c == 't') {
    direction = 1;
  } else if (c == 'w' || c == 'f') {
    direction = 0;
  } else {
    std::cout << " input x coordinate is " << xname.used() << '\n';
    direction = qaskdi(" Treat as frequency/energy(0) or as time(1)", direction);
  }
  const double fin = direction ? unitsi("time", xunit, 1)
                               : unitsi("frequency", xunit, 2);
  if (!(fin > 0)) return error.set(" invalid unit");
  Text<40> def;
  if (direction) {
    def.set(mem.xname);
    replacet(def, "t", "f");
  } else {
    def.set("t");
  }
  // A coordinate and unit that are refused are not the next defaults.
  Text<40> xname_new, xunit_new;
  fragecd(" Output x coordinate", xname_new, def);
  fragecd(" Output x unit", xunit_new, mem.xunit);
  const double fout = unitsi(xname_new, xunit_new, direction ? 2 : 1);
  if (!(fout > 0)) return error.set(" invalid unit");
  mem.xname = xname_new;
  mem.xunit = xunit_new;
  Text<40> ydef(yname), ynew, unew;
  if (lenu(xname) > 0) replacet(ydef, xname, mem.xname);
  fragecd(" Output y coordinate ?", ynew, ydef);
  fragecd(" And its unit", unew, default_y_unit(yunit, xunit));
  F = fin * fout;
  olfcnup(jout, "x", mem.xname, mem.xunit, error);
  olfcnup(jout, "y", ynew, unew, error);
}

}  // namespace orv
