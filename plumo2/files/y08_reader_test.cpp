/*
 * Checks Load_08, the y08 reader, against text from Save_y08 and against a hand-made YAML text.
 * Round trips build a data or curve file in memory, write it to a string, load that string and
 * compare the result with the original. Refusal tests change one piece of a good text through
 * Edited and compare the error. Loaded files go into the shared NOlm::MOM, so tests that load
 * repeatedly call Clear in between, before they look at the first or last entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "expr/eval_test_support.h"
#include "files/curve_formula.h"
#include "files/file_in.h"
#include "files/file_out.h"
#include "files/files_test_support.h"

namespace {

class Y08Reader : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        use_catalogue();
    }

    // A file with texts that YAML reads otherwise unless quoted.
    static COld Awkward()
    {
        COld d = TwoScans();
        // In plain YAML a blank and # start a comment, a leading dash and blank a list item, a
        // bracket a flow sequence, and blanks at the end are dropped; the last text is UTF-8
        // beyond ASCII.
        d.lDoc = {"note # not a comment", "- dash", "[bracket", "back\\slash \"q\" \\\"",
                  "trailing  ", "", "ratio: 1 ? 2 : 3", "tab\tin", "\xc3\xa9t\xc3\xa9"};
        d.xco = CCoord("energy #1", " meV");
        d.ZCo[1] = CCoord("- T", "{K}");
        d.RPar = {CParam("temp                    ", "K                       ", 296.5),
                  CParam("e: x", "", -1e-300)};
        // 0.1 has no exact double, but a decimal of up to 15 digits written and read again gives
        // the same double, so exact comparison holds.
        d.VS[0].x[0] = 0.1;
        d.VS[0].y[1] = 0.333333333333333;  // the 15 digits that y08 keeps
        return d;
    }

    // The loaded file; fails the test when loading failed.
    static const COld* Loaded(const std::string& text, const std::string& path)
    {
        // EXPECT_EQ is used because ASSERT_EQ cannot stand in a function that returns a value;
        // callers therefore check the result for null. The pointer refers to an entry of the
        // on-line memory and must not be used after Clear.
        std::string error = ReadText(NFileIn::Load_08, text, path);
        EXPECT_EQ(error, "");
        return NOlm::MOM.empty() ? nullptr : NOlm::MOM.back().D();
    }
};

TEST_F(Y08Reader, DataFileRoundTrip)
{
    COld d = Awkward();
    CEle e(&d);
    // From this path the reader takes only the name back and the loading line; the content comes
    // from the text.
    const COld* r = Loaded(Written(NFileOut::Save_y08, &e), "dir/back.y08");
    ASSERT_TRUE(r);
    std::vector<std::string> doc = d.lDoc;
    // The written History ends with an empty item, which the reader keeps as a line before it adds
    // its own.
    doc.push_back("");
    doc.push_back("loaded as dir/back.y08");
    EXPECT_EQ(r->lDoc, doc);
    EXPECT_EQ(r->name, "back");
    ExpectSameData(*r, d, true);
    EXPECT_TRUE(r->as_on_disk);
    EXPECT_EQ(NOlm::FSel.str(), "0");
}

TEST_F(Y08Reader, FileWithoutParametersOrZ)
{
    // Without z coordinates read_z asks for no key, so an entry begins at once with its point
    // table; without parameters read_params accepts a Param that is no sequence.
    COld d;
    d.xco = CCoord("x", "");
    d.VS.resize(1);
    d.VS[0].push_xy(1, 2);
    CEle e(&d);
    const COld* r = Loaded(Written(NFileOut::Save_y08, &e), "plain.y08");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->RPar.empty());
    EXPECT_TRUE(r->ZCo.empty());
    EXPECT_EQ(r->VS[0].y, std::vector<double>{2});
}

// The reader sees YAML events, so flow and block style are the same to it. 6m1 is read as 0.6. The
// extra columns 99 and 9 are ignored, since sscanf stops after the values it wants. The broken
// last line is not reached, because reading ends with the sequence of Tables.
const char* const hand_made =
    "# written by hand, in flow style where it is short\n"
    "Meta: {format: 'plumo/y08 for yaml1', type: generic tabular data}\n"
    "History: [one, '']\n"
    "Coord:\n"
    "  x: {name: t, unit: s}\n"
    "  y: {name: I, unit: ''}\n"
    "  z0: {name: T, unit: K}\n"
    "Param: []\n"
    "Tables:\n"
    "  - z0: 5\n"
    "    xyd: |\n"
    "      1 2 0.1\n"
    "      3 4 0.2 99\n"
    "  - {z0: 6m1, xy: \"7 8 9\\n\"}\n"
    "Later: anything [\n";

TEST_F(Y08Reader, AnyYamlOfTheLayout)
{
    const COld* r = Loaded(hand_made, "hand.y08");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lDoc, (std::vector<std::string>{"one", "", "loaded as hand.y08"}));
    ASSERT_EQ(r->VS.size(), 2u);
    EXPECT_EQ(r->VS[0].z, std::vector<double>{5});
    EXPECT_EQ(r->VS[0].dy, (std::vector<double>{0.1, 0.2}));
    EXPECT_EQ(r->VS[0].y, (std::vector<double>{2, 4}));
    EXPECT_EQ(r->VS[1].z, std::vector<double>{0.6});
    EXPECT_EQ(r->VS[1].x, std::vector<double>{7});
    EXPECT_TRUE(r->VS[1].dy.empty());
}

// The lines of a point table, with or without a line end after the last;
// the arrays are as long as the table.
TEST_F(Y08Reader, PointLinesWithOrWithoutAFinalLineEnd)
{
    struct Case {
        const char* table;
        std::vector<double> x, dy;
    } cases[] = {
        {"xy: \"7 8\"", {7}, {}},
        {"xy: \"7 8\\n9 10\"", {7, 9}, {}},
        {"xy: \"7 8\\n9 10\\n\"", {7, 9}, {}},
        {"xyd: \"1 2 0.5\\n3 4 0.25\"", {1, 3}, {0.5, 0.25}},
    };
    for (const Case& c : cases) {
        const COld* r = Loaded(Edited(hand_made, "xy: \"7 8 9\\n\"", c.table), "hand.y08");
        ASSERT_TRUE(r) << c.table;
        const CScan& s = r->VS.at(1);
        EXPECT_EQ(s.x, c.x) << c.table;
        EXPECT_EQ(s.dy, c.dy) << c.table;
        // read_points reserves one place per line: "7 8\n9 10" has one line end and an unfinished
        // line, so 2. The standard promises only at least the reserved amount, so equality relies
        // on a library that allocates exactly that.
        EXPECT_EQ(s.x.capacity(), c.x.size()) << c.table;
        EXPECT_EQ(s.y.capacity(), c.x.size()) << c.table;
        Clear();
    }
}

// Each case replaces one piece of the hand-made file.
TEST_F(Y08Reader, MalformedFilesAddNothing)
{
    // Keys have a fixed order, so a missing, renamed or swapped key is reported as the one found
    // instead of the one expected. For a bad number the expected text is the line any2dbl prints,
    // then the thrown message. Entries count from 0, so scan 1 is the second; types 6 and 10 are
    // libyaml's scalar and mapping end. Some cases fail after a scan was read; still nothing is
    // added, as the file is stored only after the whole sequence.
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"'plumo/y08 for yaml1'", "plumo/y07 for yaml1",
         "Found plumo/y07 for yaml1 instead of plumo/y08 for yaml1"},
        {"type: generic tabular data", "type: table", "File hand.y08 has invalid type table"},
        {"Meta: {format", "Meta: [format", "Meta: no map\n"},
        {"{format: 'plumo/y08 for yaml1', type", "{type: x, format: 'plumo/y08 for yaml1', t",
         "Found type instead of format"},
        {"History: [one, '']", "History: one", "History: no seq\n"},
        {"History: [one, '']", "History: [one, [two]]",
         "No scalar in sequence history; last valid entry was \"one\""},
        {"Coord:", "Coords:", "Found Coords instead of Coord"},
        {"  x: {name: t, unit: s}\n", "", "Found y instead of x"},
        {"  z0: {name: T", "  z1: {name: T", "Found z1 instead of z0"},
        {"{name: t, unit: s}", "{unit: s, name: t}", "Found unit instead of name"},
        {"Param: []", "Param: [{name: a, unit: b, value: x1}]",
         "expecting double, found bad char[0] in [x1]\n" "param(a): invalid value x1"},
        {"Param: []", "Param: [{name: a, unit: b, value: 1, more: 2}]",
         "Param a: no end of map\n"},
        {"Param: []", "Param: [7]", "Param: no map"},
        {"Param: []", "Extra: 1\nParam: []", "Found Extra instead of Param"},
        {"Tables:\n", "Tables: {}\n", "Tables: no seq\n"},
        {"  - {z0: 6m1", "  - 5\n  - {z0: 6m1", "Tables: no map"},
        {"z0: 6m1", "z0: many", "expecting double, found bad char[0] in [many]\n"
                                "z0: invalid value many"},
        {"xyd: |", "xye: |", "invalid xytag xye"},
        {"      1 2 0.1\n", "      1 2\n", "xyd: bad data line: 1 2"},
        {"\"7 8 9\\n\"", "\"7 8\\n9\\n\"", "xy: bad data line: 9"},
        {", xy: \"7 8 9\\n\"}", ", xy: '', z1: 3}",
         "Table: no end of map after scan 1, type 6 instead of 10\n"},
        {"Tables:\n", "Tables: [\n", "Invalid input? Last valid entry was \"Tables\""},
    };
    for (const Case& c : cases)
        ExpectRefused(NFileIn::Load_08, Edited(hand_made, c.from, c.to), "hand.y08", c.error);
}

// A curve file whose formula and texts need quoting, with a z coordinate.
COlc Curve(const std::string& formula)
{
    COlc c;
    c.name = "fit";
    c.lDoc = {"cc " + formula + " # z from run"};
    c.xco = CCoord("t", "ns");
    c.yco = CCoord("S(q,t)", "");
    c.ZCo = {CCoord("q", "A-1")};
    c.RPar = {CParam("T", "K", 10)};
    // This must precede the loop below, because nPar depends on the parsed formula.
    NCurveFile::setFunction(&c, formula);
    for (double z : {0.5, 1.5}) {
        CCurve cu;
        cu.z = {z};
        // For z 0.5 the parameters are 0.5, 0.625, 0.75 and so on; eighths are exact in binary, so
        // they compare equal after a round trip. Other tests edit these very numbers in the
        // written text.
        for (unsigned j = 0; j < c.nPar(); ++j)
            cu.P.push_back(z + j / 8.0);
        c.VC.push_back(cu);
    }
    return c;
}

TEST_F(Y08Reader, CurveFileRoundTrip)
{
    // The first formula contains a colon followed by a blank, which an unquoted YAML text would
    // take as the end of a key.
    for (const char* formula : {"t > p0 ? p1*exp(-t/p2) : p1", "-p0 + p1*t"}) {
        Clear();
        COlc c = Curve(formula);
        CEle e(&c);
        std::string text = Written(NFileOut::Save_y08, &e);
        ASSERT_EQ(ReadText(NFileIn::Load_08, text, "fit.y08"), "") << text;
        ASSERT_EQ(NOlm::MOM.size(), 1u);
        const COlc* r = NOlm::MOM[0].C();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->expr, formula);
        EXPECT_TRUE(r->T);
        // The reader takes no parameter coordinates from the file; it derives them anew by passing
        // the formula to setFunction.
        EXPECT_EQ(r->PCo, c.PCo);
        std::vector<std::string> doc = c.lDoc;
        doc.push_back("");
        doc.push_back("loaded as fit.y08");
        EXPECT_EQ(r->lDoc, doc);
        EXPECT_EQ(r->xco, c.xco);
        EXPECT_EQ(r->yco, c.yco);
        EXPECT_EQ(r->ZCo, c.ZCo);
        EXPECT_EQ(r->RPar[0].Co, c.RPar[0].Co);
        ASSERT_EQ(r->VC.size(), 2u);
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(r->VC[j].z, c.VC[j].z);
            EXPECT_EQ(r->VC[j].P, c.VC[j].P);
        }
        EXPECT_EQ(r->kd, static_cast<unsigned>(-1));
        EXPECT_TRUE(r->as_on_disk);
    }
}

// A curve without z values and parameters is written as an empty mapping,
// so that it loads again; a hand-made empty entry is still refused.
TEST_F(Y08Reader, CurveWithoutZAndParameters)
{
    COlc c;
    Printed p = printed_by([&] { NCurveFile::setFunction(&c, "sin(t)"); });
    c.VC.resize(1);
    CEle e(&c);
    std::string text = Written(NFileOut::Save_y08, &e);
    EXPECT_NE(text.find("  - # table 0\n    {}\n"), std::string::npos) << text;
    ASSERT_EQ(ReadText(NFileIn::Load_08, text, "sine.y08"), "");
    EXPECT_EQ(NOlm::MOM.back().C()->VC.size(), 1u);
    Clear();
    // Without its {} the entry is an empty scalar instead of the start of a mapping, which
    // read_tables refuses.
    ExpectRefused(NFileIn::Load_08, Edited(text, "    {}\n", ""), "sine.y08", "Tables: no map");
}

TEST_F(Y08Reader, MalformedCurveFilesAddNothing)
{
    COlc c = Curve("p0 + p1*t");
    CEle e(&c);
    const std::string good = Written(NFileOut::Save_y08, &e);
    // The formula has two parameters, so after z0 read_curve asks for p0, then p1. An extra key
    // between them fails on its name; one after p1 is met by end_of_entry, which wants the end of
    // the mapping. The blanks in the patterns follow the right-aligned numbers of the writer.
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"Formula: \"p0 + p1*t\"", "Formula: [p0]", "No scalar formula; last valid entry was \"Formula\""},
        {"Formula:", "Function:", "Found Function instead of Formula"},
        {"Formula: \"p0 + p1*t\"", "Formula: p0 +", "xaxerror: syntax error, unexpected END"},
        {"    p1: ", "    p2: ", "Found p2 instead of p1"},
        {"    p0:                0.5\n", "    p0:                0.5\n    p9: 1\n",
         "Found p9 instead of p1"},
        {"    p1:              0.625\n", "    p1:              0.625\n    p2: 1\n",
         "Table: no end of map after curve 0, type 6 instead of 10\n"},
        {"    p1:              0.625", "    p1:              x",
         "expecting double, found bad char[0] in [x]\np1: invalid value x"},
    };
    for (const Case& k : cases)
        ExpectRefused(NFileIn::Load_08, Edited(good, k.from, k.to), "fit.y08", k.error);
}

// The writer prints numbers as the C library does, a not-a-number as "nan"
// or "-nan": each text loads again in a z value, a real parameter and a
// curve parameter. Any other text still goes through any2dbl.
// Values whose 15 (or 10) significant digits would round up past the
// largest double come back finite and exact, in every number of a data
// and a curve file; a second save of the loaded file writes the same text.
TEST_F(Y08Reader, ValuesAtTheEndsOfTheDoubleRangeReadBackAsWritten)
{
    // The largest double needs 17 digits: rounded to 15 it is 1.79769313486232e+308, which lies
    // above the maximum and would not come back finite.
    const double big = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const std::vector<double> values = {big, -big, tiny, 1e-300, 4.9e-324, -1e-300};
    COld d = TwoScans();
    d.RPar = {CParam("a", "", big), CParam("b", "", -big)};
    d.VS[0] = CScan();
    d.VS[0].z = {big, -big};
    for (double v : values)
        d.VS[0].push_xyd(-v, v, big);
    CEle e(&d);
    const std::string text = Written(NFileOut::Save_y08, &e);
    EXPECT_NE(text.find("1.7976931348623157e+308 "), std::string::npos) << text;
    const COld* r = Loaded(text, "big.y08");
    ASSERT_TRUE(r);
    ExpectSameData(*r, d, true);
    COld again = *r;
    // Loading added two history lines; the original history is put back so that the second text
    // can equal the first.
    again.lDoc = d.lDoc;
    CEle e2(&again);
    EXPECT_EQ(Written(NFileOut::Save_y08, &e2), text);

    Clear();
    COlc c = Curve("p0 + p1*t");
    c.VC[0].z = {-big};
    c.VC[0].P = {big, tiny};
    CEle ec(&c);
    ASSERT_EQ(ReadText(NFileIn::Load_08, Written(NFileOut::Save_y08, &ec), "fit.y08"), "");
    const COlc* rc = NOlm::MOM.back().C();
    EXPECT_EQ(rc->VC[0].z, c.VC[0].z);
    EXPECT_EQ(rc->VC[0].P, c.VC[0].P);
}

TEST_F(Y08Reader, NumbersAsTheWriterPrintsThem)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    COlc c = Curve("p0 + p1*t");
    CEle e(&c);
    const std::string curve = Written(NFileOut::Save_y08, &e);
    // Only the first curve has a p0 of 0.5, the second has 1.5, so this line marks one place in
    // the text.
    const std::string p0 = "    p0:                0.5\n";
    // y08_number itself takes only the bare nan; the signed forms and the infinities go through
    // any2dbl. The sign of a not-a-number is not checked.
    struct Case {
        std::string text;
        double value;
    } cases[] = {{"nan", nan}, {"-nan", nan}, {"+nan", nan}, {"inf", inf}, {"-inf", -inf}};
    // A not-a-number is unequal even to itself, so EXPECT_EQ cannot confirm it and isnan has to.
    auto expect_value = [](double got, double want, const std::string& text) {
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got)) << text << " gave " << got;
        else
            EXPECT_EQ(got, want) << text;
    };
    for (const Case& k : cases) {
        Clear();
        std::string data = Edited(hand_made, "z0: 5", "z0: " + k.text);
        data = Edited(data, "Param: []", "Param: [{name: a, unit: b, value: " + k.text + "}]");
        const COld* d = Loaded(data, "hand.y08");
        ASSERT_TRUE(d) << k.text;
        expect_value(d->VS[0].z[0], k.value, k.text);
        expect_value(d->RPar[0].val, k.value, k.text);
        Clear();
        ASSERT_EQ(ReadText(NFileIn::Load_08, Edited(curve, p0, "    p0: " + k.text + "\n"),
                           "fit.y08"), "");
        expect_value(NOlm::MOM.back().C()->VC[0].P[0], k.value, k.text);
    }
    Clear();
    const std::string bad = "expecting double, found bad char[0] in [nonsense]\n";
    ExpectRefused(NFileIn::Load_08, Edited(hand_made, "z0: 5", "z0: nonsense"), "hand.y08",
                  bad + "z0: invalid value nonsense");
    ExpectRefused(NFileIn::Load_08,
                  Edited(hand_made, "Param: []", "Param: [{name: a, unit: b, value: nonsense}]"),
                  "hand.y08", bad + "param(a): invalid value nonsense");
    ExpectRefused(NFileIn::Load_08, Edited(curve, p0, "    p0: nonsense\n"), "fit.y08",
                  bad + "p0: invalid value nonsense");
}

}  // namespace
