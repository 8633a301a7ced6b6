// Spectra organisation: choosing the groups of spectra.
#include "manip/spectrum_groups.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "shell/memory/spectra.h"
#include "support/crash.h"
#include "support/numerics/sorted_grid.h"
#include "support/questions/real_question.h"
#include "support/questions/text_question.h"
#include "support/questions/yes_no_question.h"
#include "support/text/list_syntax.h"

namespace orv {

namespace {

// Groups from the first z values: a group grows while the spread of its
// values stays within the tolerance.
void groups_by_z(int j, int nK, double tolerance, std::vector<bool>& starts,
                 Err& error) {
  std::vector<double> z(kMaxSpectra);
  int n = 0;
  olfget1zofk(j, 1, n, z.data(), error);
  if (!error.ok()) return;
  if (irsorted(z.data(), nK) == 0)
    std::cout << " Spectra not sorted - check result\n";
  double lo = z[0], hi = z[0];
  starts.assign(nK, false);
  starts[0] = true;
  for (int K = 1; K < nK; ++K) {
    lo = std::min(lo, z[K]);
    hi = std::max(hi, z[K]);
    if (hi - lo > tolerance) {
      starts[K] = true;
      lo = hi = z[K];
    }
  }
}

}  // namespace

void choose_groups(GroupMemory& m, int position, int j, int nK,
                   std::vector<bool>& starts, bool leading_blank, Err& error) {
  if (position == 2) {
    m.same_files = qaskd("Same selection for all files", m.same_files);
    m.reuse = m.same_files != 0;
  }
  if (position == 1) m.reuse = false;
  if (!m.reuse) std::cout << " there are " << nK << " spectra\n";
  // The answer is kept for the next use only when it is accepted: a list
  // that the decoder refuses, or one without spectrum 1, is no default.
  Text<80> answer(m.answer);
  for (;;) {
    if (!m.reuse) {
      answer = m.answer;
      fragecd(" First spectrum of each group (z: by z-value)", answer, answer);
      if (answer == "z")
        m.tolerance = raskd(" Tolerance for z1", m.tolerance);
    }
    if (answer == "-" || answer == "z") m.answer = answer;
    if (answer == "-") return error.set(" ");
    if (answer == "z") return groups_by_z(j, nK, m.tolerance, starts, error);
    bool flags[kMaxSpectra];
    decnlist(answer, flags, nK, error);
    if (!error.ok()) return;
    starts.assign(flags, flags + nK);
    if (starts[0]) {
      m.answer = answer;
      return;
    }
    gong(2);
    std::cout << (leading_blank ? " " : "")
              << "spectrum 1 must be retained (answer \"-\" to escape)\n";
    m.reuse = false;
  }
}

}  // namespace orv
