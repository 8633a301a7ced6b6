// Plot axes of plumo2: range, logarithmic flag, force flag and coordinate; values to plot coordinates.
#pragma once

#include <string>

#include "core/coord.h"

// One axis of a plot window. The range is automatic when inf is -infinity
// and sup is +infinity; nothing ties inf to sup (a typed range may be
// reversed or empty).
class CAxis {
public:
    double inf;     // lower limit of the range
    double sup;     // upper limit of the range
    CCoord C;       // name and unit, the label of the PostScript page
    bool logflag;   // the axis is logarithmic
    bool force;     // points outside the range are drawn on the frame's edge

    // An automatic range, linear or logarithmic, force off.
    explicit CAxis(bool log = false);

    void setAuto();
    // Sets the log flag and makes the range automatic.
    void setLog(bool log);
    // inf not below -DBL_MAX and sup not above DBL_MAX.
    bool finite() const;
    // inf <= val <= sup.
    bool contains(double val) const;

    // The fraction of the range at v (0 at inf, 1 at sup), linear or
    // logarithmic; "undefined plot range" when the range is not finite.
    double value2plotcoord(double v) const;
    // The plot coordinate of v on the PostScript page: 10 x the fraction.
    double pc(double v) const;
    // The value at the fraction c of the range.
    double plotcoord2value(double c) const;

    // "*" makes the range automatic; else two numbers, lower and upper.
    void set_from_string(const std::string& in);
    // Sets the range (_inf, _sup); refuses an empty or reversed range, and
    // a lower limit <= 0 on a logarithmic axis.
    void setLimits(const std::string& axnam, double _inf, double _sup);
    // A rounded range around the data extremes _inf and _sup.
    void setRoundedLimits(const std::string& axnam, double _inf, double _sup);

    // "inf sup" for a finite range, else "*".
    std::string str() const;
    // "lin" or "log", then inf and sup.
    std::string info() const;
    // The range dialog of "gx" and "gy"; a range whose lower bound is not
    // below its upper bound is refused, and the range stays as it was.
    void Ask(const std::string& quest);
};
