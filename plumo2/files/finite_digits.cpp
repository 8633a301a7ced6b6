// Significant digits that keep a finite value finite when its text is read back.
#include "files/finite_digits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

int finite_digits(double v, int precision)
{
    // Below 1e308 no rounding reaches past the largest double: only the
    // few values above it need their text read back.
    if (!std::isfinite(v) || std::fabs(v) < 1e308)
        return precision;
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", precision, v);
    return std::isfinite(std::strtod(text, nullptr)) ? precision : 17;
}
