/*
 * Runs the editing commands as dialogs and checks both the printed prompts and the files they
 * leave behind. Typed feeds the answers to a command and returns its output, ErrorOf returns the
 * text of a thrown error, and Store fills the on-line memory and selects files; the results are
 * then read from NOlm. MakeGrid remembers its answers in static variables, which outlive a single
 * test, so each test here that checks its defaults first types both sizes itself.
 */
#include "files/edit_commands.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "core/test_support.h"

namespace {

class EditCommands : public MemoryTest {};

using V = std::vector<double>;

// The file k must be a data file, since the pointer from D() is followed without a test.
const COld& DataFile(unsigned k)
{
    return *NOlm::MOM.at(k).D();
}

TEST_F(EditCommands, MakeGridBuildsScansOfZeros)
{
    // The empty second line accepts the proposed name, which is "grid3" because the number of
    // scans is added only above 1.
    Typed("3 1\n\n", NEdif::MakeGrid);
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    const COld& g = DataFile(0);
    EXPECT_EQ(g.name, "grid3");
    EXPECT_EQ(g.xco.str(), "x");
    EXPECT_EQ(g.yco.str(), "y");
    EXPECT_TRUE(g.ZCo.empty());
    EXPECT_TRUE(g.lDoc.empty());
    ASSERT_EQ(g.VS.size(), 1u);
    // The points are i / (ni + 1), here 0/4, 1/4 and 2/4. These are exact in binary, so they can
    // be compared for equality.
    EXPECT_EQ(g.VS[0].x, (V{0, 0.25, 0.5}));
    EXPECT_EQ(g.VS[0].y, (V{0, 0, 0}));
    EXPECT_TRUE(g.VS[0].dy.empty());
    EXPECT_TRUE(g.VS[0].z.empty());

    // The first empty answer takes the remembered 3, and the prompts show the defaults left by the
    // call before.
    std::string out = Typed("\n2\n\n", NEdif::MakeGrid);
    EXPECT_EQ(out, "Number of points per scan [3] ? Number of scans [1] ? Save as [grid3x2] ? ");
    const COld& g2 = DataFile(1);
    EXPECT_EQ(g2.name, "grid3x2");
    ASSERT_EQ(g2.ZCo.size(), 1u);
    EXPECT_EQ(g2.ZCo[0].str(), "z");
    ASSERT_EQ(g2.VS.size(), 2u);
    // With more than one scan, z is the index of the scan.
    EXPECT_EQ(g2.VS[0].z, V{0});
    EXPECT_EQ(g2.VS[1].z, V{1});
    // SelNew runs before OloAdd in MakeGrid: the new file alone is selected, and the former
    // selection is kept in FSelOld.
    EXPECT_EQ(NOlm::FSel.str(), "1");
    EXPECT_EQ(NOlm::FSelOld.str(), "0");
}

TEST_F(EditCommands, MakeGridAnsweredZeroMakesNothing)
{
    Typed("4 3 g\n", NEdif::MakeGrid);
    Typed("0\n", NEdif::MakeGrid);
    // The 5 is stored before the second question is answered with 0. Ending the command this way
    // is a plain return and not a failure, so 5 stays the default, while the number of scans stays
    // 3 from the first call.
    Typed("5 0\n", NEdif::MakeGrid);
    EXPECT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_EQ(NOlm::FSel.str(), "0");
    // The accepted answers are remembered.
    EXPECT_EQ(Typed("\n\n\n", NEdif::MakeGrid),
              "Number of points per scan [5] ? Number of scans [3] ? Save as [grid5x3] ? ");
}

// A grid that the machine could never hold is refused before anything is
// allocated: "out of memory", nothing stored, the earlier answers stay the
// defaults. The second size is "fm 1000000000 1" on a machine of less
// than 32 GB (a grid of 16 GB and its copy in the on-line memory).
TEST_F(EditCommands, MakeGridBeyondThePhysicalMemoryIsRefused)
{
    const double phys = double(sysconf(_SC_PHYS_PAGES)) * double(sysconf(_SC_PAGESIZE));
    // A scan of 10^9 points takes 16 GB for x and y, 32 GB with its copy, so one scan more than
    // phys / 32e9 cannot fit. With 64e9 bytes this gives 2 + 1 = 3 scans, or 96 GB.
    const std::string beyond_phys = "1000000000 " + std::to_string(int(phys / 32e9) + 1);
    // Each number of the first size fits an int, but their product, 4 * 10^18, does not; MakeGrid
    // therefore multiplies them as double.
    for (const std::string& size : {std::string("2000000000 2000000000"), beyond_phys}) {
        // The first call stores a 7 x 2 grid and sets the defaults. The second has already
        // overwritten both when it throws, so the check of the prompts below shows that
        // RestoreOnFailure brought 7 and 2 back.
        EXPECT_EQ(ErrorOf("7 2 g\n" + size + " x\n", [] {
                      NEdif::MakeGrid();
                      NEdif::MakeGrid();
                  }),
                  "out of memory")
            << size;
        ASSERT_EQ(NOlm::MOM.size(), 1u);
        EXPECT_EQ(NOlm::FSel.str(), "0");
        EXPECT_EQ(Typed("\n\n\n", NEdif::MakeGrid),
                  "Number of points per scan [7] ? Number of scans [2] ? Save as [grid7x2] ? ");
        // The check of the prompts stored another grid, and the next size expects to find exactly
        // one.
        Clear();
    }
}

// Under an address-space limit (ulimit -v), a grid larger than the room
// left is refused, though the machine could hold it, and a small one is
// still made. In a child process, which the limit binds alone.
TEST_F(EditCommands, MakeGridBeyondTheAddressSpaceLimitIsRefused)
{
    // In this style the child process starts the test program anew and runs this test up to the
    // statement below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first number in statm is the program's present size in pages; the limit is set 1 GiB
    // above it. The small grid of 2000 points needs about 64 kB with its copy and still fits. Exit
    // codes 3 and 4 tell a failed setup from a failed check, which gives 1. The result goes to
    // stderr because that is the stream whose text EXPECT_EXIT compares.
    EXPECT_EXIT(
        {
            unsigned long pages = 0;
            std::FILE* f = std::fopen("/proc/self/statm", "r");
            if (!f || std::fscanf(f, "%lu", &pages) != 1)
                std::_Exit(3);
            std::fclose(f);
            struct rlimit as;
            getrlimit(RLIMIT_AS, &as);
            as.rlim_cur = pages * sysconf(_SC_PAGESIZE) + (rlim_t{1} << 30);
            if (setrlimit(RLIMIT_AS, &as) != 0)
                std::_Exit(4);
            // 10^8 points: 3.2 GB with the copy, beyond the 1 GiB left.
            std::string error = ErrorOf("100000000 1 big\n", NEdif::MakeGrid);
            Typed("1000 2 small\n", NEdif::MakeGrid);
            std::fprintf(stderr, "%s; %zu stored\n", error.c_str(), NOlm::MOM.size());
            std::_Exit(error == "out of memory" && NOlm::MOM.size() == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "out of memory; 1 stored");
}

TEST_F(EditCommands, RenameAppendsTheOldName)
{
    COld a = Data("demo", 1, {1});
    COld b = Data("keep", 1, {1});
    Store({&a, &b}, "0-1");
    // The empty answer for the second file returns its present name, and an unchanged name adds no
    // documentation line.
    Typed("run1\n\n", NEdif::EditFNam);
    EXPECT_EQ(DataFile(0).name, "run1");
    EXPECT_EQ(DataFile(0).lDoc, std::vector<std::string>{"ef run1 # < demo"});
    EXPECT_EQ(DataFile(1).name, "keep");
    EXPECT_TRUE(DataFile(1).lDoc.empty());
}

TEST_F(EditCommands, EditNumparListsDifferentAndMissingValues)
{
    COld a = Data("a", 1, {1});
    a.RPar = {CParam("T", "K", 300), CParam("E0", "meV", 2.1)};
    COld b = Data("b", 1, {1});
    b.RPar = {CParam("T", "K", 310)};
    // T has the values 300 and 310, so a note replaces the number; E0 is missing from one file, so
    // its value 2.1 is followed by the other note.
    Store({&a, &b}, "0-1");
    std::string out = Typed("q\n", NEdif::EditNumpar);
    EXPECT_EQ(out,
              "     0 T (K)<different values> \n"
              "     1 E0 (meV)               2.1 <partially undefined>\n"
              "Modify r-pars (h=help) ? ");
}

TEST_F(EditCommands, EditNumparSetsAValueEverywhere)
{
    COld a = Data("a", 1, {1});
    a.RPar = {CParam("E0", "meV", 2.1)};
    COld b = Data("b", 1, {1});
    Store({&a, &b}, "0-1");
    // Parameter 0 is chosen, 77 is given as its value, and q answers the question that comes after
    // the new list.
    Typed("0\n77\nq\n", NEdif::EditNumpar);
    // The second file had no E0, so set_everywhere added it there.
    ASSERT_EQ(DataFile(1).RPar.size(), 1u);
    EXPECT_EQ(DataFile(0).RPar[0].val, 77);
    EXPECT_EQ(DataFile(1).RPar[0].str(), "77 E0 (meV)");
}

TEST_F(EditCommands, EditNumparAddsAlsoWhereThereIsOne)
{
    COld a = Data("a", 1, {1});
    a.RPar = {CParam("E0", "meV", 1)};
    COld b = Data("b", 1, {1});
    Store({&a, &b}, "0-1");
    std::string out = Typed("a\nE0 (meV)\n2.1\n\n", NEdif::EditNumpar);
    // Adding does not look for an existing entry, so this file now holds E0 twice. In the second
    // list RFind meets its first value, 1, and compares it with 2.1 from the other file.
    ASSERT_EQ(DataFile(0).RPar.size(), 2u);
    EXPECT_EQ(DataFile(0).RPar[1].str(), "2.1 E0 (meV)");
    EXPECT_EQ(DataFile(1).RPar.size(), 1u);
    // Listed once; the first value counts.
    EXPECT_EQ(out,
              "     0 E0 (meV)                 1 <partially undefined>\n"
              "Modify r-pars (h=help) ? New parameter Value "
              "     0 E0 (meV)<different values> \n"
              "Modify r-pars (h=help) ? ");
}

TEST_F(EditCommands, EditNumparRefusesNumbersWithoutParameters)
{
    COld a = Data("a", 1, {1});
    Store({&a}, "0");
    // With no parameters listed, even the number 0 is beyond the end.
    std::string out = Typed("0\n*\nq\n", NEdif::EditNumpar);
    EXPECT_EQ(out, "Modify r-pars (h=help) ? \aModify r-pars (h=help) ? \aModify r-pars (h=help) ? ");
    EXPECT_TRUE(DataFile(0).RPar.empty());
    // A range of billions is refused at once instead of being built first.
    out = Typed("0-4000000000\nx\n-\nq\n", NEdif::EditNumpar);
    // The "-" gives an empty set, which is accepted without a bell: no action is asked, and the
    // command returns to its first question.
    EXPECT_EQ(out, "Modify r-pars (h=help) ? \a"
                   "Modify r-pars (h=help) ? ! invalid input: invalid list value [x]\n\a"
                   "Modify r-pars (h=help) ? Modify r-pars (h=help) ? ");
    EXPECT_TRUE(DataFile(0).RPar.empty());
}

TEST_F(EditCommands, EditNumparActionQuitEndsTheCommand)
{
    COld a = Data("a", 1, {1});
    a.RPar = {CParam("T", "K", 1), CParam("E0", "meV", 2)};
    Store({&a}, "0");
    // The q is given to the action on parameter 1 and ends the whole command, so neither a new
    // list nor another "Modify" question follows.
    std::string out = Typed("0-1\nd\nq\n", NEdif::EditNumpar);
    EXPECT_EQ(out,
              "     0 T (K)                 1 \n"
              "     1 E0 (meV)                 2 \n"
              "Modify r-pars (h=help) ? Action on r-par[0] <val,d,q,<>> "
              "Action on r-par[1] <val,d,q,<>> ");
    EXPECT_EQ(DataFile(0).RPar[0].val, 1);
}

TEST_F(EditCommands, EditDocShowsEachHistory)
{
    COld a = Data("a", 1, {1});
    a.lDoc = {"fl a", "oy y*2"};
    COld b = Data("b", 1, {1});
    Store({&a, &b}, "1,0");
    // Files come in the order of the selection, with an empty line between them; one without
    // documentation shows just its number.
    EXPECT_EQ(printed_by(NEdif::EditDoc).out, "1\n\n0\nfl a\noy y*2\n");
}

}  // namespace
