// Record formats of ILL numor files, parsed once.
#include "raw/ill_numor_formats.h"

namespace orv {

const FortranFormat& ill_integer_field() {
  // The static is built on the first call, and later calls return the same object.
  static const FortranFormat f = FortranFormat::fixed("(i8)");
  return f;
}

const FortranFormat& ill_integer_lines() {
  static const FortranFormat f = FortranFormat::fixed("(10i8)");
  return f;
}

const FortranFormat& ill_whole_lines() {
  static const FortranFormat f = FortranFormat::fixed("(10f8.0)");
  return f;
}

const FortranFormat& ill_real_lines() {
  // Five fields of 2 blanks and 14 columns fill 80 columns, so 128 reals take 26 lines, the last
  // with three.
  static const FortranFormat f = FortranFormat::fixed("(5(2x,e14.8))");
  return f;
}

}  // namespace orv
