// Unit text arithmetic: splitting, writing and multiplying unit powers.
#include "directory/unit_arithmetic.h"

#include <cstdlib>

#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

constexpr int kUnitText = 40;
// Both the size of values and the limit given to findn, so the two must stay equal.
constexpr int kMaxDigitRuns = 7;

}  // namespace

// Works on a copy in which digit runs have become "#", so a power is a final "#" after a sign.
// unit is written only when a sign is found: "m2" keeps its digit.
void depowunit(Txt unit, int& power) {
  power = 1;
  Text<kUnitText> work(unit);
  int count = 0;
  int values[kMaxDigitRuns];
  findn(work, kMaxDigitRuns, count, values);
  if (count <= 0) return;
  const int L = lenu(work);
  if (L < 3 || work(L) != '#') return;
  const int v = values[count - 1];
  const char before = work(L - 1);
  if (before == '^' || before == '+') {
    power = v;
    unit.set(work.sub(1, L - 2));
  } else if (before == '-') {
    power = -v;
    unit.set(work.sub(1, L - 2));
  }
  // Corrects the branch for "-" above, which leaves the "^" in the base: "meV^-12" is "meV^-#" in
  // work, first cut to "meV^" and here to "meV".
  if (L >= 4 && work(L - 2) == '^' && work(L - 1) == '-') {
    power = -v;
    unit.set(work.sub(1, L - 3));
  }
}

void enpowunit(Txt unit, int power) {
  if (power == 0) return unit.blank();
  if (power == 1) return;
  if (power >= 2) {
    compose2(unit, unit, "^" + cl3(power).used());
  } else {
    compose2(unit, unit, "-" + cl3(std::abs(power)).used());
  }
}

void multunits(Txt result, CTxt unit1, int power1, CTxt unit2, int power2) {
  Text<kUnitText> a_base(unit1), b_base(unit2);
  int a = 1, b = 1;
  depowunit(a_base, a);
  depowunit(b_base, b);
  a *= power1;
  b *= power2;
  // Equal bases come first so that opposite powers cancel: meV times meV-1 gives 1 - 1 = 0 and a
  // blank unit, not a product of two factors.
  if (a_base == b_base) {
    enpowunit(a_base, a + b);
    result.set(a_base);
  } else if (a == 0) {
    enpowunit(b_base, b);
    result.set(b_base);
  } else if (b == 0) {
    enpowunit(a_base, a);
    result.set(a_base);
  } else {
    enpowunit(a_base, a);
    enpowunit(b_base, b);
    compose3(result, a_base, "*", b_base);
  }
}

}  // namespace orv
