/*
 * Checks the reductions of a scan to one number, first by direct calls of Eval against hand values
 * and error texts, then through the typed dialogue of Opr. The choice and its arguments live in
 * globals of NIntOld, so the fixture resets them and its Eval helper sets all three before each
 * call. The dialogue tests store a file, select it, type answers and look at the printed text or
 * at the newest stored file.
 */
#include "ops/menu_integral.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"

namespace {

using V = std::vector<double>;

// Builds points without error bars; y must have at least as many values as x.
CScan Scan(const V& x, const V& y)
{
    CScan s;
    for (size_t i = 0; i < x.size(); ++i)
        s.push_xy(x[i], y[i]);
    return s;
}

// Each value is computed from its index, not by repeated addition, so rounding errors do not pile
// up: Range(0, 0.1, 11) runs from 0 to 1.
V Range(double from, double step, int n)
{
    V v;
    for (int i = 0; i < n; ++i)
        v.push_back(from + step * i);
    return v;
}

class MenuIntegral : public MemoryTest {
protected:
    // The answers outlive a test, as they are globals; without the reset the default shown in a
    // prompt would depend on which test ran before.
    void SetUp() override
    {
        MemoryTest::SetUp();
        NIntOld::mod = 0;
        NIntOld::iarg2 = 0;
        NIntOld::arg2 = 0;
    }
    static const COld& D(unsigned k) { return *NOlm::MOM.at(k).D(); }

