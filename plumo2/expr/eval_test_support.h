// Test support of plumo2's expression language: catalogue, on-line files, parsing.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "core/online_memory.h"
#include "expr/func.h"
#include "expr/grammar.h"
#include "expr/tree.h"

// The catalogue, filled once for all tests.
inline void use_catalogue()
{
    static const bool filled = (NFunctions::Register(), true);
    (void)filled;
}

inline PTree parse(const std::string& text)
{
    use_catalogue();
    PTree t;
    user_xaxparse(text.c_str(), &t);
    return t;
}

// The value of text evaluated at point i of scan j of file k.
inline double point_value(const std::string& text, unsigned k = CContext::none,
                          unsigned j = CContext::none, unsigned i = CContext::none)
{
    double v;
    parse(text)->tree_point_val(&v, k, j, i);
    return v;
}

// piece written n times in a row, for long chains of operators.
inline std::string repeated(const std::string& piece, unsigned n)
{
    std::string s;
    s.reserve(piece.size() * n);
    for (unsigned m = 0; m < n; ++m)
        s += piece;
    return s;
}

// The text of the error that f throws; empty when it throws none.
template <class F>
std::string error_of(F f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Each test starts with an empty on-line memory and leaves one behind, and
// with slow convolutions allowed.
class OnlineFiles : public MemoryTest {
protected:
    void SetUp() override
    {
        MemoryTest::SetUp();
        allow_slow_conv = true;
    }
    void TearDown() override
    {
        MemoryTest::TearDown();
        allow_slow_conv = true;
    }

    // A scan with the given points and z values.
    static CScan Scan(const std::vector<double>& x, const std::vector<double>& y,
                      const std::vector<double>& z = {})
    {
        CScan s;
        s.x = x;
        s.y = y;
        s.z = z;
        return s;
    }

    // Adds a data file with these scans and nz z coordinates; returns its index.
    static unsigned AddData(const std::vector<CScan>& scans, unsigned nz = 0)
    {
        COld d;
        d.name = "d";
        d.xco = CCoord("E", "meV");
        d.yco = CCoord("S", "b");
        for (unsigned iz = 0; iz < nz; ++iz)
            d.ZCo.push_back(CCoord("z" + std::to_string(iz), ""));
        d.VS = scans;
        NOlm::OloAdd(&d);
        return static_cast<unsigned>(NOlm::MOM.size() - 1);
    }

    // Adds a curve file with the formula and one parameter set per scan.
    static unsigned AddCurve(const std::string& formula,
                             const std::vector<std::vector<double>>& pars,
                             unsigned kconv = CContext::none)
    {
        COlc c;
        c.name = "c";
        c.expr = formula;
        c.T = parse(formula);
        c.kconv = kconv;
        const size_t np = pars.empty() ? 0 : pars[0].size();
        for (size_t ip = 0; ip < np; ++ip)
            c.PCo.push_back(CCoord("p" + std::to_string(ip), ""));
        for (const auto& p : pars) {
            CCurve cu;
            cu.P = p;
            c.VC.push_back(cu);
        }
        NOlm::OloAdd(&c);
        return static_cast<unsigned>(NOlm::MOM.size() - 1);
    }

    static const COlc& Curve(unsigned k) { return *NOlm::MOM[k].C(); }
};
