// A matrix stored as a file: the limits checked first, then the header,
// then one spectrum per column.
#include "shell/memory/matrix_file.h"

#include <string>

#include "shell/memory/coordinates.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// A count equal to the limit passes: 920 spectra are accepted, 921 set the error and give false.
bool within(int count, int limit, const char* what, Err& error) {
  if (count <= limit) return true;
  Text<6> field;
  convicl(count, field);
  error.set("SaveMatrix/ cannot store " + field.used() + what +
            std::to_string(limit));
  return false;
}

}  // namespace

// Both limits are tested before any file is made or array read, so a refusal leaves j as it was.
void savematrix(int& j, CTxt name, CTxt title, CTxt xname, CTxt xunit,
                CTxt zname, CTxt zunit, CTxt yname, CTxt yunit, int m, int n,
                int nK, const double* x, const double* z, const double* y,
                Err& error) {
  if (!within(nK, kMaxSpectra, "spectra; maximum is ", error)) return;
  if (!within(n, kMaxChannels, "channels; maximum is ", error)) return;
  int nKout = 0;
  olfcreate(j, nKout, "&noask", "&noask", error);
  tolfp(j, "fil", name, error);
  tolfp(j, "tit", title, error);
  olfcnup(j, "x", xname, xunit, error);
  olfcnup(j, "y", yname, yunit, error);
  olfcnup(j, "z1", zname, zunit, error);
  for (int K = 1; K <= nK && error.ok(); ++K) {
    olfputz(j, K, 1, &z[K - 1], error);
    // m is the distance between columns and n the part stored: with m = 120, spectrum 3 starts at
    // y + 240. The product is formed as long, not int.
    olfputxy0(j, K, n, x, y + static_cast<long>(K - 1) * m, error);
  }
  // After a failed write the file is neither reported as stored nor has its open bit cleared here.
  if (error.ok()) olfclos(j, nK, error);
}

}  // namespace orv
