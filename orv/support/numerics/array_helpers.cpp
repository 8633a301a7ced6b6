// Numeric helpers: strided array routines.
#include "support/numerics/array_helpers.h"

#include "support/crash.h"

namespace orv {

namespace {

// Number of elements of the section i1 .. i2 step s (s not 0).
int section_count(int i1, int i2, int s) {
  long d = long(i2) - i1;
  // A distance against the direction of s means an empty section; the quotient below could go
  // negative, as -3 for d = 4, s = -1. A distance of 0 passes with either sign and counts one
  // element.
  if (d != 0 && (d > 0) != (s > 0)) return 0;
  // From 5 to 1 step -2: d = -4 and (-4 - 2) / -2 = 3, the elements 5, 3 and 1.
  return static_cast<int>((d + s) / s);
}

// Has to run before section_count or copy_count, since both divide by the step.
void require_step(int s, const char* routine) {
  if (s == 0) absturz1(routine, "incr=0");
}

template <class T>
void strided_copy(T* out, int i1, int n, int is, const T* in, int j1, int js) {
  // Elements move one at a time in order of k, so if the arrays overlap a later read sees an
  // earlier write. A js of 0 repeats in(j1).
  for (int k = 0; k < n; ++k) out[i1 - 1 + k * is] = in[j1 - 1 + k * js];
}

template <class T>
T section_sum(const T* a, int i1, int i2, int s) {
  T sum = 0;
  int n = section_count(i1, i2, s);
  for (int k = 0; k < n; ++k) sum += a[i1 - 1 + k * s];
  return sum;
}

template <class T>
void section_set(T* a, int i1, int i2, int s, T v) {
  int n = section_count(i1, i2, s);
  for (int k = 0; k < n; ++k) a[i1 - 1 + k * s] = v;
}

// Copy count of rcopy and qcopy: (i2 - i1) / is + 1, none when negative.
int copy_count(int i1, int i2, int is) {
  // Differs from section_count just before i1: for 1 .. 0 step 2 the quotient -1 / 2 is 0, so one
  // element is copied, not none.
  long q = (long(i2) - i1) / is;
  return q < 0 ? 0 : static_cast<int>(q + 1);
}

}  // namespace

void icopy(int* out, int i1, int i2, int is, const int* in, int j1, int js) {
  // The stride does not enter the count, so there is no division and no step check.
  if (i2 < i1) return;
  strided_copy(out, i1, i2 - i1 + 1, is, in, j1, js);
}

void rcopy(double* out, int i1, int i2, int is, const double* in, int j1,
           int js) {
  require_step(is, "rCopy");
  strided_copy(out, i1, copy_count(i1, i2, is), is, in, j1, js);
}

void qcopy(int* out, int i1, int i2, int is, const int* in, int j1, int js) {
  require_step(is, "qCopy");
  strided_copy(out, i1, copy_count(i1, i2, is), is, in, j1, js);
}

void qcopy(bool* out, int i1, int i2, int is, const bool* in, int j1, int js) {
  require_step(is, "qCopy");
  strided_copy(out, i1, copy_count(i1, i2, is), is, in, j1, js);
}

int isum(const int* a, int i1, int i2, int s) {
  require_step(s, "iSum");
  return section_sum(a, i1, i2, s);
}

double rsum(const double* a, int i1, int i2, int s) {
  require_step(s, "rSum");
  return section_sum(a, i1, i2, s);
}

int iqsum(const bool* flags, int n) {
  int count = 0;
  for (int i = 0; i < n; ++i) count += flags[i] ? 1 : 0;
  return count;
}

void rset(double* a, int i1, int i2, int s, double v) {
  require_step(s, "rSet");
  section_set(a, i1, i2, s, v);
}

void qset(int* a, int i1, int i2, int s, int v) {
  require_step(s, "qSet");
  section_set(a, i1, i2, s, v);
}

void qset(bool* a, int i1, int i2, int s, bool v) {
  require_step(s, "qSet");
  section_set(a, i1, i2, s, v);
}

void iminmax(const int* a, int n, int& min, int& max, int& imin, int& imax) {
  // Element 1 is read before n is looked at, so the array must hold at least one element even for
  // n = 0.
  min = max = a[0];
  imin = imax = 1;
  for (int i = 2; i <= n; ++i) {
    if (a[i - 1] < min) min = a[i - 1], imin = i;
    if (a[i - 1] > max) max = a[i - 1], imax = i;
  }
}

void rminmax(const double* a, int n, double& min, double& max, int& imin,
             int& imax) {
  min = max = a[0];
  imin = imax = 1;
  for (int i = 2; i <= n; ++i) {
    // A comparison with NaN is false, so a NaN in element 1 stays the minimum.
    if (a[i - 1] < min) min = a[i - 1], imin = i;
    // "not at least as large" lets a NaN maximum be replaced.
    if (!(max >= a[i - 1])) max = a[i - 1], imax = i;
  }
}

double rstepat(const double* x, int n, int i) {
  // Must come first: with a single element, x[1] would lie outside the array.
  if (n <= 1) return 0.0;
  if (i == 1) return x[1] - x[0];
  if (i == n) return x[n - 1] - x[n - 2];
  // In 1-based terms this is half of x(i+1) - x(i-1).
  return (x[i] - x[i - 2]) / 2.0;
}

}  // namespace orv
