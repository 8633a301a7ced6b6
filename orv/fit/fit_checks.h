// Curve commands: the checks around one spectrum's fit that keep a failed
// or meaningless fit from passing as a success.
//
// They see the fit only through its points, its residual routine and the
// sum of squares that the minimiser returns, and print their lines on
// std::cout, as the fit's other lines go.
#pragma once

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "support/text/error_text.h"

namespace orv {

// Residuals fvec[0..m-1] at the free values xc[0..n-1]; a negative iflag
// means the model stopped with an error.
using ResidualRoutine = std::function<void(int& iflag, int m, int n,
                                           const double xc[], double fvec[])>;

// Leaves out of the m fit points (x, y, and dy when the fit weights with
// it) those that are not finite numbers, keeping the order of the rest,
// and prints one line with their count when there are any. Returns the
// number of points kept.
int leave_out_nonfinite_points(int m, double x[], double y[], double dy[],
                               bool with_dy);

// The names of the free parameters of model ifu among its nP parameters,
// in their order, as "p2 (b)": the number and the name of the model's text.
std::vector<std::string> free_parameter_names(int ifu, int nP,
                                              const bool fixed[]);

// Prints one line for each free parameter l (0-based; its name in
// names[l]) whose column of the Jacobian is zero at the start x[0..n-1]:
// the residuals are the same a central-difference step above and below
// it. Nothing is printed when the model stops with an error there; the fit
// then reports it. The lines go to out (the fit's screen).
void warn_parameters_without_effect(const ResidualRoutine& residuals, int m,
                                    int n, const double x[],
                                    const std::vector<std::string>& names,
                                    std::ostream& out = std::cout);

// The residual routine's message when a residual is not a finite number,
// and whether all m are finite.
extern const char* const kResidualNotFinite;
bool residuals_finite(int m, const double fvec[]);

// A minimisation that returned a sum of squares which is not a finite
// number ends with an error text instead of a status; an error text set
// before stays.
void check_sum_of_squares(double fsumsq, Err& error);

}  // namespace orv
