// Function catalogue of plumo2: the entries that operators and named functions apply.
#pragma once

#include <string>
#include <vector>

#include "core/coord.h"

// 2 pi; every conversion between degrees and radians goes through it.
constexpr double twopi = 6.283185307179586;

using func_f1 = double (*)(double);
using func_f2 = double (*)(double, double);
using func_f3 = double (*)(double, double, double);
using func_f2tv = double (*)(double, std::vector<double>);

// One entry: its name, arity and exactly one kernel.
class CFunc {
public:
    std::string s;            // name; equals the key except "gnn" ("gaussnn")
    int narg;                 // arity 1, 2 or 3
    func_f1 f1 = nullptr;     // kernel of one number
    func_f2 f2 = nullptr;     // kernel of two numbers
    func_f3 f3 = nullptr;     // kernel of three numbers
    func_f2tv f2tv = nullptr;  // kernel of a number and a vector (arity 2)

    CFunc(std::string s, func_f1 f);
    CFunc(std::string s, func_f2 f);
    CFunc(std::string s, func_f3 f);
    CFunc(std::string s, func_f2tv f);

    // Name and unit of the result from those of the arguments; the one of
    // two arguments uses up *co1.
    CCoord coord(CCoord* co1) const;
    CCoord coord(CCoord* co1, CCoord* co2) const;
    CCoord coord(CCoord* co1, CCoord* co2, CCoord* co3) const;
};

namespace NFunctions {

// Fills the catalogue; called once at start-up (later calls change nothing).
void Register();
// The entry under exactly key, or null.
const CFunc* find(std::string key);

}  // namespace NFunctions
