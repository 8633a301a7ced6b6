// Spectrum correspondence: getindex with its fallback dialog, and getk2k.
#include "directory/spectrum_correspondence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/text/general_form.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// The remembered tolerance of getk2k.
double k2k_tolerance = 1e-5;

// The entry of f2 nearest to v (1-based), the higher number at a tie.
int nearest(const double f2[], int n2, double v) {
  int best = 1;
  for (int j = 2; j <= n2; ++j)
    if (std::fabs(f2[j - 1] - v) <= std::fabs(f2[best - 1] - v)) best = j;
  return best;
}

double spacing(const double f1[], int n1, int i) {
  if (n1 < 2) return 0.0;
  if (i == 1) return std::fabs(f1[1] - f1[0]);
  if (i == n1) return std::fabs(f1[n1 - 1] - f1[n1 - 2]);
  return std::fabs(f1[i] - f1[i - 2]) * 0.5;
}

std::string g12(double v) { return general_form(v, 12, 5); }

// The windows of f2 around the nearest entries of the unclear f1 entries.
void list_unclear(CTxt label, const double f1[], int n1, const double f2[],
                  int n2, const int index[]) {
  std::cout << label.used() << "/ correspondence not clear\n";
  int shown = 0;  // the last f2 entry listed
  for (int i = 1; i <= n1; ++i) {
    if (index[i - 1] >= 0) continue;
    const int near = -index[i - 1];
    int last = i;
    while (last < n1 && -index[last] == near) ++last;
    int next_near = n2 + 1;
    for (int k = last + 1; k <= n1; ++k)
      if (index[k - 1] < 0) {
        next_near = -index[k - 1];
        break;
      }
    for (int j = std::max({1, near - 2, shown + 1});
         j <= std::min(n2, near + 2) && j < next_near; ++j) {
      std::string line = " f2(" + cr4(j).str() + ")=" + g12(f2[j - 1]);
      if (j == near) {
        line += " <-- f1(" + cr4(i).str() + ")=" + g12(f1[i - 1]);
        if (last > i)
          line += " ... f1(" + cr4(last).str() + ")=" + g12(f1[last - 1]);
        line += " ???";
      }
      std::cout << line << '\n';
      shown = j;
    }
    i = last;
  }
}

}  // namespace

void getindex(CTxt label, const double f1[], int n1, const double f2[],
              int n2, int index[], double& tolerance, Err& error) {
  for (;;) {
    if (tolerance < 0) {
      if (n1 != n2)
        return error.set(label.used() + " different number of entries (n1,n2 = " +
                         cl6(n1).used() + "," + cl6(n2).used() + ")");
      for (int i = 0; i < n1; ++i) index[i] = i + 1;
      return;
    }
    bool identical = n1 == n2;
    for (int i = 0; identical && i < n1; ++i) identical = f1[i] == f2[i];
    if (identical) {
      for (int i = 0; i < n1; ++i) index[i] = i + 1;
      return;
    }
    const int order = irsorted(f2, n2);
    if (n2 > 1 && order != 2 && order != -2)
      return error.set(label.used() + "/ f2 not sorted");
    bool clear = true;
    for (int i = 1; i <= n1; ++i) {
      const int j = nearest(f2, n2, f1[i - 1]);
      const double d = spacing(f1, n1, i);
      const bool ok = d >= 1e-14 && std::fabs(f1[i - 1]) * tolerance <= d &&
                      std::fabs(f1[i - 1] - f2[j - 1]) <= d * tolerance;
      index[i - 1] = ok ? j : -j;
      clear = clear && ok;
    }
    if (clear) return;
    list_unclear(label, f1, n1, f2, n2, index);
    switch (iaskm("Escape(0) Accept(1) Set tol(2) By hand(3) One-to-one(4) ?",
                  0, 4)) {
      case 0:
        return error.set(" ");
      case 1:
        for (int i = 0; i < n1; ++i) index[i] = std::abs(index[i]);
        return;
      case 2:
        tolerance = raskdlu(" tolerance", tolerance, 0.0, 1e8);
        continue;
      case 3:
        for (int i = 1; i <= n1; ++i) {
          if (index[i - 1] >= 0) continue;
          const int answer = iaskdm(" Correspondence for f1(" + cl6(i).used() +
                                        ")=" + g12(f1[i - 1]),
                                    -index[i - 1], 0, n2);
          if (answer == 0) return error.set(" ");
          index[i - 1] = answer;
        }
        return;
      default:
        tolerance = -1;
        continue;
    }
  }
}

void getk2k(int k1, int k2, int& nk, int map[], Err& error) {
  nk = iolfg(k1, "#spectra", error);
  if (!error.ok()) return insert(error, 1, "GetK2K (file 1, nK) ");
  const int n2 = iolfg(k2, "#spectra", error);
  if (!error.ok()) return insert(error, 1, "GetK2K (file 2, nK) ");
  if (n2 < 1) return error.set("2nd file is empty");
  if (n2 == 1) {
    for (int i = 0; i < nk; ++i) map[i] = 1;
    return;
  }
  const int z1 = iolfg(k1, "#Z", error);
  if (!error.ok()) return insert(error, 1, "GetK2K (file 1, nZ) ");
  const int z2 = iolfg(k2, "#Z", error);
  if (!error.ok()) return insert(error, 1, "GetK2K (file 2, nZ) ");
  if (z1 > 0 && z2 > 0) {
    std::vector<double> f1(kMaxSpectra), f2(kMaxSpectra);
    int m1 = 0, m2 = 0;
    olfget1zofk(k1, 1, m1, f1.data(), error);
    if (!error.ok()) return insert(error, 1, "GetK2K (file 1) ");
    olfget1zofk(k2, 1, m2, f2.data(), error);
    if (!error.ok()) return insert(error, 1, "GetK2K (file 2) ");
    return getindex("setting spectrum-spectrum correspondences", f1.data(),
                    m1, f2.data(), m2, map, k2k_tolerance, error);
  }
  if (z1 > 0)
    return error.set("GetK2K/ file 2 has nZ=0, but nK>1 (should never happen)");
  if (z2 > 0) return error.set("GetK2K/ file 1 has nZ=0, file 2 has nZ>0");
  if (nk == 1 && n2 == 1) {
    map[0] = 1;
    return;
  }
  error.set("GetK2K/ nZ=0 but NK<>1");
}

}  // namespace orv
