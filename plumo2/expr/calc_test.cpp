/*
 * Feeds typed lines to the calculator and compares what it prints, or the error it throws, with
 * the expected text. The fixture reads the command word first, as a command loop would, so the
 * calculator sees only what follows it. Results depend on the shared file selection, which the
 * tests set before each run that needs it.
 */
#include "expr/calc.h"

#include <gtest/gtest.h>

#include "core/line_input.h"
#include "core/test_support.h"
#include "expr/eval_test_support.h"

namespace {

class Calculator : public OnlineFiles {
protected:
    // Runs the line as a command line: "." and what follows it.
    static Printed Run(const std::string& line)
    {
        use_catalogue();
        TypedInput in(line + "\n");
        // Takes the "." off the line; what remains decides between one evaluation and the prompt
        // loop.
        NRead::readwd("");
        return printed_by([] { NCalc::Calculator(); });
    }
    static void Select(const std::string& word)
    {
        // Add files first: the upper bound is the index of the last one, which an empty memory
        // does not have.
        NOlm::FSel = CList(word, 0, static_cast<unsigned>(NOlm::MOM.size() - 1));
    }
};

TEST_F(Calculator, OneValuePerSelectedFile)
{
    AddData({Scan({1}, {2})});
    AddData({Scan({1}, {2}), Scan({1}, {2})});
    AddData({Scan({1}, {2})});
    AddData({Scan({1}, {2}), Scan({1}, {2}), Scan({1}, {2})});
    NOlm::FSel = CList();
    EXPECT_EQ(Run(". 1+2").out, "3\n");
    EXPECT_EQ(Run(". k").out, "-1\n");
    Select("0,3");
    EXPECT_EQ(Run(". nj").out, "f0: 1\nf3: 3\n");
    Select("3");
    EXPECT_EQ(Run(". nj").out, "3\n");
    // File 3 is selected and its first y is 2, so 3*10 + 2 gives 32.
    EXPECT_EQ(Run(". k*10 + y[0,0,0]").out, "32\n");
    Select("1");
    EXPECT_EQ(Run(". 2^0.5").out, "1.41421356237\n");
}

// With one scan in the file only the point is missing; with two, the scan is reported first.
TEST_F(Calculator, ScalarContextNeedsScanAndPoint)
{
    AddData({Scan({1}, {2})});
    AddData({Scan({1}, {2}), Scan({1}, {2})});
    Select("0");
    EXPECT_EQ(error_of([] { Run(". y"); }), "ref_val: in pointwise operation missing i");
    Select("1");
    EXPECT_EQ(error_of([] { Run(". y"); }), "ref_val: in scanwise operation missing j");
    Select("0-1");
    EXPECT_EQ(error_of([] { Run(". y[,0,0] + x[1]"); }), "ref_val: in scanwise operation missing j");
}

TEST_F(Calculator, LoopAsksUntilQ)
{
    use_catalogue();
    TypedInput in(".\n1+1\nhelp\n?\nk\nquit\n. 5\n");
    NRead::readwd("");
    Printed p = printed_by([] { NCalc::Calculator(); });
    EXPECT_EQ(p.out,
              "calc>  2\n"
              "calc>  enter valid arithmetic expression, or q to quit\n"
              "calc>  enter valid arithmetic expression, or q to quit\n"
              "calc>  -1\n"
              "calc>  ");
    // "quit" ended the loop, so the line after it is still unread.
    EXPECT_EQ(NRead::readwd(""), ".");
}

TEST_F(Calculator, ErrorEndsTheLoop)
{
    use_catalogue();
    TypedInput in(".\n3\n1+\n4\n");
    NRead::readwd("");
    std::string error;
    testing::internal::CaptureStdout();
    error = error_of([] { NCalc::Calculator(); });
    // The failing "1+" leaves the loop by exception, so 4 is never evaluated.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "calc>  3\ncalc>  ");
    EXPECT_EQ(error, "xaxerror: syntax error, unexpected END");
}

}  // namespace