    // Follows the table order of argument before channel, and sets both even when the choice uses
    // neither, so nothing is left from an earlier case.
    static double Eval(int choice, const CScan& s, double arg = 0, int channel = 0)
    {
        NIntOld::mod = choice;
        NIntOld::arg2 = arg;
        NIntOld::iarg2 = channel;
        return NIntOld::Eval(s);
    }
    static std::string EvalError(int choice, const CScan& s, double arg = 0, int channel = 0)
    {
        return thrown_text([&] { Eval(choice, s, arg, channel); });
    }
};

TEST_F(MenuIntegral, ChoicesAgainstHandValues)
{
    // Anscombe's first set: correlation 0.8164205163.
    const CScan anscombe = Scan({10, 8, 13, 9, 11, 14, 6, 4, 12, 7, 5},
                                {8.04, 6.95, 7.58, 8.81, 8.33, 9.96, 7.24, 4.26, 10.84, 4.82, 5.68});
    V x01 = Range(0, 0.1, 11);
    const CScan peak = Scan({0, 1, 2}, {1, 2, 1});
    struct Case {
        int choice;
        CScan s;
        double arg;
        int channel;
        double want;
        double tol;
    };
    // A tolerance of 0 demands the exact double, possible where the arithmetic has no rounding.
    // For the peak, choice 11 has the total 1.5 + 1.5 = 3, so the fraction 0.5 is reached at the
    // end of the first interval, x = 1. The repeated extrema in choices 5 and 7 pin that the first
    // one wins.
    const Case cases[] = {
        {2, Scan({0, 1, 2}, {4, 5, 6}), 0, 2, 6, 0},
        {3, Scan({0, 1, 2, 3}, {1, 2, 3, 4}), 0, 0, 2.5, 0},
        {4, Scan({0, 1, 2, 3}, {1, 2, 3, 4}), 0, 0, std::sqrt(1.25), 1e-15},
        {4, Scan({}, {}), 0, 0, 0, 0},
        {5, Scan({0, 1, 2}, {1, 3, 3}), 0, 0, 1, 0},
        {6, Scan({0, 1, 2}, {1, 3, 3}), 0, 0, 3, 0},
        {7, Scan({0, 1, 2, 3}, {2, -1, 4, -1}), 0, 0, 1, 0},
        {8, Scan({0, 1, 2, 3}, {2, -1, 4, -1}), 0, 0, -1, 0},
        {5, Scan({7}, {1}), 0, 0, 7, 0},
        {9, Scan({0, 1, 2}, {1, 3, 3}), 0, 0, 7, 0},
        {9, Scan({}, {}), 0, 0, 0, 0},
        {10, Scan({0, 1, 2}, {1, 1, 1}), 0, 0, 2, 0},
        {10, Scan({0, 1, 3}, {0, 2, 2}), 0, 0, 5, 0},
        {10, Scan({5}, {1}), 0, 0, 0, 0},
        {11, Scan(x01, x01), 0.5, 0, std::sqrt(0.5), 1e-12},
        {11, peak, 0.5, 0, 1, 1e-15},
        {11, Scan({0, 1, 2, 4}, {3, 3, 3, 3}), 0.5, 0, 2, 1e-15},
        {11, Scan({0, 1, 2, 4}, {3, 3, 3, 3}), 1, 0, 4, 1e-15},
        // A falling line: y = 2 - x on [0, 2] holds a quarter of its
        // integral right of x = 1.
        {11, Scan({0, 2}, {2, 0}), 0.75, 0, 1, 1e-15},
        {13, Scan({0, 1, 2, 3}, {1, 2, -1, 0}), 0, 0, 1, 0},
        {15, peak, 0, 0, 1, 0},
        {15, Scan({0, 1}, {1, -1}), 0, 0, 0, 0},
        {15, Scan({}, {}), 0, 0, 0, 0},
        {16, peak, 0, 0, std::sqrt(0.5), 1e-15},
        {17, anscombe, 0, 0, 0.8164205163, 1e-10},
        {17, Scan({1, 2, 3}, {6, 4, 2}), 0, 0, -1, 1e-15},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Eval(c.choice, c.s, c.arg, c.channel), c.want, c.tol)
            << "choice " << c.choice << " on " << c.s.size() << " points";
    // NaN compares unequal to everything, so this result cannot stand in the table of EXPECT_NEAR.
    EXPECT_TRUE(std::isnan(Eval(3, Scan({}, {}))));
}

TEST_F(MenuIntegral, ChoicesThatRefuseAScan)
{
    struct Case {
        int choice;
        CScan s;
        double arg;
        int channel;
        const char* error;
    };
    // Channel 5 of five points is one past the end, as channels count from 0. Equal x values are
    // refused like falling ones. A fraction of 1.5 lies beyond the whole integral, and y = 1, -1
    // sums to 0, which choice 16 cannot divide by.
    const Case cases[] = {
        {2, Scan(Range(0, 1, 5), Range(0, 1, 5)), 0, 5, "i out of range"},
        {2, Scan({0}, {1}), 0, -1, "i out of range"},
        {5, Scan({}, {}), 0, 0, "i out of range"},
        {8, Scan({}, {}), 0, 0, "i out of range"},
        {10, Scan({0, 2, 1}, {1, 1, 1}), 0, 0, "x not sorted"},
        {10, Scan({0, 1, 1}, {1, 1, 1}), 0, 0, "x not sorted"},
        {11, Scan({0, 2, 1}, {1, 1, 1}), 0.5, 0, "x not sorted"},
        {11, Scan({0}, {1}), 0.5, 0, "int <= 0"},
        {11, Scan({0, 1}, {-1, -1}), 0.5, 0, "int <= 0"},
        {11, Scan({0, 1}, {1, 1}), 1.5, 0, "fraction not reached"},
        {13, Scan({0, 1}, {0, -2}), 0, 0, "no y > 0"},
        {16, Scan({0, 1}, {1, -1}), 0, 0, "r0 <= 0"},
        {16, Scan({}, {}), 0, 0, "r0 <= 0"},
        {12, Scan({0}, {1}), 0, 0, "invalid option"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EvalError(c.choice, c.s, c.arg, c.channel), c.error) << "choice " << c.choice;
}

TEST_F(MenuIntegral, MenuChoiceAndTheRememberedAnswers)
{
    // The file has no z coordinates, so Opr prints the value of scan 0; the second scan, whose
    // integral would be 10, must not show up.
    COld d;
    d.xco = CCoord("t", "s");
    d.yco = CCoord("I", "");
    d.VS.push_back(Scan({0, 1, 2}, {1, 2, 1}));
    d.VS.push_back(Scan({0, 1, 2}, {5, 5, 5}));
    Store({&d}, "0");
    std::string out = Typed("10\n", [] { NIntOld::Opr(); });
    EXPECT_EQ(out.substr(0, out.find("Choice")),
              "integral properties:\n"
              "   1:                     2: one y\n"
              "   3: <y> average         4: stddev in y\n"
              "   5: x(max y)            6: y(max y)\n"
              "   7: x(min y)            8: y(min y)\n"
              "   9: sum                10: integral\n"
              "  11: x(int<arg)\n"
              "  13: max x(y>0)\n"
              "  15: center of gravity  16: stddev in x\n"
              "  17: correl.coeff (x<->y)\n");
    // Without z coordinates only scan 0 is reported, and nothing stored.
    EXPECT_EQ(out.substr(out.find("Choice")), "Choice [0] ? results: 3\n");
    EXPECT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_EQ(NOlm::FSel.str(), "-");
    // The previous command left the selection empty, so the file has to be selected again before
    // each run.
    NOlm::FSel = CList("0", 0, 0);
    // The empty second line accepts the default fraction 0, which is reached at the start of the
    // scan, x = 0. The prompt offers 10, remembered from the run before.
    out = Typed("11\n\n", [] { NIntOld::Opr(); });
    EXPECT_NE(out.find("Choice [10] ? second argument [0] ? results: 0\n"), std::string::npos);
    NOlm::FSel = CList("0", 0, 0);
    // The empty first line now accepts choice 11, and half of the integral 3 is reached at x = 1.
    out = Typed("\n0.5\n", [] { NIntOld::Opr(); });
    EXPECT_NE(out.find("Choice [11] ? second argument [0] ? results: 1\n"), std::string::npos);
    NOlm::FSel = CList("0", 0, 0);
    // Channel 1 of y = 1, 2, 1 holds 2.
    out = Typed("2\n1\n", [] { NIntOld::Opr(); });
    EXPECT_NE(out.find("Choice [11] ? channel number [0] ? results: 2\n"), std::string::npos);
    // Each argument has its own memory: choosing a channel leaves the fraction at 0.5.
    EXPECT_EQ(NIntOld::mod, 2);
    EXPECT_EQ(NIntOld::iarg2, 1);
    EXPECT_EQ(NIntOld::arg2, 0.5);
    // The gaps in the menu, the numbers outside it and the listed but empty entry 1 are refused
    // alike, before any file is looked at.
    for (const char* choice : {"1\n", "12\n", "14\n", "18\n", "-3\n"})
        EXPECT_EQ(ErrorOf(choice, [] { NIntOld::Opr(); }), "invalid option") << choice;
    // Choice 0 ends the command.
    EXPECT_EQ(ErrorOf("0\n", [] { NIntOld::Opr(); }), "no error");
    EXPECT_EQ(NOlm::MOM.size(), 1u);
}

TEST_F(MenuIntegral, ResultNamesAndGrouping)
{
    COld d;
    d.xco = CCoord("E", "meV");
    d.yco = CCoord("S", "b");
    d.ZCo = {CCoord("T", "K"), CCoord("q", "A-1")};
    // Six scans, one for each pair of T and q, with q as the last z coordinate and so the x of the
    // results.
    for (double T : {10, 20})
        for (double q : {0.5, 1.0, 1.5}) {
            CScan s = Scan({0, 1, 2}, {T, q, T});
            s.z = {T, q};
            d.VS.push_back(s);
        }
    Store({&d}, "0");
    struct Case {
        std::string typed;
        CCoord y;
    };
    // Choice and argument are typed on one line here. The units show which axis a result belongs
    // to: positions carry meV, heights carry b, and the integral carries the product.
    const Case cases[] = {
        {"2 1", CCoord("S (#1)", "b")},
        {"3", CCoord("<S>", "b")},
        {"4", CCoord("sigma(S)", "")},
        {"5", CCoord("E_max", "meV")},
        {"6", CCoord("S_max", "b")},
        {"7", CCoord("E_min", "meV")},
        {"8", CCoord("S_min", "b")},
        {"9", CCoord("sum S", "b")},
        {"10", CCoord("I dE S", "b * meV")},
        {"11 0.25", CCoord("E[integral{S} < 0.25]", "meV")},
        {"13", CCoord("max E with positive S", "meV")},
        {"15", CCoord("E[center of gravity of S]", "meV")},
        {"16", CCoord("sigma(E)", "")},
        {"17", CCoord("rho(E|S)", "")},
    };
    for (const Case& c : cases) {
        // Each command selects its own result, so without this line the next case would reduce
        // that result instead of file 0.
        NOlm::FSel = CList("0", 0, 0);
        Typed(c.typed + "\n", [] { NIntOld::Opr(); });
        const COld& r = D(NOlm::MOM.size() - 1);
        EXPECT_EQ(r.yco, c.y) << c.typed;
        // The documentation line records the choice without its argument, so the expected text is
        // cut at the blank; with no blank the whole input is kept.
        EXPECT_EQ(r.lDoc.back(), "oio " + c.typed.substr(0, c.typed.find(' ')) + " # y = " +
                                     c.y.name);
    }
    // Choice 9 sums T + q + T: two scans of three points against q.
    NOlm::FSel = CList("0", 0, 0);
    Typed("9\n", [] { NIntOld::Opr(); });
    const COld& r = D(NOlm::MOM.size() - 1);
    EXPECT_EQ(r.xco, CCoord("q", "A-1"));
    EXPECT_EQ(r.ZCo, std::vector<CCoord>{CCoord("T", "K")});
    ASSERT_EQ(r.nScan(), 2u);
    EXPECT_EQ(r.VS[0].x, (V{0.5, 1.0, 1.5}));
    // At T = 10 and q = 0.5 the sum is 10 + 0.5 + 10 = 20.5.
    EXPECT_EQ(r.VS[0].y, (V{20.5, 21, 21.5}));
    EXPECT_EQ(r.VS[1].y, (V{40.5, 41, 41.5}));
    EXPECT_EQ(r.VS[1].z, V{20});
    // "=" adds the result to the selection.
    NOlm::overwrite = true;
    // The input is now the result of the previous command, which is still selected; both it and
    // the new file must be selected afterwards.
    Typed("9\n", [] { NIntOld::Opr(); });
    EXPECT_EQ(NOlm::FSel.str(), std::to_string(NOlm::MOM.size() - 2) + "," + std::to_string(NOlm::MOM.size() - 1));
}

}  // namespace
