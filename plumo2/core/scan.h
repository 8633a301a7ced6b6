// Scans of plumo2's on-line files: data scans (CScan) and curve scans (CCurve).
#pragma once

#include <vector>

// One scan of a data file: points (x, y) with optional error bars dy, and
// the scan's z values.
class CScan {
public:
    std::vector<double> x;   // abscissae
    std::vector<double> y;   // ordinates, as many as x
    std::vector<double> dy;  // error bars: empty, or as many as y
    std::vector<double> z;   // one value per z coordinate of the file
    std::vector<double> dz;  // uncertainties of the z values

    CScan() = default;
    // Appends a point without error bar.
    void push_xy(double xval, double yval);
    // Appends a point with its error bar.
    void push_xyd(double xval, double yval, double dyval);
    // Empties all five vectors.
    void Clear();
    // Removes the points i0 up to but excluding i1.
    void erase(unsigned i0, unsigned i1);
    // The number of points; throws when the lengths of x, y, dy disagree.
    unsigned size() const;
    // Linear interpolation at the ascending abscissae xx into yy; 0 outside
    // [x first, x last).
    void intpol(const std::vector<double>& xx, std::vector<double>& yy) const;
};

// Ordering of scans by z values: same non-zero count, lexicographically less.
bool CompareZ(const CScan& a, const CScan& b);

// One scan of a curve file: its parameter values, z values and fit quality.
class CCurve {
public:
    std::vector<double> P;  // parameter values p0, p1, ...
    std::vector<double> z;  // one value per z coordinate of the file
    // Last fit: [0] exit code, [1] coefficient of determination,
    // [2] mean squared deviation; -1 before any fit.
    double Quality[3] = {-1, -1, -1};
};
