// Ticks of an axis: the labelled ticks (tacks) and the minor ticks.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// Tack and tick positions of an axis from gmin to gmax, linear or
// logarithmic (qlog 1). nsub is the number of tick intervals per tack
// interval (negative on a logarithmic axis whose tacks are several decades
// apart); range becomes a pair just outside the first and the last tack.
// Failures go to the error text, which is otherwise left as it was.
void ticks(int qlog, double gmin, double gmax, double* tick, int mtick,
           int& ntick, double* tack, int mtack, int& ntack, double range[2],
           int& nsub, Err& error);

}  // namespace orv
