// Curve integrals of plumo2: parameters, fit quality and integrals of curve scans as data files.
#pragma once

#include <string>

#include "core/coord.h"
#include "core/online_objects.h"
#include "core/scan.h"
#include "core/utilities.h"

namespace NCurveFile {

// Bounds of the integral of "ci" option "i"; -inf and +inf at start.
extern double numint_bound_low;
extern double numint_bound_hig;

// Integral of scan j of curve file fc (index k) over [low, hig] by
// mystd::Integrate with numint_mode, numint_epsabs and numint_epsrel; c is
// not used. GSL failures are reported by the GSL error handler and the
// value GSL leaves is returned; an error of the formula is thrown. ws, when
// given, is the workspace of the integration.
double NumericIntegral(const COlc* fc, const CCurve* c, unsigned k, unsigned j,
                       double low, double hig, mystd::IntegrationWorkspace* ws = nullptr);
// One quantity of every scan of curve file fin (index k): mode "p" the
// parameter ip, "q0".."q2" a quality value, "i" the integral between the
// "ci" bounds. With z coordinates it stores a data file named name + "_" +
// the file name less "fit_", x the last z coordinate, y the coordinate
// ico, one scan per run of equal next-to-last z values; without, it prints
// one line per scan. Another mode is the error "invalid mode".
void IntegrateFile(const COlc* fin, unsigned k, const std::string& mode, int ip,
                   const std::string& name, const CCoord& ico);
// "ci": asks the option (a parameter list, "*", "q0", "q1", "q2" or "i")
// and, for "i", the bounds; then IntegrateFile for each selected curve file.
void IntegralProperty();

}  // namespace NCurveFile
