/*
 * Checks the questions and listings of the integration settings, the late failure of a bad mode,
 * and the way command words reach the settings and their neighbours. The settings are globals, so
 * answers given early in a test show up in its later outputs; the fixture's TearDown puts the
 * start values back for the next test. The last test goes through dispatch instead of calling the
 * functions directly.
 */
#include "ops/integral_tune.h"

#include <gtest/gtest.h>

#include "dispatch.h"
#include "ops/integral_test_support.h"

namespace {

class IntegrationSettings : public CurveIntegrals {};

// A copy of the listing, kept apart from the one in the code, so a changed text there makes the
// comparison fail.
const char* const mode_lines =
    "   0: non-adaptive Gauss-Kronod-87 for very smooth functions\n"
    "   1: adaptive Gauss-Kronod-61 for smooth functions\n"
    "   ...\n"
    "   6: adaptive Gauss-Kronod-15 for not so smooth functions\n"
    "   7: adaptive for functions with singularities\n";

// The order of the calls matters: the listing near the end shows what the four questions stored.
// The empty answer to "r" keeps 1e-10, while the others appear as 1e-07, 7 and 0.
TEST_F(IntegrationSettings, CnAsksAndListsTheSettings)
{
    EXPECT_EQ(Typed("1e-7\n", [] { NCurveFile::SetIntTuningPars("a"); }),
              "Espilon abs [1e-10] ? ");
    EXPECT_EQ(Typed("\n", [] { NCurveFile::SetIntTuningPars("r"); }),
              "Epsilon rel [1e-10] ? ");
    EXPECT_EQ(Typed("7\n", [] { NCurveFile::SetIntTuningPars("m"); }),
              std::string("Numeric integration modes (ignored for infinite intervals):\n") +
                  mode_lines + "Option [4] ? ");
    EXPECT_EQ(Typed("0\n", [] { NCurveFile::SetIntTuningPars("v"); }),
              std::string("Convolution integration modes:\n"
                          "  -1: Riemann, steps given by resolution data\n") +
                  mode_lines + "Option [-1] ? ");
    EXPECT_EQ(Typed("", [] { NCurveFile::SetIntTuningPars("?"); }),
              "Numeric integration setup:\n"
              "   cna epsabs=1e-07\n"
              "   cnr epsrel=1e-10\n"
              "   cnm external integration mode: 7\n"
              "   cnv convolution integral mode: 0\n");
    EXPECT_EQ(Typed("", [] { NCurveFile::SetIntTuningPars("x"); }), "");
    EXPECT_EQ(Typed("", [] { NCurveFile::SetIntTuningPars(""); }), "");
}

// A mode is stored as typed; an invalid one fails when an integral uses it.
TEST_F(IntegrationSettings, ModesAreCheckedWhenUsed)
{
    Typed("-1\n", [] { NCurveFile::SetIntTuningPars("m"); });
    EXPECT_EQ(NCurveFile::numint_mode, -1);
    COlc f = Curve("c", "gauss(t,p0)", {{1}});
    Store({&f}, "0");
    // The interval must be finite, since the mode is ignored for infinite ones and the bad value
    // would go unnoticed.
    EXPECT_EQ(CommandError("ci i 0 1", NCurveFile::IntegralProperty),
              "invalid mode in mystd::Integrate");
}

// "cv" and "cv-" set the resolution file; "cv" with any other letters is
// the retired convolution tuning.
TEST_F(IntegrationSettings, TheWordsOfTheChain)
{
    LoopState state;
    for (const char* word : {"cv?", "cva", "cvm", "cvx"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(error_of([&] { dispatch(state, word); }),
                  "convolution tuning parameters not operational");
    }
    COld d = Data("d", 1, {1});
    COlc f = Curve("c", "gauss(t,p0)", {{1}});
    // The data file is 0 and the curve is 1, and only the curve is selected. The answer 0 to "cv"
    // is then the index of the data file, and "cv-" puts back the value that Curve had set.
    Store({&d, &f}, "1");
    Typed("0\n", [&] { dispatch(state, "cv"); });
    EXPECT_EQ(NOlm::MOM[1].C()->kconv, 0u);
    dispatch(state, "cv-");
    EXPECT_EQ(NOlm::MOM[1].C()->kconv, static_cast<unsigned>(-1));
    // The first 27 characters are the heading with its line break; the values after it are left to
    // the test above.
    EXPECT_EQ(Typed("", [&] { dispatch(state, "cn?"); }).substr(0, 27),
              "Numeric integration setup:\n");
    // The Gaussian in t is normalised, so its integral over the whole axis is 1.
    EXPECT_EQ(Command("ci i -inf inf", [&] { dispatch(state, "ci"); }), "c: i = 1\n");
    Command("c_cd 1 -1 1", [&] { dispatch(state, "c_cd"); });
    // Two files were stored at the start; the third is the result of "c_cd".
    EXPECT_EQ(NOlm::MOM.size(), 3u);
}

}  // namespace
