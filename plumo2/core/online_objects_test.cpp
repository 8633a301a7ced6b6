/*
 * Checks how data files, curve files and memory elements count, erase, copy and free their scans,
 * without going through the on-line memory. Small helpers build scans and curve files whose values
 * differ from scan to scan, so that a shift after an erase is visible. ErrorOf turns a thrown
 * CError into text that can be compared like any other result. Elements do not free their file on
 * destruction: tests that use new must end with predelete or delete, while others may point an
 * element at a local file.
 */
#include "core/online_objects.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "core/error.h"

namespace {

// The text "no error" makes a missing exception fail the comparison; exceptions of other types
// pass through to the test library.
std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CError& e) {
        return e.what();
    }
    return "no error";
}

CScan ScanOf(unsigned npts, std::vector<double> z)
{
    CScan s;
    // Point i is (i, 2i): three points are (0,0), (1,2), (2,4).
    for (unsigned i = 0; i < npts; ++i)
        s.push_xy(i, 2 * i);
    s.z = z;
    return s;
}

COlc CurveWithScans(unsigned nscan)
{
    COlc c;
    c.name = "fit";
    c.lDoc = {"cc", "cf"};
    c.xco = CCoord("w", "meV");
    c.yco = CCoord("S", "1/meV");
    c.ZCo = {CCoord("q", "A-1")};
    c.RPar = {CParam("T", "K", 300)};
    // This flag and the protected scan differ from the defaults, so that a test can tell whether a
    // header takes them over.
    c.as_on_disk = true;
    c.ProtectedScans = CList("0");
    c.PCo = {CCoord("p0", ""), CCoord("p1", "")};
    for (unsigned j = 0; j < nscan; ++j) {
        CCurve cv;
        cv.P = {1, 2};
        // The z value names the scan: 0, 0.1, 0.2 for scans 0, 1, 2.
        cv.z = {0.1 * j};
        c.VC.push_back(cv);
        c.Fixed.push_back(CList());
    }
    return c;
}

TEST(COld, PointCounts)
{
    COld d;
    EXPECT_EQ(ErrorOf([&] { d.nPts(); }), "PROGRAM ERROR: nPts(void) called while nScan=0");
    d.VS = {ScanOf(5, {}), ScanOf(5, {})};
    EXPECT_EQ(d.nPts(), 5u);
    // The sixth point breaks the common count, so nPts() gives 0 while nPts(2) still gives 6.
    d.VS.push_back(ScanOf(6, {}));
    EXPECT_EQ(d.nPts(), 0u);
    EXPECT_EQ(d.nPts(2), 6u);
    EXPECT_EQ(ErrorOf([&] { d.nPts(3); }), "PROGRAM ERROR: nPts called with invalid j=3");
}

TEST(COld, ScansAndZValues)
{
    COld d;
    d.ZCo = {CCoord("a", ""), CCoord("b", ""), CCoord("c", "")};
    d.VS = {ScanOf(2, {1, 2, 3}), ScanOf(2, {4, 5, 6}), ScanOf(2, {7, 8, 9})};
    // Set only to show below that erase_z leaves dz at its three entries.
    d.VS[0].dz = {0.1, 0.2, 0.3};
    EXPECT_EQ(d.nZ(), 3u);
    EXPECT_EQ(d.z(1, 2), 6);
    d.erase_z(1);
    EXPECT_EQ(d.VS[0].z, (std::vector<double>{1, 3}));
    EXPECT_EQ(d.VS[2].z, (std::vector<double>{7, 9}));
    EXPECT_EQ(d.VS[0].dz.size(), 3u);
    EXPECT_EQ(d.nZ(), 3u);  // the caller removes the coordinate itself
    d.erase(0);
    EXPECT_EQ(d.nScan(), 2u);
    // The former scan 1 is now scan 0 and holds {4, 6} after the erased middle value.
    EXPECT_EQ(d.z(0, 1), 6);
    d.clear_V();
    EXPECT_EQ(d.nScan(), 0u);
}

