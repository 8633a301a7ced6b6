// Parameter register of orv: lookup by key in the register of the ML state.
#include "support/parameter_register.h"

#include "support/line_reader.h"

namespace orv {

void texemlp(CTxt key, Txt value) {
  Text<16> name(key);
  for (int i = 0; i < ml.nPar; ++i) {
    if (ml.pnam[i] == name) {
      value.set(ml.pval[i]);
      return;
    }
  }
  value.blank();
}

}  // namespace orv
