// Integral operations of plumo2: each scan of a data file reduced to one point, collected against the last z coordinate.
#pragma once

namespace NOperate {

// "oi": the value of an expression per scan; without z coordinates the
// value of scan 0 is printed as "results: ".
void Integral();
// "oixy": x and y from two columns of the table whose rows are the scans.
void IntXY();

}  // namespace NOperate