TEST(COld, HeaderOfCurveFile)
{
    COlc c = CurveWithScans(4);
    COld d(&c);
    EXPECT_EQ(d.name, "fit");
    EXPECT_EQ(d.lDoc, c.lDoc);
    EXPECT_EQ(d.xco, c.xco);
    EXPECT_EQ(d.yco, c.yco);
    ASSERT_EQ(d.ZCo.size(), 1u);
    EXPECT_EQ(d.ZCo[0], CCoord("q", "A-1"));
    ASSERT_EQ(d.RPar.size(), 1u);
    EXPECT_EQ(d.RPar[0].val, 300);
    EXPECT_EQ(d.RPar[0].Co, CCoord("T", "K"));
    EXPECT_FALSE(d.as_on_disk);
    EXPECT_EQ(d.ProtectedScans.str(), "-");
    EXPECT_EQ(d.nScan(), 0u);
}

// In contrast to the header made from a curve file, this one keeps the on-disk flag and the
// protected scans.
TEST(COld, HeaderWithoutScans)
{
    COld d;
    d.name = "d";
    d.lDoc = {"fm 2"};
    d.xco = CCoord("E", "meV");
    d.yco = CCoord("S", "");
    d.ZCo = {CCoord("q", "A-1")};
    d.RPar = {CParam("T", "K", 300)};
    d.as_on_disk = true;
    d.ProtectedScans = CList("1");
    d.VS = {ScanOf(3, {0.5}), ScanOf(3, {1})};
    COld h = COld::Header(d);
    EXPECT_EQ(h.name, "d");
    EXPECT_EQ(h.lDoc, d.lDoc);
    EXPECT_EQ(h.xco, d.xco);
    EXPECT_EQ(h.yco, d.yco);
    EXPECT_EQ(h.ZCo, d.ZCo);
    ASSERT_EQ(h.RPar.size(), 1u);
    EXPECT_EQ(h.RPar[0].str(), d.RPar[0].str());
    EXPECT_TRUE(h.as_on_disk);
    EXPECT_EQ(h.ProtectedScans.str(), "1");
    EXPECT_EQ(h.nScan(), 0u);
    EXPECT_EQ(d.nScan(), 2u);
}

TEST(COlc, NewCurveFile)
{
    COlc c;
    EXPECT_TRUE(c.expr.empty());
    EXPECT_FALSE(c.T);
    EXPECT_EQ(c.nPar(), 0u);
    EXPECT_EQ(c.nScan(), 0u);
    EXPECT_FALSE(c.weight_y_log);
    EXPECT_EQ(c.kconv, static_cast<unsigned>(-1));
    EXPECT_FALSE(c.as_on_disk);
    EXPECT_EQ(c.ProtectedScans.str(), "-");
}

TEST(COlc, ScansAndZValues)
{
    COlc c = CurveWithScans(3);
    EXPECT_EQ(c.nPar(), 2u);
    // Exact comparison works here because multiplying 0.1 by 2 only doubles it, without a new
    // rounding error.
    EXPECT_EQ(c.z(2, 0), 0.2);
    c.erase(0);
    EXPECT_EQ(c.nScan(), 2u);
    EXPECT_EQ(c.z(0, 0), 0.1);
    c.erase_z(0);
    // Scan 1 is the former scan 2; its only z value is gone.
    EXPECT_TRUE(c.VC[1].z.empty());
    c.clear_V();
    EXPECT_EQ(c.nScan(), 0u);
}

TEST(COlc, CopiesShareTheTreeUntilTheLastIsGone)
{
    // Declared before the files, because the deleter writes to it by reference and must not
    // outlive it.
    bool freed = false;
    auto c1 = std::make_unique<COlc>();
    c1->T = boost::shared_ptr<CTree>(static_cast<CTree*>(nullptr), [&](CTree*) { freed = true; });
    auto c2 = std::make_unique<COlc>(*c1);
    COlc c3;
    c3 = *c2;
    // The copy constructor and the assignment each add one owner to that of c1.
    EXPECT_EQ(c1->T.use_count(), 3);
    c1.reset();
    c2.reset();
    EXPECT_FALSE(freed);
    c3.T.reset();
    EXPECT_TRUE(freed);
}

TEST(CEle, DataElement)
{
    COld* d = new COld;
    d->VS = {ScanOf(4, {1}), ScanOf(4, {2})};
    CEle e(d);
    EXPECT_TRUE(e.isD());
    EXPECT_EQ(e.D(), d);
    EXPECT_EQ(e.C(), nullptr);
    EXPECT_EQ(e.P(), d);
    EXPECT_EQ(e.nScan(), 2u);
    EXPECT_EQ(e.nPts(), 4u);
    EXPECT_EQ(e.Z(1), &d->VS[1].z);
    std::unique_ptr<COlo> copy(e.copy());
    ASSERT_NE(dynamic_cast<COld*>(copy.get()), nullptr);
    EXPECT_EQ(dynamic_cast<COld*>(copy.get())->VS[1].z, std::vector<double>{2});
    EXPECT_NE(copy.get(), d);
    // Frees d, which the element does not do by itself; the copy is freed by its own unique_ptr
    // through the virtual destructor of COlo.
    e.predelete();
}

