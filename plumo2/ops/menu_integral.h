// Menu integrals of plumo2: each scan reduced to one property chosen from a fixed menu ("oio").
#pragma once

#include "core/scan.h"

namespace NIntOld {

// The remembered answers of "oio", offered as the next defaults.
extern int mod;       // the menu choice; initially 0
extern int iarg2;     // the channel of choice 2; initially 0
extern double arg2;   // the fraction of choice 11; initially 0

// "oio": the menu, the choice and its argument, then one point per scan
// against the last z coordinate (without z coordinates the value of scan
// 0 is printed as "results: ").
void Opr();
// The value of choice mod for scan S.
double Eval(CScan S);

}  // namespace NIntOld
