// Spectrum and file correspondence: getindex, getk2k, askk2k, getj2j and
// taketwospectra.
#include "directory/spectrum_correspondence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/error_report.h"
#include "support/numerics/array_helpers.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/integer_question.h"
#include "support/questions/list_questions.h"
#include "support/questions/real_question.h"
#include "support/questions/remembered_answer.h"
#include "support/text/general_form.h"
#include "support/text/integer_fields.h"
#include "support/text/list_syntax.h"

namespace orv {

namespace {

// The remembered values of the run.
struct CorrespondenceAnswers {
  // Both tolerances are handed to getindex by reference, so a value set in its menu stays for
  // later calls of the same routine, including the -1 of one-to-one.
  double getk2k_tolerance = 1e-5;
  double askk2k_tolerance = 1e-5;
  int askk2k_option = 1;
  int askk2k_spectrum = 1;
  Remembered<Text<80>> getj2j_files;
};
CorrespondenceAnswers answers;

std::string joined(CTxt a, const std::string& b) { return a.used() + b; }

// The nearest entry of f2 (1-based), the higher number on equal distance.
int nearest(const double* f2, int N2, double v) {
  int best = 1;
  for (int j = 2; j <= N2; ++j)
    if (std::abs(f2[j - 1] - v) <= std::abs(f2[best - 1] - v)) best = j;
  return best;
}

// The yardstick for a match at entry i: half the distance between its two neighbours in f1, or the
// single step at either end. For f1 = 10, 20, 40 this gives 10, 15, 20. A lone f1 value has no
// spacing, so the step of f2 at the partner stands in.
double local_spacing(const double* f1, int N1, const double* f2, int N2,
                     int i, int partner) {
  if (N1 == 1) return std::abs(rstepat(f2, N2, partner));
  if (i == 1) return std::abs(f1[1] - f1[0]);
  if (i == N1) return std::abs(f1[N1 - 1] - f1[N1 - 2]);
  return std::abs(f1[i] - f1[i - 2]) * 0.5;
}

std::string g12(double v) { return general_form(v, 12, 5); }

// Cuts trailing blanks; for a blank string npos + 1 wraps to 0 and the result is empty.
std::string used(const std::string& s) {
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Lists the unclear entries with the entries of f2 around their nearest.
void list_unclear(CTxt label, const double* f1, int N1, const double* f2,
                  int N2, const int* index) {
  std::cout << joined(label, "/ correspondence not clear") << '\n';
  // The last f2 entry printed so far; later windows start after it, so that no entry is listed
  // twice.
  int shown = 0;
  for (int i = 1; i <= N1;) {
    if (index[i - 1] >= 0) {
      ++i;
      continue;
    }
    // A negative index marks an unclear entry, its absolute value being the nearest f2 entry.
    const int near = -index[i - 1];
    // Neighbouring f1 entries with the same nearest partner, clear ones included, share one output
    // line that names the first and the last of them.
    int last = i;
    while (last < N1 && std::abs(index[last]) == near) ++last;
    // The partner of the next unclear entry after this run; the window stops in front of it and
    // leaves that line to the next pass.
    int next_near = 0;
    for (int k = last + 1; k <= N1 && next_near == 0; ++k)
      if (index[k - 1] < 0) next_near = -index[k - 1];
    // Two entries on either side of the nearest, clipped to the list and to what is already shown:
    // near = 5, N2 = 6 and shown = 4 give 5 to 6.
    const int from = std::max({1, near - 2, shown + 1});
    const int to = std::min(N2, near + 2);
    for (int j = from; j <= to; ++j) {
      if (j == next_near && j != near) break;
      std::string line = " f2(" + cr4(j).str() + ")=" + g12(f2[j - 1]);
      if (j == near) {
        line = used(line) + " <-- f1(" + cr4(i).str() + ")=" + g12(f1[i - 1]);
        if (last > i) {
          line = used(line) + " ... f1(" + cr4(last).str() + ")=" +
                 g12(f1[last - 1]) + " ???";
        } else {
          line = used(line) + " ???";
        }
      }
      std::cout << used(line) << '\n';
      shown = j;
    }
    i = last + 1;
  }
}

// Asks only for the entries still negative and offers the nearest partner as default. An answer of
// 0 sets the silent error and leaves the remaining entries negative, so index is usable only after
// true.
bool by_hand(const double* f1, int N1, int N2, int* index, Err& error) {
  for (int i = 1; i <= N1; ++i) {
    if (index[i - 1] >= 0) continue;
    const std::string prompt = " Correspondence for f1(" + cl6(i).used() +
                               ")=" + g12(f1[i - 1]);
    const int partner = iaskdm(prompt, -index[i - 1], 0, N2);
    if (partner == 0) {
      error.set(" ");
      return false;
    }
    index[i - 1] = partner;
  }
  return true;
}

bool strictly_monotone(const double* f, int n) {
  const int order = irsorted(f, n);
  return order == 2 || order == -2;
}

}  // namespace

void getindex(CTxt label, const double* f1, int N1, const double* f2, int N2,
              int* index, double& tolerance, Err& error) {
  // Each pass either returns or changes the tolerance in the menu and matches again from the
  // start. A negative tolerance skips all comparison and pairs by position, which needs lists of
  // equal length.
  for (;;) {
    if (tolerance < 0) {
      if (N1 != N2) {
        return error.set(label.used() +
                         " different number of entries (n1,n2 = " +
                         cl6(N1).used() + "," + cl6(N2).used() + ")");
      }
      for (int i = 0; i < N1; ++i) index[i] = i + 1;
      return;
    }
    // Identical lists pair by position before the order is checked, so they may be unsorted.
    if (N1 == N2 && std::equal(f1, f1 + N1, f2)) {
      for (int i = 0; i < N1; ++i) index[i] = i + 1;
      return;
    }
    if (N2 > 1 && !strictly_monotone(f2, N2))
      return error.set(joined(label, "/ f2 not sorted"));
    bool clear = true;
    for (int i = 1; i <= N1; ++i) {
      const int partner = nearest(f2, N2, f1[i - 1]);
      const double d = local_spacing(f1, N1, f2, N2, i, partner);
      // Clear means a spacing that is not practically zero, not too small against the size of the
      // value, and a miss within tolerance times the spacing. For f1 = 10, 20 and f2 = 10.5, 20
      // the spacing is 10 and the miss 0.5: a tolerance of 1e-5 allows 0.0001 and fails, 0.1
      // allows 1 and passes.
      const bool ok = d >= 1e-14 && std::abs(f1[i - 1]) * tolerance <= d &&
                      std::abs(f1[i - 1] - f2[partner - 1]) <= d * tolerance;
      // The sign carries the verdict while the nearest partner is kept for the listing, the menu
      // and the default in by_hand.
      index[i - 1] = ok ? partner : -partner;
      clear = clear && ok;
    }
    if (clear) return;
    list_unclear(label, f1, N1, f2, N2, index);
    const int choice =
        iaskm("Escape(0) Accept(1) Set tol(2) By hand(3) One-to-one(4) ?", 0, 4);
    if (choice == 0) return error.set(" ");
    if (choice == 1) {
      // Accepting drops the signs; several f1 entries may then share one partner.
      for (int i = 0; i < N1; ++i) index[i] = std::abs(index[i]);
      return;
    }
    if (choice == 2) tolerance = raskdlu(" tolerance", tolerance, 0.0, 1e8);
    if (choice == 3) {
      // The result can be ignored, since an escape is already in the error text.
      by_hand(f1, N1, N2, index, error);
      return;
    }
    // The next pass takes the one-to-one branch, and the caller's tolerance remains -1.
    if (choice == 4) tolerance = -1;
  }
}

void getk2k(int k1, int k2, int& nk, int* map, Err& error) {
  nk = iolfg(k1, "#spectra", error);
  if (!error.ok()) return insert(error, 1, "GetK2K (file 1, nK) ");
  const int nk2 = iolfg(k2, "#spectra", error);
  if (!error.ok()) return insert(error, 1, "GetK2K (file 2, nK) ");
  if (nk2 < 1) return error.set("2nd file is empty");
  // A single spectrum in the second file serves every spectrum of the first, whatever the z
  // values.
  if (nk2 == 1) {
    std::fill(map, map + nk, 1);
    return;
  }
  const int nz1 = iolfg(k1, "#Z", error);
  if (!error.ok()) return insert(error, 1, "GetK2K (file 1, nZ) ");
  const int nz2 = iolfg(k2, "#Z", error);
  if (!error.ok()) return insert(error, 1, "GetK2K (file 2, nZ) ");
  // Only the first z value of each spectrum is compared; further z values play no part in the
  // pairing.
  if (nz1 > 0 && nz2 > 0) {
    std::vector<double> z1(kMaxSpectra), z2(kMaxSpectra);
    int n1 = 0, n2 = 0;
    olfget1zofk(k1, 1, n1, z1.data(), error);
    if (!error.ok()) return insert(error, 1, "GetK2K (file 1) ");
    olfget1zofk(k2, 1, n2, z2.data(), error);
    if (!error.ok()) return insert(error, 1, "GetK2K (file 2) ");
    getindex("setting spectrum-spectrum correspondences", z1.data(), n1,
             z2.data(), n2, map, answers.getk2k_tolerance, error);
    return;
  }
  if (nz1 > 0) {
    return error.set("GetK2K/ file 2 has nZ=0, but nK>1 (should never happen)");
  }
  if (nz2 > 0) return error.set("GetK2K/ file 1 has nZ=0, file 2 has nZ>0");
  if (nk == 1 && nk2 == 1) {
    map[0] = 1;
    return;
  }
  // Several spectra in the second file and no z in either leave nothing to pair by.
  error.set("GetK2K/ nZ=0 but NK<>1");
}

void askk2k(int k1, int k2, int& nk, int* map, Err& error) {
  std::vector<double> z1(kMaxSpectra), z2(kMaxSpectra);
  int nk2 = 0;
  olfget1zofk(k1, 1, nk, z1.data(), error);
  if (error.ok()) olfget1zofk(k2, 1, nk2, z2.data(), error);
  if (!error.ok()) return;
  if (nk2 < 1) return error.set("2nd file is empty");
  // With one spectrum there is no choice to make, so the menu is skipped.
  if (nk2 == 1) {
    std::fill(map, map + nk, 1);
    return;
  }
  std::cout << " Setting spectrum-spectrum correspondences :\n"
            << "    (1) by z-value\n"
            << "    (2) one common scale for all spectra\n";
  answers.askk2k_option = iaskdm(" Option", answers.askk2k_option, 0, 2);
  if (answers.askk2k_option == 0) return error.set(" ");
  if (answers.askk2k_option == 1) {
    getindex("getting 1:1 spectrum-spectrum correspondences", z1.data(), nk,
             z2.data(), nk2, map, answers.askk2k_tolerance, error);
    return;
  }
  answers.askk2k_spectrum =
      iaskd(" Common grid from spectrum no.", answers.askk2k_spectrum);
  std::fill(map, map + nk, answers.askk2k_spectrum);
}

// The first of the n files that does not exist names itself in the error
// text; false then.
bool files_exist(const int* files, int n, Err& error) {
  // The spectrum count is not used; the query serves only to raise the error for a missing file,
  // which is then prefixed with its number.
  for (int i = 0; i < n; ++i) {
    iolfg(files[i], "#spectra", error);
    if (!error.ok()) {
      insert(error, 1, "GetJ2J (file " + cl6(files[i]).used() + ") ");
      return false;
    }
  }
  return true;
}

void getj2j(CTxt head, const int* files, int n, int* second, Err& error) {
  if (qerrentry("GetJ2J", error)) return;
  if (n <= 0) absturz("GetJ2J", "nJL<=0");
  Text<320> list;
  encjlist(n, files, list);
  std::cout << head.used() << " for files " << list.used() << '\n';
  std::string prompt = n == 1 ? " .. from file" : " .. from files";
  // The files typed are the next default once they are all on-line files.
  Text<80> typed = answers.getj2j_files();
  for (;;) {
    int count = 0;
    std::vector<int> chosen(n);
    getjlist(prompt, typed, n, count, chosen.data(), 1, 1024);
    if (count == 0) {
      answers.getj2j_files.accept(typed);
      return error.set(" ");
    }
    // One file is repeated for all n, n files pair by position, and other counts are asked again.
    // With n = 3, "7,8" is refused and "9" gives 9, 9, 9.
    if (count == 1 || count == n) {
      // The check precedes accept, so a list with a missing file does not become the next default.
      if (!files_exist(chosen.data(), count, error)) return;
      answers.getj2j_files.accept(typed);
      for (int i = 0; i < n; ++i) second[i] = chosen[count == 1 ? 0 : i];
      return;
    }
    gong(1);
    prompt = " Enter 1 or " + cl6(n).used() + " filenames";
    // The refused list is dropped and the remembered one offered again.
    typed = answers.getj2j_files();
  }
}

void taketwospectra(int k1, int k2, int j1, int j2, int& nz, double* z,
                    int& n, double* x, double* y1, double* y2, double* dy1,
                    double* dy2, double tolerance, Err& error) {
  if (k1 == 0 && k2 == 0) return error.set(" No files to be read");
  if (k2 == 0 || k1 == 0) {
    // Only the file with a nonzero number is read. The other operand is zeroed over the full
    // kMaxChannels, not just n, so callers must pass arrays of that size.
    const bool first = k2 == 0;
    olfgetspe(first ? k1 : k2, first ? j1 : j2, nz, z, n, x,
              first ? y1 : y2, first ? dy1 : dy2, error);
    std::fill(first ? y2 : y1, (first ? y2 : y1) + kMaxChannels, 0.0);
    std::fill(first ? dy2 : dy1, (first ? dy2 : dy1) + kMaxChannels, 0.0);
    return;
  }
  // The second x-scale is needed only for the comparison; the buffer is static and therefore
  // shared by all calls.
  static std::vector<double> x2(kMaxChannels);
  double z2[kMaxZ];
  int nz2 = 0, n2 = 0;
  olfgetspe(k1, j1, nz, z, n, x, y1, dy1, error);
  if (error.ok()) olfgetspe(k2, j2, nz2, z2, n2, x2.data(), y2, dy2, error);
  if (!error.ok()) return;
  const std::string suffix =
      j1 == j2 ? " in spectrum " + cl6(j1).used()
               : " in spectra " + cl6(j1).used() + ", " + cl6(j2).used();
  // The checks follow both reads, so the output arrays are already filled when a mismatch is
  // reported.
  if (n != n2) return error.set("different number of channels" + suffix);
  if (nz != nz2) return error.set("different number of Z" + suffix);
  if (!std::equal(z, z + nz, z2)) return error.set("different z" + suffix);
  // One channel has no mean step, and n - 1 would divide by zero; its x value is not compared.
  if (n < 2) return;
  // The allowed deviation scales with the mean step: x from 0 to 511 in 512 channels gives a step
  // of 1, so a tolerance of 1e-5 allows 1e-5. The z values above must agree exactly.
  const double step = std::abs(x[n - 1] - x[0]) / (n - 1);
  for (int i = 0; i < n; ++i) {
    if (std::abs(x[i] - x2[i]) <= tolerance * step) continue;
    std::cout << " i, X1(i), X2(i) : " << i + 1 << " " << x[i] << " "
              << x2[i] << '\n';
    return error.set("different x-scale" + suffix);
  }
}

}  // namespace orv
