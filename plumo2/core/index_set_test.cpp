/*
 * Checks index sets in three layers: the list parser, the iterator over a finished set, and the
 * dialog that accepts a text by syntax alone. A parse cuts the text at commas, splits off the
 * step, reads the upper bound before the lower and inserts the values into T; on failure it
 * returns true and empties T. The tables therefore compare the result, the remaining values and
 * the exact standard output, which also fixes which error is met first.
 */
#include "core/index_set.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/test_support.h"

namespace {

using V = std::vector<unsigned>;

// A std::set iterates in ascending order, so the direction of a step is lost here: 4-0.-2 inserts
// 4, 2, 0 and is compared as 0, 2, 4.
V Values(const IndexSet& s)
{
    return V(s.T.begin(), s.T.end());
}

struct Parse {
    const char* text;
    // First valid index and number of valid indices, not first and last: 3, 4 admits 3 to 6.
    unsigned p0, pn;
    V values;  // the set after a successful parse
};

TEST(IndexSet, ParsesRangesStepsAndBounds)
{
    // A step need not land on the far bound: 4-0.-3 inserts 4 and 1 and stops, since 1 - 0 is less
    // than 3. A trailing comma is accepted because the loop ends when its start reaches the end of
    // the text. With 4294967290-4294967295.4 only 1 is left after 4294967294, so the loop stops
    // before adding 4 again.
    const Parse cases[] = {
        {"0-4.2", 0, 5, {0, 2, 4}},
        {"4-0.-2", 0, 5, {0, 2, 4}},
        {"3,1,3", 0, 5, {1, 3}},
        {"0.-1", 0, 5, {0}},
        {"0-0.-3", 0, 5, {0}},
        {"4-0.-3", 0, 5, {1, 4}},
        {"*", 0, 5, {0, 1, 2, 3, 4}},
        {"*.2", 0, 5, {0, 2, 4}},
        {"1-*", 0, 5, {1, 2, 3, 4}},
        {"*-1", 0, 5, {0, 1}},
        {"*-*.-2", 0, 1, {0}},
        {"-", 0, 5, {}},
        {"", 0, 5, {}},
        {"1,2,", 0, 5, {1, 2}},
        // bounds as first index and count
        {"*", 3, 4, {3, 4, 5, 6}},
        {"3,6", 3, 4, {3, 6}},
        {"6-3.-1", 3, 4, {3, 4, 5, 6}},
        // no bounds: any non-negative value
        {"7-9,100", 0, 0, {7, 8, 9, 100}},
        // at the top of the unsigned range no counter wraps either
        {"4294967295-4294967290.-5", 0, 0, {4294967290u, 4294967295u}},
        {"4294967290-4294967295.4", 0, 0, {4294967290u, 4294967294u}},
        // the largest steps of either sign
        {"4-0.-9223372036854775807", 0, 5, {4}},
        {"1-4.9223372036854775807", 0, 5, {1}},
    };
    for (const Parse& c : cases) {
        IndexSet s;
        Printed p = printed_by([&] { EXPECT_FALSE(s.parse(c.text, c.p0, c.pn)) << c.text; });
        EXPECT_EQ(Values(s), c.values) << c.text;
        EXPECT_EQ(p.out, "") << c.text;
    }
}

struct Failure {
    const char* text;
    unsigned p0, pn;
    // Empty where the parse fails without a word.
    const char* message;  // printed on standard output
};

TEST(IndexSet, FailuresPrintTheirMessageAndLeaveTheSetEmpty)
{
    // The bounds message prints first index and count, so (3,4( stands for 3 to 6. In a-9 the
    // upper bound 9 is refused before the letter is looked at, and an empty piece between two
    // commas is an invalid value although a trailing comma is not.
    const Failure cases[] = {
        {"5", 0, 5, "! invalid input: list value [5] out of bounds (0,5( \n"},
        {"2", 3, 4, "! invalid input: list value [2] out of bounds (3,4( \n"},
        {"7", 3, 4, "! invalid input: list value [7] out of bounds (3,4( \n"},
        {"0-4.-1", 0, 5, "! ascending interval [0-4] with skip=-1<0\n"},
        {"0-4.-3", 0, 5, "! ascending interval [0-4] with skip=-3<0\n"},
        {"1.0", 0, 5, "! invalid input: invalid skip factor [0]\n"},
        {"1.x", 0, 5, "! invalid input: invalid skip factor [x]\n"},
        {"1-3.2a", 0, 5, "! invalid input: invalid skip factor [2a]\n"},
        {"/1", 0, 5, "! invalid input: invalid list value [/1]\n"},
        {"a", 0, 5, "! invalid input: invalid list value [a]\n"},
        {"1,,2", 0, 5, "! invalid input: invalid list value []\n"},
        {"3-1", 0, 5, "! invalid input: invalid interval [3-1]\n"},
        // the second value is read first
        {"a-b", 0, 5, "! invalid input: invalid list value [b]\n"},
        {"a-9", 0, 5, "! invalid input: list value [9] out of bounds (0,5( \n"},
        // "*" without bounds fails silently outside the syntax check
        {"*", 0, 0, ""},
        {"1-*", 0, 0, ""},
        // earlier pieces are taken back with the rest
        {"0,1,9", 0, 5, "! invalid input: list value [9] out of bounds (0,5( \n"},
        // a step whose magnitude is no long long, and one beyond them
        {"0.-9223372036854775808", 0, 5,
         "! invalid input: invalid skip factor [-9223372036854775808]\n"},
        {"4-0.-9223372036854775808", 0, 0,
         "! invalid input: invalid skip factor [-9223372036854775808]\n"},
        {"0.9223372036854775808", 0, 5,
         "! invalid input: invalid skip factor [9223372036854775808]\n"},
    };
    for (const Failure& c : cases) {
        IndexSet s;
        // An old value in the set shows that a failing parse removes earlier contents too, not
        // just its own insertions.
        s.insert(1);
        Printed p = printed_by([&] { EXPECT_TRUE(s.parse(c.text, c.p0, c.pn)) << c.text; });
        EXPECT_EQ(p.out, c.message) << c.text;
        EXPECT_TRUE(s.T.empty()) << c.text;
    }
}

// With a count of 0 the text goes through the syntax check, which inserts nothing; 0-4294967295 is
// thus refused without building over four billion entries. Well-formed lists fail silently,
// malformed ones with the parser's message.
TEST(IndexSet, WithinACountOfZeroNoIndexIsValid)
{
    struct Case {
        const char* text;
        unsigned p0, pn;
        bool fails;
        const char* message;
        V values;
    } cases[] = {
        // no valid index: only a text that names none succeeds, and no
        // range is built before it is refused
        {"0-4294967295", 0, 0, true, "", {}},
        {"1", 0, 0, true, "", {}},
        {"*", 0, 0, true, "", {}},
        {"-", 0, 0, false, "", {}},
        {"", 0, 0, false, "", {}},
        {",", 0, 0, true, "! invalid input: invalid list value []\n", {}},
        {"a", 0, 0, true, "! invalid input: invalid list value [a]\n", {}},
        {"0.-9223372036854775808", 0, 0, true,
         "! invalid input: invalid skip factor [-9223372036854775808]\n", {}},
        // a count above 0 bounds the parse as parse does
        {"0-4294967295", 0, 3, true, "! invalid input: list value [4294967295] out of bounds (0,3( \n",
         {}},
        {"2-0.-2", 0, 3, false, "", {0, 2}},
        {"*", 0, 2, false, "", {0, 1}},
    };
    for (const Case& c : cases) {
        IndexSet s;
        // The seed must vanish on success as well: "-" succeeds and leaves the set empty.
        s.insert(7);
        Printed p = printed_by([&] { EXPECT_EQ(s.parse_within(c.text, c.p0, c.pn), c.fails) << c.text; });
        EXPECT_EQ(p.out, c.message) << c.text;
        EXPECT_EQ(Values(s), c.values) << c.text;
    }
}

TEST(IndexSet, InsertClearContains)
{
    IndexSet s;
    // insert returns a copy of the set as it is at that moment, so the later 2 reaches s but not
    // copy.
    IndexSet copy = s.insert(4);
    s.insert(2);
    s.insert(4);
    EXPECT_EQ(Values(s), (V{2, 4}));
    EXPECT_EQ(Values(copy), (V{4}));
    EXPECT_TRUE(s.contains(2));
    EXPECT_FALSE(s.contains(3));
    EXPECT_TRUE(s.clear().T.empty());
    EXPECT_TRUE(s.T.empty());
}

TEST(IndexSetIterator, WalksForwardsAndBackwards)
{
    IndexSet s;
    s.insert(9);
    s.insert(1);
    s.insert(4);
    IndexSetIterator it(s);
    unsigned v = 77;
    V seen;
    // Places pos and i at 3, behind the largest value; each delivery lowers both by one.
    it.setback();
    EXPECT_EQ(it.i, 3u);
    while (it(&v))
        seen.push_back(v);
    EXPECT_EQ(seen, (V{9, 4, 1}));
    EXPECT_EQ(it.i, 0u);
    EXPECT_EQ(v, 1u);

    it.reset();
    ASSERT_TRUE(it(&v));
    EXPECT_EQ(v, 1u);
    // Moves pos from 1 back to 0 but leaves i at 1. Delivering 1 again and then 4 brings i to 3
    // while pos is 2.
    it.stepback();
    ASSERT_TRUE(it(&v));
    EXPECT_EQ(v, 1u);
    ASSERT_TRUE(it(&v));
    EXPECT_EQ(v, 4u);
    EXPECT_EQ(it.i, 3u);  // stepback does not count down
    ASSERT_TRUE(it(&v));
    EXPECT_EQ(v, 9u);
    // A marker value, to show that the exhausted iterator does not write to v.
    v = 77;
    EXPECT_FALSE(it(&v));
    EXPECT_EQ(v, 77u);

    it.setback();
    ASSERT_TRUE(it(&v));
    // Travelling backwards, a step back raises pos from 2 to 3, so 9 comes again.
    it.stepback();
    ASSERT_TRUE(it(&v));
    EXPECT_EQ(v, 9u);
}

TEST(IndexSetIterator, ResetAndSetbackCanTakeANewSet)
{
    IndexSet a, b;
    a.insert(1);
    b.insert(5);
    b.insert(6);
    IndexSetIterator it(a);
    unsigned v;
    // Replaces the iterator's own copy and the direction together; reset(a) below turns it
    // forwards again.
    it.setback(b);
    ASSERT_TRUE(it(&v));
    EXPECT_EQ(v, 6u);
    it.reset(a);
    ASSERT_TRUE(it(&v));
    EXPECT_EQ(v, 1u);
    EXPECT_FALSE(it(&v));
    // The braces matter: with parentheses this would declare a function.
    IndexSetIterator empty{IndexSet()};
    EXPECT_FALSE(empty(&v));
}

TEST(IndexDialog, DecodeChecksTheSyntaxOnly)
{
    std::string r = "old";
    EXPECT_EQ(IndexDialog::decode("", &r), 'd');
    EXPECT_EQ(IndexDialog::decode("?", &r), 'h');
    // Both answers return before the text is stored, so r keeps its old value.
    EXPECT_EQ(r, "old");
    EXPECT_EQ(IndexDialog::decode("*", &r), 'v');
    EXPECT_EQ(r, "*");
    EXPECT_EQ(IndexDialog::decode("99", &r), 'v');  // no bounds are looked at
    Printed p = printed_by([&] { EXPECT_EQ(IndexDialog::decode("1.0", &r), 'h'); });
    EXPECT_EQ(p.out, "! invalid input: invalid skip factor [0]\n");
}

TEST(IndexDialog, AsksUntilTheSyntaxHolds)
{
    // The grammar text ends in a newline, so the full stop added by the dialog stands on a line of
    // its own.
    std::string help = std::string("-> please enter ") + IndexDialog::helptext + ".\n";
    {
        TypedInput in("x\n2-4.2\n");
        // The bounds 0 and 3 play no part: 2-4.2 is accepted although it names index 4.
        Printed p = printed_by([] { EXPECT_EQ(index_ask("Delete which", "", 0, 3), "2-4.2"); });
        EXPECT_EQ(p.out, "Delete which ! invalid input: invalid list value [x]\n" + help +
                             "Delete which ");
    }
    {
        TypedInput in("\n");
        // The default comes back as given, without passing the syntax check.
        Printed p = printed_by([] { EXPECT_EQ(index_ask("Which", "1,3", 0, 0), "1,3"); });
        EXPECT_EQ(p.out, "Which [1,3] ? ");
    }
    {
        TypedInput in("\n*\n");
        Printed p = printed_by([] { EXPECT_EQ(index_ask("Which", "", 0, 0), "*"); });
        EXPECT_EQ(p.out, "Which no default available\n" + help + "Which ");
    }
}

}  // namespace
