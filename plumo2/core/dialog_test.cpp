/*
 * Runs the dialogs from typed line to returned value: the text given to TypedInput passes the
 * input layer, which hands on a word or a line, the decoder judges it, and myask returns a value
 * or prints its complaint and asks again. Where output is compared, prompts, help and decoder
 * messages must match in order and to the blank. The dialogs run in lambdas that store their
 * answer in an outer variable, since printed_by returns the printed text.
 */
#include "core/dialog.h"

#include <limits>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/test_support.h"

namespace {

// Text behind the number does not spoil it (12abc gives 12), and a negative exponent leaves the
// value alone: 3e-2 gives 3, not 0.
TEST(Iask, DecodesExponentsAndLeadingIntegers)
{
    struct Case {
        const char* typed;
        int val;
    };
    const Case cases[] = {
        {"3e2\n", 300}, {"3E2\n", 300}, {"3e-2\n", 3},  {"12abc\n", 12},
        {"-4e1\n", -40}, {"+5\n", 5},   {"0e99\n", 0},
    };
    for (const auto& c : cases) {
        TypedInput in(c.typed);
        int v = 0;
        Printed p = printed_by([&] { v = iask("n", 0, 0); });
        EXPECT_EQ(v, c.val) << c.typed;
        // One prompt means that the first answer was accepted; a refusal would add help and a
        // second prompt.
        EXPECT_EQ(p.out, "n ") << c.typed;
    }
}

TEST(Iask, InvalidAnswersAskAgainWithTheDefault)
{
    // Two refused lines, then an empty one that takes the default 3: three prompts with two helps
    // between them.
    TypedInput in("abc\n3e20\n\n");
    int v = 0;
    Printed p = printed_by([&] { v = iask("Number of points", 1, 3); });
    EXPECT_EQ(v, 3);
    const std::string ask = "Number of points [3] ? ";
    const std::string help =
        "-> please enter an integer number;\n"
        "-> just enter RETURN to take the default [3].\n";
    // 3e20 does not fit an int: asked again rather than wrapped around.
    EXPECT_EQ(p.out, ask + help + ask + help + ask);
}

TEST(Dask, DefaultInfinityAndMilliNotation)
{
    const double inf = std::numeric_limits<double>::infinity();
    {
        TypedInput in("\n");
        double v = 0;
        Printed p = printed_by([&] { v = dask("Lower limit", 1, -inf); });
        EXPECT_EQ(v, -inf);
        EXPECT_EQ(p.out, "Lower limit [-inf] ? ");
    }
    {
        // dask reads one word at a time, so the second call finds 2.5m2 on the same line and gives
        // 2.5e-2; neither default is used.
        TypedInput in("-inf 2.5m2\n");
        double a = 0, b = 0;
        printed_by([&] {
            a = dask("a", 1, 1.0);
            b = dask("b", 1, 1.0);
        });
        EXPECT_EQ(a, -inf);
        EXPECT_EQ(b, 0.025);
    }
    {
        TypedInput in("x1\n7\n");
        double v = 0;
        Printed p = printed_by([&] { v = dask("Step", 0, 0.0); });
        EXPECT_EQ(v, 7);
        // The typed line is not in the captured text, so the decoder's message directly follows
        // the prompt.
        EXPECT_EQ(p.out,
                  "Step expecting double, found bad char[0] in [x1]\n"
                  "-> please enter a floating-point number.\n"
                  "Step ");
    }
}

TEST(Sask, DefaultEmptyTextAndHelp)
{
    struct Case {
        const char* typed;
        const char* val;
        // Only tested for being empty: any other text stands for the help and a second prompt.
        const char* out;
    };
    const char* ask = "Title [old title] ? ";
    const char* help =
        "-> please enter a string;\n"
        "-> just enter RETURN to take the default [old title].\n";
    const Case cases[] = {
        {"\n", "old title", ""},
        {"new title\n", "new title", ""},
        {"\\\n", "", ""},                      // a backslash at the line end: \EOL
        {"a b\\\n", "a b\\EOL", ""},
        {"\\\\?\nok\n", "ok", "help"},         // reaches the decoder as \?
        {"  padded  \n", "  padded  ", ""},    // line mode keeps the blanks
    };
    for (const auto& c : cases) {
        TypedInput in(c.typed);
        std::string v;
        Printed p = printed_by([&] { v = sask("Title", 1, "old title"); });
        EXPECT_EQ(v, c.val) << c.typed;
        std::string expected = std::string(ask) +
                               (c.out[0] ? std::string(help) + ask : std::string());
        EXPECT_EQ(p.out, expected) << c.typed;
    }
}

TEST(Sask, NoDefaultAvailable)
{
    // The empty line decodes as 'd', which without a default is refused like an invalid answer.
    TypedInput in("\nls\n");
    std::string v;
    Printed p = printed_by([&] { v = sask("shell command"); });
    EXPECT_EQ(v, "ls");
    EXPECT_EQ(p.out,
              "shell command no default available\n"
              "-> please enter a string.\n"
              "shell command ");
}

TEST(Sask, HiddenDefault)
{
    TypedInput in("\\\\?\n\n");
    std::string v;
    // Flags 3 are 1 + 2: the prompt shows no brackets, but the help still names the default.
    Printed p = printed_by([&] { v = sask("Which", 3, "secret"); });
    EXPECT_EQ(v, "secret");
    EXPECT_EQ(p.out,
              "Which -> please enter a string;\n"
              "-> just enter RETURN to take the default [secret].\n"
              "Which ");
}

TEST(Wask, TwoWordsAnswerTwoQuestions)
{
    TypedInput in("first second\n");
    std::string a, b;
    Printed p = printed_by([&] {
        a = wask("one", 0, "");
        b = wask("two", 1, "def");
    });
    EXPECT_EQ(a, "first");
    EXPECT_EQ(b, "second");
    EXPECT_EQ(p.out, "one ");  // the second answer was pending: no prompt
}

TEST(Wask, RegexpMacroEditsTheShownDefault)
{
    {
        TypedInput in("\\r /a/ \"b\"\n");
        std::string v;
        printed_by([&] { v = sask("Name", 1, "aaa"); });
        EXPECT_EQ(v, "bbb");
    }
    {
        // The typed text holds two backslashes before the d; one reaches the expression, so each
        // run of digits is a match.
        TypedInput in("\\r /(\\\\d+)/ \"<$1>\"\n");
        std::string v;
        printed_by([&] { v = sask("Name", 1, "run 12 of 345"); });
        EXPECT_EQ(v, "run <12> of <345>");
    }
    {
        TypedInput in("\\r /a/\n");
        EXPECT_THROW(printed_by([&] { sask("Name", 1, "aaa"); }), CError);
    }
    {
        TypedInput in("\\r /a(/ \"b\"\n");
        try {
            printed_by([&] { sask("Name", 1, "aaa"); });
            FAIL();
        } catch (const CError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("invalid regular expression /a(/: ", 0), 0u);
        }
    }
}

TEST(Myask, EndOfInputEndsTheQuestion)
{
    // After abc is refused nothing is left to read, and myask passes the exception on instead of
    // asking for ever.
    TypedInput in("abc\n");
    EXPECT_THROW(printed_by([&] { iask("n", 0, 0); }), NRead::EndOfInput);
}

}  // namespace
