/*
 * Checks the on-line memory NOlm::MOM together with its current selection FSel and the previous
 * one, FSelOld. A typical test fills the memory with files of one-letter names, sets a selection
 * through Select, runs an operation, and compares the joined names and the text of the selection.
 * Order and indices thus show up in short strings. The memory and the selections are shared state
 * outside the fixture, so the steps of a test build on one another. Later tests cover the
 * iterators, which run over the selected files, and the question for scans, which takes its limits
 * from them.
 */
#include "core/online_memory.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/memory_test_support.h"
#include "core/test_support.h"

namespace {

// Each test starts with an empty on-line memory and leaves one behind.
class OnlineMemory : public MemoryTest {
protected:
    // Adds data files named by the letters of names, one scan each.
    static void AddData(const std::string& names)
    {
        for (char c : names) {
            COld d;
            d.name = std::string(1, c);
            d.lDoc = {"fl " + d.name};
            // One scan without points or z values fits a file without z coordinates, so the file
            // is whole.
            d.VS.resize(1);
            // The memory keeps its own copy, so the local file may go at the end of the loop body.
            NOlm::OloAdd(&d);
        }
    }

    static void AddCurve(const std::string& name)
    {
        COlc c;
        c.name = name;
        NOlm::OloAdd(&c);
    }

    // The names of all files, in the order of their indices.
    static std::string Names()
    {
        std::string s;
        // With one-letter names, the position of a letter in the result is the index of its file.
        for (const CEle& e : NOlm::MOM)
            s += e.P()->name;
        return s;
    }

