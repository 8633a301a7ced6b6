// Number scans of plumo2.
#include "core/number_scan.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The int at text + *pos; on success *pos moves behind it.
bool int_at(const std::string& text, int base, size_t* pos, int* val)
{
    const char* begin = text.c_str() + *pos;
    char* end;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    long v = std::strtol(begin, &end, base);
    // The int limits matter where long is wider than int; strtol reports no error for such values.
    if (end == begin || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    *val = static_cast<int>(v);
    *pos += static_cast<size_t>(end - begin);
    return true;
}

}  // namespace

bool scan_int(const std::string& text, int base, int* val)
{
    size_t pos = 0;
    return int_at(text, base, &pos, val);
}

bool scan_int_pair(const std::string& text, char letter, int* mant, int* expo)
{
    size_t pos = 0;
    int m, e;
    // For "3e2" pos is now 1, the place of the letter.
    if (!int_at(text, 10, &pos, &m) || pos >= text.size() || text[pos] != letter)
        return false;
    ++pos;
    if (!int_at(text, 10, &pos, &e))
        return false;
    *mant = m;
    *expo = e;
    return true;
}

bool scan_milli(const std::string& text, double* mant, int* k)
{
    const char* begin = text.c_str();
    char* end;
    double m = std::strtod(begin, &end);
    if (end == begin || *end != 'm')
        return false;
    // Skips the 'm': in "1.5m3" the number takes 3 characters, so the exponent starts at 4.
    size_t pos = static_cast<size_t>(end - begin) + 1;
    int kk;
    if (!int_at(text, 10, &pos, &kk))
        return false;
    *mant = m;
    *k = kk;
    return true;
}
