// Spectra organisation: "mso", the spectra of a file sorted by their z
// values.
#include "directory/spectra_sort.h"

#include <algorithm>
#include <vector>

#include "shell/memory/block_store.h"
#include "shell/memory/online_file.h"
#include "shell/memory/parameters.h"
#include "shell/memory/spectra.h"
#include "support/numerics/ranking.h"
#include "support/questions/yes_no_question.h"

namespace orv {

namespace {

// The last answer, kept for the run as the default of the next question; 1 means left to right.
int saved_left_to_right = 1;

// The order of the spectra by their z values (left to right: z1 the most
// significant, else the last z coordinate); false after a failure.
bool sorted_order(int j, int nK, int nZ, bool left_to_right,
                  std::vector<int>& order, Err& error) {
  // Stored column by column with kMaxSpectra as the leading dimension: row K is a spectrum, column
  // m its m-th sort key.
  std::vector<double> matrix(static_cast<size_t>(kMaxSpectra) *
                             std::max(nZ, 1));
  for (int K = 1; K <= nK; ++K) {
    double z[kMaxZ];
    int n = 0;
    olfgetz(j, K, n, z, error);
    if (!error.ok()) return false;
    // Sorted from the right, three z values fill the columns as z3, z2, z1.
    for (int m = 1; m <= nZ; ++m)
      matrix[(m - 1) * kMaxSpectra + K - 1] = z[left_to_right ? m - 1 : nZ - m];
  }
  order.assign(nK, 0);
  int ifail = -1;
  m01def(matrix.data(), kMaxSpectra, 1, nK, 1, nZ, "A", order.data(), ifail);
  if (ifail != 0) {
    error.set("OrgSpectraSort/ M01DEF error");
    return false;
  }
  // M01DEF gives ranks, the target place of each spectrum; M01ZAF inverts them into the spectrum
  // for each place. First keys 30, 10, 20 give ranks 3, 1, 2 and then the order 2, 3, 1.
  ifail = 0;
  m01zaf(order.data(), 1, nK, ifail);
  if (ifail != 0) {
    error.set("OrgSpectraSort/ M01ZAF error");
    return false;
  }
  return true;
}

}  // namespace

void orgspectrasort(int count, const int numbers[], int in_place, Err& error) {
  if (count <= 0) return error.set(" ");
  bool asked = false;
  for (int f = 0; f < count; ++f) {
    const int j = numbers[f];
    int out = 0, nK = 0, nKout = 0;
    olfheaddup(j, 0, out, nK, nKout, error);
    if (!error.ok()) return;
    if (nK < 2) return error.set("only one spectrum - nothing to sort");
    const int nZ = iolfg(j, "#Z", error);
    if (!error.ok()) return;
    // One answer serves all files of the call; with a single z both directions give the same
    // order, so nothing is asked.
    if (nZ >= 2 && !asked) {
      saved_left_to_right =
          qaskd("Sort from left to right", saved_left_to_right);
      asked = true;
    }
    std::vector<int> order;
    if (!sorted_order(j, nK, nZ, saved_left_to_right != 0, order, error))
      return;
    for (int r = 1; r <= nK && error.ok(); ++r)
      olfcopspe(j, out, order[r - 1], r, error);
    if (error.ok()) olfclos(out, nK, error);
    if (!error.ok()) return;
    if (!in_place) continue;
    // The sorted copy is complete and closed before j is opened for rewriting, because j was the
    // source until then.
    olfopen(j, 1, nKout, error);
    for (int K = 1; K <= nK && error.ok(); ++K) olfcopspe(out, j, K, K, error);
    olfclos(j, 0, error);
    memfiledel(out, error);
  }
}

}  // namespace orv
