// Sums and means of doubles near the ends of their range: scaled by powers of two, so that a result that fits in a double is found.
//
// A power of two scales a double exactly unless the result leaves the
// normal numbers, so a computation done on scaled values and scaled back
// gives the same bits as the plain one wherever neither over- nor
// underflows. Ordinary data are not scaled at all.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace mystd {

// The largest magnitude among the finite values (0 when there is none).
double largest_magnitude(const std::vector<double>& values);

// The exponent e that brings largest (a magnitude) into [1, 2) by
// ldexp(largest, e), where products of up to four values near largest
// could leave the normal doubles (largest above 2^200 or below 2^-200);
// 0 for every other magnitude, for 0 and for a value that is not finite.
int scale_exponent(double largest);

// The mean of term(0) .. term(n - 1), summed in that order and divided by
// n (not a number for n 0). Where that sum overflows while every term is
// finite, the terms are summed again divided by a power of two of at least
// n, so that no partial sum overflows, and the mean is scaled back.
template <class Term>
double mean_of(size_t n, Term term)
{
    if (n == 0)
        return std::nan("");
    double sum = term(0);
    for (size_t i = 1; i < n; ++i)
        sum += term(i);
    if (std::isfinite(sum))
        return sum / static_cast<double>(n);
    const int k = std::ilogb(static_cast<double>(n)) + 1;
    double scaled = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = term(i);
        if (!std::isfinite(t))
            return sum / static_cast<double>(n);
        scaled += std::ldexp(t, -k);
    }
    return std::ldexp(scaled / static_cast<double>(n), k);
}

}  // namespace mystd
