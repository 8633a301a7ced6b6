// Curve files of plumo2: formulas with parameters per scan, and the commands that make and change them.
#pragma once

#include <string>

#include "core/online_objects.h"
#include "files/curve_formula.h"

namespace NCurveFile {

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
