/*
 * Runs the save command on files held in the on-line memory and checks the prompt, the written
 * file, the history line and the on-disk flag. A test fills the memory through AddData or
 * AddCurve, calls Save with the lines a user would type, then looks at NOlm and the directory.
 * Memory and directory are shared state, so later calls within a test build on the names, history
 * lines and files that earlier ones left.
 */
#include <sys/stat.h>

#include <regex>

#include <gtest/gtest.h>

#include "files/file_in.h"
#include "files/file_out.h"
#include "files/files_test_support.h"

namespace {

class SaveCommand : public FilesTest {
protected:
    // A data file named name with two scans (one empty) and a z coordinate.
    static void AddData(const std::string& name)
    {
        // The second scan has a z value but no points, to show how a format writes an empty table;
        // 1e-7 brings out the exponent form 1e-07.
        COld d;
        d.name = name;
        d.lDoc = {"fm"};
        d.xco = CCoord("t", "s");
        d.yco = CCoord("I", "");
        d.ZCo = {CCoord("T", "K")};
        d.VS.resize(2);
        d.VS[0].z = {10};
        d.VS[0].push_xyd(1, 0.5, 0.1);
        d.VS[0].push_xyd(2, 1e-7, 0.1);
        d.VS[1].z = {20.5};
        NOlm::OloAdd(&d);
    }

    static void AddCurve(const std::string& name)
    {
        COlc c;
        c.name = name;
        NOlm::OloAdd(&c);
    }

