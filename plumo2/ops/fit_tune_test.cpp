/*
 * Drives the settings commands with typed answers and checks both the text they print and the
 * global values they leave. Typed supplies the input and returns the output, while ErrorOf returns
 * the message of the error thrown. Since the settings outlive a test, the fixture restores them
 * after each one.
 */
#include "ops/fit_tune.h"

#include <string>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "ops/fit_test_support.h"

namespace {

class FitTuning : public MemoryTest {
protected:
    void TearDown() override
    {
        restore_fit_tuning();
        MemoryTest::TearDown();
    }
};

TEST_F(FitTuning, ShowsTheSetup)
{
    EXPECT_EQ(Typed("", [] { NCurveFile::SetFitTuningPars("?"); }),
              "Fit setup:\n   nCall=200\n   nPrint=0\n   Factor=100\n   Eps=1e-14\n   Metric=1\n");
}

TEST_F(FitTuning, EachValueIsAskedWithItsCurrentValue)
{
    // The cases run in order on the same settings: the last one expects the 50 stored by the
    // second as its default, and its empty answer keeps it.
    const struct {
        const char* which;
        std::string question;
        std::string answer;
        // Reads the setting after the command; the integer ones are converted, so that one type
        // serves all cases.
        double (*value)();
        double want;
    } cases[] = {
        {"p", "Print frequency [0] ? ", "3", [] { return double(NFitTune::nPrint); }, 3},
        {"c", "Max no of calls [200] ? ", "50", [] { return double(NFitTune::nCall); }, 50},
        {"f", "NFitTune::Factor [100] ? ", "0.5", [] { return NFitTune::Factor; }, 0.5},
        {"e", "NFitTune::Epsilon [1e-14] ? ", "1e-10", [] { return NFitTune::Epsilon; }, 1e-10},
        {"t", "Max duration of fits (in s) [3] ? ", "0", [] { return NFitTune::maxtime; }, 0},
        {"c", "Max no of calls [50] ? ", "", [] { return double(NFitTune::nCall); }, 50},
    };
    for (const auto& cs : cases) {
        const std::string out = Typed(cs.answer + "\n", [&] { NCurveFile::SetFitTuningPars(cs.which); });
        EXPECT_EQ(out, cs.question);
        EXPECT_EQ(cs.value(), cs.want) << cs.which;
    }
}

TEST_F(FitTuning, MetricIsOneOrTwo)
{
    const std::string menu =
        "Fit metric:\n(1) coefficient of determination\n(2) mean deviation\nOption [1] ? ";
    EXPECT_EQ(Typed("2\n", [] { NCurveFile::SetFitTuningPars("m"); }), menu);
    EXPECT_EQ(NFitTune::mFitMetric, 2);
    EXPECT_EQ(ErrorOf("3\n", [] { NCurveFile::SetFitTuningPars("m"); }), "invalid option");
    // The rejected 3 must not replace the 2 chosen before.
    EXPECT_EQ(NFitTune::mFitMetric, 2);
}

TEST_F(FitTuning, OtherWordsDoNothing)
{
    // An answer is waiting, so a word wrongly taken for "p" would print a question and set nPrint
    // to 5.
    for (const char* which : {"", "x", "??", "pp"})
        EXPECT_EQ(Typed("5\n", [&] { NCurveFile::SetFitTuningPars(which); }), "") << which;
    EXPECT_EQ(NFitTune::nPrint, 0);
}

}  // namespace
