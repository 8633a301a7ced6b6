// Numeric helpers: the records of mathematical and physical constants,
// held as single-precision values as orv has always computed with them.
#pragma once

namespace orv {

struct MathConst {
  double twopi = double(6.2831855f);  // 2 pi: 6.2831854820251465
};
extern const MathConst mathconst;

struct PhysConst {
  double hbar = double(0.658218f);  // reduced Planck constant, meV ps
  double kb = double(0.08617f);     // Boltzmann constant, meV / K
};
extern const PhysConst physconst;

}  // namespace orv
