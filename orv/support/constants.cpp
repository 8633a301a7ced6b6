// Numeric helpers: the constant records.
#include "support/constants.h"

namespace orv {

const MathConst mathconst;
const PhysConst physconst;

}  // namespace orv
