/*
 * Drives SetFixed with typed answers and reads the resulting scan lists back as text. The fixture
 * stores a data file at index 0, a curve file with three parameters at 1 and one with a single
 * parameter at 2, each curve file with four scans, so "0-3" means fixed everywhere and "-" fixed
 * nowhere.
 */
#include "ops/fit_fixed.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "expr/eval_test_support.h"
#include "ops/curve_file.h"

namespace {

class FixStatus : public MemoryTest {
protected:
    void SetUp() override
    {
        MemoryTest::SetUp();
        use_catalogue();
        COld d = Data("d", 4, {1, 2});
        COlc c;
        NCurveFile::setFunction(&c, "p0+p1*t+p2*t*t");
        c.VC.resize(4);
        COlc small;
        NCurveFile::setFunction(&small, "p0*t");
        small.VC.resize(4);
        // The selection leaves out the small file, so parameter numbers 1 and 2 are valid for
        // every selected curve file.
        Store({&d, &c, &small}, "0-1");
    }

    static std::string Fixed(unsigned k, unsigned ip)
    {
        return NOlm::MOM[k].C()->Fixed[ip].sel2text();
    }
};

TEST_F(FixStatus, InstructionsFixAndReleaseParameters)
{
    NOlm::MOM[1].C()->Fixed[2] = CList("1");
    Typed("0+ 1=0-2   2-\n", [] { NCurveFile::SetFixed(); });
    EXPECT_EQ(Fixed(1, 0), "0-3");
    EXPECT_EQ(Fixed(1, 1), "0-2");
    EXPECT_EQ(Fixed(1, 2), "-");
    // The slash inverts the list: all of scans 0 to 3 except 1.
    Typed("1=/1\n", [] { NCurveFile::SetFixed(); });
    EXPECT_EQ(Fixed(1, 1), "0,2,3");
}

TEST_F(FixStatus, HelpAsksAgainAndQuitChangesNothing)
{
    const std::string out = Typed("help\nh\nq\n", [] { NCurveFile::SetFixed(); });
    const std::string help =
        "cx input:\n  blank separated list of instructions\ninstruction:\n"
        "  <ip>+         # to make parameter number ip fixed\n"
        "  <ip>-         # to release the fixation\n"
        "  <ip>=<j-list> # to fix the parameter for scans in j-list\n";
    const std::string ask = "Change fix status [help] ? ";
    EXPECT_EQ(out, ask + help + ask + help + ask);
    EXPECT_EQ(Fixed(1, 0), "-");
}

TEST_F(FixStatus, BadInstructionsStopAfterTheEarlierOnes)
{
    const struct {
        std::string answer;
        std::string error;
    } cases[] = {
        {"0+ 1*", "invalid instruction 1*"},
        {"0+ 1+x", "invalid instruction 1+x"},
        {"0+ 1-0", "invalid instruction 1-0"},
        {"0+ a+", "invalid instruction a+"},
        {"0+ =1", "invalid instruction =1"},
        {"0+ 3+", "invalid parameter number"},
        {"0+ 99999999999999999999999+", "invalid parameter number"},
    };
    for (const auto& cs : cases) {
        // Released before each case, so that "0-3" afterwards can only come from the "0+" of this
        // answer.
        NOlm::MOM[1].C()->Fixed[0] = CList();
        EXPECT_EQ(ErrorOf(cs.answer + "\n", [] { NCurveFile::SetFixed(); }), cs.error);
        EXPECT_EQ(Fixed(1, 0), "0-3") << cs.answer;
    }
}

TEST_F(FixStatus, EveryCurveFileIsCheckedInTurn)
{
    NOlm::FSel = CList("0-2", 0, 2);
    // "0+" suits both curve files. "1+" succeeds on file 1 and fails on file 2, which has only
    // parameter 0, and file 1 keeps its change.
    EXPECT_EQ(ErrorOf("0+ 1+\n", [] { NCurveFile::SetFixed(); }), "invalid parameter number");
    EXPECT_EQ(Fixed(1, 0), "0-3");
    EXPECT_EQ(Fixed(2, 0), "0-3");
    EXPECT_EQ(Fixed(1, 1), "0-3");
}

}  // namespace
