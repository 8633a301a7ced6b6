/*
 * Feeds texts and indices to CList and ListIter and compares the resulting indices, the text given
 * back and the exact wording of each CError. Tables of cases run through one loop per test, and
 * two helpers turn a throw into a string so that error texts can be compared like values. Most
 * bounded cases use 0 to 9, which keeps the expected indices short. Later tests cover parsing
 * without bounds, the edge of the unsigned range, empty bounds, generated text, changes to a list,
 * and iteration.
 */
#include "core/list.h"

#include <limits>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/utilities.h"

namespace {

using V = std::vector<unsigned>;
// As an upper bound with lower bound 0 this equals 0 - 1 in unsigned arithmetic, which describes
// the empty range. It is also the largest index a list can hold.
constexpr unsigned kMax = std::numeric_limits<unsigned>::max();

// Only a CError becomes text. Another exception, such as a failed allocation, passes through and
// fails the calling test.
std::string ErrorOf(const std::string& text, unsigned inf, unsigned sup)
{
    try {
        CList l(text, inf, sup);
    } catch (const CError& e) {
        return e.what();
    }
    return "no error";
}

std::string ErrorOfUnbounded(const std::string& text)
{
    try {
        CList l(text);
    } catch (const CError& e) {
        return e.what();
    }
    return "no error";
}

// Used in both directions: ParsesWithBounds0To9 goes from text to indices, GeneratedText from
// indices to text.
struct Parsed {
    const char* text;
    V indices;
};

TEST(CList, ParsesWithBounds0To9)
{
    // A star takes the bound of its side, so "2-*.3" runs 2, 5, 8 and stops because 11 exceeds 9.
    // Order and repeats are kept in plain lists, as in "3,1,3", while a repeat inside a complement
    // has no effect. One trailing comma is accepted.
    const Parsed cases[] = {
        {"*", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"-", {}},
        {"", {}},
        {"2-*.3", {2, 5, 8}},
        {"*-3", {0, 1, 2, 3}},
        {"*-*.4", {0, 4, 8}},
        {"0-9.4", {0, 4, 8}},
        {"1-3", {1, 2, 3}},
        {"3-3", {3}},
        {"/0-4", {5, 6, 7, 8, 9}},
        {"/", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"/*", {}},
        {"/1,3,5,7,9,1", {0, 2, 4, 6, 8}},
        {"//0-4", {0, 1, 2, 3, 4}},
        {"3,1,3", {3, 1, 3}},
        {"1,2,", {1, 2}},
        {"+4, 5", {4, 5}},
        {"7-9,0-1", {7, 8, 9, 0, 1}},
        {"1-9. 3", {1, 4, 7}},
    };
    for (const Parsed& c : cases) {
        CList l(c.text, 0, 9);
        EXPECT_EQ(l.V, c.indices) << c.text;
        // The text comes back as typed, not normalised; the empty text is the exception and reads
        // "-".
        EXPECT_EQ(l.str(), c.text[0] ? c.text : "-") << c.text;
    }
}

TEST(CList, ErrorTexts)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // A "-" means none only as the whole text; after "1," it is a range with empty ends. Leading
    // blanks pass, as "+4, 5" shows above, but trailing ones are refused. In "1,2,," the second
    // comma leaves an empty piece.
    const Case cases[] = {
        {"10", "list value [10] out of bounds (0,9)"},
        {"4-2", "invalid interval [4-2]"},
        {"1.0", "invalid skip factor [0]"},
        {"1.x", "invalid skip factor [x]"},
        {"1-5.", "invalid skip factor []"},
        {"1.-2", "invalid skip factor [-2]"},
        {"a", "invalid list value [a]"},
        {"1a", "invalid list value [1a]"},
        {"1 ", "invalid list value [1 ]"},
        {"1,,2", "invalid list value []"},
        {",1", "invalid list value []"},
        {",", "invalid list value []"},
        {"1,2,,", "invalid list value []"},
        {"1,-", "invalid list value []"},
        {"-3", "invalid list value []"},
        // The upper value is read first, so its error is the one reported.
        {"a-b", "invalid list value [b]"},
        {"a-12", "list value [12] out of bounds (0,9)"},
        {"3-*x", "invalid list value [*x]"},
        {"/12", "list value [12] out of bounds (0,9)"},
        // Values beyond the unsigned range are out of bounds, not a failure
        // to allocate the indices.
        {"0-4000000000", "list value [4000000000] out of bounds (0,9)"},
        {"99999999999999999999999", "list value [99999999999999999999999] out of bounds (0,9)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.text, 0, 9), c.error) << c.text;
}

TEST(CList, ParseStopsAtFirstErrorKeepingWhatItReached)
{
    CList l("0-2", 0, 9);
    EXPECT_THROW(l = CList("1,a,2", 0, 9), CError);
    EXPECT_EQ(l.V, (V{0, 1, 2}));  // a failed construction leaves the target
    // evaluate works on the object itself, so the old indices are gone and the 1 read before the
    // bad piece remains.
    l.instruction = "1,a,2";
    EXPECT_THROW(l.evaluate(0, 9), CError);
    EXPECT_EQ(l.V, V{1});
}

TEST(CList, WithoutBoundsOnlyTheSyntaxOfStarsIsRead)
{
    CList star("*");
    EXPECT_TRUE(star.V.empty());
    EXPECT_TRUE(star.limneeded);
    EXPECT_FALSE(star.limgiven);
    star.evaluate(0, 4);
    EXPECT_EQ(star.V, (V{0, 1, 2, 3, 4}));
    EXPECT_TRUE(star.limgiven);

    // Evaluating starts afresh instead of adding to V: the first 3 comes from the first piece, the
    // second from the star.
    CList tail("3,*");
    EXPECT_EQ(tail.V, V{3});
    tail.evaluate(0, 5);
    EXPECT_EQ(tail.V, (V{3, 0, 1, 2, 3, 4, 5}));

    // Once "*" was met, later pieces add nothing but are still checked.
    EXPECT_EQ(CList("*,5").V, V{});
    EXPECT_EQ(ErrorOfUnbounded("*,x"), "invalid list value [x]");

    CList complement("/2");
    EXPECT_TRUE(complement.V.empty());
    EXPECT_TRUE(complement.limneeded);
    complement.evaluate(0, 3);
    EXPECT_EQ(complement.V, (V{0, 1, 3}));

    CList plain("5-7,100");
    EXPECT_FALSE(plain.limneeded);
    EXPECT_EQ(plain.V, (V{5, 6, 7, 100}));
    EXPECT_EQ(ErrorOfUnbounded("5-3"), "invalid interval [5-3]");
}

TEST(CList, UnboundedListsCannotGrowBeyondTheUnsignedIndices)
{
    // The range ends at the largest unsigned value, where a counter of that type would wrap to 0
    // instead of passing the end.
    EXPECT_EQ(CList("4294967294-4294967295").V, (V{4294967294u, 4294967295u}));
    // With no bounds to quote, a value that is too large is reported as an invalid interval, even
    // when it stands alone.
    EXPECT_EQ(ErrorOfUnbounded("4294967290-4294967296"), "invalid interval [4294967290-4294967296]");
    EXPECT_EQ(ErrorOfUnbounded("4294967296"), "invalid interval [4294967296]");
    EXPECT_EQ(ErrorOfUnbounded("0-5000000000.2"), "invalid interval [0-5000000000]");
    // More than 2^32 entries over several pieces; the count is checked
    // before anything is appended.
    EXPECT_EQ(ErrorOfUnbounded("1,0-4294967295.1"), "invalid interval [0-4294967295]");
}

TEST(CList, ListsBeyondTheMemoryAreRefusedBeforeTheyAreMade)
{
    // Four thousand million entries, with room for the vector to double
    // and for a copy, are more than this machine holds.
    if (mystd::fits_in_memory(4.0 * kMax * sizeof(unsigned)))
        GTEST_SKIP() << "the machine holds a list of 2^32 entries";
    // The upper bound 4294967294 makes "*" stand for 4294967295 indices, about 16 GiB at four
    // bytes each.
    const char* texts[] = {"*", "/", "0-4294967294", "/1", "*,*,*"};
    for (const char* text : texts)
        EXPECT_EQ(ErrorOf(text, 0, kMax - 1), "out of memory") << text;
    EXPECT_EQ(ErrorOfUnbounded("0-4294967294"), "out of memory");
    // A large list that fits is made.
    EXPECT_EQ(CList("*", 0, 3000000).size(), 3000001u);
}

TEST(CList, BoundsDescribingNoIndex)
{
    EXPECT_TRUE(CList("*", 0, kMax).V.empty());
    EXPECT_TRUE(CList("/", 0, kMax).V.empty());
    EXPECT_TRUE(CList("*-*", 0, kMax).V.empty());
    EXPECT_TRUE(CList("-", 0, kMax).V.empty());
    // No value fits an empty range, so any number is an error, whereas a star alone simply yields
    // nothing.
    EXPECT_EQ(ErrorOf("0", 0, kMax), "list value [0] out of bounds (0,4294967295)");
    EXPECT_EQ(ErrorOf("0-*", 0, kMax), "list value [0] out of bounds (0,4294967295)");
    EXPECT_EQ(ErrorOf("3", 3, 2), "list value [3] out of bounds (3,2)");
    EXPECT_TRUE(CList("*", 3, 2).V.empty());
}

TEST(CList, NonZeroLowerBound)
{
    EXPECT_EQ(CList("*", 2, 4).V, (V{2, 3, 4}));
    EXPECT_EQ(CList("/3", 2, 4).V, (V{2, 4}));
    EXPECT_EQ(ErrorOf("1", 2, 4), "list value [1] out of bounds (2,4)");
}

TEST(CList, GeneratedText)
{
    // Three or more evenly rising indices become a range; pairs, falling sequences and repeats are
    // written out. In 1,3,4,5,6 the step changes after 3, so 1 stands alone and 3 opens the range.
    const Parsed cases[] = {
        {"-", {}},
        {"7", {7}},
        {"0-3", {0, 1, 2, 3}},
        {"0-4.2,5", {0, 2, 4, 5}},
        {"1,2", {1, 2}},
        {"0-2,4-8.2", {0, 1, 2, 4, 6, 8}},
        {"5,3,1", {5, 3, 1}},
        {"2,2,2", {2, 2, 2}},
        {"1,3-6", {1, 3, 4, 5, 6}},
        {"0-20.10,21", {0, 10, 20, 21}},
        {"0,4294967295", {0, 4294967295u}},
    };
    for (const Parsed& c : cases) {
        CList l;
        l.V = c.indices;
        EXPECT_EQ(l.sel2text(), c.text);
    }
}

TEST(CList, GeneratedTextReadsBackToAscendingIndices)
{
    // In the third list 11 can end a run of step 4 or begin one of step 1; the text must still
    // yield it once.
    for (V indices : {V{0, 2, 4, 5}, V{0, 1, 2, 4, 6, 8}, V{3, 7, 11, 12, 13, 20}, V{1, 2}}) {
        CList l;
        l.V = indices;
        EXPECT_EQ(CList(l.sel2text()).V, indices) << l.sel2text();
    }
}

TEST(CList, NumericConstructor)
{
    CList l(0, 2);
    EXPECT_EQ(l.V, (V{0, 1, 2}));
    EXPECT_EQ(l.str(), "0-2");
    EXPECT_EQ(CList(3, 2).str(), "-");
    EXPECT_TRUE(CList(3, 2).V.empty());
    // Adding 1 to kMax wraps to 0, which equals from, so this is the empty list and not every
    // index.
    EXPECT_TRUE(CList(0, kMax).V.empty());
    EXPECT_EQ(CList(4, 4).str(), "4");
    try {
        CList bad(5, 2);
        FAIL();
    } catch (const CError& e) {
        EXPECT_STREQ(e.what(), "abusive CList initialization (from 5 to 2)");
    }
    try {
        CList bad(1, kMax);
        FAIL();
    } catch (const CError& e) {
        EXPECT_STREQ(e.what(), "abusive CList initialization (from 1 to 4294967295)");
    }
}

TEST(CList, DefaultAndEvaluateOfGeneratedList)
{
    CList l;
    EXPECT_EQ(l.str(), "-");
    EXPECT_EQ(l.size(), 0u);
    CList built(1, 3);
    built.evaluate(0, 9);  // the text is empty: the list becomes empty
    EXPECT_TRUE(built.V.empty());
    EXPECT_EQ(built.str(), "-");
}

TEST(CList, AppendSortContains)
{
    // Appending makes the typed text "1-3" outdated, so str must now generate its answer from V.
    CList l("1-3");
    l.append(4);
    EXPECT_EQ(l.str(), "1-4");
    l.append(4);
    EXPECT_EQ(l.V, (V{1, 2, 3, 4}));
    EXPECT_TRUE(l.contains(2));
    EXPECT_FALSE(l.contains(0));

    CList r("1,3,5");
    r.SortReverse();
    EXPECT_EQ(r.V, (V{5, 3, 1}));
    EXPECT_EQ(r.str(), "5,3,1");
    r.Sort();
    EXPECT_EQ(r.str(), "1-5.2");
}

TEST(ListIter, WalksACopy)
{
    CList l("4,2,9");
    ListIter it(l);
    l.V.clear();
    // The 77 shows that a call at the end leaves the target untouched.
    unsigned v = 77, got[3];
    for (unsigned& g : got)
        ASSERT_TRUE(it(&g));
    EXPECT_EQ(got[0], 4u);
    EXPECT_EQ(got[2], 9u);
    EXPECT_EQ(it(&v), 0);
    EXPECT_EQ(v, 77u);
    // Restarts the iterator's own copy; l is already empty here.
    it.Reset();
    ASSERT_TRUE(it(&v));
    EXPECT_EQ(v, 4u);
    it.Reset(CList("8"));
    ASSERT_TRUE(it(&v));
    EXPECT_EQ(v, 8u);
    EXPECT_EQ(it(&v), 0);
}

} // namespace
