// Fit tuning of plumo2: the minimiser settings of "cf" and "cfs", shown and set by the "cs" commands.
#pragma once

#include <string>

namespace NFitTune {

extern double Epsilon;  // the minimiser's epsilon (square of the Jacobian step); 1e-14
extern double Factor;   // the minimiser's stepbound; 100
extern int nCall;       // the minimiser's maxcall; 200
extern int nPrint;      // not 0: a line end before each scan's fit; 0
extern int mFitMetric;  // quality value printed by the fit: 1 determination, 2 mean squared deviation
extern double maxtime;  // seconds allowed for the fit of one scan; 3

}  // namespace NFitTune

namespace NCurveFile {

// "cs" + which: "?" shows the settings, "p", "c", "f", "e", "m", "t" ask
// for one; any other word does nothing.
void SetFitTuningPars(std::string which);

}  // namespace NCurveFile