    static void Select(const std::string& word)
    {
        // Puts the present selection aside first, so that SelPop has something to return to.
        NOlm::SelNew();
        // The bounds come from the present size, so the files must be added before the call; with
        // three files, "*" means 0 to 2.
        NOlm::FSel = CList(word, 0, NOlm::MOM.size() - 1);
    }
};

TEST_F(OnlineMemory, OloAddStoresACopyAndSelectsIt)
{
    COld d;
    d.name = "a";
    d.as_on_disk = true;
    d.VS.resize(2);
    CEle* e = NOlm::OloAdd(&d);
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_EQ(e, &NOlm::MOM[0]);
    EXPECT_TRUE(e->isD());
    EXPECT_NE(e->D(), &d);
    EXPECT_FALSE(e->D()->as_on_disk);
    EXPECT_TRUE(d.as_on_disk);
    EXPECT_EQ(e->nScan(), 2u);

    COlc c;
    c.name = "b";
    // The pointer carries null and a deleter that does nothing, so no real tree has to be built or
    // freed.
    c.T = boost::shared_ptr<CTree>(static_cast<CTree*>(nullptr), [](CTree*) {});
    c.as_on_disk = true;
    e = NOlm::OloAdd(&c);
    EXPECT_FALSE(e->isD());
    EXPECT_EQ(e->C()->T, c.T);  // the copy shares the tree
    EXPECT_FALSE(e->C()->as_on_disk);
    // The second file joined the first in the selection, because no SelNew came between the two
    // calls.
    EXPECT_EQ(NOlm::FSel.str(), "0,1");
}

TEST_F(OnlineMemory, OloAddOfAGivenUpFileTakesItsScans)
{
    COld d;
    d.name = "a";
    d.as_on_disk = true;
    d.VS.resize(3);
    // One point gives the vector a buffer, whose address is compared below: the same address after
    // the call means that the points were moved, not copied.
    d.VS[2].push_xy(1, 2);
    const double* y = d.VS[2].y.data();
    CEle* e = NOlm::OloAdd(std::move(d));
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_EQ(e->D()->name, "a");
    EXPECT_EQ(e->nScan(), 3u);
    EXPECT_EQ(e->D()->VS[2].y.data(), y);
    EXPECT_FALSE(e->D()->as_on_disk);
    EXPECT_EQ(NOlm::FSel.str(), "0");
}

TEST_F(OnlineMemory, OloAddRefusesWhatIsNoFile)
{
    // Overrides the pure virtual methods only to be instantiable; it is a COlo but neither a COld
    // nor a COlc.
    struct Other : COlo {
        void clear_V() override {}
        void erase(unsigned) override {}
        unsigned nScan() const override { return 0; }
        double z(unsigned, unsigned) const override { return 0; }
        void erase_z(unsigned) override {}
    } other;
    for (const COlo* olo : {static_cast<const COlo*>(&other), static_cast<const COlo*>(nullptr)}) {
        try {
            NOlm::OloAdd(olo);
            FAIL();
        } catch (const CError& e) {
            EXPECT_STREQ(e.what(), "PROGAMM ERROR: invalid on-line object in OloDup");
        }
    }
    // Neither refused call may leave an element or a selected index behind.
    EXPECT_TRUE(NOlm::MOM.empty());
    EXPECT_EQ(NOlm::FSel.str(), "-");
}

TEST_F(OnlineMemory, CreatingCommandAndReturnToInputs)
{
    AddData("abc");
    Select("2");
    NOlm::SelNew();
    AddData("d");
    EXPECT_EQ(NOlm::FSel.str(), "3");
    NOlm::SelPop();
    EXPECT_EQ(NOlm::FSel.str(), "2");
    // Only one step back is kept: the second return gives an empty list, not the selection that
    // stood before Select.
    NOlm::SelPop();
    EXPECT_EQ(NOlm::FSel.str(), "-");
    EXPECT_EQ(NOlm::FSel.size(), 0u);
}

TEST_F(OnlineMemory, DeleteInDescendingOrder)
{
    AddData("abcde");
    Select("3,1");
    NOlm::OlfDel();
    // Indices 3 and 1 are d and b. Removing 1 first would shift e to index 3, and e would go
    // instead of d.
    EXPECT_EQ(Names(), "ace");
    EXPECT_EQ(NOlm::FSel.str(), "0-2");
    NOlm::SelPop();
    EXPECT_EQ(NOlm::FSel.str(), "-");
}

TEST_F(OnlineMemory, DeleteEachFileOnce)
{
    AddData("abcde");
    // Acting on the repeated index twice would also remove c, which moves to index 1 when b is
    // gone.
    Select("1,1");
    NOlm::OlfDel();
    EXPECT_EQ(Names(), "acde");
    EXPECT_EQ(NOlm::FSel.str(), "0-3");
}

TEST_F(OnlineMemory, DeleteWithEmptySelectionSelectsAll)
{
    AddData("ab");
    // An empty selection deletes nothing, yet the files that remain, here both of them, are
    // selected afterwards.
    Select("-");
    NOlm::OlfDel();
    EXPECT_EQ(Names(), "ab");
    EXPECT_EQ(NOlm::FSel.str(), "0,1");
    Select("*");
    NOlm::OlfDel();
    EXPECT_TRUE(NOlm::MOM.empty());
    EXPECT_EQ(NOlm::FSel.str(), "-");
    EXPECT_EQ(NOlm::FSelOld.str(), "-");
}

TEST_F(OnlineMemory, DeleteLeavesCurveReferencesAlone)
{
    AddData("ab");
    COlc c;
    c.name = "c";
    // The curve refers to b by index. Deleting a moves b to index 0, but kd keeps its number.
    c.kd = 1;
    NOlm::OloAdd(&c);
    Select("0");
    NOlm::OlfDel();
    EXPECT_EQ(Names(), "bc");
    EXPECT_EQ(NOlm::MOM[1].C()->kd, 1u);
}

TEST_F(OnlineMemory, CopyAppendsIdenticalFiles)
{
    AddData("ab");
    // The flag is set on the original only to show that the copy starts without it: the new file
    // is not on disk yet.
    NOlm::MOM[1].P()->as_on_disk = true;
    Select("0-1");
    NOlm::OlfCopy();
    EXPECT_EQ(Names(), "abab");
    EXPECT_EQ(NOlm::FSel.str(), "2,3");
    EXPECT_EQ(NOlm::MOM[3].P()->lDoc, std::vector<std::string>{"fl b"});
    EXPECT_FALSE(NOlm::MOM[3].P()->as_on_disk);
    EXPECT_TRUE(NOlm::MOM[1].P()->as_on_disk);
    NOlm::SelPop();
    // A list made from typed text gives that text back, hence "0-1" here, while the computed pair
    // above reads "2,3".
    EXPECT_EQ(NOlm::FSel.str(), "0-1");
}

TEST_F(OnlineMemory, CopyRepeatsRepeatedIndices)
{
    AddData("ab");
    // The copies follow the list as typed: b, a, b are appended after a and b and take the indices
    // 2 to 4.
    Select("1,0,1");
    NOlm::OlfCopy();
    EXPECT_EQ(Names(), "abbab");
    EXPECT_EQ(NOlm::FSel.str(), "2-4");
}

TEST_F(OnlineMemory, ExchangeMovesToTheEnd)
{
    AddData("abc");
    Select("0");
    NOlm::OlfExchange();
    // File a leaves index 0, b and c move down, and a ends at index 2, which becomes the
    // selection.
    EXPECT_EQ(Names(), "bca");
    EXPECT_EQ(NOlm::FSel.str(), "2");
    EXPECT_EQ(NOlm::FSelOld.str(), "0");
}

// Each file moves once, in the order of its first place in the list; the
// number of files stays.
TEST_F(OnlineMemory, ExchangeOfSeveralAndRepeatedFiles)
{
    // Example "2,0,2" on abcd: c moves, then a, and the repeated 2 is passed over. What stays is
    // "bd", so the result is "bdca" with the moved files at 2 and 3.
    struct Case {
        const char* sel;
        const char* names;
        const char* moved;
    } cases[] = {
        {"2,0,2", "bdca", "2,3"},
        {"1,1", "acdb", "3"},
        {"1,2,1", "adbc", "2,3"},
        {"3,1", "acdb", "2,3"},
    };
    for (const Case& c : cases) {
        // The cases share one test, so the files of the previous case must go first.
        Clear();
        AddData("abcd");
        Select(c.sel);
        NOlm::OlfExchange();
        EXPECT_EQ(Names(), c.names) << c.sel;
        EXPECT_EQ(NOlm::FSel.str(), c.moved) << c.sel;
        EXPECT_EQ(NOlm::FSelOld.str(), c.sel);
    }
}

TEST_F(OnlineMemory, IteratorsWorkOnASnapshot)
{
    AddData("ab");
    AddCurve("C");
    AddData("d");
    // Out of order, with a repeated index and both kinds of file: index 2 is the curve C, the
    // others are data files.
    Select("3,2,0,2");
    std::string seen;
    NOlm::IterateD fiter;
    while (COld* d = fiter()) {
        EXPECT_EQ(fiter.e, d);
        seen += d->name;
        NOlm::SelNew();
        AddData("x");  // new files and a new selection do not reach the loop
    }
    EXPECT_EQ(seen, "da");
    EXPECT_EQ(fiter.e, nullptr);
    EXPECT_EQ(NOlm::MOM.size(), 6u);

    Select("3,2,0,2");
    seen.clear();
    NOlm::IterateC citer;
    while (COlc* c = citer())
        seen += c->name;
    // The curve is visited twice because its index is listed twice; iterators do not drop repeats.
    EXPECT_EQ(seen, "CC");

    seen.clear();
    NOlm::IterateEle eiter;
    while (CEle* e = eiter())
        seen += e->P()->name;
    EXPECT_EQ(seen, "dCaC");
    eiter.Reset();
    // The iterator had run to its end; after Reset it gives a file again.
    ASSERT_NE(eiter(), nullptr);

    seen.clear();
    // One file has been taken since Reset, so the leading "a" expected below shows that All also
    // starts from the beginning.
    eiter.All();
    while (CEle* e = eiter())
        seen += e->P()->name;
    EXPECT_EQ(seen, "abCdxx");
}

TEST_F(OnlineMemory, VisitsTellWhetherTheIteratorsFoundAFile)
{
    AddData("a");
    AddCurve("C");
    struct Case {
        const char* selection;
        char iterator;  // 'D', 'C', 'E', or '-' for none
        bool asked, found;
    };
    const Case cases[] = {
        {"0-1", '-', false, false},
        {"-", 'E', true, false},
        {"1", 'D', true, false},  // only a curve file: no data file found
        {"0", 'C', true, false},
        {"0-1", 'D', true, true},
        {"0-1", 'C', true, true},
        {"1", 'E', true, true},
    };
    for (const Case& c : cases) {
        Select(c.selection);
        // Discards what earlier steps have noted, so that only the loop of this case counts.
        NOlm::take_visits();
        if (c.iterator == 'D')
            for (NOlm::IterateD it; it();) {}
        if (c.iterator == 'C')
            for (NOlm::IterateC it; it();) {}
        if (c.iterator == 'E')
            for (NOlm::IterateEle it; it();) {}
        const NOlm::Visits v = NOlm::take_visits();
        EXPECT_EQ(v.asked, c.asked) << c.selection << " " << c.iterator;
        EXPECT_EQ(v.found, c.found) << c.selection << " " << c.iterator;
        const NOlm::Visits again = NOlm::take_visits();
        EXPECT_FALSE(again.asked || again.found);  // taking clears them
    }
}

TEST_F(OnlineMemory, AllOfAnEmptyMemory)
{
    // Without files there is no last index, and an unsigned size minus 1 would wrap around; the
    // iterator must still end at once.
    NOlm::IterateEle eiter;
    eiter.All();
    EXPECT_EQ(eiter(), nullptr);
}

// Asks the scan selection with the typed lines; returns the error text,
// or what the dialog wrote.
std::string AskScans(const std::string& lines, std::string* jSel, CList* jLis)
{
    TypedInput typed(lines);
    testing::internal::CaptureStdout();
    try {
        NOlm::JSelAsk("scans", jSel, jLis);
    } catch (const CError& e) {
        // The capture must be ended on the error path too, since the test library allows only one
        // at a time; the prompt written before the error is dropped.
        testing::internal::GetCapturedStdout();
        return e.what();
    }
    return testing::internal::GetCapturedStdout();
}

TEST_F(OnlineMemory, ScanSelectionOfSingleScanFilesAsksNothing)
{
    AddData("ab");
    Select("*");
    // Values unlike the expected ones: the list must be replaced by scan 0, while the default text
    // stays as it was.
    std::string jSel = "7";
    CList jLis("3,4");
    EXPECT_EQ(AskScans("", &jSel, &jLis), "");
    EXPECT_EQ(jLis.V, std::vector<unsigned>{0});
    EXPECT_EQ(jLis.str(), "0");
    EXPECT_EQ(jSel, "7");
}

TEST_F(OnlineMemory, ScanSelectionIsAskedWithinTheLargestFile)
{
    AddData("a");
    COld d;
    // Four scans against one in file a: the limits follow the larger file, so "1-*" means 1, 2, 3.
    d.VS.resize(4);
    NOlm::OloAdd(&d);
    Select("*");
    std::string jSel = "*";
    CList jLis;
    EXPECT_EQ(AskScans("1-*\n", &jSel, &jLis), "scans [*] ? ");
    EXPECT_EQ(jSel, "1-*");
    EXPECT_EQ(jLis.V, (std::vector<unsigned>{1, 2, 3}));
    // An empty answer takes the default, which is now the text accepted before.
    EXPECT_EQ(AskScans("\n", &jSel, &jLis), "scans [1-*] ? ");
    EXPECT_EQ(jLis.V, (std::vector<unsigned>{1, 2, 3}));
    // A refused answer, out of bounds or no list at all, does not become
    // the next default.
    EXPECT_EQ(AskScans("5\n", &jSel, &jLis), "list value [5] out of bounds (0,3)");
    EXPECT_EQ(jSel, "1-*");
    EXPECT_EQ(AskScans("gw\n", &jSel, &jLis), "invalid list value [gw]");
    EXPECT_EQ(jSel, "1-*");
    EXPECT_EQ(AskScans("\n", &jSel, &jLis), "scans [1-*] ? ");
}

TEST_F(OnlineMemory, ScanSelectionNeedsFiles)
{
    AddData("a");
    // The file stays in the memory but is no longer selected, and the error depends on the
    // selection.
    NOlm::SelNew();
    std::string jSel = "0";
    CList jLis;
    EXPECT_EQ(AskScans("", &jSel, &jLis), "query scan selection: no files to operate on");
}

TEST_F(OnlineMemory, ScanSelectionOfFilesWithoutScans)
{
    COld empty;
    NOlm::OloAdd(&empty);
    // Unlike files of a single scan, files of no scans do lead to a question.
    std::string jSel = "*";
    CList jLis("1");
    EXPECT_EQ(AskScans("*\n", &jSel, &jLis), "scans [*] ? ");
    EXPECT_TRUE(jLis.V.empty());
    // The upper limit is 0 minus 1 in unsigned arithmetic, hence the large number; even 0 is
    // refused.
    EXPECT_EQ(AskScans("0\n", &jSel, &jLis), "list value [0] out of bounds (0,4294967295)");
}

} // namespace
