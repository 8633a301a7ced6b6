// Curve files of plumo2: formulas with parameters per scan, and the commands that make and change them.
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
// "cc" (one curve file per selected data file), "cca" (a curve file
// without data) and "cm" (a new formula for the selected curve files);
// any other word is refused once the formula is asked.
void Create(const std::string& cmd);
// "d": data file reference, "v": resolution file, "v-": no resolution.
void SetFileReference(const std::string& which);
// "yli": linear y weighting of the fit, "ylg": logarithmic.
void SetProperties(std::string which);
// "op" + llabel: parameter p<ip> of every unprotected scan from an expression.
void OprPar(std::string llabel);
// "cp": the parameter tables of the selected curve files.
void ShowPar();

}  // namespace NCurveFile
