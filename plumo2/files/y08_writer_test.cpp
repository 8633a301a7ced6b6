/*
 * Checks the text that Save_y08 writes: against literal lines for a data file and a curve file, by
 * loading it again with Load_08, and by running libyaml's own parser over it. Each file is built
 * in memory, wrapped in a CEle and turned into a string by Written. The literals pin every blank
 * and digit, so a changed width or precision in the writer's format strings must be matched here.
 * The read-back test looks at the global list NOlm::MOM, which has to hold just the one file at
 * each check.
 */
#include <yaml.h>

#include <gtest/gtest.h>

#include "files/file_in.h"
#include "files/file_out.h"
#include "expr/func.h"
#include "files/files_test_support.h"

namespace {

class Y08Writer : public FilesTest {};

// Covers both table forms: the first scan has dy and comes out as "xyd", the second has no points,
// hence an empty dy, and comes out as "xy". Parameter values fill 20 columns, so 296.5 gets 15
// blanks of padding after the separating one.
TEST_F(Y08Writer, DataFileLines)
{
    COld d = TwoScans();
    CEle e(&d);
    EXPECT_EQ(Written(NFileOut::Save_y08, &e),
              "Meta:\n"
              "  format:  plumo/y08 for yaml1\n"
              "  type:    generic tabular data\n"
              "History:\n"
              "- fm 2\n"
              "- \"oy y*2\"\n"
              "- \n"
              "Coord:\n"
              "  x:\n"
              "    name: energy\n"
              "    unit: meV\n"
              "  y:\n"
              "    name: S(q,w)\n"
              "    unit: \n"
              "  z0:\n"
              "    name: q\n"
              "    unit: A-1\n"
              "  z1:\n"
              "    name: T\n"
              "    unit: K\n"
              "Param:\n"
              "  -\n"
              "    name:  T\n"
              "    unit:  K\n"
              "    value:                296.5\n"
              "Tables: # 2 tables follow\n"
              "  - # table 0\n"
              "    z0:               0.25\n"
              "    z1:                300\n"
              "    xyd: |2 # 2 entries\n"
              "                      -1.5                1e-20                  0.5\n"
              "                         2    0.333333333333333                  0.5\n"
              "  - # table 1\n"
              "    z0:                  1\n"
              "    z1:                  2\n"
              "    xy: |2 # 0 entries\n");
}

TEST_F(Y08Writer, CurveFileLines)
{
    COlc c;
    c.name = "fit";
    // Written plain, " : " would read as a mapping and " #" would start a comment, so this line
    // must come out quoted.
    c.lDoc = {"cc p0 > 1 ? p1 : p2 # z from run"};
    c.xco = CCoord("t", "s");
    c.yco = CCoord("y", "");
    c.expr = "p0 > 1 ? p1 : p2";
    c.PCo = {CCoord("p0", ""), CCoord("p1", ""), CCoord("p2", "")};
    CCurve cu;
    // One value for each entry of PCo, else check_count in the writer throws. 1.0 / 3 shows the 10
    // digits kept for curve parameters, against 15 for x and y.
    cu.P = {1, 2.5, 1.0 / 3};
    c.VC = {cu};
    CEle e(&c);
    EXPECT_EQ(Written(NFileOut::Save_y08, &e),
              "Meta:\n"
              "  format:  plumo/y08 for yaml1\n"
              "  type:    plumo2 curve\n"
              "History:\n"
              "- \"cc p0 > 1 ? p1 : p2 # z from run\"\n"
              "- \n"
              "Coord:\n"
              "  x:\n"
              "    name: t\n"
              "    unit: s\n"
              "  y:\n"
              "    name: y\n"
              "    unit: \n"
              "Param:\n"
              "Formula: \"p0 > 1 ? p1 : p2\"\n"
              "Tables: # 1 tables follow\n"
              "  - # table 0\n"
              "    p0:                  1\n"
              "    p1:                2.5\n"
              "    p2:       0.3333333333\n");
}

// A file without scans or curves has the empty sequence as its tables,
// and reads back as such a file.
TEST_F(Y08Writer, FilesWithoutTablesReadBack)
{
    NFunctions::Register();  // the curve file's formula is parsed on reading
    COld d = TwoScans();
    d.VS.clear();
    COlc c;
    c.xco = CCoord("t", "s");
    // With a z coordinate present, the comparison of ZCo below has something to compare for the
    // curve file too.
    c.ZCo = {CCoord("T", "K")};
    c.expr = "p0+p1*t";
    c.PCo = {CCoord("p0", ""), CCoord("p1", "")};
    for (CEle e : {CEle(&d), CEle(&c)}) {
        std::string text = Written(NFileOut::Save_y08, &e);
        const std::string tail = "Tables: [] # 0 tables follow\n";
        // Guards the subtraction below: for a text shorter than tail, the unsigned difference
        // would wrap around and substr would throw.
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        ASSERT_EQ(ReadText(NFileIn::Load_08, text, "none.y08"), "") << text;
        // An ASSERT, because the following lines index MOM[0].
        ASSERT_EQ(NOlm::MOM.size(), 1u);
        EXPECT_EQ(NOlm::MOM[0].isD(), e.isD());
        EXPECT_EQ(NOlm::MOM[0].nScan(), 0u);
        EXPECT_EQ(NOlm::MOM[0].P()->ZCo, e.P()->ZCo);
        if (!e.isD()) {
            // No table carries p values here and the writer stores no parameter names, so the
            // count of 2 has to come from the formula.
            EXPECT_EQ(NOlm::MOM[0].C()->nPar(), 2u);
        }
        // The next round again expects exactly one file in the list.
        Clear();
    }
}

// libyaml's own parser reads the whole document without error, and its
// scalars are the texts of the file.
TEST_F(Y08Writer, LibyamlParsesTheWholeFile)
{
    COld d = TwoScans();
    d.lDoc.push_back("note # with a hash, - and : \"quotes\" \\ backslash ");
    // As plain scalars, the name would lose its trailing blank and the unit would open a flow
    // sequence.
    d.RPar.push_back(CParam("T ", "[K]", -0.0));
    CEle e(&d);
    std::string text = Written(NFileOut::Save_y08, &e);

    yaml_parser_t parser;
    yaml_parser_initialize(&parser);
    // The parser reads straight from text, which therefore has to outlive it.
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
    std::vector<std::string> scalars;
    int mappings = 0;
    for (bool end = false; !end;) {
        yaml_event_t ev;
        ASSERT_TRUE(yaml_parser_parse(&parser, &ev)) << parser.problem;
        // The scalar is copied here because yaml_event_delete frees its buffer.
        if (ev.type == YAML_SCALAR_EVENT)
            scalars.emplace_back(reinterpret_cast<char*>(ev.data.scalar.value),
                                 ev.data.scalar.length);
        mappings += ev.type == YAML_MAPPING_START_EVENT;
        end = ev.type == YAML_STREAM_END_EVENT;
        yaml_event_delete(&ev);
    }
    yaml_parser_delete(&parser);
    // top, Meta, Coord, x, y, z0, z1, two parameters, two tables
    EXPECT_EQ(mappings, 11);
    EXPECT_NE(std::find(scalars.begin(), scalars.end(), d.lDoc.back()), scalars.end());
    EXPECT_NE(std::find(scalars.begin(), scalars.end(), "T "), scalars.end());
    // The "|2" in the file fixes the block's indentation at two columns below the table's keys, so
    // the padding of the first number survives: 16 blanks before -1.5 fill its 20 columns. Without
    // the 2, YAML would take the indentation from the first line and strip that padding.
    EXPECT_NE(std::find(scalars.begin(), scalars.end(),
                        std::string(16, ' ') + "-1.5 " + std::string(15, ' ') + "1e-20 " +
                            std::string(17, ' ') + "0.5\n" + std::string(19, ' ') +
                            "2    0.333333333333333 " + std::string(17, ' ') + "0.5\n"),
              scalars.end());
}

}  // namespace
