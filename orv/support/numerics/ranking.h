// Numeric helpers: ranking and rearranging of vectors (the stand-ins of
// the library's M01 routines).
//
// A vector is passed as a pointer to its element 1; the routines work on
// the elements m1 .. m2 (1 <= m1 <= m2). Ranks lie in m1 .. m2: rank r of
// element i says that element i comes at place r of the ordered vector.
// The ranking is stable: equal values keep the order they had. Each takes
// the failure indicator of support/numerics/nag_failure.h:
//   1  m1 < 1 or m2 < m1
//   2  an order other than "a"/"A" or "d"/"D"; a rank outside m1 .. m2
//   3  a rank that occurs twice
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

// The ranks of values(m1 .. m2), ascending ("a") or descending ("d").
void m01daf(const double* values, int m1, int m2, CTxt order, int* ranks,
            int& ifail);
// Puts element i of values(m1 .. m2) at place ranks(i).
void m01eaf(double* values, int m1, int m2, const int* ranks, int& ifail);
// The same for a vector of integers.
void m01ebf(int* values, int m1, int m2, const int* ranks, int& ifail);
// The ranks of the rows m1 .. m2 of the matrix a (column-major, leading
// dimension lda, a pointer to element (1, 1)) in ascending ("a") or
// descending ("d") lexicographic order of the columns n1 .. n2, column n1
// the most significant; equal rows keep their order. Failure 1 also for
// n2 < n1 (a matrix without columns) or lda < m2.
void m01def(const double* a, int lda, int m1, int m2, int n1, int n2,
            CTxt order, int* ranks, int& ifail);
// Inverts the permutation perm(m1 .. m2) in place: ranks become the
// indices of the elements in ranked order.
void m01zaf(int* perm, int m1, int m2, int& ifail);

}  // namespace orv
