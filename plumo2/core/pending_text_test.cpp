/*
 * Runs one PendingText through searching, prepending, taking and dropping, each step working on
 * the text that the step before left.
 */
#include "core/pending_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PendingText, FrontOperationsSeeTheTextInReadingOrder)
{
    PendingText t("b\\c\nd");
    EXPECT_EQ(t.size(), 5u);
    EXPECT_EQ(t.at(0), 'b');
    EXPECT_EQ(t.find_first_of("\\\n"), 1u);
    EXPECT_EQ(t.find_first_of("\n", 2), 3u);
    EXPECT_EQ(t.find_first_of("\n", 4), PendingText::npos);
    EXPECT_EQ(t.find_first_of("x"), PendingText::npos);
    EXPECT_EQ(t.find_first_of("b", 9), PendingText::npos);
    t.push_front("a ");
    EXPECT_EQ(t.str(), "a b\\c\nd");
    EXPECT_EQ(t.take(3), "a b");
    t.drop(2);
    EXPECT_EQ(t.str(), "\nd");
    // Asking for 10 characters yields the 2 that are left, and leaves the text empty.
    EXPECT_EQ(t.take(10), "\nd");
    EXPECT_TRUE(t.empty());
    t.drop(1);
    EXPECT_TRUE(t.empty());
}

}  // namespace
