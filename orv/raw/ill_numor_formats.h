// Record formats of ILL numor files, shared by the backscattering and the
// time-of-flight readers: one integer, lines of ten integers or ten whole
// numbers, lines of five reals.
#pragma once

#include "support/text/fortran_format.h"

namespace orv {

const FortranFormat& ill_integer_field();  // (i8)
const FortranFormat& ill_integer_lines();  // (10i8)
const FortranFormat& ill_whole_lines();    // (10f8.0)
const FortranFormat& ill_real_lines();     // (5(2x,e14.8))

}  // namespace orv
