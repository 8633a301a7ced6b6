// Test support of plumo2's curve integrals: curve files in the on-line memory, GSL errors reported, settings restored.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gsl/gsl_errno.h>
#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "expr/eval_test_support.h"
#include "ops/curve_file.h"
#include "ops/curve_integral.h"
#include "ops/integral_tune.h"
#include "startup.h"

class CurveIntegrals : public MemoryTest {
protected:
    void SetUp() override
    {
        MemoryTest::SetUp();
        use_catalogue();
        // As in the program: a GSL failure is printed and the routine returns.
        old_handler_ = gsl_set_error_handler(my_gsl_error_handler);
    }
    void TearDown() override
    {
        gsl_set_error_handler(old_handler_);
        NCurveFile::numint_mode = 4;
        NCurveFile::numint_epsabs = 1e-10;
        NCurveFile::numint_epsrel = 1e-10;
        NCurveFile::numint_cvmode = -1;
        NCurveFile::numint_bound_low = -std::numeric_limits<double>::infinity();
        NCurveFile::numint_bound_hig = std::numeric_limits<double>::infinity();
        MemoryTest::TearDown();
    }

    // A curve file of the formula with one scan per parameter set; z holds
    // the z values of each scan (none when empty) named z0, z1, ...
    static COlc Curve(const std::string& name, const std::string& formula,
                      const std::vector<std::vector<double>>& pars,
                      const std::vector<std::vector<double>>& z = {})
    {
        COlc c;
        c.name = name;
        c.kconv = static_cast<unsigned>(-1);
        testing::internal::CaptureStdout();  // the warning of a formula without t
        NCurveFile::setFunction(&c, formula);
        testing::internal::GetCapturedStdout();
        const size_t nz = z.empty() ? 0 : z[0].size();
        for (size_t iz = 0; iz < nz; ++iz)
            c.ZCo.push_back(CCoord("z" + std::to_string(iz), "K"));
        for (size_t j = 0; j < pars.size(); ++j) {
            CCurve cu;
            cu.P = pars[j];
            if (!z.empty())
                cu.z = z[j];
            c.VC.push_back(cu);
        }
        return c;
    }

    // Runs f as the command loop would for the typed line: its first word
    // is the command, the rest answers the questions. Returns the output.
    template <class F>
    static std::string Command(const std::string& line, F f)
    {
        return Typed(line + "\n", [&] {
            NRead::readwd("");
            f();
        });
    }
    // The error text that Command throws, or "no error".
    template <class F>
    static std::string CommandError(const std::string& line, F f)
    {
        try {
            Command(line, f);
        } catch (const CError& e) {
            return e.what();
        }
        return "no error";
    }

    static const COld& DataAt(unsigned k) { return *NOlm::MOM.at(k).D(); }

private:
    gsl_error_handler_t* old_handler_ = nullptr;
};
