// Pearson's correlation coefficient of value pairs, also without one pair, for values anywhere in the doubles.
#pragma once

#include <cstddef>
#include <vector>

namespace NOperate {

// The correlation r = (Σut − Σu·Σt/n) / √((Σu² − (Σu)²/n) · (Σt² − (Σt)²/n))
// of the pairs (u[p], t[p]). Each list is summed scaled by a power of two
// where its values would over- or underflow in the squares (the same bits
// as unscaled elsewhere). Where rounding leaves no coefficient within
// [-1, 1] for a defined correlation (values that differ in their last
// digits), it is computed again from the deviations from the means.
class Pearson {
public:
    Pearson(const std::vector<double>& u, const std::vector<double>& t);

    size_t count() const { return u_.size(); }
    // At least two pairs, and neither list constant.
    bool defined() const;
    double r() const;
    // Defined without pair p: at least two pairs left, neither constant.
    bool defined_without(size_t p) const;
    double r_without(size_t p) const;

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    static constexpr size_t kAll = static_cast<size_t>(-2);

    std::vector<double> u_, t_;   // the pairs, scaled
    double s0 = 0, s1 = 0, s00 = 0, s11 = 0, s01 = 0;  // sums of u, t, u², t², ut
    size_t odd_u_, odd_t_;        // the pair whose value alone differs, or kAll / kNone

    // The pair whose value alone differs from the others: kAll when all
    // are equal, kNone when no single pair does.
    static size_t odd_one(const std::vector<double>& v);
    // The correlation from the deviations from the means of the values
    // less those of one pair, without pair skip (kNone: all pairs).
    double centered(size_t skip) const;
};

}  // namespace NOperate
