// Spectrum numerics: sorting the channels of a spectrum by x.
#include <iostream>
#include <vector>

#include "directory/spectrum_numerics.h"
#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/range_tests.h"
#include "support/numerics/ranking.h"
#include "support/numerics/scaled_sums.h"

namespace orv {

namespace {

// Sorts x, y and dy together in place: m01daf ranks the channels by ascending x, rearrange applies
// that one ranking to each array in turn, and mode 1 then averages channels of equal x, which can
// shrink n. The merge relies on the sort, since it looks for equal x in adjacent channels only.
void rearrange(double* values, int n, const int* ranks, CTxt what) {
  int ifail = 1;
  m01eaf(values, 1, n, ranks, ifail);
  if (ifail != 0)
    absturz("SortChannels/ M01EAF(" + what.str() + ")", "NAG error");
}

// Merges runs of equal x into one channel each.
void merge_equal(double* x, double* y, double* dy, int& n) {
  int out = 0;
  for (int i = 0; i < n;) {
    int end = i + 1;
    ScaledSum sum;
    QuadratureSum var;
    sum.add(y[i]);
    var.add(dy[i]);
    // Compared with the first x of the run, not the previous one, so small steps cannot chain.
    while (end < n && qeqeps(x[end], x[i])) {
      sum.add(y[end]);
      var.add(dy[end]);
      ++end;
    }
    const int m = end - i;
    // out never passes i, so writing in place destroys no unread channel.
    x[out] = x[i];
    y[out] = sum.mean(m);
    dy[out] = m == 1 ? dy[i] : var.root_over(m);
    ++out;
    i = end;
  }
  n = out;
}

}  // namespace

void sortchannels(double* x, double* y, double* dy, int& n, int mode) {
  if (n > kMaxChannels) absturz("SortChannels", "Auxiliary array too short");
  if (n < 1) return;
  std::vector<int> ranks(n);
  // 1 asks NAG for a soft failure, so that control returns and the check below can report.
  int ifail = 1;
  m01daf(x, 1, n, "a", ranks.data(), ifail);
  if (ifail != 0) {
    std::cout << " ifail: " << ifail << " X : " << x[0] << " ... " << x[n - 1]
              << '\n';
    absturz("SortChannels/ M01DAF", "NAG error");
  }
  rearrange(x, n, ranks.data(), "X");
  rearrange(y, n, ranks.data(), "Y");
  rearrange(dy, n, ranks.data(), "D");
  if (mode == 1) merge_equal(x, y, dy, n);
}

}  // namespace orv
