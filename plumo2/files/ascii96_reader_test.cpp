/*
 * Builds ASCII-96 files as text, loads them with Load_96 and checks the data file that results, or
 * the error. A complete file comes from orv_file; other tests change one field of it or cut it
 * short, so its exact spacing matters to the edits. Loaded files are appended to the shared list
 * NOlm::MOM, which the tests expect to be empty at their start. One test goes on to save the
 * result as y08 and load that again.
 */
#include <gtest/gtest.h>

#include "files/file_in.h"
#include "files/file_out.h"
#include "files/files_test_support.h"

namespace {

// The result has exactly n characters: n blanks are appended first and the sum is cut, so a longer
// s is shortened and a shorter one filled up.
std::string pad(const std::string& s, size_t n)
{
    return (s + std::string(n, ' ')).substr(0, n);
}

// The reader compares only the beginning, such as "&eob 2"; the rest of the line is free.
std::string eob(int block)
{
    return "&eob " + std::to_string(block) + " (end of block)  ------------------------\n";
}

// An ASCII-96 file as orv writes it: fixed format lines of 24 columns,
// blank-padded fields, z labels "z1", "z2", ..., 80-column doc lines.
std::string orv_file(const std::vector<std::string>& zlabels, int nspec = 2)
{
    // This line must stay without padding, since the reader compares it whole and refuses
    // "ASCII-96 " with a blank behind it.
    std::string s = "ASCII-96\n";
    s += pad("(a24,a56)", 24) + "\n";
    s += pad("fil", 24) + pad("sample", 56) + "\n";
    // The blanks before the title show that it is stripped on both sides.
    s += pad("tit", 24) + pad("  vanadium at 300 K", 56) + "\n";
    s += pad("doc", 24) + pad("reduced", 56) + "\n";
    s += pad("dir", 24) + pad("/data", 56) + "\n";
    // Stands between "dir" and the end of the block, where the reader skips every line.
    s += pad("other", 24) + pad("dropped", 56) + "\n";
    s += eob(2);
    s += pad("(a24,i16)", 24) + "\n";
    s += pad("numor", 24) + "           12345\n";
    s += eob(3);
    s += pad("(a24,a24,g20.10)", 24) + "\n";
    // Name and unit take 24 columns each, so the value begins in column 49, where the reader looks
    // for it.
    s += pad("temp", 24) + pad("K", 24) + "     296.0000000    \n";
    s += pad("lambda", 24) + pad("A", 24) + "    0.5100000000E+01\n";
    s += eob(4);
    s += pad("(a4,a24,a24)", 24) + "\n";
    s += pad("x", 4) + pad("energy", 24) + pad("meV", 24) + "\n";
    s += pad("y", 4) + pad("S(q,w)", 24) + pad("", 24) + "\n";
    for (const std::string& z : zlabels)
        s += pad(z, 4) + pad("q", 24) + pad("A-1", 24) + "\n";
    s += eob(5);
    s += pad("(a80)", 24) + "\n";
    s += pad("fs sample", 80) + "\n";
    s += eob(6);
    // The reader steps over these three format lines without checking what they say, but all three
    // must be there.
    s += pad("(2i8)", 24) + "\n" + pad("(i16,4g16.8/5g16.8)", 24) + "\n" +
         pad("(3(2x,g16.8))", 24) + "\n";
    char line[200];
    std::snprintf(line, sizeof line, "%8d%8d\n", nspec, static_cast<int>(zlabels.size()));
    s += line;
    for (int k = 1; k <= nspec; ++k) {
        // The first spectrum announces two points and the others none. No line break follows the
        // count, because the z values belong on the same line.
        std::snprintf(line, sizeof line, "&spectrum %3d\n%16d", k, k == 1 ? 2 : 0);
        s += line;
        // Every z value of spectrum k is k + 0.5, so 1.5 and 2.5 tell the two spectra apart.
        for (size_t i = 0; i < zlabels.size(); ++i)
            s += "      " + std::to_string(k) + ".5000000    ";
        s += "\n";
        if (k == 1)
            s += "       1.5000000        -0.25000000        0.10000000E-04\n"
                 "      0.12345679E+09     0.00000000        0.10000000    \n";
    }
    return s;
}

class Ascii96 : public FilesTest {};

TEST_F(Ascii96, OrvFileWithOneZCoordinate)
{
    Printed p = printed_by([] { EXPECT_EQ(ReadText(NFileIn::Load_96, orv_file({"z1"}), "d/sample.i96"), ""); });
    EXPECT_EQ(p.out, "");
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    const COld* d = NOlm::MOM[0].D();
    EXPECT_EQ(d->name, "sample");
    // Title and "doc" lines of block 2 are stripped, while the line of block 6 keeps its full 80
    // columns.
    EXPECT_EQ(d->lDoc, (std::vector<std::string>{"vanadium at 300 K", "reduced",
                                                  pad("fs sample", 80)}));
    EXPECT_EQ(d->xco, CCoord("energy", "meV"));
    EXPECT_EQ(d->yco, CCoord("S(q,w)", ""));
    EXPECT_EQ(d->ZCo, std::vector<CCoord>{CCoord("q", "A-1")});
    ASSERT_EQ(d->RPar.size(), 2u);
    // Names and units of real parameters keep their padding to 24 columns, unlike those of the
    // coordinates above.
    EXPECT_EQ(d->RPar[0].Co, CCoord(pad("temp", 24), pad("K", 24)));
    EXPECT_EQ(d->RPar[0].val, 296);
    EXPECT_EQ(d->RPar[1].val, 5.1);
    ASSERT_EQ(d->VS.size(), 2u);
    EXPECT_EQ(d->VS[0].z, std::vector<double>{1.5});
    EXPECT_EQ(d->VS[0].x, (std::vector<double>{1.5, 123456790}));
    EXPECT_EQ(d->VS[0].y, (std::vector<double>{-0.25, 0}));
    // The third number of a data line must be readable but is not stored.
    EXPECT_TRUE(d->VS[0].dy.empty());
    EXPECT_EQ(d->VS[1].z, std::vector<double>{2.5});
    EXPECT_EQ(d->VS[1].size(), 0u);
    EXPECT_TRUE(d->as_on_disk);
}

// orv writes a number whose exponent has three digits without its "E", as
// Fortran does; each field is read as the number it stands for, in the
// data lines, the z value of a spectrum and the real parameters.
TEST_F(Ascii96, NumbersWithThreeDigitExponentsWithoutE)
{
    const std::string good = orv_file({"z1"});
    // In "0.10000000-299" the number first ends at the minus sign. As digits follow, the reader
    // puts an "e" in between and converts "0.10000000e-299" as a whole, which is why the results
    // can be compared exactly with 1e-300 and the like.
    std::string text = Edited(good, "       1.5000000        -0.25000000        0.10000000E-04\n",
                              "    0.10000000-299    0.10000000+301   -0.10000000-119\n");
    // The replacements here and in the next line are as wide as the fields they replace, so the
    // columns behind them do not move.
    text = Edited(text, "      1.5000000    \n", "    -0.25000000-307\n");
    text = Edited(text, "     296.0000000    ", "      0.29600000+303");
    ASSERT_EQ(ReadText(NFileIn::Load_96, text, "sample.i96"), "");
    const COld* d = NOlm::MOM[0].D();
    EXPECT_EQ(d->VS[0].x[0], 1e-300);
    EXPECT_EQ(d->VS[0].y[0], 1e300);
    EXPECT_EQ(d->VS[0].z, std::vector<double>{-0.25e-307});
    EXPECT_EQ(d->RPar[0].val, 0.296e303);
    EXPECT_EQ(d->VS[0].x[1], 123456790) << "the E form stays as it was";
}

// A field that is no number in either form is a read error quoting the
// line, never a silent other value.
TEST_F(Ascii96, UnreadableFieldsAreReadErrors)
{
    const std::string good = orv_file({"z1"});
    const std::string line = "       1.5000000        -0.25000000        0.10000000E-04";
    // The first text has an exponent already and may not get a second one; the second leaves an
    // "x" behind its exponent; the third has a sign without digits; the fourth stops at its second
    // point. The last two are bad only in the third column, which is checked although its value is
    // dropped.
    for (const std::string bad : {"    0.1E+05-3    1.0    2.0", "    0.1-2x    1.0    2.0",
                                  "    1.5    -0.25    0.1-", "    1.5    -0.25    0.1.2"}) {
        SCOPED_TRACE(bad);
        ExpectRefused(NFileIn::Load_96, Edited(good, line, bad), "sample.i96",
                      "i96: bad data line: '" + bad + "'");
    }
}

TEST_F(Ascii96, CopyUnderAnotherNameWarnsWithTheStoredName)
{
    Printed p = printed_by([] { ReadText(NFileIn::Load_96, orv_file({"z1"}, 0), "copy.i96"); });
    // The names are compared without blanks, but the warning prints the stored field as it stands,
    // with its 56 columns. The name from the path is the one kept.
    EXPECT_EQ(p.out, "warning: i96 file 'copy' renamed from '" + pad("sample", 56) + "'\n");
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_EQ(NOlm::MOM[0].P()->name, "copy");
    EXPECT_EQ(NOlm::MOM[0].nScan(), 0u);
}

// A file of no spectra is a data file without scans, which is saved as
// y08 and loads back.
TEST_F(Ascii96, FileOfNoSpectraSavesAsY08ThatLoadsBack)
{
    ASSERT_EQ(ReadText(NFileIn::Load_96, orv_file({"z1"}, 0), "sample.i96"), "");
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_EQ(NOlm::MOM[0].nScan(), 0u);
    // The text is complete before the next load adds to NOlm::MOM, so the pointer to its first
    // element is not used after the list has grown.
    const std::string text = Written(NFileOut::Save_y08, &NOlm::MOM[0]);
    ASSERT_EQ(ReadText(NFileIn::Load_08, text, "sample.y08"), "") << text;
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(NOlm::MOM[1].nScan(), 0u);
    // The z coordinate must pass through y08 even though no scan holds a value for it.
    EXPECT_EQ(NOlm::MOM[1].P()->ZCo, std::vector<CCoord>{CCoord("q", "A-1")});
}

TEST_F(Ascii96, MalformedFilesAddNothing)
{
    const std::string good = orv_file({"z1"});
    // Holds the whole text and not a pair of edits, since some cases are built with other z labels
    // or cut off instead.
    struct Case {
        std::string text;
        const char* error;
    };
    auto edited = [&](const std::string& from, const std::string& to) {
        return Edited(good, from, to);
    };
    const Case cases[] = {
        {orv_file({}), "no z coordinate"},
        {orv_file({"z1", "z2"}), "no valid eob 5"},
        {"", "file empty or starting with empty line"},
        {"ASCII-96 \n", ".i96 file starts with illegal header [ASCII-96 ]"},
        {edited("(a24,a56)", "(a24,a80)"), "no valid intro to block 2"},
        {edited("fil ", "fyl "), "tag 'fil' not found in block 2"},
        {edited("tit ", "ttl "), "tag 'tit' not found in block 2"},
        {edited("dir ", "dyr "), "tag 'dir' not found in block 2"},
        {edited("(a24,i16)", "(a24,i8) "), "no valid intro to block 3"},
        {edited("(a24,a24,g20.10)", "(a24,a24,f20.10)"), "no valid intro to block 4"},
        {edited("     296.0000000", "     ???"), "no real value in rpar line"},
        {edited("&eob 4", "&eob 5"), "no valid eob 4"},
        {edited("(a4,a24,a24)", "(a4,a24)    "), "no valid intro to block 5"},
        {edited("x   energy", "u   energy"), "no x coordinate"},
        {edited("y   S(q,w)", "w   S(q,w)"), "no y coordinate"},
        {edited("(a80)", "(a60)"), "no valid intro to block 6"},
        {edited("       2       1\n", "       2\n"), "no nspec or 2nd arg in intro to block 7"},
        {edited("&spectrum   2", "&spectrum   3"), "no valid intro to spectrum"},
        {edited("0.10000000E-04\n", "\n"), "i96: bad data line: '       1.5000000        -0.25000000        '"},
        {edited("      0.12345679E+09     0.00000000        0.10000000    \n", ""),
         "i96: bad data line: '&spectrum   2'"},
        {good.substr(0, good.find("      0.1234")), "i96: failed to read data line 1 of 2"},
        {good.substr(0, good.find("&eob 2")), "missed &eob 2"},
        {good.substr(0, good.find("&eob 3")), "missed &eob 3"},
        {good.substr(0, good.find("&eob 6")), "missed &eob 6"},
        {good.substr(0, good.find("(i16,4g")), "no valid intro to block 7"},
        // Counts that are negative or beyond an int are refused, not taken.
        {edited("       2       1\n", "      -3       1\n"),
         "count -3 out of range in intro to block 7"},
        {edited("       2       1\n", "2147483648       1\n"),
         "count 2147483648 out of range in intro to block 7"},
        {edited("&spectrum   1\n               2", "&spectrum   1\n              -5"),
         "count -5 out of range in header of spectrum 1"},
        {edited("&spectrum   2\n               0", "&spectrum   2\n      4294967296"),
         "count 4294967296 out of range in header of spectrum 2"},
        {edited("&spectrum   2\n               0", "&spectrum   2\n      2147483647"),
         "i96: failed to read data line 0 of 2147483647"},
    };
    for (const Case& c : cases)
        ExpectRefused(NFileIn::Load_96, c.text, "sample.i96", c.error);
}

}  // namespace
