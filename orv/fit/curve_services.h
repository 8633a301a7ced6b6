// Curve services: the evaluation of a model curve for plots and
// operations, its convolution with a resolution file and the table of
// tabulated parameters.
//
// A curve file holds its model number ("fu#") and, per spectrum, the
// parameters as the y values. The model catalogue itself is not here yet:
// every model number gives the error text "&undefined" unless a model
// function has been installed for it (install_model).
#pragma once

#include "support/text/error_text.h"

namespace orv {

// y[0 .. n-1] becomes the model at the points x for the parameters p.
using ModelFunction = void (*)(const double* p, const double* x, double* y,
                               int n, Err& error);

// Installs (or, with nullptr, removes) the function of a model number.
void install_model(int model, ModelFunction f);

// 0 when either flag is 0; else the resolution file asked with
// " Convolute with file (0=no convolution)" (default the last answer).
int jcuconvask(int qcu, int qconv);
// Loads x and y of spectrum K of the parameter file (0: nothing) as the
// table of tabulated parameters.
void cufpfprep(int parfile, int K, Err& error);
// The grid of the next cuconvval: x[0 .. n-1] (1 .. 16384 points, else a
// program error); a resolution file (not 0) gives "&undefined" for now.
void cuconvprep(const double* x, int n, int resfile, int resspectrum,
                Err& error);
// The model's values at the points prepared by cuconvprep.
void cuconvval(int model, const double* p, double* y, Err& error);
// y[0 .. n-1] becomes the model at the points x.
void cufuval(int model, const double* p, const double* x, double* y, int n,
             Err& error);

// The points of a model curve for a plot over xlow .. xhigh, given in
// values of the x axis function (ifux with argument fargx, inverted by
// fuinv): npts points spaced evenly in those
// values (geometrically on a logarithmic x axis) mapped back to x, at most
// nmax of them, evaluated with the parameters (of the parameter file's
// spectrum when parfile is not 0). The y arguments describe the y axis;
// the curve is returned as computed, dy 0.
struct CurveAxes {
  double xlow, xhigh;
  int ifux;
  double fargx;
  int qlogx;
  double ylow, yhigh;
  int ifuy;
  double fargy;
  int qlogy;
};
void cunice(int model, const double* p, int resfile, int resspectrum,
            int parfile, int parspectrum, const CurveAxes& axes, int npts,
            double tolerance, int nmax, int& n, double* x, double* y,
            double* dy, Err& error);

}  // namespace orv
