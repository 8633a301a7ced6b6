#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/error.h"
#include "core/test_support.h"
#include "core/utilities.h"
#include "files/data_entry.h"

namespace {

// The table read in the layout qualif: the z coordinates, then per scan
// its z values and points, as "z0,line|10,0:(0,1)(1,2)|..."; or the
// thrown text.
std::string Read(const std::string& qualif, int col, std::string text, COld* d)
{
    std::FILE* f = fmemopen(text.data(), text.size(), "r");
    try {
        NEdif::ReadTable(f, qualif, col, d);
    } catch (const CError& e) {
        std::fclose(f);
        return e.what();
    }
    std::fclose(f);
    std::string s;
    for (const CCoord& co : d->ZCo)
        s += (s.empty() ? "" : ",") + co.name;
    for (const CScan& sc : d->VS) {
        s += "|";
        for (size_t i = 0; i < sc.z.size(); ++i)
            s += (i ? "," : "") + strg(sc.z[i]);
        s += ":";
        for (size_t i = 0; i < sc.x.size(); ++i)
            s += "(" + strg(sc.x[i]) + "," + strg(sc.y[i]) + ")";
    }
    return s;
}

TEST(TableImport, Layouts)
{
    struct Case {
        const char* qualif;
        int col;
        const char* text;
        const char* result;
    } cases[] = {
        {"v", 0, "1 2\n3 4\n\n5 6\n", "|:(1,2)(3,4)|:(5,6)"},
        // A comment or a parameter line does not end a block.
        {"v", 0, "1 2\n# note\n#rpa T 3\n3 4\n", "|:(1,2)(3,4)"},
        // Items that are no number are skipped.
        {"v", 0, "1 kg 2\n", "|:(1,2)"},
        {"vm", 0, "10\n1 2\n3 4\n\n20\n5 6\n", "z0|10:(1,2)(3,4)|20:(5,6)"},
        {"hm", 0, "7 8\n1 2 3\n4 5\n\n9 9\n6\n",
         "z0,z1,line|7,8,0:(0,1)(1,2)(2,3)|7,8,1:(0,4)(1,5)|9,9,0:(0,6)"},
        {"h", 0, "1 2 3\n4 5 6\n", "line|0:(0,1)(1,2)(2,3)|1:(0,4)(1,5)(2,6)"},
        {"h", 0, "1 2 3\n", "|:(0,1)(1,2)(2,3)"},
        // x is the line within the block, counted anew in each block.
        {"c", 1, "1 2 3\n4 5 6\n\n7 8\n", "|:(0,2)(1,5)|:(0,8)"},
        {"cm", 2, "0.5\n1 2 3\n4 5 6\n", "|:(0,3)(1,6)"},
        // CR LF line ends: a carriage return separates like a blank, and a
        // line of only a carriage return ends a block.
        {"vm", 0, "10\r\n1 2\r\n3 4\r\n\r\n20\r\n5\t6\r\n", "z0|10:(1,2)(3,4)|20:(5,6)"},
        {"v", 0, "1\r2\n", "|:(1,2)"},
    };
    for (const Case& c : cases) {
        COld d;
        EXPECT_EQ(Read(c.qualif, c.col, c.text, &d), c.result) << c.qualif << " " << c.text;
    }
}

TEST(TableImport, RealParametersAndRefusals)
{
    COld d;
    Printed p = printed_by([&] { Read("v", 0, "#rpa T 300\n#rpa p x\n#rpa q\n1 2\n", &d); });
    EXPECT_EQ(p.out,
              "expecting double, found bad char[0] in [x]\ninvalid parameter line [#rpa p x]\n"
              "expecting double, found empty input\ninvalid parameter line [#rpa q]\n");
    ASSERT_EQ(d.RPar.size(), 1u);
    EXPECT_EQ(d.RPar[0].str(), "300 T");

    struct Case {
        const char* qualif;
        int col;
        const char* text;
        const char* error;
    } cases[] = {
        {"v", 0, "\n", "no input lines"},
        {"v", 0, "# only\n\n", "no input lines"},
        {"v", 0, "1 2\nx\n", "no data in line 1 in block 1 [x]"},
        {"v", 0, "1 2\n\n3 4 5\n",
         "line 2 (line 0 in block 2) [3 4 5] contains 3 values; at present, exactly 2 are required"},
        {"c", 3, "7 8 9\n",
         "line 0 (line 0 in block 1) [7 8 9] contains only 3 values; cannot read y from col 3"},
        {"vm", 0, "10\n1 2\n\n20 30\n5 6\n", "line 3: header has length 2 instead of 1"},
        {"x", 0, "1 2\n", "ReadTab: invalid qualifier"},
        {"mv", 0, "1 2\n", "ReadTab: missing qualifier h or v"},
    };
    for (const Case& c : cases) {
        COld e;
        EXPECT_EQ(Read(c.qualif, c.col, c.text, &e), c.error) << c.text;
    }
}

}  // namespace
