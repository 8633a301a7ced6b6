// Model catalogue: relaxation helper functions of the relaxation models.
//
// havneg evaluates the Havriliak-Negami function; the Kohlrausch routines
// compute the sine and cosine transforms of the stretched exponential
// exp(-t^beta) by a series where one converges, else by integration.
#pragma once

namespace orv {

// Havriliak-Negami function eps_inf + (eps0 - eps_inf) / (1 + (i w tau)^a)^g
// with the loss counted positive: re is the real part, im minus the
// imaginary part. first = 1 computes the angle pair of alpha and keeps it;
// any other first reuses the pair kept last (models pass the point index).
void havneg(int first, double omega, double tau, double eps0, double epsinf,
            double alpha, double gamma, double& re, double& im);

// The transform K(w) = integral over t >= 0 of f(w t) exp(-t^beta) with
// f = sin for kind 0 and cos for any other kind; 0 for beta <= 0.2 and
// for w < 0, and at w = 0 the sine 0, the cosine Gamma(1 + 1/beta). The
// method follows a band table of beta and the scaled frequency
// Gamma(1/beta) w / beta; a sine transform prints the method ("sin trafo
// (n) of " and the scaled frequency). Where the table asks for
// integration, above beta = 1, and where a series stops short of 1e-7 of
// its sum or turns <= 0, the value comes from the quadrature of
// kww_fourier, without the message of rauschreihe.
double rauschkohl(int kind, double omega, double beta);

// The transform by midpoint quadrature over theta in (0, pi/2) after
// t = tan theta, doubling the points from 20 until two sums agree to 1e-4
// or more than 50000 points are used. kind as rauschfunc.
double rauschinteg(double omega, double beta, int kind);

// An alternating series of the transforms: mode 5 cosine and mode 7 sine
// for large w, mode 6 cosine and mode 8 sine for small w. A partial sum
// <= 0 prints its values and "SEVERE : result <= 0" and gives 0.
double rauschreihe(double omega, double beta, int mode);

// The integrand over theta of the transform after t = tan theta: kind 0
// the cosine transform, kind 1 the sine transform. Any other kind stops
// the program ("RauschFunc", "flag oor").
double rauschfunc(int kind, double theta, double beta, double omega);

}  // namespace orv
