// Raw data import: the commands r10, r13 and r16, ILL backscattering
// numors stored as S(q,w) files.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Reads merged numors of the instrument ("IN10", "IN13", "IN16") and
// stores each set as a new file, one spectrum per detector at its q,
// until the first numor question is answered with RETURN.
void rrawbs(CTxt instrument, Err& error);

}  // namespace orv
