// Numeric helpers: copy, fill, sum and scan arrays with a stride.
//
// An array is passed as a pointer to its element 1; all indices are
// 1-based (element i is a[i - 1]). A strided section i1, i2, s holds
// i1, i1 + s, ... up to i2 in the direction of s, and is empty when i2
// lies before i1 in that direction. A step of 0 is a program error
// (crash report). The caller keeps every index inside its array.
#pragma once

namespace orv {

// out(i1 + k is) = in(j1 + k js) for k = 0 .. i2 - i1 (nothing when
// i2 < i1): the count ignores the strides.
void icopy(int* out, int i1, int i2, int is, const int* in, int j1, int js);
// out(i1 + k is) = in(j1 + k js) for k = 0 .. (i2 - i1) / is, the quotient
// truncated toward 0 (nothing when it is negative). is = 0 crashes.
void rcopy(double* out, int i1, int i2, int is, const double* in, int j1,
           int js);
void qcopy(int* out, int i1, int i2, int is, const int* in, int j1, int js);
void qcopy(bool* out, int i1, int i2, int is, const bool* in, int j1, int js);

// Sums of the section a(i1 .. i2 step s); 0 for an empty section.
int isum(const int* a, int i1, int i2, int s);
double rsum(const double* a, int i1, int i2, int s);
// Number of yes among flags(1 .. n); 0 for n <= 0.
int iqsum(const bool* flags, int n);

// Every element of the section a(i1 .. i2 step s) becomes v.
void rset(double* a, int i1, int i2, int s, double v);
void qset(int* a, int i1, int i2, int s, int v);
void qset(bool* a, int i1, int i2, int s, bool v);

// Smallest and largest of a(1 .. n) and the first index of each; for
// n <= 1 both are a(1) at index 1.
void iminmax(const int* a, int n, int& min, int& max, int& imin, int& imax);
void rminmax(const double* a, int n, double& min, double& max, int& imin,
             int& imax);

// Local step of the grid x(1 .. n) at index i: one-sided at the ends,
// central inside; 0 for n <= 1.
double rstepat(const double* x, int n, int i);

}  // namespace orv
