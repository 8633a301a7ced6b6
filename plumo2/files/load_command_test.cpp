/*
 * Runs the load command on small files written to a scratch directory and compares its whole
 * printed output, the selection and the on-line memory with what is expected. Typed lines go in
 * through a helper that captures both output streams and a thrown error as one string. Since
 * memory keeps growing within a test while each successful match starts a new selection, the
 * checks look at the two separately. The last test bypasses the command and hands built files
 * straight to the step that appends them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/file_in.h"
#include "files/file_out.h"
#include "files/files_test_support.h"

namespace {

// Stored under the name x.
const char* const a01_text = "ASCII-01 Hzq\ntyp D\nfil x\nscn 0\nZ   0\nXY  1\n1 2\neof\n";

class LoadCommand : public FilesTest {
protected:
    // Runs "fl" with the typed lines; returns standard output, then the
    // error stream and a thrown error in brackets.
    static std::string Load(const std::string& typed)
    {
        TypedInput in(typed);
        std::string error;
        Printed p = printed_by([&] {
            try {
                NFileIn::Load();
            } catch (const CError& e) {
                error = e.what();
            }
        });
        // Standard output comes first whatever the order in time, so an error reported midway
        // through a load shows up after all the loading lines.
        return p.out + p.err + (error.empty() ? "" : "[" + error + "]");
    }

    // Goes through the selection's indices, not the whole memory, so files of earlier loads drop
    // out once a new selection starts.
    static std::string Names()
    {
        std::string s;
        for (unsigned k : NOlm::FSel.V)
            s += NOlm::MOM[k].P()->name + " ";
        return s;
    }

    // Small y08 files in flow style, one per word of text: one scan of one
    // point each.
    static void WriteY08(const std::string& text)
    {
        // A word may hold a directory, as "sub/run" does; that directory must exist already.
        std::istringstream words(text);
        std::string w;
        while (words >> w)
            Write(w + ".y08",
                  "Meta: {format: plumo/y08 for yaml1, type: generic tabular data}\n"
                  "History: []\nCoord: {x: {name: t, unit: s}, y: {name: I, unit: ''}}\n"
                  "Param:\nTables: [{xy: \"1 2\\n\"}]\n");
    }
};

TEST_F(LoadCommand, BareNameTakesTheY08Extension)
{
    WriteY08("run other");
    Write("run.a01", a01_text);
    // Three files are present, but "run" becomes "run.y08", so neither other.y08 nor run.a01 is
    // touched.
    EXPECT_EQ(Load("run\n"), "Load file(s) .. loading file run.y08\n");
    EXPECT_EQ(Names(), "run ");
    EXPECT_EQ(Last()->lDoc.back(), "loaded as run.y08");
    // The text carries the name x inside, which differs from the file name and so brings the
    // warning.
    EXPECT_EQ(Load("run.a01\n"),
              "Load file(s) .. loading file run.a01\nwarning: file 'run' renamed from 'x'\n");
    EXPECT_EQ(Names(), "run ");
}

TEST_F(LoadCommand, PatternsLoadInSortedOrderAndFormTheSelection)
{
    WriteY08("b a");
    Write("c.a01", a01_text);
    Write("notes.txt", "");
    // The default extension applies to a bare "*" too, which leaves out c.a01 and notes.txt.
    EXPECT_EQ(Load("*\n"),
              "Load file(s) .. loading file a.y08\n.. loading file b.y08\n");
    EXPECT_EQ(Names(), "a b ");
    EXPECT_EQ(Load("*.*\n"),
              "Load file(s) .. loading file a.y08\n.. loading file b.y08\n"
              ".. loading file c.a01\nwarning: file 'c' renamed from 'x'\n"
              ".. loading file notes.txt\n"
              "unknown file extension [txt]\n");
    EXPECT_EQ(Names(), "a b c ");
    // The first load filled places 0 and 1, so the second appends a, b and c at 2, 3 and 4;
    // notes.txt takes no place.
    EXPECT_EQ(NOlm::FSel.V, (std::vector<unsigned>{2, 3, 4}));
    // Going back one selection brings up places 0 and 1 again, the files of the first load.
    NOlm::SelPop();
    EXPECT_EQ(Names(), "a b ");
}

TEST_F(LoadCommand, ABadFileInTheMiddleIsReportedAndSkipped)
{
    WriteY08("a c");
    // Only the format name is wrong, which is enough for the reader to refuse the file.
    Write("b.y08", "Meta: {format: plumo/y09 for yaml1}\n");
    // Standard output first, then the error stream.
    EXPECT_EQ(Load("*\n"),
              "Load file(s) .. loading file a.y08\n.. loading file b.y08\n"
              ".. loading file c.y08\n"
              "Found plumo/y09 for yaml1 instead of plumo/y08 for yaml1\n");
    EXPECT_EQ(Names(), "a c ");
    EXPECT_EQ(NOlm::MOM.size(), 2u);
}

TEST_F(LoadCommand, MissingFilesAndUnreadableOnes)
{
    WriteY08("a");
    Load("a\n");
    EXPECT_EQ(Load("nope*\n"), "Load file(s) [files nope* not found]");
    // The failed pattern threw before a new selection was begun, so the earlier one is still in
    // force.
    EXPECT_EQ(Names(), "a ");
    // A dangling link is found by its name in the directory but cannot be opened.
    std::filesystem::create_symlink("nowhere.y08", "b.y08");
    EXPECT_EQ(Load("[ab]\n"), "Load file(s) .. loading file a.y08\n[cannot open file b.y08]");
    EXPECT_EQ(Names(), "a ");
    // One "a" from the first load and one from the load that broke off at b.y08; the selection
    // holds just the second.
    EXPECT_EQ(NOlm::MOM.size(), 2u);
}

TEST_F(LoadCommand, TildeAndSameFileTwice)
{
    std::filesystem::create_directory("sub");
    WriteY08("sub/run");
    // A file named twice in one answer is loaded once.
    EXPECT_EQ(Load("~/sub/run ~/sub/run\n"), "Load file(s) .. loading file " +
                                                 std::string(std::getenv("HOME")) +
                                                 "/sub/run.y08\n");
    EXPECT_EQ(Load("~/sub/run\n"), "Load file(s) .. loading file " +
                                       std::string(std::getenv("HOME")) + "/sub/run.y08\n");
    // A separate command loads the file again, beside the first copy and under the same name.
    EXPECT_EQ(NOlm::MOM.size(), 2u);
    EXPECT_EQ(NOlm::MOM[0].P()->name, NOlm::MOM[1].P()->name);
}

// The arrays a reader fills move into the memory: every loaded scan holds
// the values of the file, in arrays with no room beyond their points.
TEST_F(LoadCommand, LoadedArraysKeepTheirValuesWithoutSpareRoom)
{
    COld d;
    d.xco = CCoord("t", "s");
    d.yco = CCoord("I", "");
    d.ZCo = {CCoord("T", "K")};
    for (unsigned j = 0; j < 3; ++j) {
        CScan s;
        // The scans get 1000, 1037 and 1074 points, so growing arrays are likely to end with spare
        // room. Steps of 0.25 and whole numbers from -50 to 50 are short in decimal and exact in
        // binary, so the values can be compared for equality after passing through text.
        for (unsigned i = 0; i < 1000 + 37 * j; ++i)
            s.push_xy(0.25 * i, static_cast<double>((7 * i + j) % 101) - 50);
        s.z = {static_cast<double>(j)};
        d.VS.push_back(s);
    }
    CEle e(&d);
    Write("w.y08", Written(NFileOut::Save_y08, &e));
    Write("w.a01", Written(NFileOut::Save_a01, &e));
    std::filesystem::copy_file(std::string(WORKBENCH_SOURCE_DIR) + "/tests/data/orv/three.i96",
                               "three.i96");
    Load("*.*\n");
    // The sorted order is three.i96, w.a01, w.y08, so places 1 and 2 hold the two written copies
    // of d.
    ASSERT_EQ(Names(), "three w w ");
    EXPECT_EQ(NOlm::MOM[0].D()->nScan(), 3u);
    for (unsigned k = 1; k <= 2; ++k)
        ExpectSameData(*NOlm::MOM[k].D(), d);
    // The dy arrays are covered as well: without error bars they must have capacity 0.
    for (const CEle& loaded : NOlm::MOM)
        for (const CScan& s : loaded.D()->VS)
            for (const std::vector<double>* v : {&s.x, &s.y, &s.dy})
                EXPECT_EQ(v->capacity(), v->size()) << loaded.P()->name;
}

}  // namespace

namespace {

// The one way of the readers into the memory takes only whole files: a
// file that is not is refused as a fault of its reader and adds nothing.
TEST_F(LoadCommand, OnlyWholeFilesEnterTheMemory)
{
    // Two z coordinates demand two z values per scan, and the second scan has only one.
    COld d;
    d.ZCo = {CCoord("T", "K"), CCoord("q", "A-1")};
    d.VS.resize(2);
    d.VS[0].z = {1, 2};
    d.VS[1].z = {3};
    // A copy is handed over because add_loaded takes an rvalue and d is completed and used again
    // below.
    EXPECT_EQ(ErrorOf("", [&] { NFileIn::add_loaded(COld(d)); }),
              "PROGRAM ERROR: file read is not whole");
    EXPECT_TRUE(NOlm::MOM.empty());
    d.VS[1].z.push_back(4);
    NFileIn::add_loaded(COld(d));
    ASSERT_EQ(NOlm::MOM.size(), 1u);
    EXPECT_TRUE(NOlm::MOM[0].P()->as_on_disk);

    // The curve counterpart: one parameter coordinate, but a curve without a parameter value.
    COlc c;
    c.PCo = {CCoord("p0", "")};
    c.VC.resize(1);
    EXPECT_EQ(ErrorOf("", [&] { NFileIn::add_loaded(COlc(c)); }),
              "PROGRAM ERROR: file read is not whole");
    // Still just the data file accepted above.
    EXPECT_EQ(NOlm::MOM.size(), 1u);
}

}  // namespace
