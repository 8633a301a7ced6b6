/*
 * Checks coordinates and parameters from three sides: the texts they produce, the parsing of
 * stored and typed texts, and the full dialog. The parsing tests start from an object holding
 * "old", so a field left unwritten, or written on a refused answer, shows up in the comparison.
 * The dialog tests feed typed lines through a helper that captures standard output, which lets
 * them compare prompts and complaints character by character as well as the stored value.
 */
#include "core/coord.h"

#include <sstream>

#include <gtest/gtest.h>

#include "core/test_support.h"

namespace {

TEST(CCoord, TextForms)
{
    struct Case {
        CCoord co;
        const char* screen;
        const char* ps;
        const char* a01;
    };
    // The last two rows separate the forms for empty fields: the tab is written even when both are
    // empty, while the screen and label forms drop the parentheses for an empty unit but not for
    // an empty name.
    const Case cases[] = {
        {{"energy", "meV"}, "energy (meV)", "energy  (meV)", "energy\tmeV"},
        {{"x", ""}, "x", "x", "x\t"},
        {{}, "", "", "\t"},
        {{"", "s"}, " (s)", "  (s)", "\ts"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.co.str(), c.screen);
        EXPECT_EQ(c.co.ps_str(), c.ps);
        EXPECT_EQ(c.co.to_a01(), c.a01);
        std::ostringstream os;
        os << c.co;
        EXPECT_EQ(os.str(), c.screen);
    }
}

TEST(CCoord, DefinedAndEquality)
{
    EXPECT_TRUE(CCoord("T", "").defined());
    // The name alone decides: a unit without a name does not make a coordinate.
    EXPECT_FALSE(CCoord("", "K").defined());
    EXPECT_TRUE(CCoord("T", "K") == CCoord("T", "K"));
    EXPECT_TRUE(CCoord("T", "K") != CCoord("T", "mK"));
    EXPECT_TRUE(CCoord("T", "K") != CCoord("t", "K"));
    EXPECT_FALSE(CCoord("T", "K") != CCoord("T", "K"));
}

TEST(CCoord, LoadA01)
{
    struct Case {
        const char* text;
        const char* name;
        const char* unit;
        const char* rest;
    };
    // "q" and "q" with a tab load alike, since a missing unit and an empty one both end as "".
    // Text after a second tab comes back uncut, further tabs included.
    const Case cases[] = {
        {"", "", "", ""},
        {"q", "q", "", ""},
        {"q\t", "q", "", ""},
        {"energy\tmeV", "energy", "meV", ""},
        {"a\tb\tc\td", "a", "b", "c\td"},
        {"\t\t", "", "", ""},
        {" T \t K ", " T ", " K ", ""},
    };
    for (const Case& c : cases) {
        CCoord co("old", "old");
        EXPECT_EQ(co.load_a01(c.text), c.rest) << c.text;
        EXPECT_EQ(co, CCoord(c.name, c.unit)) << c.text;
    }
    // Parentheses in the name survive the round trip because this form is split at tabs only.
    CCoord round;
    round.load_a01(CCoord("S(q,w)", "1/meV").to_a01());
    EXPECT_EQ(round, CCoord("S(q,w)", "1/meV"));
}

TEST(CoordDecode, SplitsNameAndUnit)
{
    struct Case {
        const char* answer;
        const char* name;
        const char* unit;
    };
    // The unit is the last balanced group: in "S(q,w) (1/meV)" the backward search stops at the
    // second "(", so the first pair stays in the name. Blanks inside the parentheses are part of
    // the unit.
    const Case cases[] = {
        {"energy (meV)", "energy", "meV"},
        {"energy(meV)", "energy", "meV"},
        {"energy \t (meV)", "energy", "meV"},
        {"energy ()", "energy", ""},
        {"S(q,w) (1/meV)", "S(q,w)", "1/meV"},
        {"x (a(b))", "x", "a(b)"},
        {"x ( s )", "x", " s "},
        {"two words (m s)", "two words", "m s"},
        {" lead (m)", " lead", "m"},
    };
    for (const Case& c : cases) {
        CCoord co("old", "old");
        EXPECT_EQ(CoordDecode(c.answer, &co), 'v') << c.answer;
        EXPECT_EQ(co, CCoord(c.name, c.unit)) << c.answer;
    }
}

TEST(CoordDecode, RejectsAndDefaults)
{
    // In "a (b))" the final ")" needs a second "(": the depth goes from 1 to 2 and back to 1 at
    // the only "(", the text ends, and the answer is refused. "(meV)" and its blank-led variants
    // fail because no name is left.
    for (const char* answer : {"energy", "(meV)", "  (meV)", "\t(meV)", "energy (meV)x",
                               "a (b))", ")", "?", "x )", "(a) (b"}) {
        CCoord co("old", "old");
        EXPECT_EQ(CoordDecode(answer, &co), 'h') << answer;
        EXPECT_EQ(co, CCoord("old", "old")) << answer;
    }
    CCoord co("old", "old");
    EXPECT_EQ(CoordDecode("", &co), 'd');
    EXPECT_EQ(co, CCoord("old", "old"));
    EXPECT_EQ(CoordDecode("\\EOL", &co), 'v');
    EXPECT_EQ(co, CCoord());
    EXPECT_STREQ(CCoord::helptext, "a coordinate: <name> (<unit>)");
}

// Asks co with the typed lines; returns what the dialog wrote.
template <class... Def>
std::string Asked(CCoord* co, const std::string& lines, CCoord* result, Def... def)
{
    // The typed lines must be in place before Ask reads, and capturing starts before it so that
    // the first prompt is included. An empty def pack selects the Ask overload without a default.
    TypedInput typed(lines);
    testing::internal::CaptureStdout();
    *result = co->Ask("x coordinate", def...);
    return testing::internal::GetCapturedStdout();
}

TEST(CCoordAsk, WithDefault)
{
    CCoord co("t", "s"), result;
    EXPECT_EQ(Asked(&co, "energy (meV)\n", &result, co), "x coordinate [t (s)] ? ");
    EXPECT_EQ(co, CCoord("energy", "meV"));
    EXPECT_EQ(result, co);

    // co now holds the first answer and is passed as the new default, so the prompt changes and a
    // bare RETURN stores the same value again.
    EXPECT_EQ(Asked(&co, "\n", &result, co), "x coordinate [energy (meV)] ? ");
    EXPECT_EQ(co, CCoord("energy", "meV"));

    // The whole rest of the line is the answer, blanks included.
    Asked(&co, "two words (m s)\n", &result, co);
    EXPECT_EQ(co, CCoord("two words", "m s"));
}

TEST(CCoordAsk, RejectedAnswerIsAskedAgain)
{
    CCoord co("t", "s"), result;
    // Two refusals give two complaints and three prompts; the default shown stays "t (s)" because
    // a refused answer stores nothing.
    EXPECT_EQ(Asked(&co, "energy\nenergy (meV)x\nq (1/A)\n", &result, co),
              "x coordinate [t (s)] ? "
              "-> please enter a coordinate: <name> (<unit>);\n"
              "-> just enter RETURN to take the default [t (s)].\n"
              "x coordinate [t (s)] ? "
              "-> please enter a coordinate: <name> (<unit>);\n"
              "-> just enter RETURN to take the default [t (s)].\n"
              "x coordinate [t (s)] ? ");
    EXPECT_EQ(co, CCoord("q", "1/A"));
}

TEST(CCoordAsk, EmptyAnswerOverridesTheDefault)
{
    // A backslash at the end of a line is the empty-text answer.
    CCoord co("t", "s"), result;
    // The C++ literal is one backslash and a newline. Unlike the bare newline in WithDefault, it
    // clears the coordinate.
    Asked(&co, "\\\n", &result, co);
    EXPECT_EQ(co, CCoord());
    EXPECT_EQ(result, CCoord());
}

TEST(CCoordAsk, WithoutDefault)
{
    CCoord co("t", "s"), result;
    // Without a default the bare newline is refused: the complaint names the reason first and ends
    // after the help text, with no offer of RETURN.
    EXPECT_EQ(Asked(&co, "\nw (meV)\n", &result),
              "x coordinate "
              "no default available\n"
              "-> please enter a coordinate: <name> (<unit>).\n"
              "x coordinate ");
    EXPECT_EQ(co, CCoord("w", "meV"));
}

TEST(CParam, TextForm)
{
    EXPECT_EQ(CParam("T", "K", 300).str(), "300 T (K)");
    EXPECT_EQ(CParam(CCoord("E", ""), 1.0 / 3).str(), "0.333333 E");
    // Name and unit are empty, yet the blank after the value remains.
    EXPECT_EQ(CParam("", "", -1e-20).str(), "-1e-20 ");
}

} // namespace
