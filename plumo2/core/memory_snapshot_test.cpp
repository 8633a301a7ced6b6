#include "core/memory_snapshot.h"

#include <gtest/gtest.h>

#include "core/memory_test_support.h"

namespace {

class SnapshotTest : public MemoryTest {};

COld File(const std::string& name)
{
    COld d;
    d.name = name;
    d.VS.resize(1);
    d.VS[0].push_xy(1, 2);
    return d;
}

// An interrupted command is undone: the files it added go, the file it
// changed in place comes back as it was, and so do the selections.
TEST_F(SnapshotTest, RestoreUndoesAddedAndChangedFiles)
{
    NOlm::OloAdd(File("a"));
    NOlm::OloAdd(File("b"));
    NOlm::FSel = CList("1", 0, 1);
    NOlm::FSelOld = CList("0", 0, 1);
    const COlo* kept = NOlm::MOM[0].P();
    {
        NOlm::Snapshot before({1});
        NOlm::MOM[1].D()->VS[0].y[0] = 99;
        NOlm::MOM[1].P()->name = "changed";
        NOlm::SelNew();
        NOlm::OloAdd(File("new"));
        ASSERT_TRUE(before.restore());
    }
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(NOlm::MOM[0].P(), kept);
    EXPECT_EQ(NOlm::MOM[1].P()->name, "b");
    EXPECT_EQ(NOlm::MOM[1].D()->VS[0].y[0], 2);
    EXPECT_EQ(NOlm::FSel.str(), "1");
    EXPECT_EQ(NOlm::FSelOld.str(), "0");
}

// Without an interrupt the command's work stays; the copies are freed.
TEST_F(SnapshotTest, UnusedSnapshotChangesNothing)
{
    NOlm::OloAdd(File("a"));
    {
        NOlm::Snapshot before({0, 0});
        NOlm::MOM[0].P()->name = "changed";
        NOlm::OloAdd(File("new"));
    }
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(NOlm::MOM[0].P()->name, "changed");
}

// A command that deleted files is not undone: nothing changes.
TEST_F(SnapshotTest, DeletedFilesAreNotPutBack)
{
    NOlm::OloAdd(File("a"));
    NOlm::OloAdd(File("b"));
    NOlm::Snapshot before({});
    NOlm::FSel = CList("0", 0, 1);
    NOlm::OlfDel();
    NOlm::OloAdd(File("new"));
    EXPECT_FALSE(before.restore());
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(NOlm::MOM[0].P()->name, "b");
    EXPECT_EQ(NOlm::MOM[1].P()->name, "new");
}

}  // namespace
