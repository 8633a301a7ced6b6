/*
 * Checks the text, number, file, time, vector and integral helpers of utilities.h against fixed
 * expected values. Many tests walk a local table of cases and print a case's input when it fails.
 * Calls that complain on standard output run inside printed_by, so the result and the exact
 * complaint are compared together. The glob and regular-file tests share a fixture whose scratch
 * directory is also what "~" expands to. Refusals are expected as CError, some with their full
 * text. Reads on one stream depend on each other, since each starts where the last one stopped.
 */
#include "core/utilities.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include <gsl/gsl_math.h>
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/test_support.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();

// The overloads differ in argument type alone, so each call also pins which of them the compiler
// chooses.
TEST(Strg, TextsOfValues)
{
    EXPECT_EQ(strg(true), "y");
    EXPECT_EQ(strg(false), "n");
    // A literal needs the const char* overload: without it the pointer would convert to bool in
    // preference to std::string, and the text would come out as "y".
    EXPECT_EQ(strg("abc"), "abc");
    EXPECT_EQ(strg(std::string("a b")), "a b");
    EXPECT_EQ(strg(-42), "-42");
    // The value is above the largest 32-bit int, 2147483647, so it shows that unsigned numbers are
    // not printed through "%d".
    EXPECT_EQ(strg(4000000000u), "4000000000");
    EXPECT_EQ(strg(0.1), "0.1");
    // "%g" keeps six significant digits, so 1234567 loses its last digit and turns to the exponent
    // form.
    EXPECT_EQ(strg(1234567.0), "1.23457e+06");
    EXPECT_EQ(strg(-inf), "-inf");
    EXPECT_EQ(strg(inf), "inf");
}

// One row for any2dbl: val is compared when ok is true, while message must equal the whole printed
// output, so an empty message demands silence.
struct DblCase {
    const char* text;
    bool ok;
    double val;
    const char* message;
};

// In the milli notation the number after "m" is a negated power of ten: "2.5m2" is 2.5e-2 = 0.025,
// and "3m-2" is 3e2 = 300. Text after a valid number is ignored ("12abc" gives 12), but a bad
// first character is reported with its index. "." and "-" pass that first check and fail in the
// scan, hence their different message.
TEST(Any2dbl, AcceptsNumbersInfinitiesAndMilliNotation)
{
    const DblCase cases[] = {
        {"1e3", true, 1000, ""},
        {"-2.5", true, -2.5, ""},
        {".5", true, 0.5, ""},
        {"+7", true, 7, ""},
        {"2.5m2", true, 0.025, ""},
        {"1.5m3", true, 0.0015, ""},
        {"3m-2", true, 300, ""},
        {"12abc", true, 12, ""},
        {"-oo", true, -inf, ""},
        {"-inf", true, -inf, ""},
        {"inf", true, inf, ""},
        {"oo", true, inf, ""},
        {"+inf", true, inf, ""},
        {"+oo", true, inf, ""},
        {"", false, 0, "expecting double, found empty input\n"},
        {"x1", false, 0, "expecting double, found bad char[0] in [x1]\n"},
        {".", false, 0, "expecting double, sscanf failed\n"},
        {"-", false, 0, "expecting double, sscanf failed\n"},
    };
    for (const auto& c : cases) {
        double v = 0;
        bool ok = false;
        // The lambda stores the result in ok by reference, because printed_by itself returns the
        // captured output.
        Printed p = printed_by([&] { ok = mystd::any2dbl(c.text, &v); });
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(p.out, c.message) << c.text;
        // After a refusal the content of v is left unchecked, so callers should not rely on it.
        if (c.ok) {
            EXPECT_EQ(v, c.val) << c.text;
        }
    }
}

// A fraction is cut off, not rounded: "7.9" gives 7. The row with eleven nines lies beyond
// 2147483647 and must fail like unreadable text.
TEST(Any2int, AcceptsLeadingIntegers)
{
    struct Case {
        const char* text;
        bool ok;
        int val;
        const char* message;
    };
    const Case cases[] = {
        {"+7", true, 7, ""},
        {"7.9", true, 7, ""},
        {"-12", true, -12, ""},
        {"abc", false, 0, "expecting integer, found bad char[0] in [abc]\n"},
        {"", false, 0, "expecting integer, found empty input\n"},
        {"-x", false, 0, "expecting integer, sscanf failed\n"},
        // Beyond the range of an int: refused, not wrapped around.
        {"99999999999", false, 0, "expecting integer, sscanf failed\n"},
    };
    for (const auto& c : cases) {
        int v = 0;
        bool ok = false;
        Printed p = printed_by([&] { ok = mystd::any2int(c.text, &v); });
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(p.out, c.message) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.val) << c.text;
        }
    }
}

