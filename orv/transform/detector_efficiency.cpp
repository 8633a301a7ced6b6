// Detector efficiency correction.
#include "transform/detector_efficiency.h"

#include <cmath>
#include <string>
#include <vector>

#include "shell/memory/spectra.h"
#include "support/numerics/finite_values.h"
#include "support/numerics/safe_math.h"
#include "support/text/general_form.h"
#include "support/text/integer_fields.h"

namespace orv {

namespace {

// Ten columns hold every constant and energy in three digits (-0.565E-01).
std::string field(double v) { return "  " + general_form(v, 10, 3); }

// Pads on the left to width, so right("K", 3) gives two blanks and K; text already that long comes
// back whole, since the count of blanks stops at 0.
std::string right(const char* text, int width) {
  const std::string s(text);
  return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0,
                     ' ') +
         s;
}

}  // namespace

// E must be above 0, as its root divides both constants. With C1 and C2 negative both exponentials
// stay below 1, so the result lies between 0 and 1.
double detector_efficiency(double E, double C1, double C2) {
  const double root = std::sqrt(E);
  return dexp1(C1 / root) * (1.0 - dexp1(C2 / root));
}

void rrt_deteff(int k, int nspec, double E0, const double* C1, const double* C2,
                ProtocolLine protocol, Err& error) {
  rrt_deteff(k, nspec, E0, C1, C2, 1, protocol, error);
}

void rrt_deteff(int k, int nspec, double E0, const double* C1, const double* C2,
                int gain_sign, ProtocolLine protocol, Err& error) {
  std::string head = right("K", 3);
  // Twelve columns match what field() writes below: two blanks and a number of ten.
  for (const char* label : {"C1(K)", "C2(K)", "E0", "X(1)", "X(n)", "eff0"})
    head += right(label, 12);
  protocol(head);
  // Kept between calls, so that no spectrum of 16384 channels lies on the
  // stack.
  static struct {
    std::vector<double> x = std::vector<double>(kMaxChannels);
    std::vector<double> y = std::vector<double>(kMaxChannels);
    std::vector<double> dy = std::vector<double>(kMaxChannels);
  } w;
  for (int s = 1; s <= nspec; ++s) {
    const double c1 = C1[s - 1], c2 = C2[s - 1];
    // Written as negated comparisons so that a NaN constant also counts as not set.
    if (!(c1 < 0.0) || !(c2 < 0.0)) {
      protocol(
          cr3(s).str() + field(c1) + field(c2) +
          " no detector efficiency correction (parameters not set)");
      continue;
    }
    int n = 0;
    // A failure here or at the store ends the loop, with the spectra before s already rewritten in
    // file k.
    olfgetxyd(k, s, n, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok()) return;
    const double eff0 = detector_efficiency(E0, c1, c2);
    protocol(cr3(s).str() + field(c1) + field(c2) + field(E0) +
             field(n > 0 ? w.x[0] : 0.0) + field(n > 0 ? w.x[n - 1] : 0.0) +
             field(eff0));
    for (int c = 0; c < n; ++c) {
      // With E0 = 5, gain_sign = -1 and x = 2 the final energy is 3; x = 5 gives 0, where the root
      // could not divide, so eff becomes 1.
      const double Ef = E0 + gain_sign * w.x[c];
      const double eff = Ef > 1e-8 ? detector_efficiency(Ef, c1, c2) : 1.0;
      // Value and error take the same factor, which keeps the relative error; at x = 0 the factor
      // is 1.
      w.y[c] = eff0 * w.y[c] / eff;
      w.dy[c] = eff0 * w.dy[c] / eff;
    }
    zero_not_finite(s, n, nullptr, w.y.data(), w.dy.data());
    olfputxyd(k, s, n, w.x.data(), w.y.data(), w.dy.data(), error);
    if (!error.ok()) return;
  }
}

}  // namespace orv
