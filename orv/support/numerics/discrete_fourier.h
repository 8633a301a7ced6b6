// Numeric helpers: the discrete Fourier transform of a real, a Hermitian
// or a complex sequence (the stand-ins of the library's C06FAF, C06FBF and
// C06FCF, with C06GCF for the conjugate), over FFTW.
//
// Hermitian storage of a sequence z(0 .. e-1) with z(e-k) = conj z(k):
// a(k) = Re z(k) for k = 0 .. e/2, a(e-k) = Im z(k) for k = 1 .. (e-1)/2.
// Every transform carries the factor 1/sqrt(e). Every length is accepted.
#pragma once

namespace orv {

// a(0 .. e-1) real becomes z(k) = sum_j a(j) exp(-2 pi i j k / e) / sqrt(e)
// in Hermitian storage. ifail: 0 on success, 3 for e < 1.
void c06faf(double a[], int e, int& ifail);
// a in Hermitian storage becomes the real x(j) = sum_k z(k) exp(+2 pi i j k
// / e) / sqrt(e). ifail as c06faf.
void c06fbf(double a[], int e, int& ifail);

// The complex sequence x(j) + i y(j), j = 0 .. e-1, becomes in place
// z(k) = sum_j (x(j) + i y(j)) exp(-2 pi i j k / e) / sqrt(e). ifail as
// c06faf.
void c06fcf(double x[], double y[], int e, int& ifail);
// y(0 .. e-1) becomes -y: the complex conjugate of x + i y. ifail: 0, or 3
// for e < 1 (y is then left).
void c06gcf(double y[], int e, int& ifail);

}  // namespace orv
