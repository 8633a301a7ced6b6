// Curve commands: an answer that is one real number and nothing else, as
// the parameter dialogs take a value among their letter answers.
#pragma once

#include "support/text/fixed_text.h"
#include "support/text/number_extraction.h"

namespace orv {

// True, with the number in value, when the answer holds exactly one real
// number (as fi1r reads it) and no other character.
inline bool real_answer(CTxt answer, double& value) {
  Text<80> rest(answer);
  double v = 0.0;
  int count = 0;
  findr(rest, 1, count, &v, 0);
  kontrakt(rest);
  if (count != 1 || !(rest == "#")) return false;
  value = v;
  return true;
}

}  // namespace orv
