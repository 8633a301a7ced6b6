// Sums and means of doubles near the ends of their range.
#include "core/scaled_sums.h"

#include <algorithm>

namespace mystd {

namespace {

// Fourth powers of magnitudes from 2^-200 to 2^200 (products of two sums
// of squares), also over more points than a scan can hold, stay within the
// normal doubles.
constexpr int kSafeExponent = 200;

}  // namespace

double largest_magnitude(const std::vector<double>& values)
{
    double most = 0;
    for (double v : values)
        if (std::isfinite(v))
            most = std::max(most, std::fabs(v));
    return most;
}

int scale_exponent(double largest)
{
    if (!std::isfinite(largest) || largest == 0)
        return 0;
    const int e = std::ilogb(largest);
    return e > kSafeExponent || e < -kSafeExponent ? -e : 0;
}

}  // namespace mystd
