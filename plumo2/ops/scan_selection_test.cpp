/*
 * Checks how scans are chosen and what happens to z coordinates that no longer vary. The
 * constant-z tests call the conversion directly on files built in place and compare the printed
 * lines, the parameters and the remaining z values. The last test works through the on-line memory
 * with typed answers, and its steps build on each other: the files made by deleting a scan become
 * the selection that is then protected.
 */
#include "ops/scan_manip.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"

namespace {

using V = std::vector<double>;

class ScanSelection : public MemoryTest {
protected:
    // Parameter 10 + j and z value j both tell which original scan a curve was, even after others
    // are erased.
    static COlc Curves(unsigned nscans)
    {
        COlc c;
        c.name = "c";
        c.ZCo = {CCoord("T", "K")};
        c.PCo = {CCoord("p0", "")};
        for (unsigned j = 0; j < nscans; ++j) {
            CCurve cu;
            cu.P = {10.0 + j};
            cu.z = {static_cast<double>(j)};
            c.VC.push_back(cu);
        }
        return c;
    }
};

TEST_F(ScanSelection, ConstantZBecomesParametersLastCoordinateFirst)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<V> z;  // per scan
        const char* printed;
        std::vector<std::string> params;  // CParam::str of the new parameters
        unsigned zleft;
    } cases[] = {
        {{{1, 5, 7}, {2, 5, 7}}, " constant z2 becomes r1\n constant z1 becomes r2\n",
         {"0.5 old", "7 c", "5 b"}, 1},
        // Not a number equals nothing, except in a file of one scan.
        {{{nan, 5}, {nan, 6}}, "", {"0.5 old"}, 2},
        {{{nan, 5}}, " constant z1 becomes r1\n constant z0 becomes r2\n",
         {"0.5 old", "5 b", "nan a"}, 0},
    };
    for (const Case& c : cases) {
        COld d;
        d.ZCo = {CCoord("a", ""), CCoord("b", ""), CCoord("c", "")};
        // Keeps as many of the coordinates a, b, c as the case has z values per scan.
        d.ZCo.resize(c.z[0].size());
        // One parameter exists beforehand, so the first converted coordinate becomes r1, not r0.
        d.RPar = {CParam("old", "", 0.5)};
        for (const V& z : c.z) {
            CScan s;
            s.z = z;
            d.VS.push_back(s);
        }
        std::string out = Typed("", [&] { NManip::ScaRemoveConstantZ(&d); });
        EXPECT_EQ(out, c.printed);
        std::vector<std::string> params;
        for (const CParam& p : d.RPar)
            params.push_back(p.str());
        EXPECT_EQ(params, c.params);
        EXPECT_EQ(d.nZ(), c.zleft);
        for (const CScan& s : d.VS)
            EXPECT_EQ(s.z.size(), c.zleft);
    }
}

TEST_F(ScanSelection, NoScanIsAnErrorOnlyWithZCoordinates)
{
    COld d;
    // Without z coordinates the loop that checks for scans is never entered.
    EXPECT_NO_THROW(NManip::ScaRemoveConstantZ(&d));
    d.ZCo = {CCoord("T", "K")};
    EXPECT_THROW(NManip::ScaRemoveConstantZ(&d), CError);
}

TEST_F(ScanSelection, CurveFilesLoseScansAndGainProtections)
{
    COlc c = Curves(3);
    COld d = Data("d", 3, {1}, "T");
    Store({&c, &d}, "0-1");
    EXPECT_EQ(ErrorOf("", [] { NManip::ScaSelect("x"); }), "BUG: invalid del_or_ret");
    Typed("1\n", [] { NManip::ScaSelect("d"); });
    ASSERT_EQ(NOlm::MOM.size(), 4u);
    const COlc& rc = *NOlm::MOM[2].C();
    ASSERT_EQ(rc.nScan(), 2u);
    // Scans 0 and 2 survive, so index 1 now holds the former scan 2 with parameter 10 + 2. Their z
    // values 0 and 2 differ, so T stays a coordinate.
    EXPECT_EQ(rc.VC[1].P, (V{12}));
    EXPECT_EQ(rc.lDoc.back(), "msd 1");
    EXPECT_EQ(NOlm::MOM[3].D()->VS[1].z, (V{2}));

    // The selection is now the new files 2 and 3; the originals 0 and 1 are not touched.
    Typed("0\n", [] { NManip::ProtectScans(true); });
    EXPECT_EQ(NOlm::MOM[2].P()->ProtectedScans.V, (std::vector<unsigned>{0}));
    // Two scans are left in each file, so the highest valid index is 1.
    EXPECT_EQ(ErrorOf("2\n", [] { NManip::ProtectScans(true); }),
              "list value [2] out of bounds (0,1)");
    Typed("", [] { NManip::ProtectScans(false); });
    EXPECT_EQ(NOlm::MOM[2].P()->ProtectedScans.size(), 0u);
    EXPECT_EQ(NOlm::MOM[3].P()->lDoc.back(), "m/ -");
    EXPECT_EQ(NOlm::FSel.str(), "2,3");
}

}  // namespace
