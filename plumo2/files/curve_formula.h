// Formula of a curve file: the parsed formula, its parameters and the integration settings it copies.
#pragma once

#include <string>

#include "core/online_objects.h"

namespace NCurveFile {

// Integration settings that a curve file copies when its formula is set
// (cv_intmod, cv_epsabs, cv_epsrel); -1, 1e-10 and 1e-10 at start.
extern int numint_cvmode;
extern double numint_epsabs;
extern double numint_epsrel;

// Parses expr (parse errors, and formulas using more than 10000 parameters,
// are thrown before f is touched) and gives the
// new curve file f its formula, tree, parameter coordinates p0 .. pn-1
// with empty fixed lists, the integration settings and linear weighting.
// Warns when the formula does not depend on t.
void setFunction(COlc* f, const std::string& expr);

}  // namespace NCurveFile