TEST(CEle, CurveElement)
{
    COlc* c = new COlc(CurveWithScans(3));
    CEle e(c);
    EXPECT_FALSE(e.isD());
    EXPECT_EQ(e.D(), nullptr);
    EXPECT_EQ(e.C(), c);
    EXPECT_EQ(e.nScan(), 3u);
    EXPECT_EQ(e.nPts(), 2u);  // the number of parameters
    EXPECT_EQ(e.Z(2), &c->VC[2].z);
    // The copy must have the dynamic type of the curve class, although it is returned as a pointer
    // to the base.
    std::unique_ptr<COlo> copy(e.copy());
    COlc* cc = dynamic_cast<COlc*>(copy.get());
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->VC.size(), 3u);
    EXPECT_EQ(cc->PCo, c->PCo);
    e.predelete();
}

// A file is whole when each scan has the file's z count and, for data,
// x, y and dy of one length (dy may be empty); for curves, one value per
// parameter. A file of no scans is whole.
TEST(Whole, ScansOfTheFileCounts)
{
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer.
        void (*edit)(COld*);
        bool whole;
    } cases[] = {
        {"as made", [](COld*) {}, true},
        {"no scans", [](COld* d) { d->VS.clear(); }, true},
        {"dy on every point", [](COld* d) { d->VS[1].dy = {0.5, 0.5}; }, true},
        {"a z value short", [](COld* d) { d->VS[1].z.pop_back(); }, false},
        {"a z value more", [](COld* d) { d->VS[0].z.push_back(3); }, false},
        {"a z coordinate more", [](COld* d) { d->ZCo.push_back(CCoord("T", "K")); }, false},
        {"x longer than y", [](COld* d) { d->VS[1].x.push_back(9); }, false},
        {"dy shorter than y", [](COld* d) { d->VS[1].dy = {0.5}; }, false},
    };
    for (const Case& c : cases) {
        COld d;
        d.ZCo = {CCoord("q", "A-1")};
        d.VS.resize(2);
        d.VS[0].z = {1};
        d.VS[1].z = {2};
        // Only scan 1 gets points, so scans of different lengths still form a whole file.
        d.VS[1].push_xy(1, 2);
        d.VS[1].push_xy(3, 4);
        c.edit(&d);
        EXPECT_EQ(whole(d), c.whole) << c.what;
        // The element points at a local file, which works as long as predelete is not called on
        // it.
        CEle e(&d);
        EXPECT_EQ(whole(e), c.whole) << c.what;
    }

    COlc c;
    c.ZCo = {CCoord("q", "A-1")};
    c.PCo = {CCoord("p0", ""), CCoord("p1", "")};
    c.VC.resize(1);
    c.VC[0].z = {1};
    c.VC[0].P = {1, 2};
    EXPECT_TRUE(whole(c));
    c.VC[0].P.pop_back();
    EXPECT_FALSE(whole(c));
    c.VC[0].P = {1, 2};
    c.VC[0].z.clear();
    EXPECT_FALSE(whole(CEle(&c)));
}

TEST(CEle, CorruptedTypeIsReported)
{
    COld* d = new COld;
    CEle e(d);
    // The underlying type is fixed to int, so 7 is a defined value of the enumeration that matches
    // no case.
    e.Typ = static_cast<eleTyp>(7);
    EXPECT_EQ(ErrorOf([&] { e.nScan(); }), "FATAL ERROR in CEle:nScan");
    EXPECT_EQ(ErrorOf([&] { e.nPts(); }), "FATAL ERROR in CEle:nPts");
    EXPECT_EQ(ErrorOf([&] { e.Z(0); }), "FATAL ERROR in CEle:Z()");
    EXPECT_EQ(ErrorOf([&] { e.predelete(); }), "FATAL ERROR in CEle:predelete");
    // The refused predelete has freed nothing, so the test frees the file itself.
    delete d;
}

} // namespace
