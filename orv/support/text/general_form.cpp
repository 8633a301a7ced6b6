// Text and number routines: the general form.
#include "support/text/general_form.h"

#include "support/text/fortran_format.h"

namespace orv {

std::string general_form(double v, int w, int d) {
  const FortranFormat format = FortranFormat::fixed(
      "(g" + std::to_string(w) + "." + std::to_string(d) + ")");
  return format.write({v}).front();
}

}  // namespace orv
