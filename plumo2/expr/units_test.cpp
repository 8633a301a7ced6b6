/*
 * Checks the name and unit deduced for a formula in a given file, along with the warnings printed
 * on the way. The fixture loads three files whose numbers follow the order of adding, and the
 * tests refer to them by these numbers. The helper co() parses a formula, captures standard output
 * during the deduction and returns the coordinate; error() gives the message of a deduction that
 * throws.
 */
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "expr/eval_test_support.h"

namespace {

// File 0: data, x E (meV), y S (b), z0 T (K); file 1: curve p0*exp(-t/p1)
// with parameters A and tau (ps) and the z coordinate T (K); file 2: data,
// x Q (1/A), y I (counts), no z coordinate.
class ResultCoordinates : public OnlineFiles {
protected:
    void SetUp() override
    {
        // The base set-up runs before any file is added. The x and y coordinates of file 0 are not
        // set here, so the expected E (meV) and S (b) depend on the defaults of the test support.
        OnlineFiles::SetUp();
        AddData({Scan({1, 2}, {3, 4}, {10})}, 0);
        NOlm::MOM[0].D()->ZCo = {CCoord("T", "K")};
        unsigned c = AddCurve("p0*exp(-t/p1)", {{1, 2}});
        COlc* cf = NOlm::MOM[c].C();
        cf->PCo = {CCoord("A", ""), CCoord("tau", "ps")};
        cf->ZCo = {CCoord("T", "K")};
        cf->VC[0].z = {10};
        AddData({Scan({1}, {2})});
        NOlm::MOM[2].D()->xco = CCoord("Q", "1/A");
        NOlm::MOM[2].D()->yco = CCoord("I", "counts");
    }

