#include "files/atomic_file.h"

#include <gtest/gtest.h>

#include "files/files_test_support.h"

namespace {

class AtomicFileTest : public FilesTest {};

TEST_F(AtomicFileTest, NothingAppearsUntilCommit)
{
    Write("f.txt", "old\n");
    {
        AtomicFile out("f.txt", "cannot write");
        std::fputs("new\n", out.stream());
        EXPECT_EQ(Read("f.txt"), "old\n");
    }
    EXPECT_EQ(Listing(), "f.txt");
    EXPECT_EQ(Read("f.txt"), "old\n");
    AtomicFile out("f.txt", "cannot write");
    std::fputs("new\n", out.stream());
    out.commit();
    EXPECT_EQ(Read("f.txt"), "new\n");
    EXPECT_EQ(Listing(), "f.txt");
}

TEST_F(AtomicFileTest, FailuresThrowTheGivenText)
{
    try {
        AtomicFile out("missing/f.txt", "cannot write to missing/f.txt");
        ADD_FAILURE() << "opened in a missing directory";
    } catch (const CError& e) {
        EXPECT_STREQ(e.what(), "cannot write to missing/f.txt");
    }
    std::filesystem::create_directory("gone");
    AtomicFile out("gone/f.txt", "rename failed");
    std::filesystem::remove_all("gone");
    EXPECT_THROW(out.commit(), CError);
}

}  // namespace
