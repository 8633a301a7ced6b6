// Test support of plumo2: an on-line memory that each test starts and leaves empty, typed answers.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/online_memory.h"
#include "core/test_support.h"

class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear()
    {
        for (CEle& e : NOlm::MOM)
            e.predelete();
        NOlm::MOM.clear();
        NOlm::FSel = CList();
        NOlm::FSelOld = CList();
        NOlm::overwrite = false;
    }

    // Runs f with the typed lines and returns what it printed.
    template <class F>
    static std::string Typed(const std::string& lines, F f)
    {
        TypedInput in(lines);
        return printed_by(f).out;
    }

    // The error text that f throws with the typed lines, or "no error".
    template <class F>
    static std::string ErrorOf(const std::string& lines, F f)
    {
        try {
            Typed(lines, f);
        } catch (const CError& e) {
            return e.what();
        }
        return "no error";
    }

    // A data file of scans with the x values xs, y = 10 x + j in scan j,
    // and z value j when zname is not empty.
    static COld Data(const std::string& name, unsigned nscans,
                     const std::vector<double>& xs, const std::string& zname = "")
    {
        COld d;
        d.name = name;
        d.xco = CCoord("t", "s");
        d.yco = CCoord("I", "");
        if (!zname.empty())
            d.ZCo.push_back(CCoord(zname, ""));
        for (unsigned j = 0; j < nscans; ++j) {
            CScan s;
            for (double x : xs)
                s.push_xy(x, 10 * x + j);
            if (!zname.empty())
                s.z.push_back(j);
            d.VS.push_back(s);
        }
        return d;
    }

    // Stores the files and selects the text sel.
    static void Store(const std::vector<const COlo*>& files, const std::string& sel)
    {
        for (const COlo* f : files)
            NOlm::OloAdd(f);
        NOlm::FSel = CList(sel, 0, NOlm::MOM.size() - 1);
    }
};
