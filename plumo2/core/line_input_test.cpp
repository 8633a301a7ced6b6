/*
 * Checks the input layer at two levels: the expansion of a given text through exemac, and the
 * answers that readwd and readln take from scripted terminal input. Macros, the echo switch, the
 * default for "\r" and the read counter live as long as the process, so what one test sets is
 * still there for the next. That is why the default is emptied again, the echo is switched back on
 * within its own test and the counter is compared by differences. Printed output is captured next
 * to the results, since prompts, echoes and messages are part of what is checked.
 */
#include "core/line_input.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/test_support.h"

namespace {

// Gives the expanded first line followed by the untouched later lines, so a case shows both where
// the expansion stopped and what it left alone.
std::string expanded(const std::string& in)
{
    return NRead::exemac(in);
}

TEST(Expansion, TextMacrosEscapesAndLineEnds)
{
    // The definition takes its whole line, so this call returns an empty text; only the entry for
    // m1 stays behind.
    NRead::exemac("\\d m1 abc");
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"\\m1 def", "abcdef"},        // the blanks after the name are gone
        {"x \\m1", "x abc"},
        {"\\m1(2)", "abc(2)"},         // "(" ends the name
        {"a\\\\b", "a\\b"},           // "\\" is one backslash
        {"a\\ b", "a b"},             // "\ " is one blank
        {"end\\", "end\\EOL"},
        {"\\", "\\EOL"},
        {"one\\\ntwo \\m1", "one\\EOL\ntwo \\m1"},
        {"a \\m1\nb \\m1", "a abc\nb \\m1"},  // later lines wait their turn
        {"\n\\m1", "\n\\m1"},
        {"", ""},
        {"no macro", "no macro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expanded(c.in), c.out) << c.in;
}

TEST(Expansion, UndefinedMacroMakesTheLineEOL)
{
    // The result lacks even the "fl " before the call: an undefined name clears everything pending
    // and gives back "\EOL" without the text in front.
    std::string r;
    Printed p = printed_by([&] { r = expanded("fl \\nosuch x"); });
    EXPECT_EQ(r, "\\EOL");
    EXPECT_EQ(p.out, "macro \\nosuch undefined");
}

TEST(Expansion, DefinitionsTakeTheRestOfTheirLine)
{
    // The definition consumes its line together with the line end, so the same expansion goes on
    // with "next \m2" and already finds the new macro.
    EXPECT_EQ(expanded("\\d m2 two words\tand tab\nnext \\m2"), "next two words\tand tab");
    // A literal backslash in a definition is written doubled.
    expanded("\\d m3 \\\\m2 later");
    // Defining m3 turns the doubled backslash into one, so its text is "\m2 later". Calling it
    // expands m2, and the blank after that name is dropped, which joins "tab" and "later".
    EXPECT_EQ(expanded("\\m3"), "two words\tand tablater");
    // A redefined built-in loses its action.
    expanded("\\d y now text");
    // The definition replaces the table entry for good, because the built-ins are entered just
    // once per process.
    EXPECT_EQ(expanded("\\y"), "now text");
}

TEST(Expansion, CommentAndVideoMacros)
{
    std::string r;
    Printed p = printed_by([&] { r = expanded("\\! a note\nrest"); });
    EXPECT_EQ(p.out, "\\! a note\n");
    EXPECT_EQ(r, "rest");
    // The refused word is consumed with the blank after it, so "x" alone remains and the echo
    // setting is unchanged.
    p = printed_by([&] { r = expanded("\\v maybe x"); });
    EXPECT_EQ(p.out, "!! usage: \\v 0 | 1 | off | on\n");
    EXPECT_EQ(r, "x");
}

// Two limits are met here. loop1 and loop4 call themselves in the same loop until 10000 calls are
// passed, loop4 leaving one more pending call each time. loop2 passes through the action "\!" in
// loop3, whose argument is expanded by a nested call, so it reaches the depth limit of 100 first.
TEST(Expansion, SelfExpandingMacrosStopWithAnError)
{
    expanded("\\d loop1 \\\\loop1");
    expanded("\\d loop2 x\\\\loop3");
    expanded("\\d loop3 \\\\!\\\\loop2");
    expanded("\\d loop4 \\\\loop4\\\\loop4");
    for (const char* in : {"\\loop1", "\\loop2", "\\loop4"}) {
        try {
            printed_by([&] { expanded(in); });
            ADD_FAILURE() << in;
        } catch (const CError& e) {
            // The message also names the macro at which the limit struck, so just the common
            // phrase is compared.
            EXPECT_NE(std::string(e.what()).find("expands too deeply"), std::string::npos);
        }
    }
}

// "\r" edits the default of the dialog; every failure of the expression,
// a match that outgrows the library's bounds included, is an error text.
TEST(Expansion, RegularSubstitutionOfTheDefault)
{
    struct Case {
        const char* def;
        const char* in;
        const char* out;    // the expansion, or
        const char* error;  // the start of the error text
    };
    // In the second case $1 is "run" and $2 is "12", which gives "12run". The third lacks the
    // quoted substitution and fails before an expression is built. In the last, each character can
    // match in two ways and the default holds no "8", so the search grows until the library gives
    // up.
    const Case cases[] = {
        {"aaa", "\\r /a/ \"b\"", "bbb", nullptr},
        {"run12", "\\r /([a-z]+)([0-9]+)/ \"$2$1\"", "12run", nullptr},
        {"aaa", "\\r /a/", nullptr, "invalid macro. Usage: \\r /<regexp>/ \"<substitution>\""},
        {"aaa", "\\r /a(/ \"b\"", nullptr, "invalid regular expression /a(/: "},
        {"default answer", "\\r /(.|.)*8/ \"D\"", nullptr,
         "invalid regular expression /(.|.)*8/: "},
    };
    for (const Case& c : cases) {
        NRead::SetDefault(c.def);
        try {
            // The placeholder makes a case fail when it expands although an error was expected;
            // the one in the handler does the same for an unexpected error.
            EXPECT_EQ(expanded(c.in), c.out ? c.out : "(an error)") << c.in;
        } catch (const CError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error ? c.error : "(no error)", 0), 0u)
                << c.in << ": " << e.what();
        }
    }
    NRead::SetDefault("");
}

