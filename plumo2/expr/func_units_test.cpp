/*
 * Derives names and units of results through CFunc::coord and compares them with the expected
 * pairs. A check looks up a catalogue entry by key and hands it coordinates; where a clash of
 * units matters, the text printed to std::cout is compared as well. The catalogue is filled before
 * each test, since the lookups need its entries.
 */
#include "expr/func.h"

#include <iostream>
#include <string>

#include <gtest/gtest.h>

namespace {

class UnitRules : public ::testing::Test {
protected:
    void SetUp() override { NFunctions::Register(); }

    CCoord E{"E", "meV"}, T{"T", "K"}, n{"n", ""}, m{"m", ""};

    // The coordinate of key applied to the arguments, and what it printed.
    static CCoord apply(const char* key, CCoord a, std::string* out = nullptr)
    {
        ::testing::internal::CaptureStdout();
        CCoord r = NFunctions::find(key)->coord(&a);
        // Text still held in the stream's own buffer would miss the capture.
        std::cout.flush();
        std::string o = ::testing::internal::GetCapturedStdout();
        if (out)
            *out = o;
        return r;
    }
    static CCoord apply(const char* key, CCoord a, CCoord b, std::string* out = nullptr)
    {
        ::testing::internal::CaptureStdout();
        // The two-argument form moves out of *co1, so it gets the by-value parameter; given a
        // fixture member, it could empty E for the checks that follow.
        CCoord r = NFunctions::find(key)->coord(&a, &b);
        std::cout.flush();
        std::string o = ::testing::internal::GetCapturedStdout();
        if (out)
            *out = o;
        return r;
    }
};

TEST_F(UnitRules, OneArgument)
{
    EXPECT_EQ(apply("0-", E), CCoord("-E", "meV"));
    EXPECT_EQ(apply("ln", E), CCoord("ln E", "meV"));
    EXPECT_EQ(apply("lg", T), CCoord("lg T", "K"));
    EXPECT_EQ(apply("sqrt", E), CCoord("sqrt (E)", "(meV)^1/2"));
    EXPECT_EQ(apply("sqrt", n), CCoord("sqrt (n)", ""));
    EXPECT_EQ(apply("abs", E), CCoord("abs (E)", "meV"));
    EXPECT_EQ(apply("exp", E), E);
    EXPECT_EQ(apply("!", T), T);
}

TEST_F(UnitRules, AdditiveOperations)
{
    std::string out;
    // Two different non-empty units clear the result's unit. With one side empty there is no
    // message and the left unit stands: E+n keeps meV, n-T has none.
    EXPECT_EQ(apply("+", E, T, &out), CCoord("E+T", ""));
    EXPECT_EQ(out, "? different units meV and K in additive operation\n");
    EXPECT_EQ(apply("-", E, CCoord("F", "meV"), &out), CCoord("E-F", "meV"));
    EXPECT_EQ(out, "");
    EXPECT_EQ(apply("+", E, n, &out), CCoord("E+n", "meV"));
    EXPECT_EQ(out, "");
    EXPECT_EQ(apply("-", n, T, &out), CCoord("n-T", ""));
    EXPECT_EQ(out, "");
}

TEST_F(UnitRules, MultiplicativeOperations)
{
    EXPECT_EQ(apply("*", E, T), CCoord("E*T", "meV*K"));
    EXPECT_EQ(apply("/", E, T), CCoord("E/T", "meV/K"));
    EXPECT_EQ(apply("*", E, n), CCoord("E*n", "meV"));
    EXPECT_EQ(apply("/", E, n), CCoord("E/n", "meV"));
    EXPECT_EQ(apply("*", n, E), CCoord("n*E", "meV"));
    EXPECT_EQ(apply("/", n, E), CCoord("n/E", "1/(meV)"));
    EXPECT_EQ(apply("/", n, m), CCoord("n/m", ""));
}

TEST_F(UnitRules, Powers)
{
    std::string out;
    // coord sees names and units but no values, so the exponent appears as a fixed placeholder.
    EXPECT_EQ(apply("^", E, n, &out), CCoord("E^n", "meV^<val>"));
    EXPECT_EQ(out, "");
    EXPECT_EQ(apply("^", n, m, &out), CCoord("n^m", ""));
    EXPECT_EQ(apply("^", n, T, &out), CCoord("n^T", ""));
    EXPECT_EQ(out, "? exponent is not dimensionless\n");
}

TEST_F(UnitRules, OtherEntriesKeepTheirFirstOrSecondArgument)
{
    EXPECT_EQ(apply("gauss", E, T), E);
    EXPECT_EQ(apply("idiv", T, E), T);
    EXPECT_EQ(apply("==", E, T), E);
    CCoord c{"c", "s"};
    // This form copies its second argument and leaves all three intact, so E and T can be passed
    // by address again below.
    EXPECT_EQ(NFunctions::find("?:")->coord(&c, &E, &T), E);
    EXPECT_EQ(NFunctions::find("q4w")->coord(&E, &T, &c), T);
}

}  // namespace
