// Numeric helpers: the constant records.
#include "support/numerics/constants.h"

namespace orv {

const MathConst mathconst;
const PhysConst physconst;

}  // namespace orv
