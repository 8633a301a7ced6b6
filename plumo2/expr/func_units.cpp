// Names and units that the catalogue's entries give their results, from those of their arguments.
#include "expr/func.h"

#include <iostream>
#include <utility>

CCoord CFunc::coord(CCoord* co1) const
{
    CCoord r = *co1;
    const std::string& P = co1->name;
    const std::string& U = co1->unit;
    if (s == "0-") {
        r.name = "-" + P;
    } else if (s == "ln" || s == "lg") {
        r.name = s + " " + P;
    } else if (s == "sqrt") {
        r.name = "sqrt (" + P + ")";
        r.unit = U.empty() ? "" : "(" + U + ")^1/2";
    } else if (s == "abs") {
        r.name = "abs (" + P + ")";
    }
    return r;
}

CCoord CFunc::coord(CCoord* co1, CCoord* co2) const
{
    // The name and unit of a chain (y+y+...+y) grow in place, at the end.
    CCoord r = std::move(*co1);
    std::string &P = r.name, &U = r.unit;
    const std::string &Q = co2->name, &V = co2->unit;
    if (s == "+" || s == "-") {
        (P += s) += Q;
        if (!U.empty() && !V.empty() && U != V) {
            std::cout << "? different units " << U << " and " << V << " in additive operation\n";
            U.clear();
        }
    } else if (s == "*" || s == "/") {
        (P += s) += Q;
        if (!U.empty() && !V.empty())
            (U += s) += V;
        else if (!V.empty())
            U = s == "*" ? V : "1/(" + V + ")";
    } else if (s == "^") {
        if (!V.empty())
            std::cout << "? exponent is not dimensionless\n";
        (P += "^") += Q;
        if (!U.empty())
            U += "^<val>";
    }
    return r;
}

CCoord CFunc::coord(CCoord*, CCoord* co2, CCoord*) const
{
    return *co2;
}