TEST(SettingsMacros, WordsNumbersIntegers)
{
    // One call defines all four, since each definition ends with its line and the expansion goes
    // on with the next. The number in s_eps is read from the front and "rest" is ignored.
    expanded("\\d s_dir ~/ps/\n\\d s_eps 1e-10 rest\n\\d s_hex 0x10\n\\d s_bad abc");
    EXPECT_EQ(NRead::wofmac("\\s_dir"), "~/ps/");
    EXPECT_EQ(NRead::dofmac("\\s_eps"), 1e-10);
    EXPECT_EQ(NRead::iofmac("\\s_hex"), 16);
    try {
        NRead::dofmac("\\s_bad");
        FAIL();
    } catch (const CError& e) {
        EXPECT_STREQ(e.what(), "did not find number in abc");
    }
    std::string what;
    Printed p = printed_by([&] {
        try {
            NRead::iofmac("\\s_none");
        } catch (const CError& e) {
            what = e.what();
        }
    });
    EXPECT_EQ(p.out, "macro \\s_none undefined");
    // An undefined macro still yields the text "\EOL". It is no integer, so iofmac throws, while
    // wofmac below accepts it as a word that is not empty.
    EXPECT_EQ(what, "did not find integer in \\EOL");
    p = printed_by([&] { EXPECT_EQ(NRead::wofmac("\\s_none"), "\\EOL"); });
    EXPECT_THROW(NRead::wofmac(""), CError);
}

TEST(Reading, WordsLinesAndPendingText)
{
    TypedInput in("fl a.y08 # my file\n# comment only\nx\\#y\n");
    Printed p = printed_by([&] {
        EXPECT_EQ(NRead::readwd("? > "), "fl");
        EXPECT_FALSE(NRead::stack_empty());
        EXPECT_EQ(NRead::readln("file "), "a.y08 ");
        EXPECT_TRUE(NRead::stack_empty());
        EXPECT_EQ(NRead::readln("text "), "");
        // A backslash keeps the "#" and calls the undefined macro "#y".
        EXPECT_EQ(NRead::readln("text "), "\\EOL");
    });
    // "file " is missing because that answer came from the rest of the first line; a prompt is
    // written just when a new terminal line is read.
    EXPECT_EQ(p.out, "? > text text macro \\#y undefined");
}

