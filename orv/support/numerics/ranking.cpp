// Numeric helpers: stable ranking and rearranging of vectors.
#include "support/numerics/ranking.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "support/numerics/nag_failure.h"

namespace orv {

namespace {

bool bounds_bad(CTxt routine, int m1, int m2, int& ifail) {
  if (m1 >= 1 && m2 >= m1) return false;
  nag_failure(routine, 1, "m1 < 1 or m2 < m1", ifail);
  return true;
}

// Scratch lists of the routines, kept for the run: they grow to the
// longest vector ranked so far, so that the simulation's ranking of its
// fragments at every collision allocates nothing.
std::vector<char>& seen_scratch() {
  static std::vector<char> seen;
  return seen;
}
std::vector<int>& index_scratch() {
  static std::vector<int> index;
  return index;
}
template <typename T>
std::vector<T>& moved_scratch() {
  static std::vector<T> moved;
  return moved;
}

// True when perm(m1 .. m2) is a permutation of m1 .. m2; reports the
// failure otherwise.
bool permutation_ok(CTxt routine, const int* perm, int m1, int m2, int& ifail) {
  std::vector<char>& seen = seen_scratch();
  seen.assign(m2 - m1 + 1, 0);
  for (int i = m1; i <= m2; ++i) {
    const int r = perm[i - 1];
    if (r < m1 || r > m2) {
      nag_failure(routine, 2, "rank out of range", ifail);
      return false;
    }
    if (seen[r - m1]) {
      nag_failure(routine, 3, "rank occurs twice", ifail);
      return false;
    }
    seen[r - m1] = 1;
  }
  return true;
}

}  // namespace

void m01daf(const double* values, int m1, int m2, CTxt order, int* ranks,
            int& ifail) {
  if (bounds_bad("M01DAF", m1, m2, ifail)) return;
  const char o = order.len() > 0 ? order(1) : ' ';
  const bool ascending = o == 'a' || o == 'A';
  if (!ascending && o != 'd' && o != 'D')
    return nag_failure("M01DAF", 2, "order not a or d", ifail);
  std::vector<int>& index = index_scratch();
  index.resize(m2 - m1 + 1);
  std::iota(index.begin(), index.end(), m1);
  // Equal values are ordered by their index, which makes the ranking stable
  // without the buffer of a stable sort; a NaN, equal to nothing, comes
  // after every number, so that the order stays a strict one.
  std::sort(index.begin(), index.end(), [&](int a, int b) {
    const double va = values[a - 1], vb = values[b - 1];
    const bool na = std::isnan(va), nb = std::isnan(vb);
    if (na || nb) return na == nb ? a < b : nb;
    if (va == vb) return a < b;
    return ascending ? va < vb : va > vb;
  });
  for (int place = 0; place < static_cast<int>(index.size()); ++place)
    ranks[index[place] - 1] = m1 + place;
  ifail = 0;
}

void m01def(const double* a, int lda, int m1, int m2, int n1, int n2,
            CTxt order, int* ranks, int& ifail) {
  if (bounds_bad("M01DEF", m1, m2, ifail)) return;
  if (n1 < 1 || n2 < n1 || lda < m2)
    return nag_failure("M01DEF", 1, "n1 < 1, n2 < n1 or lda < m2", ifail);
  const char o = order.len() > 0 ? order(1) : ' ';
  const bool ascending = o == 'a' || o == 'A';
  if (!ascending && o != 'd' && o != 'D')
    return nag_failure("M01DEF", 2, "order not a or d", ifail);
  auto at = [&](int row, int col) {
    return a[static_cast<long>(col - 1) * lda + row - 1];
  };
  std::vector<int> index(m2 - m1 + 1);
  std::iota(index.begin(), index.end(), m1);
  std::stable_sort(index.begin(), index.end(), [&](int r, int s) {
    for (int c = n1; c <= n2; ++c) {
      if (at(r, c) == at(s, c)) continue;
      return ascending ? at(r, c) < at(s, c) : at(r, c) > at(s, c);
    }
    return false;
  });
  for (int place = 0; place < static_cast<int>(index.size()); ++place)
    ranks[index[place] - 1] = m1 + place;
  ifail = 0;
}

namespace {

template <typename T>
void rearrange(CTxt routine, T* values, int m1, int m2, const int* ranks,
               int& ifail) {
  if (bounds_bad(routine, m1, m2, ifail)) return;
  if (!permutation_ok(routine, ranks, m1, m2, ifail)) return;
  std::vector<T>& moved = moved_scratch<T>();
  moved.resize(m2 - m1 + 1);
  for (int i = m1; i <= m2; ++i) moved[ranks[i - 1] - m1] = values[i - 1];
  std::copy(moved.begin(), moved.end(), values + m1 - 1);
  ifail = 0;
}

}  // namespace

void m01eaf(double* values, int m1, int m2, const int* ranks, int& ifail) {
  rearrange<double>("M01EAF", values, m1, m2, ranks, ifail);
}

void m01ebf(int* values, int m1, int m2, const int* ranks, int& ifail) {
  rearrange<int>("M01EBF", values, m1, m2, ranks, ifail);
}

void m01zaf(int* perm, int m1, int m2, int& ifail) {
  if (bounds_bad("M01ZAF", m1, m2, ifail)) return;
  if (!permutation_ok("M01ZAF", perm, m1, m2, ifail)) return;
  std::vector<int>& inverse = index_scratch();
  inverse.resize(m2 - m1 + 1);
  for (int i = m1; i <= m2; ++i) inverse[perm[i - 1] - m1] = i;
  std::copy(inverse.begin(), inverse.end(), perm + m1 - 1);
  ifail = 0;
}

}  // namespace orv
