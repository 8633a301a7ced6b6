#include "files/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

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

// Writes "new\n" to path through an AtomicFile; the error text, or "".
std::string Replace(const std::string& path)
{
    try {
        AtomicFile out(path, "cannot write to file " + path);
        std::fputs("new\n", out.stream());
        out.commit();
        return "";
    } catch (const CError& e) {
        return e.what();
    }
}

mode_t Mode(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Only regular files are replaced: a FIFO or a device, named or behind a
// link, and a directory stay as they were, links included.
TEST_F(AtomicFileTest, OnlyRegularFilesAreReplaced)
{
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    std::filesystem::create_symlink("fifo", "to_fifo");
    std::filesystem::create_symlink("/dev/null", "to_null");
    std::filesystem::create_directory("dir");
    std::filesystem::create_symlink("dir", "to_dir");
    for (const char* name : {"fifo", "to_fifo", "to_null", "dir", "to_dir"})
        EXPECT_EQ(Replace(name), "cannot write to file " + std::string(name) + ": not a regular file");
    EXPECT_TRUE(S_ISFIFO(Mode("fifo")));
    EXPECT_TRUE(S_ISLNK(Mode("to_fifo")));
    EXPECT_EQ(std::filesystem::read_symlink("to_null"), "/dev/null");
    EXPECT_TRUE(S_ISCHR(Mode("/dev/null")));
    EXPECT_TRUE(S_ISDIR(Mode("dir")));
    EXPECT_EQ(Listing(), "dir fifo to_dir to_fifo to_null");
}

// Behind links (a chain of them, relative or absolute, or one to a file
// not yet there) the file at the chain's end is written, through a
// temporary file beside it, and every link stays a link.
TEST_F(AtomicFileTest, LinksStayLinksAndTheirTargetIsWritten)
{
    std::filesystem::create_directory("store");
    Write("store/kept", "old\n");
    std::filesystem::create_symlink("kept", "store/inner");
    std::filesystem::create_symlink("store/inner", "outer");
    EXPECT_EQ(Replace("outer"), "");
    EXPECT_TRUE(S_ISLNK(Mode("outer")));
    EXPECT_TRUE(S_ISLNK(Mode("store/inner")));
    EXPECT_EQ(Read("store/kept"), "new\n");
    std::filesystem::create_symlink(std::filesystem::absolute("store/later"), "dangling");
    EXPECT_EQ(Replace("dangling"), "");
    EXPECT_TRUE(S_ISLNK(Mode("dangling")));
    EXPECT_EQ(Read("store/later"), "new\n");
    EXPECT_EQ(Listing(), "dangling outer store");
    std::filesystem::create_symlink("loop", "loop");
    EXPECT_EQ(Replace("loop"), "cannot write to file loop");
}

// The replacement keeps the old file's mode; a file that nobody may
// write is refused, also for root, and stays as it was.
TEST_F(AtomicFileTest, ModeIsKeptAndWriteProtectedFilesAreRefused)
{
    struct Case {
        mode_t mode;
        const char* error;
    };
    const Case cases[] = {
        {0600, ""},
        {0640, ""},
        {0755, ""},
        {0444, "cannot write to file f"},
        {0400, "cannot write to file f"},
    };
    for (const Case& c : cases) {
        Write("f", "old\n");
        ASSERT_EQ(chmod("f", c.mode), 0);
        EXPECT_EQ(Replace("f"), c.error) << std::oct << c.mode;
        EXPECT_EQ(Mode("f") & 07777, c.mode) << std::oct << c.mode;
        EXPECT_EQ(Read("f"), *c.error ? "old\n" : "new\n") << std::oct << c.mode;
        EXPECT_EQ(Listing(), "f");
        std::filesystem::remove("f");
    }
}

// The owner stays where the system lets it be given: root can.
TEST_F(AtomicFileTest, OwnerIsKeptWhereItCanBe)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root gives a file to another owner";
    Write("f", "old\n");
    ASSERT_EQ(chown("f", 65534, 65534), 0);
    EXPECT_EQ(Replace("f"), "");
    struct stat st;
    ASSERT_EQ(stat("f", &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
}

}  // namespace