TEST(Reading, BackquotedAnswers)
{
    TypedInput in("`a b` c\nx `d e` f\n");
    printed_by([&] {
        EXPECT_EQ(NRead::readwd("w "), "a b");
        EXPECT_EQ(NRead::readln("l "), "c");
        EXPECT_EQ(NRead::readwd("w "), "x");
        // The rest of the line is now "`d e` f". Because it begins with a backquote, readln
        // returns the quoted text alone and keeps "f" for the next call.
        EXPECT_EQ(NRead::readln("l "), "d e");
        EXPECT_EQ(NRead::readln("l "), "f");
    });
}

TEST(Reading, LongPromptsAreCut)
{
    TypedInput in("x\n");
    const std::string prompt(70, 'p');
    Printed p = printed_by([&] { NRead::readwd(prompt); });
    EXPECT_EQ(p.out, std::string(60, 'p'));
}

TEST(Reading, EndOfInput)
{
    TypedInput in("last");
    Printed p = printed_by([&] {
        EXPECT_EQ(NRead::readwd("? "), "last");
        EXPECT_THROW(NRead::readwd("? "), NRead::EndOfInput);
    });
    // The unfinished last line still counts as a line. The second prompt is followed by a line
    // end, written before EndOfInput is thrown.
    EXPECT_EQ(p.out, "? ? \n");
}

// A HOME of its own for macro files.
class IncludeTest : public testing::Test {
protected:
    ScratchHome home;
    // Must stay declared after home, because members are initialized in the order of their
    // declaration.
    std::string dir = home.dir();
};

// The files are created from the last place searched to the first, so each new file must win over
// those already there.
TEST_F(IncludeTest, FourPlacesInOrder)
{
    home.write("mac/setup.mac", "home mac.mac\n");
    EXPECT_EQ(expanded("\\i setup"), "home mac.mac\n");
    home.write("mac/setup", "home mac\n");
    EXPECT_EQ(expanded("\\i setup"), "home mac\n");
    home.write("setup.mac", "here.mac\n");
    // The file's text goes in front of what follows the name, and its own line end puts "rest" on
    // the next line.
    EXPECT_EQ(expanded("\\i " + dir + "/setup rest"), "here.mac\nrest");
    home.write("setup", "here\n");
    EXPECT_EQ(expanded("\\i " + dir + "/setup"), "here\n");
}

TEST_F(IncludeTest, NotFoundOrAmbiguous)
{
    home.write("a1.mac", "x\n");
    home.write("a2.mac", "x\n");
    std::string r;
    // With the ending added, the pattern matches both a1.mac and a2.mac; an include needs exactly
    // one match.
    Printed p = printed_by([&] { r = expanded("\\i " + dir + "/a? rest"); });
    EXPECT_EQ(r, "rest");
    EXPECT_EQ(p.out, "!! cannot locate include file [" + dir + "/a?]\n");
}

