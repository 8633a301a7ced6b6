// "cg": curve files evaluated on a grid of the output-grid dialog, plain or
// convolved with a resolution, the parameters kept as z coordinates.
#include <string>

#include "directory/spectrum_correspondence.h"
#include "directory/z_helpers.h"
#include "fit/convolution.h"
#include "manip/grid_commands.h"
#include "manip/grid_dialog.h"
#include "shell/memory/coordinates.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/work_arrays.h"
#include "support/questions/integer_question.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// The curve file's pairings and counts for one output.
struct Curve {
  // Counts from the curve file's header: ifu from "fu#", nP from "#fit-par" and nZ from "#Z".
  // one_spectrum compares nP and nZ with what each spectrum really holds.
  int ifu = 0, nP = 0, nZ = 0;
  // File numbers of the resolution and of the parameter file. 0 means none: no convolution, no
  // extra parameters.
  int resolution = 0, parameters = 0;
  // Entry j - 1 of either map is the spectrum paired with curve spectrum j. A map is filled when
  // its file number above is not 0, and is read under the same condition.
  int rmap[kMaxSpectra] = {};
  int pmap[kMaxSpectra] = {};
};

// "fil" with "-" appended, a last "-" turned into "="; "tit" prefixed.
void name_output(int k, int jout, Err& error) {
  Text<40> fil;
  Text<80> tit;
  tolfg(k, "fil", fil, error);
  tolfg(k, "tit", tit, error);
  std::string name = fil.used();
  // "fitA" becomes "fitA-" and "fitA-" becomes "fitA=". The empty test comes first because back()
  // of an empty string is undefined; an empty name ends up as "-".
  if (!name.empty() && name.back() == '-') name.back() = '=';
  else name += "-";
  tolfp(jout, "fil", name, error);
  tolfp(jout, "tit", "evaluated " + tit.used(), error);
}

// The parameter coordinates become z coordinates nZ + 1 .. nZ + nP.
void move_parameter_names(int k, int jout, const Curve& c, Err& error) {
  for (int ip = 1; ip <= c.nP; ++ip) {
    const std::string label = "p" + cl2(ip).str();
    Text<40> name, unit;
    olfcnug(k, label, name, unit, error);
    // The output holds y(x) instead of parameters, so the copied p coordinates are blanked here
    // and live on as z coordinates.
    olfcnup(jout, label, " ", " ", error);
    for (int iz = 1; iz <= c.nZ; ++iz) {
      Text<40> zname, zunit;
      // A lookup of its own error text: a z name that cannot be read is passed over instead of
      // ending the command.
      Err probe;
      olfcnug(k, zlabel(iz), zname, zunit, probe);
      if (probe.ok() && zname == name) {
        append(name, "[fit]");
        break;
      }
    }
    olfcnup(jout, zlabel(c.nZ + ip), name, unit, error);
  }
}

bool prepare(int k, int jout, CTxt doc, Curve& c, Err& error) {
  if (!qolfgdef(k, "?cu", 0, error)) {
    error.set(" File is no curve");
    return false;
  }
  c.ifu = iolfg(k, "fu#", error);
  const bool conv = qolfgdef(k, "?conv", 0, error);
  c.resolution = jcuconvask(1, conv ? 1 : 0);
  int nk = 0;
  if (c.resolution != 0) getk2k(k, c.resolution, nk, c.rmap, error);
  const int pf = iolfgdef(k, "fit-par-file#", 0, error);
  c.parameters = 0;
  if (pf != 0) {
    c.parameters = iaskdmu(" Parameter file", pf, 1, 99);
    getk2k(k, c.parameters, nk, c.pmap, error);
  }
  iolfp(jout, "?cu", 0, error);
  iolfp(jout, "plot-sy#", 0, error);
  c.nP = iolfg(k, "#fit-par", error);
  c.nZ = iolfg(k, "#Z", error);
  if (!error.ok()) return false;
  // one_spectrum appends the nP parameters to the nZ values in an array of kMaxZ, so this test has
  // to pass before any spectrum is evaluated.
  if (c.nP + c.nZ > kMaxZ) {
    error.set("too many parameters (z+p)");
    return false;
  }
  move_parameter_names(k, jout, c, error);
  const std::string prefix = c.resolution ? "convoluted/" : "evaluated/";
  olfcomadd(jout, "=", (prefix + " " + CTxt(doc).used()).substr(0, 80), error);
  name_output(k, jout, error);
  return error.ok();
}

void one_spectrum(int k, int jout, int j, const Curve& c, Err& error) {
  int m = 0;
  // The y values of a curve spectrum are its parameters. p points into work array 1 and is read
  // again when z is filled, so the grid and the results use array 2.
  double* p = iwrk.y(1);
  olfgetxyd(k, j, m, iwrk.x(1), p, iwrk.dy(1), error);
  if (!error.ok()) return;
  if (m != c.nP) return error.set("INCONSISTENCY/ n<>nP");
  int n = 0;
  setgridk(j, n, error);
  if (!error.ok()) return;
  if (c.parameters) cufpfprep(c.parameters, c.pmap[j - 1], error);
  cuconvprep(iwrk.x(2), n, c.resolution,
             c.resolution ? c.rmap[j - 1] : 0, error);
  if (!error.ok()) return;
  double* y = iwrk.y(2);
  double* dy = iwrk.dy(2);
  cuconvval(c.ifu, p, y, error);
  if (!error.ok()) return;
  // The curve is calculated, not measured, so its errors are set to 0.
  for (int i = 0; i < n; ++i) dy[i] = 0.0;
  double z[kMaxZ];
  int nz = 0;
  olfgetz(k, j, nz, z, error);
  if (!error.ok()) return;
  if (nz != c.nZ) return error.set("INCONSISTENCY/ nZ<>nZ");
  // With z = 10 and parameters 2 and 3 the output gets z = 10, 2, 3, the order in which
  // move_parameter_names labelled them.
  for (int ip = 0; ip < c.nP; ++ip) z[c.nZ + ip] = p[ip];
  olfputz(jout, j, c.nZ + c.nP, z, error);
  zero_not_finite(j, n, iwrk.x(2), y, dy);
  olfputxyd(jout, j, n, iwrk.x(2), y, dy, error);
}

}  // namespace

// The grid is chosen once for all files, then set up per file by setgridj and per spectrum by
// setgridk, in that order.
void gridcurve(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  Text<80> doc;
  setgridchoice(0, doc, error);
  if (!error.ok()) return;
  for (int f = 0; f < count; ++f) {
    const int k = numbers[f];
    int jout = 0, nK = 0, nKout = 0;
    olfheaddup(k, 0, jout, nK, nKout, error);
    if (!error.ok()) return;
    Curve c;
    if (!prepare(k, jout, doc, c, error)) return;
    setgridj(k, error);
    for (int j = 1; j <= nK && error.ok(); ++j)
      one_spectrum(k, jout, j, c, error);
    if (!error.ok()) return;
    tensorcheckz(jout, error);
    olfclos(jout, nK, error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
