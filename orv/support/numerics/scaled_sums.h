// Numeric helpers: running sums for means and for errors added in
// quadrature that stay finite wherever their result fits in a double, though
// the plain running sum or a square of a term leaves the doubles.
//
// Each keeps the plain sum as it has always been computed, so that ordinary
// values give the same bits, and beside it a scaled sum that takes over only
// when the plain one no longer holds the value.
#pragma once

namespace orv {

// A sum of terms, for a sum or a mean. Beside the plain sum the terms are
// summed times 2^-64, which is exact and cannot overflow for fewer than
// 2^64 terms; it is used once the plain sum is no longer finite.
class ScaledSum {
 public:
  void add(double v) {
    plain_ += v;
    scaled_ += v * kDown;
  }
  // Adds the product w * v; the scaled sum takes (w * 2^-64) * v.
  void add(double w, double v) {
    plain_ += w * v;
    scaled_ += (w * kDown) * v;
  }
  bool plain_holds() const;  // whether the plain sum is finite
  double plain() const { return plain_; }
  // The sum; not finite only when the sum itself is beyond the doubles.
  double sum() const;
  // The sum divided by d as a mean (d the count of the terms, or the sum
  // of their weights w >= 0): the plain sum / d where it holds; held within
  // the largest double, which a mean of finite values can pass only by the
  // rounding of the scaled sum.
  double mean(double d) const;

 private:
  static constexpr double kDown = 0x1p-64;
  double plain_ = 0, scaled_ = 0;
};

// A sum of squares, for the root of it. Beside the plain sum of squares the
// largest |term| so far and the sum of the squares divided by its square
// are kept (the scaling that a Euclidean norm uses), so that no square
// overflows or underflows; they are used where a square did or may have.
class QuadratureSum {
 public:
  void add(double v);
  // Whether the plain sum of squares holds the value: finite, and not so
  // small that squares which underflowed would count.
  bool plain_holds() const;
  double squares() const { return plain_; }  // the plain sum of squares
  double root() const;                       // sqrt(sum of squares)
  double root_over(double d) const;          // sqrt(sum of squares) / d

 private:
  double plain_ = 0;
  double scale_ = 0;  // the largest |term| so far
  double ssq_ = 0;    // the sum of (term / scale_)^2
};

}  // namespace orv
