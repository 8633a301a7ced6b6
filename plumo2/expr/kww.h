// Fourier transforms of the stretched exponential exp(-t^beta), in single precision.
#pragma once

// The cosine transform: the integral of cos(w t) exp(-t^beta) over t from 0
// to infinity, for 0.1 <= beta <= 2; not-a-number for other beta or a
// not-a-number w.
float kwwcf(float w, float beta);
// The sine transform: the integral of sin(w t) exp(-t^beta) likewise.
float kwwsf(float w, float beta);