// Covers both settings of force, the limit nmax, and inputs without any number.
TEST(Str2vec, SkipsOrReportsItemsThatAreNoNumbers)
{
    std::vector<double> V;
    // Without force the "x" is passed over and the call still succeeds; the empty item between the
    // two commas adds no value.
    EXPECT_TRUE(mystd::str2vec("1, 2,,3 x", &V, 0, false));
    EXPECT_EQ(V, (std::vector<double>{1, 2, 3}));

    bool ok = true;
    // With force the same list fails at "x". The position counts from the first non-blank
    // character: in "1, 2,,3 x" the "x" has index 8, and the text in the message lacks the two
    // leading blanks too. The empty item between the commas is not what gets reported.
    Printed p = printed_by([&] { ok = mystd::str2vec("  1, 2,,3 x", &V, 0, true); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(p.out, "! str2vec: invalid value [x] at pos 8 in [1, 2,,3 x]\n");

    // Reading stops once two values are stored, so 3 and 4 do not reach V. The result also shows
    // that V is refilled, not appended to.
    EXPECT_TRUE(mystd::str2vec("1 2e1\t3\n4", &V, 2, true));
    EXPECT_EQ(V, (std::vector<double>{1, 20}));
    // White space alone is a valid empty list: success, with V emptied of the values from the call
    // before.
    EXPECT_TRUE(mystd::str2vec(" \t", &V));
    EXPECT_TRUE(V.empty());
    // An item must be a number as a whole: "2x" is refused here although any2dbl would take such a
    // text as 2.
    p = printed_by([&] { ok = mystd::str2vec("1 2x", &V); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(p.out, "! str2vec: invalid value [2x] at pos 2 in [1 2x]\n");
}

// Blanks and tabs around the word are dropped, but a line end is not: it ends the word and stays
// at the front of the rest, so a following line can still be told apart. A backquote without its
// partner takes everything up to the end.
TEST(StringExtractWord, SplitsAtBlanksAndBackquotes)
{
    struct Case {
        const char* in;
        const char* word;
        const char* rest;
    };
    const Case cases[] = {
        {"  ab  cd ef", "ab", "cd ef"},
        {"`a b` c", "a b", "c"},
        {"`a b", "a b", ""},
        {"\tab\t\tc", "ab", "c"},
        {"ab\ncd", "ab", "\ncd"},
        {"ab  \ncd", "ab", "\ncd"},
        {"  ", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string w, r;
        mystd::string_extract_word(c.in, &w, &r);
        EXPECT_EQ(w, c.word) << c.in;
        EXPECT_EQ(r, c.rest) << c.in;
    }
    std::string s = "one two";
    std::string w;
    // Input and second output are the same string here, so the function must be done with reading
    // its input before it overwrites it.
    mystd::string_extract_word(s, &w, &s);
    EXPECT_EQ(w, "one");
    EXPECT_EQ(s, "two");
}

// Just the first line end is consumed; later ones stay in the remainder. A text without a line end
// is one whole line with an empty remainder.
TEST(StringExtractLine, SplitsAtTheFirstLineEnd)
{
    std::string a, b;
    mystd::string_extract_line("ab\ncd\nef", &a, &b);
    EXPECT_EQ(a, "ab");
    EXPECT_EQ(b, "cd\nef");
    mystd::string_extract_line("ab", &a, &b);
    EXPECT_EQ(a, "ab");
    EXPECT_EQ(b, "");
    // Stripping works on the two ends and keeps inner blanks; a text made up of strippable
    // characters becomes empty.
    EXPECT_EQ(mystd::strip("  a b \n"), "a b");
    EXPECT_EQ(mystd::strip(" \n "), "");
}

// The extension starts at the last "." behind the last "/". So "a.b.y08" keeps "a.b" as short
// name, ".hidden" has an empty short name, and the dot in "a.d/file" belongs to the directory.
TEST(FnameDivide, SplitsDirectoryShortNameExtension)
{
    struct Case {
        const char* in;
        const char* dir;
        const char* shrt;
        const char* ext;
    };
    const Case cases[] = {
        {"file", "", "file", ""},
        {"/x/y.z", "/x/", "y", "z"},
        {"dir/a.b.y08", "dir/", "a.b", "y08"},
        {"dir/.hidden", "dir/", "", "hidden"},
        {"a.d/file", "a.d/", "file", ""},
    };
    for (const auto& c : cases) {
        std::string d, s, e;
        mystd::fname_divide(c.in, &d, &s, &e);
        EXPECT_EQ(d, c.dir) << c.in;
        EXPECT_EQ(s, c.shrt) << c.in;
        EXPECT_EQ(e, c.ext) << c.in;
    }
}

// A directory with a few data files.
class GlobTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Each file holds its own name and a line end, so a test can tell from the content which
        // file was opened.
        for (const char* f : {"run.y08", "run.a01", "a.y08", "b.y08"})
            home.write(f, std::string(f) + "\n");
        dir = home.dir();
    }
    ScratchHome home;
    std::string dir;
};

TEST_F(GlobTest, DefaultExtensionAndShortNames)
{
    std::vector<std::string> flong, fshort;
    // "run" has no extension and becomes "run.y08"; run.a01 in the same directory must not match.
    EXPECT_EQ(mystd::glob_file_list("run", dir, "y08", &flong, &fshort), 1);
    EXPECT_EQ(flong, (std::vector<std::string>{dir + "/run.y08"}));
    EXPECT_EQ(fshort, (std::vector<std::string>{"run"}));

    // Matches are appended and the return value is the size of the list, so without clearing, the
    // next call would return 2 instead of 1.
    flong.clear();
    EXPECT_EQ(mystd::glob_file_list("run.a01", dir, "y08", &flong), 1);
    EXPECT_EQ(flong[0], dir + "/run.a01");

    flong.clear();
    fshort.clear();
    // The default extension is added to the wildcard as well: "*" becomes "*.y08", which leaves
    // out run.a01. The names come back in alphabetical order.
    EXPECT_EQ(mystd::glob_file_list("*", dir, "y08", &flong, &fshort), 3);
    EXPECT_EQ(fshort, (std::vector<std::string>{"a", "b", "run"}));

    std::string one;
    // "?.y08" fits a.y08 and b.y08 but not run.y08. With two matches the count is returned, and
    // glob_fopen refuses to choose and gives null.
    EXPECT_EQ(mystd::glob_one_file("?", dir, "y08", &one), 2);
    EXPECT_EQ(mystd::glob_one_file("nothing", dir, "y08", &one), 0);
    EXPECT_EQ(mystd::glob_fopen("?", dir, "y08", "r"), nullptr);
}

TEST_F(GlobTest, ParentDirectoryGetsTheExtension)
{
    // "../run" has its last "." before its last "/": the extension is added.
    std::vector<std::string> flong;
    // The empty file is written so that the directory sub exists; "sub/../run.y08" cannot be
    // resolved without it.
    home.write("sub/x", "");
    EXPECT_EQ(mystd::glob_file_list("../run", dir + "/sub", "y08", &flong), 1);
}

TEST_F(GlobTest, TildeAndReadingLines)
{
    std::string path;
    std::FILE* fd = mystd::glob_fopen("~/run", "", "a01", "r", &path);
    // A fatal check, since the reads below must not run on a null stream.
    ASSERT_NE(fd, nullptr);
    EXPECT_EQ(path, dir + "/run.a01");
    std::string line = "untouched";
    EXPECT_EQ(mystd::freadln(fd, &line), 7);
    EXPECT_EQ(line, "run.a01");
    // At the end of the file the string keeps the previous line, so callers must go by the -1 and
    // not by the text.
    EXPECT_EQ(mystd::freadln(fd, &line), -1);
    EXPECT_EQ(line, "run.a01");
    std::fclose(fd);
}

TEST(Freadln, EmptyLinesCarriageReturnsAndAMissingLastLineEnd)
{
    char text[] = "\nab\r\nlast";
    // The size leaves out the closing NUL of the array; otherwise it would be read as a fifth
    // character of "last".
    std::FILE* fd = fmemopen(text, sizeof text - 1, "r");
    std::string s;
    EXPECT_EQ(mystd::freadln(fd, &s), 0);
    EXPECT_EQ(s, "");
    // A carriage return is ordinary content: it is counted and kept, so "ab\r" has length 3.
    EXPECT_EQ(mystd::freadln(fd, &s), 3);
    EXPECT_EQ(s, "ab\r");
    EXPECT_EQ(mystd::freadln(fd, &s), 4);
    EXPECT_EQ(s, "last");
    EXPECT_EQ(mystd::freadln(fd, &s), -1);
    std::fclose(fd);
}

// NUL bytes stay in the line; lines longer than the reading chunk are
// whole; a line past 1 MiB is refused with its start, control characters
// shown as "?", and refused whole: one refusal however long it is, and no
// part of it read as a line.
TEST(Freadln, NulBytesLongLinesAndTheBound)
{
    // The length 3 is given explicitly because construction from a plain literal would stop at the
    // NUL after "a". The tabs of huge are control characters, so its refusal must show question
    // marks.
    const std::string nul("a\0b", 3), wide(100000, 'w'), huge(mystd::line_limit + 1, '\t');
    // The lines in order: 3 bytes with a NUL, 100000 characters, exactly the limit, one above it,
    // more than three times the limit ending in text that looks like a command, "next", and a last
    // overlong line without line end. The reads below follow this order.
    std::string text = nul + "\n" + wide + "\n" + std::string(mystd::line_limit, 'x') + "\n" +
                       huge + "\n" + std::string(3 * mystd::line_limit + 63, 'y') +
                       "fm 3 1 tail\nnext\n" + std::string(mystd::line_limit + 1, 'z');
    std::FILE* fd = fmemopen(text.data(), text.size(), "r");
    std::string s;
    EXPECT_EQ(mystd::freadln(fd, &s), 3);
    EXPECT_EQ(s, nul);
    EXPECT_EQ(mystd::freadln(fd, &s), 100000);
    EXPECT_EQ(s, wide);
    // The limit itself, 1048576 characters, is still accepted; one more is refused.
    EXPECT_EQ(mystd::freadln(fd, &s), static_cast<int>(mystd::line_limit));
    try {
        mystd::freadln(fd, &s);
        ADD_FAILURE() << "line past the bound taken";
    } catch (const CError& e) {
        EXPECT_EQ(e.what(), "line longer than 1 MiB: " + std::string(80, '?'));
    }
    // One throw must use up the whole line, including its tail "fm 3 1 tail"; the next read then
    // yields "next".
    EXPECT_THROW(mystd::freadln(fd, &s), CError);
    EXPECT_EQ(mystd::freadln(fd, &s), 4);
    EXPECT_EQ(s, "next");
    // The overlong last line has no line end, so dropping it must stop at the end of the file,
    // after which the next read reports -1.
    EXPECT_THROW(mystd::freadln(fd, &s), CError);
    EXPECT_EQ(mystd::freadln(fd, &s), -1);
    std::fclose(fd);
}

// The kind of file is judged behind symbolic links: a link to /dev/zero is refused, a link to
// run.a01 is opened.
TEST_F(GlobTest, OnlyRegularFilesAreOpened)
{
    // The FIFO has no writer, so an ordinary blocking open for reading would hang the test here.
    ASSERT_EQ(mkfifo((dir + "/fifo.a01").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir + "/zero.a01");
    std::filesystem::create_symlink(dir + "/run.a01", dir + "/link.a01");
    for (const char* name : {"fifo.a01", "zero.a01"}) {
        try {
            mystd::fopen_regular(dir + "/" + name);
            ADD_FAILURE() << name;
        } catch (const CError& e) {
            EXPECT_EQ(e.what(), dir + "/" + name + " is not a regular file");
        }
    }
    std::FILE* f = mystd::fopen_regular(dir + "/link.a01");
    ASSERT_NE(f, nullptr);
    std::string line;
    EXPECT_EQ(mystd::freadln(f, &line), 7);
    std::fclose(f);
    // A missing file is a null result, not a throw; the exception is kept for names that exist but
    // are of the wrong kind.
    EXPECT_EQ(mystd::fopen_regular(dir + "/missing.a01"), nullptr);
}

TEST(System, NonZeroStatusIsAnError)
{
    EXPECT_NO_THROW(mystd::system("true"));
    try {
        mystd::system("exit 3");
        FAIL();
    } catch (const CError& e) {
        // The number is the wait status as the shell call returns it, with the exit code in the
        // high byte: 3 * 256 = 768.
        EXPECT_STREQ(e.what(), "Command 'exit 3' returned error code 768");
    }
}

TEST(Myasctime, AsctimeFormWithoutLineEnd)
{
    // The expected texts are in UTC, and tzset makes the C library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    // The fraction is cut off: 0.9 counts as second 0.
    EXPECT_EQ(mystd::myasctime(0.9), "Thu Jan  1 00:00:00 1970");
    // Offset 4 drops the weekday and its blank, "Sun ".
    EXPECT_EQ(mystd::myasctime(1e9, 4), "Sep  9 01:46:40 2001");
    unsetenv("TZ");
    tzset();
}

TEST(RoundDecimal, SignificantDigits)
{
    EXPECT_EQ(mystd::round_decimal(1234.5, 2), 1200);
    EXPECT_DOUBLE_EQ(mystd::round_decimal(-0.012345, 3), -0.0123);
    EXPECT_EQ(mystd::round_decimal(0, 3), 0);
    EXPECT_EQ(mystd::round_decimal(5, 0), 0);
    // Halves go away from zero on both sides; rounding to even would give 2 and -2.
    EXPECT_EQ(mystd::round_decimal(2.5, 1), 3);
    EXPECT_EQ(mystd::round_decimal(-2.5, 1), -3);
}

TEST(Unique, DropsValuesCloseToTheLastKept)
{
    std::vector<double> V{1, 1.05, 1.2, 1.25, 3};
    mystd::unique(V, 0.1, 0);
    EXPECT_EQ(V, (std::vector<double>{1, 1.2, 3}));
    std::vector<double> E;
    mystd::unique(E, 0.1, 0);
    EXPECT_TRUE(E.empty());
}

// A single equal or reversed step anywhere makes the result 0, wherever it stands in the list.
TEST(Sorted, DirectionOfStrictSteps)
{
    EXPECT_EQ(mystd::sorted({0, -5, 1, 2}), 0);
    EXPECT_EQ(mystd::sorted({1, 2, 2, 3}), 0);
    EXPECT_EQ(mystd::sorted({3, 2, 1}), -1);
    EXPECT_EQ(mystd::sorted({1, 2}), 1);
    EXPECT_EQ(mystd::sorted({1, 3, 1}), 0);
    EXPECT_THROW(mystd::sorted({1}), CError);
}

TEST(IsEquidist, StepAndTolerance)
{
    double step = 0;
    // The third value is off by 1e-7, far above the tolerance of 1e-12, yet the step is still set
    // to 3 / 3 = 1.
    EXPECT_FALSE(mystd::is_equidist(&step, {0, 1, 2.0000001, 3}));
    EXPECT_EQ(step, 1);
    // Multiples of 0.1 are not exact in binary, so this passes thanks to the tolerance and not by
    // equality.
    EXPECT_TRUE(mystd::is_equidist(&step, {0, 0.1, 0.2, 0.3}));
    EXPECT_TRUE(mystd::is_equidist(&step, {5, 2}));
    EXPECT_EQ(step, -3);
    EXPECT_THROW(mystd::is_equidist(&step, {}), CError);
}

// Here last - first is 3e308 in size, beyond the largest double of about 1.8e308, though the step
// may still fit: 3e308 / 3 = 1e308. In the third row the step is the same, but the second value
// misses its place at -0.5e308.
TEST(IsEquidist, ValuesSpanningMoreThanTheLargestDouble)
{
    struct Case {
        std::vector<double> values;
        bool equidistant;
        double step;
    } cases[] = {
        {{-1.5e308, -0.5e308, 0.5e308, 1.5e308}, true, 1e308},
        {{1.5e308, 0, -1.5e308}, true, -1.5e308},
        {{-1.5e308, -1e308, 0.5e308, 1.5e308}, false, 1e308},
        // two values a step beyond the doubles apart
        {{-1.5e308, 1.5e308}, true, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        double step = 0;
        EXPECT_EQ(mystd::is_equidist(&step, c.values), c.equidistant) << c.values.size();
        EXPECT_DOUBLE_EQ(step, c.step) << c.values.size();
    }
}

// Integrands with known integrals: sqrt(pi) over the whole axis, 9 for x * x from 0 to 3, and 2
// for 1 / sqrt(x) from 0 to 1. The unused pointer is part of the signature that Integrate takes.
double gauss(double x, void*) { return std::exp(-x * x); }
double x_squared(double x, void*) { return x * x; }
double inv_sqrt(double x, void*) { return 1 / std::sqrt(x); }

TEST(Integrate, AgainstAnalyticValues)
{
    const double sqrt_pi = std::sqrt(M_PI);
    for (unsigned mode = 0; mode <= 7; ++mode)
        EXPECT_NEAR(mystd::Integrate(x_squared, nullptr, 0, 3, mode, 1e-10, 1e-10), 9,
                    1e-9)
            << "mode " << mode;
    EXPECT_NEAR(mystd::Integrate(gauss, nullptr, -inf, inf, 0, 1e-10, 1e-10), sqrt_pi,
                1e-9);
    // Infinite bounds choose the routine before the mode is looked at.
    EXPECT_NEAR(mystd::Integrate(gauss, nullptr, -inf, 0, 9, 1e-10, 1e-10),
                sqrt_pi / 2, 1e-9);
    EXPECT_NEAR(mystd::Integrate(gauss, nullptr, 0, inf, 9, 1e-10, 1e-10), sqrt_pi / 2,
                1e-9);
    // The integrand is infinite at 0; mode 7 selects qags, which is made for such end points, and
    // the tolerance is wider than above.
    EXPECT_NEAR(mystd::Integrate(inv_sqrt, nullptr, 0, 1, 7, 1e-10, 1e-10), 2, 1e-8);
    // With finite bounds the mode does count, and one above 7 is refused.
    EXPECT_THROW(mystd::Integrate(gauss, nullptr, 0, 1, 9, 1e-10, 1e-10), CError);
}

// Every integral starts a workspace afresh: what an earlier one left in it
// (a singular integrand fills many intervals) must not change a later one.
TEST(Integrate, OneWorkspaceForManyIntegralsGivesTheValuesOfFreshOnes)
{
    // Singular integrands stand before smooth ones and finite ranges alternate with infinite ones,
    // so each routine meets a workspace that another has used.
    const struct {
        double (*f)(double, void*);
        double low, hig;
        unsigned mode;
    } cases[] = {
        {inv_sqrt, 0, 1, 7}, {x_squared, 0, 3, 1}, {gauss, -2, 5, 6},
        {gauss, -inf, inf, 4}, {inv_sqrt, 0, 1, 7}, {gauss, 0, inf, 3},
        {gauss, -inf, 1, 2}, {x_squared, -1, 2, 0},
    };
    mystd::IntegrationWorkspace ws;
    // The second round lets the first case, too, run on a used workspace. The comparison is exact,
    // because the same steps from a fresh start must give the same bits.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
            EXPECT_EQ(mystd::Integrate(c.f, nullptr, c.low, c.hig, c.mode, 1e-10, 1e-10, &ws),
                      mystd::Integrate(c.f, nullptr, c.low, c.hig, c.mode, 1e-10, 1e-10))
                << "mode " << c.mode << " over [" << c.low << "," << c.hig << "]";
}

// A quote that already has its backslash is not escaped again, so text that was prepared before
// keeps its form; it is still enclosed, since it holds a quote.
TEST(Yaml, QuotesWhereTheFormatNeedsIt)
{
    EXPECT_EQ(yaml("plain text"), "plain text");
    EXPECT_EQ(yaml("a:b"), "\"a:b\"");
    EXPECT_EQ(yaml("say \"hi\""), "\"say \\\"hi\\\"\"");
    EXPECT_EQ(yaml("kept \\\" as is"), "\"kept \\\" as is\"");
    EXPECT_EQ(yaml("x*y"), "\"x*y\"");
}

}  // namespace
