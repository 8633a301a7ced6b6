// Typed dialogs of plumo2.
#include "core/dialog.h"

#include <climits>
#include <cstdio>

#include "core/number_scan.h"

const char* const sask_helptext = "a string";
const char* const iask_helptext = "an integer number";
const char* const dask_helptext = "a floating-point number";

// An empty resp means the default was chosen, so an intentionally empty text needs its own
// spelling, "\EOL". A plain "?" is accepted here as text; only "\?" leads to the help.
char sask_decode(const std::string& resp, std::string* val)
{
    if (resp.empty())
        return 'd';
    if (resp == "\\EOL") {
        *val = "";
        return 'v';
    }
    if (resp == "\\?")
        return 'h';
    *val = resp;
    return 'v';
}

namespace {

// m times 10 to the power e (e >= 0) in int arithmetic; false on overflow.
bool times_power_of_ten(int m, int e, int* val)
{
    // Stopping at m == 0 keeps a zero with a huge exponent from looping for long.
    for (int i = 0; i < e && m != 0; ++i) {
        // Tested before multiplying, since signed overflow is undefined. With a 32-bit int, 3e9
        // reaches 300000000, which exceeds 214748364, and is refused.
        if (m > INT_MAX / 10 || m < INT_MIN / 10)
            return false;
        m *= 10;
    }
    *val = m;
    return true;
}

}  // namespace

char iask_decode(const std::string& resp, int* val)
{
    if (resp.empty())
        return 'd';
    int m, e;
    // "2e3" gives 2 and 3, hence 2000. A negative exponent is not handled here and falls through
    // to the plain integer scan.
    if (scan_int_pair(resp, 'e', &m, &e) || scan_int_pair(resp, 'E', &m, &e)) {
        if (e >= 0)
            return times_power_of_ten(m, e, val) ? 'v' : 'h';
    }
    return scan_int(resp, 10, val) ? 'v' : 'h';
}

char dask_decode(const std::string& resp, double* val)
{
    if (resp.empty())
        return 'd';
    return mystd::any2dbl(resp, val) ? 'v' : 'h';
}

namespace dialog_detail {

void complain(char decoded, const std::string& helptext, bool has_default,
              const std::string& default_text)
{
    if (decoded == 'd' && !has_default)
        std::printf("no default available\n");
    // The line is left open so that the default can be added after a semicolon; the last printf
    // closes both forms.
    std::printf("-> please enter %s", helptext.c_str());
    if (has_default)
        std::printf(";\n-> just enter RETURN to take the default [%s]",
                    default_text.c_str());
    std::printf(".\n");
}

}  // namespace dialog_detail

std::string sask(const std::string& quest, int defflag, const std::string& defval)
{
    return myask<std::string>(quest, defflag, defval, sask_helptext, sask_decode);
}

std::string sask(const std::string& quest)
{
    // Flag 0 offers no default, so the "" is a mere placeholder and an empty answer is asked
    // again.
    return sask(quest, 0, "");
}

std::string wask(const std::string& quest, int defflag, const std::string& defval)
{
    // The | adds 4 to the caller's default flag without disturbing it. The command loop reads its
    // commands through here, so several words typed on one line are taken one per call.
    return myask<std::string>(quest, defflag | 4, defval, sask_helptext, sask_decode);
}

int iask(const std::string& quest, int defflag, int defval)
{
    return myask<int>(quest, defflag | 4, defval, iask_helptext, iask_decode);
}

double dask(const std::string& quest, int defflag, double defval)
{
    return myask<double>(quest, defflag | 4, defval, dask_helptext, dask_decode);
}
