// Test support of plumo2's table operations: data files given column by column, in the on-line memory.
#pragma once

#include <string>
#include <vector>

#include "core/memory_test_support.h"

class TableTest : public MemoryTest {
protected:
    using V = std::vector<double>;

    // A data file whose scan j holds the y values ys[j] at x = 0, 1, ...
    // (or at xs when given), and the z value zs[j] of the coordinate T (K)
    // when zs is not empty.
    static COld Columns(const std::string& name, const std::vector<V>& ys, const V& zs = {},
                        const V& xs = {})
    {
        COld d;
        d.name = name;
        d.xco = CCoord("q", "A-1");
        d.yco = CCoord("S", "");
        if (!zs.empty())
            d.ZCo = {CCoord("T", "K")};
        for (size_t j = 0; j < ys.size(); ++j) {
            CScan s;
            for (size_t i = 0; i < ys[j].size(); ++i)
                s.push_xy(xs.empty() ? i : xs.at(i), ys[j][i]);
            if (!zs.empty())
                s.z = {zs.at(j)};
            d.VS.push_back(s);
        }
        return d;
    }

    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }
};
