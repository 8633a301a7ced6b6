// Numeric helpers: running sums for means and errors in quadrature.
#include "support/numerics/scaled_sums.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv {

namespace {

constexpr double kUp = 0x1p64;  // undoes the scaling of ScaledSum

// Below this a plain sum of squares may miss squares that underflowed by
// more than its own rounding: 2^-1074 for each of up to 2^40 terms is less
// than half a unit in its last place.
constexpr double kSmallestHeld = 0x1p-968;

}  // namespace

bool ScaledSum::plain_holds() const { return std::isfinite(plain_); }

double ScaledSum::sum() const {
  return plain_holds() ? plain_ : scaled_ * kUp;
}

double ScaledSum::mean(double d) const {
  if (plain_holds()) return plain_ / d;
  const double largest = std::numeric_limits<double>::max();
  return std::clamp((scaled_ / d) * kUp, -largest, largest);
}

void QuadratureSum::add(double v) {
  plain_ += v * v;
  const double a = std::fabs(v);
  if (a == 0) return;
  if (a > scale_) {
    const double r = scale_ / a;
    ssq_ = 1 + ssq_ * r * r;
    scale_ = a;
  } else {
    const double r = a / scale_;
    ssq_ += r * r;
  }
}

bool QuadratureSum::plain_holds() const {
  return std::isfinite(plain_) && (plain_ >= kSmallestHeld || scale_ == 0);
}

double QuadratureSum::root() const {
  return plain_holds() ? std::sqrt(plain_) : scale_ * std::sqrt(ssq_);
}

double QuadratureSum::root_over(double d) const {
  return plain_holds() ? std::sqrt(plain_) / d
                       : scale_ * (std::sqrt(ssq_) / d);
}

}  // namespace orv
