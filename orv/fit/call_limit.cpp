// Curve commands: the minimiser's call limit.
#include "fit/call_limit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orv {

namespace {

// Caps the upper end only.
int held(std::int64_t v) {
  return static_cast<int>(std::min<std::int64_t>(
      v, std::numeric_limits<int>::max()));
}

}  // namespace

int calls_for_fit(int calls, int dof) {
  return held(std::int64_t{calls} * dof);
}

int limit_after_success(int limit, int calls_dof) {
  // The division truncates: a limit of 10 gives 8.
  const std::int64_t reduced = std::int64_t{limit} * 86 / 100;
  // From a limit of 143 up, taking 20 calls off is the smaller cut: 123 against 122.
  return std::max(std::max(held(reduced), limit - 20), calls_dof);
}

int limit_with_more(int limit, int more) {
  return held(std::int64_t{limit} + more);
}

}  // namespace orv