    // The coordinate of text for file k, and what the deduction printed.
    static CCoord co(const std::string& text, unsigned k, std::string* out = nullptr)
    {
        PTree t = parse(text);
        CCoord r;
        ::testing::internal::CaptureStdout();
        // The capture must end on an error too, because gtest allows one capture of stdout at a
        // time and the next call of co() would abort.
        try {
            t->coord(&r, k);
        } catch (...) {
            ::testing::internal::GetCapturedStdout();
            throw;
        }
        // Text still buffered in std::cout would be missing from the captured string.
        std::cout.flush();
        std::string o = ::testing::internal::GetCapturedStdout();
        if (out)
            *out = o;
        return r;
    }
    static std::string error(const std::string& text, unsigned k)
    {
        return error_of([&] { co(text, k); });
    }
};

TEST_F(ResultCoordinates, LeavesOfTrees)
{
    EXPECT_EQ(co("3.5", 0), CCoord("3.5", ""));
    EXPECT_EQ(co("x", 0), CCoord("E", "meV"));
    EXPECT_EQ(co("y", 2), CCoord("I", "counts"));
    EXPECT_EQ(co("z0", 0), CCoord("T", "K"));
    EXPECT_EQ(co("k", 0), CCoord("k", ""));
    // File 5 does not exist, but k, j and i are answered before the file index is checked.
    EXPECT_EQ(co("j", 5), CCoord("j", ""));
    EXPECT_EQ(co("i", 0), CCoord("i", ""));
    EXPECT_EQ(co("nj", 0), CCoord("#scans", ""));
    EXPECT_EQ(co("ni", 2), CCoord("#points", ""));
    EXPECT_EQ(co("dirac(1)", 1), CCoord("dirac", ""));
    EXPECT_EQ(co("f[1](x)", 0), CCoord("f", ""));
}

// The scan and point indices play no part; the file index does.
TEST_F(ResultCoordinates, FileIndexOfReferences)
{
    EXPECT_EQ(co("y[2]", 0), CCoord("I", "counts"));
    // File 2 has a single scan with one point, so scan 5 and point 7 would fail if they were
    // looked at.
    EXPECT_EQ(co("y[2,5,7]", 0), CCoord("I", "counts"));
    EXPECT_EQ(co("y[,3]", 2), CCoord("I", "counts"));
    EXPECT_EQ(co("x[k+2]", 0), CCoord("Q", "1/A"));
    EXPECT_EQ(error("y[3]", 0), "coord: file index 3invalid, maximum is 2");
    EXPECT_EQ(error("y", 3), "coord: file index 3invalid, maximum is 2");
    // File 0 has one scan, so nj is 1 and the reference reads curve file 1.
    EXPECT_EQ(error("y[nj]", 0), "coord: ref y not allowed in curve file 1");
}

TEST_F(ResultCoordinates, CurveFiles)
{
    EXPECT_EQ(co("fm1", 1), CCoord("fqi_1", ""));
    EXPECT_EQ(co("p1", 1), CCoord("tau", "ps"));
    EXPECT_EQ(co("z0", 1), CCoord("T", "K"));
    EXPECT_EQ(co("nj", 1), CCoord("#scans", ""));
    EXPECT_EQ(co("conv(p1, 0)", 1), CCoord("tau", "ps"));
    CCoord r;
    // A called curve's node answers f without asking its reference, so the formula as a name is
    // tested on a reference of its own.
    CRef("f").coord(&r, 1);
    EXPECT_EQ(r, CCoord("p0*exp(-t/p1)", ""));
    EXPECT_EQ(error("ni", 1), "coord: curv:ref ni nyi");
    EXPECT_EQ(error("x", 1), "coord: ref x not allowed in curve file 1");
    EXPECT_EQ(error("y[1]", 0), "coord: ref y not allowed in curve file 1");
    EXPECT_EQ(error("z1", 1), "coord: 1 undefined");
    EXPECT_EQ(error("p2", 1), "coord: p2 undefined");
}

TEST_F(ResultCoordinates, DataFilesRefuseCurveReferences)
{
    EXPECT_EQ(error("z1", 0), "coord: 1 undefined");
    // File 2 has no z coordinate, so even number 0 is out of range.
    EXPECT_EQ(error("z0", 2), "coord: 0 undefined");
    EXPECT_EQ(error("p0", 0), "coord: ref p0 not allowed in data file 0");
    EXPECT_EQ(error("fm2", 2), "coord: ref fm2 not allowed in data file 2");
}

TEST_F(ResultCoordinates, TheCurveArgumentHasNoCoordinate)
{
    EXPECT_EQ(error("t", 1), "BUG: tree::coord(tree_typ=UNDEF)");
    // The operand p0 has a coordinate in file 1; the error comes from t, which no case of the
    // deduction handles.
    EXPECT_EQ(error("p0*t", 1), "BUG: tree::coord(tree_typ=UNDEF)");
}

TEST_F(ResultCoordinates, OperatorsCombineTheirArguments)
{
    struct Case {
        const char* text;
        CCoord want;
        const char* printed;
    };
    // Adding meV and K is no error: the names are joined, the unit is dropped and this warning is
    // printed. The other rows show which operand decides: the conditional takes its second, gauss
    // its first, and q4w its second, the number 3.
    const char* mixed = "? different units meV and K in additive operation\n";
    for (const Case& c : {Case{"y*2", {"S*2", "b"}, ""}, {"2/x", {"2/E", "1/(meV)"}, ""},
                          {"x*z0", {"E*T", "meV*K"}, ""}, {"x+z0", {"E+T", ""}, mixed},
                          {"-x", {"-E", "meV"}, ""}, {"sqrt(x)", {"sqrt (E)", "(meV)^1/2"}, ""},
                          {"ln(abs(y))", {"ln abs (S)", "b"}, ""}, {"x^2", {"E^2", "meV^<val>"}, ""},
                          {"2^x", {"2^E", ""}, "? exponent is not dimensionless\n"},
                          {"x > 1 ? y : 0", {"S", "b"}, ""}, {"gauss(x, 2)", {"E", "meV"}, ""},
                          {"q4w(x, 3, z0)", {"3", ""}, ""}}) {
        std::string out;
        EXPECT_EQ(co(c.text, 0, &out), c.want) << c.text;
        EXPECT_EQ(out, c.printed) << c.text;
    }
}

// The name and unit of a chain of 100,000 terms hold every term.
TEST_F(ResultCoordinates, LongChains)
{
    // The first term plus 99,999 repetitions make 100,000. A sum of equal units keeps the single
    // unit b, while a product strings all its units together.
    EXPECT_EQ(co("y" + repeated("+y", 99999), 0), CCoord("S" + repeated("+S", 99999), "b"));
    EXPECT_EQ(co("x" + repeated("*x", 99999), 0),
              CCoord("E" + repeated("*E", 99999), "meV" + repeated("*meV", 99999)));
}

// An operation under the overwrite flag names the coordinate of the file
// itself: a deduction that fails must leave it as it was.
TEST_F(ResultCoordinates, FailureLeavesTheTargetUnchanged)
{
    CCoord r("S", "b");
    // The failing p0 comes last, when x+x*2 has already been deduced, so a partial result written
    // straight to the target would show.
    EXPECT_THROW(parse("x+x*2+p0")->coord(&r, 0), std::exception);
    EXPECT_EQ(r, CCoord("S", "b"));
}

}  // namespace
