// On-line file layer: named quantities.
#include "shell/memory/named_quantities.h"

#include <iostream>
#include <vector>

#include "shell/memory/coordinates.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"

namespace orv {

namespace {

// Number of the z coordinate (of nZ) called name, 0 when there is none or
// the search failed (the error text tells). The unit of every coordinate
// read goes to unit.
int z_coordinate_named(int j, int nZ, CTxt name, Txt unit, Err& error) {
  Text<kCoordChars> zname;
  for (int c = 1; c <= nZ && error.ok(); ++c) {
    olfcnug(j, zlabel(c), zname, unit, error);
    // The first match wins when two coordinates share a name. Without a match, unit is left with
    // that of the last coordinate read.
    if (error.ok() && zname == name) return c;
  }
  return 0;
}

// The real parameter called name; report is the line printed when the
// lookup fails for another reason than an absent parameter.
double real_parameter(int j, CTxt name, Txt unit, const char* report,
                      Err& error) {
  const double value = rolfg(j, name, unit, error);
  // An absent parameter is an ordinary outcome and prints nothing; its "&pnf" text stays in error
  // for the caller.
  if (!error.ok() && !qsubstreq(error, 1, "&pnf")) std::cout << report << '\n';
  return value;
}

// x(i) of spectrum K.
double x_value(int j, int K, int i, Err& error) {
  // The buffers are static, so all calls share them and their contents last only until the next
  // call. Their size is the channel limit, since n is known only after the read.
  static std::vector<double> x(kMaxChannels), y(kMaxChannels);
  int n = 0;
  olfgetxy(j, K, n, x.data(), y.data(), error);
  if (!error.ok()) return 0.0;
  // i counts from 1: a spectrum of 3 channels accepts 1 to 3, while 0 and 4 set the error.
  if (i < 1 || i > n) {
    error.set("search for x/z/par: invalid index of x");
    return 0.0;
  }
  return x[i - 1];
}

// An earlier error is kept and gives 0; a unit mismatch sets its own error and also gives 0, so
// callers must test error and not the value.
double checked(double value, CTxt name, CTxt found, CTxt wanted, Err& error) {
  if (!error.ok()) return 0.0;
  return unit_agrees(name, found, wanted, error) ? value : 0.0;
}

}  // namespace

// Tries the z coordinates before the real parameters, so a z name hides a parameter with the same
// label.
double rzolfg(int j, int K, CTxt name, Txt unit, Err& error) {
  const int nZ = iolfg(j, "#Z", error);
  if (!error.ok()) return 0.0;
  const int c = z_coordinate_named(j, nZ, name, unit, error);
  // The error must be tested before c, because a failed search also returns 0 and would otherwise
  // be taken for an absent name.
  if (!error.ok()) {
    std::cout << "rzOlfG[CnuG]\n";
    return 0.0;
  }
  if (c == 0) return real_parameter(j, name, unit, "rzOlfG -> rOlfG", error);
  double z = 0.0;
  olfget1z(j, K, c, z, error);
  if (error.ok()) return z;
  std::cout << "rzOlfG[1Z]\n";
  return 0.0;
}

// The x name is compared first, and i matters only when it matches; for a z coordinate or a
// parameter i is ignored, even when out of range.
double rzxolfg(int j, int K, int i, CTxt name, Txt unit, Err& error) {
  Text<kCoordChars> xname;
  olfcnug(j, "x", xname, unit, error);
  if (!error.ok()) return 0.0;
  if (xname == name) return x_value(j, K, i, error);
  const int nZ = iolfg(j, "#Z", error);
  // If reading "#Z" failed, nZ is 0 and the search reads nothing; the test after it catches that
  // error too.
  const int c = z_coordinate_named(j, nZ, name, unit, error);
  if (!error.ok()) return 0.0;
  if (c == 0) return real_parameter(j, name, unit, "rzxOlfG -> rOlfG", error);
  double z = 0.0;
  olfget1z(j, K, c, z, error);
  return error.ok() ? z : 0.0;
}

// The unit is an input here, so the stored one is read into a local text and compared afterwards.
double rzolfgg(int j, int K, CTxt name, CTxt unit, Err& error) {
  Text<kUnitChars> found;
  const double value = rzolfg(j, K, name, found, error);
  return checked(value, name, found, unit, error);
}

double rzxolfgg(int j, int K, int i, CTxt name, CTxt unit, Err& error) {
  Text<kUnitChars> found;
  const double value = rzxolfg(j, K, i, name, found, error);
  return checked(value, name, found, unit, error);
}

// Options are worked through from left to right, and a later one is looked at only if the earlier
// ones found nothing. Empty options lead straight to the "&pnf" result. On the other error returns
// letter and index keep their old values.
void pcolffind(int j, CTxt options, CTxt name, Txt unit, Txt letter, int& index,
               Err& error) {
  const int n = lenu(options);
  for (int p = 1; p <= n; ++p) {
    if (options(p) != 'z')
      return error.set(" this search option not yet implemented");
    const int nZ = iolfg(j, "#Z", error);
    if (!error.ok()) return insert(error, 1, "pcOlfFind/");
    Text<40> zname;
    for (int c = 1; c <= nZ; ++c) {
      olfcnug(j, zlabel(c), zname, unit, error);
      if (!error.ok()) return insert(error, 1, "pcOlfFind/");
      if (zname == name) {
        letter.set("z");
        index = c;
        return;
      }
    }
  }
  letter.set("-");
  index = 0;
  // The text starts with "&pnf", which is what absent_to_default looks for at position 1.
  error.set("&pnf");
}

}  // namespace orv
