// Functional operations of plumo2: y of every scan replaced by its running integral or derivative over x.
#pragma once

namespace NOperate {

// "ofi": the running integral by the trapezoid rule, from 0 at the first point.
void FunctionalIntegrate();
// "ofd": the difference quotients of neighbouring points, at their midpoints.
void FunctionalDerivate();
// "ofa": the autocorrelation, out of service: it fails on any file with scans.
void FunctionalAutocorrelate();

}  // namespace NOperate
