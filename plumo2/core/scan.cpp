// Scans: point storage, length checks and linear interpolation.
#include "core/scan.h"

#include <algorithm>
#include <string>

#include "core/error.h"

void CScan::push_xy(double xval, double yval)
{
    x.push_back(xval);
    y.push_back(yval);
}

// A scan must be filled either with this or with push_xy throughout: mixing them gives dy another
// length than y, and size() then throws.
void CScan::push_xyd(double xval, double yval, double dyval)
{
    push_xy(xval, yval);
    dy.push_back(dyval);
}

void CScan::Clear()
{
    x.clear();
    y.clear();
    dy.clear();
    z.clear();
    dz.clear();
}

// Needs i0 <= i1 <= the number of points. z and dz stay, since they do not belong to single
// points.
void CScan::erase(unsigned i0, unsigned i1)
{
    x.erase(x.begin() + i0, x.begin() + i1);
    y.erase(y.begin() + i0, y.begin() + i1);
    if (!dy.empty())
        dy.erase(dy.begin() + i0, dy.begin() + i1);
}

unsigned CScan::size() const
{
    if (x.size() != y.size())
        throw CError("SEVERE BUG detected by scan::size: #x [" + std::to_string(x.size()) +
                     "] <> #y [" + std::to_string(y.size()) + "]\n");
    if (!dy.empty() && dy.size() != y.size())
        throw CError("SEVERE BUG detected by scan::size: #y [" + std::to_string(y.size()) +
                     "] <> #dy [" + std::to_string(dy.size()) + "]\n");
    return y.size();
}

void CScan::intpol(const std::vector<double>& xx, std::vector<double>& yy) const
{
    const unsigned n = size();
    yy.assign(xx.size(), 0);
    if (n < 2)
        return;
    unsigned i = 0;  // cursor: first point not below the abscissa
    for (size_t m = 0; m < xx.size(); ++m) {
        double a = xx[m];
        if (a < x[0])
            continue;
        // As xx ascends, the abscissae that follow are out of range too and keep their 0.
        if (a >= x[n - 1])
            return;
        // Afterwards x[i - 1] < a <= x[i], so the division below is never by zero; i stays 0 only
        // for a equal to x[0]. With x = {1, 2, 4}, y = {3, 5, -1} and a = 3, i is 2 and the result
        // 5 + 1 * -6 / 2 = 2.
        while (i < n - 1 && x[i] < a)
            ++i;
        if (i == 0)
            yy[m] = y[0];
        else
            yy[m] = y[i - 1] + (a - x[i - 1]) * (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    }
}

bool CompareZ(const CScan& a, const CScan& b)
{
    if (a.z.empty() || a.z.size() != b.z.size())
        return false;
    return std::lexicographical_compare(a.z.begin(), a.z.end(), b.z.begin(), b.z.end());
}
