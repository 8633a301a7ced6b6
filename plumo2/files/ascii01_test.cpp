/*
 * Checks the ASCII-01 text format from both sides: the exact text the writer gives for known data,
 * and what the reader takes, warns about or refuses. The round trips build data from TwoScans,
 * write it with Written, hand the text to ReadText and compare the result with the source. Loaded
 * files arrive in the shared list NOlm::MOM, so a test that expects one entry depends on starting
 * with an empty list. Errors are compared as returned text, warnings as printed text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "files/file_in.h"
#include "files/file_out.h"
#include "files/files_test_support.h"

namespace {

class Ascii01 : public FilesTest {};

TEST_F(Ascii01, WriterLines)
{
    COld d = TwoScans();
    CEle e(&d);
    // The expected text fixes the column widths as well as the values: z values take 18 columns, x
    // and y take 20. An empty unit still leaves its tab, as in the y line, and a scan without
    // points still writes "XY  0".
    EXPECT_EQ(Written(NFileOut::Save_a01, &e),
              "ASCII-01 Hzq\n"
              "typ D\n"
              "fil run\n"
              "doc fm 2\n"
              "doc oy y*2\n"
              "x   energy\tmeV\n"
              "y   S(q,w)\t\n"
              "z0  q\tA-1\n"
              "z1  T\tK\n"
              "rpa                296.5 T\tK\n"
              "#j  2\n"
              "scn 0\n"
              "Z   2\n"
              "              0.25\n"
              "               300\n"
              "XY  2\n"
              "                -1.5                1e-20\n"
              "                   2    0.333333333333333\n"
              "scn 1\n"
              "Z   2\n"
              "                 1\n"
              "                 2\n"
              "XY  0\n"
              "eof\n");
}

TEST_F(Ascii01, CurveFileIsRefusedAfterTheHeader)
{
    COlc c;
    CEle e(&c);
    // The writer puts out its first line before it looks for a data file, so the output is already
    // begun when CError is thrown. Only the throw is asserted here.
    EXPECT_THROW(Written(NFileOut::Save_a01, &e), CError);
}

TEST_F(Ascii01, RoundTripOfADataFileWithoutRealParameters)
{
    COld d = TwoScans();
    // The reader refuses a file with an rpa line, so the parameters must go before the text can be
    // read back.
    d.RPar.clear();
    d.VS[0].y[1] = 0.333333333333333;  // the 15 digits that ASCII-01 keeps
    // A doc line is free text: the "#", the colon and the quotes must come back unchanged.
    d.lDoc.push_back("note # with: anything \"at all\"");
    CEle e(&d);
    std::string text = Written(NFileOut::Save_a01, &e);
    // The directory and the extension are dropped from "sub/run.a01", which leaves "run". That
    // equals the name in the "fil" line, so no rename warning may be printed.
    Printed p = printed_by([&] { EXPECT_EQ(ReadText(NFileIn::Load_01, text, "sub/run.a01"), ""); });
    EXPECT_EQ(p.out, "");
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    const COld* r = NOlm::MOM[0].D();
    EXPECT_EQ(r->name, "run");
    EXPECT_EQ(r->lDoc, d.lDoc);
    ExpectSameData(*r, d);
    EXPECT_TRUE(r->as_on_disk);
}

// Values whose 15 (or 10) significant digits would round up past the
// largest double come back finite and exact. (The reader takes no real
// parameters; the writer's line for them is the one of WriterLines.)
TEST_F(Ascii01, ValuesAtTheEndsOfTheDoubleRangeReadBackAsWritten)
{
    const double big = std::numeric_limits<double>::max();
    COld d = TwoScans();
    d.RPar.clear();
    d.VS[0] = CScan();
    // The largest double is about 1.7976931348623157e308. With 10 digits it would be written as
    // 1.797693135e+308 and with 15 as 1.79769313486232e+308; both lie above it and would read back
    // as infinity.
    d.VS[0].z = {big, -big};
    // Pushing -v as x and v as y puts each magnitude into both columns and, for the two large
    // ones, with both signs in each.
    for (double v : {big, -big, std::numeric_limits<double>::denorm_min(), 1e-300})
        d.VS[0].push_xy(-v, v);
    CEle e(&d);
    std::string text = Written(NFileOut::Save_a01, &e);
    Printed p = printed_by([&] { EXPECT_EQ(ReadText(NFileIn::Load_01, text, "run.a01"), ""); });
    EXPECT_EQ(p.out, "");
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    ExpectSameData(*NOlm::MOM[0].D(), d);
}

// A file of no scans is written with "#j  0" and reads back as one.
TEST_F(Ascii01, FileWithoutScansRoundTrips)
{
    COld d = TwoScans();
    d.RPar.clear();
    d.VS.clear();
    CEle e(&d);
    std::string text = Written(NFileOut::Save_a01, &e);
    // "eof" must follow the count directly, which shows that no "scn" block was written.
    EXPECT_NE(text.find("#j  0\neof\n"), std::string::npos) << text;
    EXPECT_EQ(ReadText(NFileIn::Load_01, text, "run.a01"), "");
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    ExpectSameData(*NOlm::MOM[0].D(), d);
    // The z coordinates belong to the file and not to its scans, so both survive although no scan
    // has a value for them.
    EXPECT_EQ(NOlm::MOM[0].P()->ZCo.size(), 2u);
}

TEST_F(Ascii01, FreeLayoutOfScanBlocksAndWarnings)
{
    // Values may follow a count on its own line, and a pair may be split over lines: "XY  2 1 2",
    // "3", "4" gives the points (1,2) and (3,4). There is no "#j" line and no "y" line, and
    // neither is an error.
    const char* text =
        "ASCII-01 Hzq\n"
        "typ D\n"
        "fil old name\n"
        "x   t\ts\n"
        "z0  a\t\n"
        "scn 0\nZ   1  7\nXY  2 1 2\n 3\n 4\n"
        "scn 2\nZ   1\n8\nXY  0\n"
        "scn -\nZ   1\n9\nXY  0\n"
        "eof\n";
    Printed p = printed_by([&] { EXPECT_EQ(ReadText(NFileIn::Load_01, text, "new.a01"), ""); });
    // Scans are numbered from 0 by their position, so the second block is scan 1 although its
    // label says 2. A wrong or absent label only warns; all three scans are kept in file order.
    EXPECT_EQ(p.out,
              "warning: file 'new' renamed from 'old name'\n"
              "warning: scan 1 has label 2\n"
              "warning: number of scan not given\n");
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    const COld* r = NOlm::MOM[0].D();
    EXPECT_EQ(r->name, "new");
    ASSERT_EQ(r->VS.size(), 3u);
    EXPECT_EQ(r->VS[0].x, (std::vector<double>{1, 3}));
    EXPECT_EQ(r->VS[0].y, (std::vector<double>{2, 4}));
    EXPECT_EQ(r->VS[2].z, std::vector<double>{9});
    EXPECT_TRUE(r->yco.name.empty());
}

TEST_F(Ascii01, ZCoordinateFromNumber100HasABlankBeforeItsName)
{
    std::string text = "ASCII-01 Hzq\ntyp D\n";
    // The key takes four columns. "z99 n99" has its blank in the fourth, but "z100 n100" fills all
    // four with the key, and the blank that follows is read as part of the name.
    for (unsigned i = 0; i <= 100; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "z%-2u n%u\tu\n", i, i);
        text += line;
    }
    text += "eof\n";
    EXPECT_EQ(ReadText(NFileIn::Load_01, text, "z.a01"), "");
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_EQ(NOlm::MOM[0].P()->ZCo[99].name, "n99");
    EXPECT_EQ(NOlm::MOM[0].P()->ZCo[100].name, " n100");
}

TEST_F(Ascii01, MalformedFilesAddNothing)
{
    // The smallest file that uses each kind of block: one z coordinate and one scan with one z
    // value and one point. The edits of the table therefore reach the error they are meant for
    // with nothing else wrong before it.
    const std::string good = "ASCII-01 Hzq\ntyp D\nz0  q\t\nscn 0\nZ   1\n5\nXY  1\n1 2\neof\n";
    // A count that wrapped at 32 bits could pass unnoticed: 4294967297 would become 1, just the
    // number of z values expected. 4294967295 is the largest count taken, so that case fails only
    // later, when "eof" stands where the second pair should be.
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"ASCII-01 Hzq\n", "", ".a01 file starts with illegal header [typ D]"},
        {"ASCII-01 Hzq\n", "ASCII-01 Hzq\r\n", ".a01 file starts with illegal header [ASCII-01 Hzq\r]"},
        {"ASCII-01 Hzq\n", "\nASCII-01 Hzq\n", "file empty or starting with empty line"},
        {"typ D", "typ C", "reading curve files not implemented"},
        {"typ D", "typ DC", "invalid type [DC]"},
        {"typ D", "typ", "no valid typ line"},
        {"z0  q", "z1  q", "z coordinates must be sorted"},
        {"z0  q", "zz  q", "z coordinates must be numbered"},
        {"z0  q\t\n", "z0  q\t\nrpa                296.5 T\tK\n",
         "a01 file contains rpa section. Check the source code preceeding this error "
         "message. It is possibly broken. If not, remove this exception.\n"},
        {"z0  q\t\n", "z0  q\t\nrpa  \t \n", "invalid rpa line\n"},
        {"z0  q\t\n", "z0  q\t\n#j  x\n", "after key #j no no. of scans\n"},
        {"z0  q\t\n", "z0  q\t\nabc\n", "incomplete line"},
        {"z0  q\t\n", "z0  q\t\n\n", "incomplete line"},
        {"z0  q\t\n", "z0  q\t\ntit x\n", "Unexpected key [tit ]"},
        {"eof\n", "", "unexpected end-of-file"},
        {"Z   1", "Z   2", "found 2 Z entries, expecting 1"},
        {"Z   1", "Zz  1", "found [Zz  ] in Z head line"},
        {"Z   1", "Z   x", "expecting Z head line, found 1 entries"},
        {"5\nXY", "x\nXY", "expecting z value, found 0 entries"},
        {"XY  1", "YX  1", "found [YX  ] in XY head line"},
        {"XY  1", "XY  x", "expecting XY head line, found 1 entries"},
        {"1 2\n", "1 x\n", "expecting xy pair, found 1 entries"},
        {"1 2\neof\n", "1", "expecting xy pair, found 1 entries"},
        {"1 2\neof\n", "", "expecting xy pair, found 0 entries"},
        // A z coordinate after a scan would leave that scan without its value.
        {"eof\n", "z1  T\t\nscn 1\nZ   2\n6\n7\nXY  0\neof\n",
         "z coordinates must precede the scans"},
        {"eof\n", "z1  T\t\neof\n", "z coordinates must precede the scans"},
        // Counts are refused beyond what "%u" holds, never wrapped.
        {"Z   1", "Z   4294967297", "count 4294967297 out of range in Z head line"},
        {"Z   1", "Z   -1", "count -1 out of range in Z head line"},
        {"XY  1", "XY  4294967298", "count 4294967298 out of range in XY head line"},
        {"XY  1", "XY  -2", "count -2 out of range in XY head line"},
        {"XY  1", "XY  99999999999999999999", "count 99999999999999999999 out of range in XY head line"},
        {"XY  1", "XY  4294967295", "expecting xy pair, found 0 entries"},
        {"z0  q\t\n", "z0  q\t\n#j  -7\n", "count -7 out of range after key #j"},
        {"z0  q\t\n", "z0  q\t\n#j  4294967296 scans\n", "count 4294967296 out of range after key #j"},
    };
    // Each case edits the same good text afresh, so the changes do not add up.
    for (const Case& c : cases)
        ExpectRefused(NFileIn::Load_01, Edited(good, c.from, c.to), "bad.a01", c.error);
    ExpectRefused(NFileIn::Load_01, "", "empty.a01", "file empty or starting with empty line");
}

}  // namespace
