// Directory listings: "ds", one line per spectrum of the selected files.
#include <iostream>
#include <vector>

#include "directory/listings.h"
#include "support/text/general_form.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/sorted_grid.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// The ordering mark of the x values; four blanks for fewer than two
// channels, where no order can be told.
const char* ordering_mark(const double* x, int n) {
  if (n < 2) return "    ";
  const int sorted = irsorted(x, n);
  if (x[n - 1] < x[0]) {
    return sorted == -2 ? " >> " : sorted == -1 ? " >= " : " <> ";
  }
  return sorted == 2 ? " << " : sorted == 1 ? " <= " : " <> ";
}

// " dX = " and the mean step when the grid is strictly ordered and
// equidistant within 1 %, else 17 blanks.
std::string step_text(const double* x, int n, const char* mark) {
  const std::string blank(17, ' ');
  if (std::string(mark) != " << " && std::string(mark) != " >> ") return blank;
  bool equidistant = false;
  double step = 0.0;
  checkscale(n, x, 0.01, equidistant, step);
  if (!equidistant) return blank;
  return " dX = " + general_form(step, 10, 4) + " ";
}

}  // namespace

void meminfok(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  static std::vector<double> x(kMaxChannels);
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    const int nK = iolfg(j, "#spectra", error);
    if (!error.ok()) return;
    std::cout << " spectra of file " << cl3(j).used() << '\n';
    for (int K = 1; K <= nK; ++K) {
      int nZ = 0, n = 0;
      double z[kMaxZ];
      olfgetz(j, K, nZ, z, error);
      if (error.ok()) olfgetx(j, K, n, x.data(), error);
      if (!error.ok()) return;
      const char* mark = ordering_mark(x.data(), n);
      const std::string first_z =
          nZ > 0 ? general_form(z[0], 10, 4) : std::string(10, ' ');
      std::cout << cr3(K).str() << "#  z = " << first_z << " n = "
                << cr4(n).str() << " X = " << general_form(x[0], 10, 4)
                << mark << general_form(x[n > 0 ? n - 1 : 0], 10, 4)
                << step_text(x.data(), n, mark) << '\n';
    }
  }
  std::cout << '\n';
}

}  // namespace orv