// A FIFO would stop the include in its open, a device never ends, and a
// file past 64 MiB would fill the memory: each is refused by name.
TEST_F(IncludeTest, OnlyRegularFilesOfAtMost64MiB)
{
    ASSERT_EQ(mkfifo((dir + "/fifo.mac").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir + "/zero.mac");
    home.write("big.mac", "");
    // One byte above the limit. The added bytes read as zeros, which the expected error text shows
    // as 80 question marks.
    std::filesystem::resize_file(dir + "/big.mac", (size_t{64} << 20) + 1);
    home.write("fits.mac", "");
    std::filesystem::resize_file(dir + "/fits.mac", size_t{1} << 20);
    struct Case {
        std::string name;
        std::string error;
    };
    const Case cases[] = {
        {"fifo", dir + "/fifo.mac is not a regular file"},
        {"zero", dir + "/zero.mac is not a regular file"},
        {"big", "macro file " + dir + "/big.mac longer than 64 MiB: " + std::string(80, '?')},
    };
    for (const Case& c : cases) {
        try {
            expanded("\\i " + dir + "/" + c.name);
            ADD_FAILURE() << c.name;
        } catch (const CError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    // A mebibyte of zero bytes holds no backslash and no line end, so it must come through at its
    // full length.
    EXPECT_EQ(expanded("\\i " + dir + "/fits").size(), size_t{1} << 20);
}

TEST_F(IncludeTest, MacroFileLinesAreEchoedAndKeepTheirHash)
{
    // The echo is tested after a line has been expanded, so "\v" already governs its own line:
    // "three" is silent and "five" is shown. The "#" stays because comments are cut from terminal
    // lines alone.
    home.write("cmds.mac", "one #1\ntwo\n\\v off three\nfour\n\\v on five\n");
    TypedInput in("\\i " + dir + "/cmds\n");
    Printed p = printed_by([&] {
        EXPECT_EQ(NRead::readln("? "), "one #1");
        EXPECT_EQ(NRead::readln("? "), "two");
        EXPECT_EQ(NRead::readln("? "), "three");
        EXPECT_EQ(NRead::readln("? "), "four");
        EXPECT_EQ(NRead::readln("? "), "five");
    });
    // The first line belongs to the typed line; later ones are echoed
    // while the echo is on.
    EXPECT_EQ(p.out, "? ?  < two\n?  < five\n");
}

TEST_F(IncludeTest, AskMacroReadsTheTerminal)
{
    // The action takes "name" and the blank after it, then puts the answer directly before "y",
    // hence "answery".
    home.write("ask.mac", "x \\a name y\n");
    TypedInput in("\\i " + dir + "/ask\nanswer\n");
    Printed p = printed_by([&] { EXPECT_EQ(NRead::readln("? "), "x answery"); });
    EXPECT_EQ(p.out, "? * -> macro input request \"name\": ");
}

TEST(Reading, DroppedWordsAreNamedAndACutIsMarked)
{
    const std::string eighty(80, 'w');
    struct Case {
        std::string rest;
        std::string said;
    };
    // Exactly 80 characters fit without a mark; the 81st is cut and gives "...". A tab is shown as
    // "?", which keeps the length and so adds no dots.
    const Case cases[] = {
        {"", ""},
        {"x df", "rest of the line dropped: x df\n"},
        {eighty, "rest of the line dropped: " + eighty + "\n"},
        {eighty + "z", "rest of the line dropped: " + eighty + "...\n"},
        {"a\tb", "rest of the line dropped: a?b\n"},
    };
    for (const Case& c : cases) {
        Printed p = printed_by([&] { NRead::say_dropped(c.rest); });
        EXPECT_EQ(p.err, c.said) << c.rest;
    }
}

TEST(Reading, EveryWordAndLineReadIsCounted)
{
    TypedInput in("a b\nc d\n");
    printed_by([&] {
        const unsigned long before = NRead::reads();
        NRead::readwd("? ");
        EXPECT_EQ(NRead::reads(), before + 1);
        // Served from the rest of the first line, yet counted: the counter tells calls, not
        // terminal lines.
        NRead::readln("? ");
        NRead::readwd("? ");
        EXPECT_EQ(NRead::reads(), before + 3);
        NRead::exemac("\\d m x");  // an expansion reads no answer
        EXPECT_EQ(NRead::reads(), before + 3);
    });
}

TEST(Reading, ARefusalDropsTheRestOfItsLineOnly)
{
    // "q df" shares the line of the refused word and goes; "next" stands on its own line and must
    // survive.
    TypedInput in("bad q df\nnext\n");
    Printed p = printed_by([&] {
        EXPECT_EQ(NRead::readwd("? "), "bad");
        NRead::drop_after_refusal();
        EXPECT_EQ(NRead::readwd("? "), "next");
    });
    EXPECT_EQ(p.err, "rest of the line dropped: q df\n");
}

}  // namespace