    // Runs the save command with the typed lines; returns output and error.
    static std::string Save(const std::string& typed, const std::string& fmt,
                            bool allow_overwrite = false)
    {
        TypedInput in(typed);
        std::string error;
        // The error is caught inside the captured call, so the prompt printed before the throw is
        // kept and the error text can follow it in brackets.
        Printed p = printed_by([&] {
            try {
                NFileOut::Save(fmt, allow_overwrite);
            } catch (const CError& e) {
                error = e.what();
            }
        });
        return p.out + (error.empty() ? "" : "[" + error + "]");
    }
};

TEST_F(SaveCommand, SavesUnderTheAnswerAndRecordsIt)
{
    AddData("run");
    EXPECT_EQ(Save("new\n", "y08"), "Save as (.y08) [run] ? ");
    const COlo* o = Last();
    EXPECT_EQ(o->name, "new");
    EXPECT_TRUE(o->as_on_disk);
    ASSERT_EQ(o->lDoc.size(), 2u);
    EXPECT_TRUE(std::regex_match(o->lDoc[1], std::regex(
        R"(fs new\.y08 # (Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z]{2} [ 1-3][0-9] \d\d:\d\d:\d\d \d{4})")))
        << o->lDoc[1];
    const std::string head =
        "Meta:\n  format:  plumo/y08 for yaml1\n  type:    generic tabular data\nHistory:\n- fm\n";
    EXPECT_EQ(Read("new.y08").substr(0, head.size()), head);
    EXPECT_EQ(Listing(), "new.y08");
}

TEST_F(SaveCommand, RoundTripThroughTheDisk)
{
    AddData("run");
    NOlm::MOM[0].P()->RPar = {CParam("T set ", "K: kelvin", 300)};
    NOlm::MOM[0].P()->lDoc.push_back("oy y # doubled");
    Save("\n", "y08");
    // The refused save still appends its line to the history in memory, which is then one line
    // ahead of the file on disk.
    ASSERT_EQ(Save("run\n", "y08"), "Save as (.y08) [run] ? [file run.y08 exists, use fs! to overwrite]");
    {
        TypedInput in("run\n");
        printed_by([] { NFileIn::Load(); });
    }
    ASSERT_EQ(NOlm::MOM.size(), 2u);
    const COld* a = NOlm::MOM[0].D();
    const COld* b = NOlm::MOM[1].D();
    std::vector<std::string> doc = a->lDoc;
    doc.pop_back();  // the line of the refused save
    // The empty line comes from the History of the file; the reader itself adds only the loading
    // line.
    doc.push_back("");
    doc.push_back("loaded as run.y08");
    EXPECT_EQ(b->lDoc, doc);
    ExpectSameData(*b, *a, true);
    EXPECT_EQ(NOlm::FSel.str(), "1");
}

TEST_F(SaveCommand, RefusedOverwriteKeepsTheFileAndFsBangReplacesIt)
{
    AddData("run");
    Write("run.y08", "old\n");
    EXPECT_EQ(Save("\n", "y08"), "Save as (.y08) [run] ? [file run.y08 exists, use fs! to overwrite]");
    EXPECT_EQ(Read("run.y08"), "old\n");
    EXPECT_FALSE(Last()->as_on_disk);
    EXPECT_EQ(Save("\n", "y08", true), "Save as (.y08) [run] ? ");
    EXPECT_EQ(Read("run.y08").substr(0, 5), "Meta:");
    // Both attempts are recorded in the file.
    EXPECT_EQ(Last()->lDoc.size(), 3u);
    // First and last match differ only if the file holds two such lines, one from the refused save
    // and one from the successful one.
    EXPECT_NE(Read("run.y08").find("- \"fs run.y08 # "), Read("run.y08").rfind("- \"fs run.y08 # "));
    EXPECT_EQ(Listing(), "run.y08");
}

TEST_F(SaveCommand, RenamingStaysWhenTheSaveIsRefused)
{
    AddData("run");
    Write("other.a01", "");
    EXPECT_EQ(Save("other\n", "a01"),
              "Save as (.a01) [run] ? [file other.a01 exists, use fs! to overwrite]");
    EXPECT_EQ(Last()->name, "other");
}

TEST_F(SaveCommand, FailedSavesLeaveNoFile)
{
    AddCurve("c");
    EXPECT_EQ(Save("\n", "a01"), "Save as (.a01) [c] ? [ASCII-01 save only for data files]");
    EXPECT_EQ(Save("\n", "csv"), "Save as (.csv) [c] ? [csv save only for data files]");
    EXPECT_EQ(Save("\n", "tab"), "Save as (.tab) [c] ? [tab save only for data files]");
    EXPECT_EQ(Listing(), "");
    EXPECT_FALSE(Last()->as_on_disk);
    // The y08 format takes curves, so here it is the absent directory that makes the save fail.
    EXPECT_EQ(Save("no/such/dir\n", "y08"),
              "Save as (.y08) [c] ? [cannot write to file no/such/dir.y08]");
}

TEST_F(SaveCommand, EachFileOfTheSelectionIsAskedAndAnEmptyAnswerEnds)
{
    AddData("a");
    AddData("");
    AddData("c");
    // The first empty line accepts the default a. The second file has no name, so its default is
    // empty too, and the command ends before c is asked.
    EXPECT_EQ(Save("\n\n", "y08"), "Save as (.y08) [a] ? Save as (.y08) [] ? ");
    EXPECT_EQ(Listing(), "a.y08");
    EXPECT_EQ(NOlm::MOM[1].P()->lDoc.size(), 1u);
    // Answers on one line: only the first question waits for a line.
    EXPECT_EQ(Save("x y z\n", "y08", true), "Save as (.y08) [a] ? ");
    EXPECT_EQ(Listing(), "a.y08 x.y08 y.y08 z.y08");
}

TEST_F(SaveCommand, TildeStandsForHome)
{
    AddData("run");
    std::filesystem::create_directory("elsewhere");
    std::filesystem::current_path("elsewhere");
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(Save("~/kept\n", "y08"), "Save as (.y08) [run] ? ");
    EXPECT_TRUE(std::filesystem::exists(home + "/kept.y08"));
    EXPECT_EQ(Last()->name, "~/kept");
    // The name keeps the tilde, the history line has the expanded path. The 15 is 3 for "fs ", 9
    // for "/kept.y08" and 3 for " # ".
    EXPECT_EQ(Last()->lDoc.back().substr(0, home.size() + 15), "fs " + home + "/kept.y08 # ");
    std::filesystem::current_path(home);
}

TEST_F(SaveCommand, Exports)
{
    AddData("run");
    Save("\n", "csv");
    EXPECT_EQ(Read("run.csv"), "0.5\t1e-07\t\n\n");
    Save("\n", "tab");
    // Per scan: the z line, the points as x and y without dy, a blank line. The scan without
    // points leaves just 20.5 and the blank line.
    EXPECT_EQ(Read("run.tab"), "10\n1\t0.5\n2\t1e-07\n\n20.5\n\n");
    EXPECT_TRUE(Last()->as_on_disk);
    NOlm::MOM[0].P()->ZCo.clear();
    NOlm::MOM[0].D()->VS[0].z.clear();
    NOlm::MOM[0].D()->VS.pop_back();
    Save("noz\n", "tab");
    EXPECT_EQ(Read("noz.tab"), "\n1\t0.5\n2\t1e-07\n\n");
}

TEST_F(SaveCommand, WrittenFilesGetTheUsualModeAndLinksTheirTarget)
{
    AddData("run");
    // The mask belongs to the whole process, so it is fixed for this save and put back at once;
    // 0644 is 0666 with the bits of 022 cleared.
    mode_t old = umask(022);
    Save("\n", "y08");
    umask(old);
    struct stat st;
    ASSERT_EQ(stat("run.y08", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    std::filesystem::create_directory("store");
    std::filesystem::create_symlink("store/kept.a01", "link.a01");
    Write("store/kept.a01", "old\n");
    Save("link\n", "a01", true);
    EXPECT_TRUE(std::filesystem::is_symlink("link.a01"));
    EXPECT_EQ(Read("store/kept.a01").substr(0, 13), "ASCII-01 Hzq\n");
}

}  // namespace
