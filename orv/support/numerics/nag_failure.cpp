// Numeric helpers: the failure indicator of the library stand-ins.
#include "support/numerics/nag_failure.h"

#include <iostream>

#include "support/crash.h"

namespace orv {

void nag_failure(CTxt routine, int code, CTxt message, int& ifail) {
  if (ifail != 1)
    std::cout << " ** " << routine.used() << " IFAIL = " << code << ": "
              << message.used() << '\n';
  if (ifail == 0) absturz(routine, message);
  ifail = code;
}

}  // namespace orv
