/*
 * Writes PostScript pages into a scratch directory and compares their text with what plotFrame,
 * plotScan and plotDoclines should have put there. These calls collect the page in the window;
 * writePostscript then puts the header files in front, adds the trailer and picks the next free
 * file number. The fixture supplies tiny header files, so a page can be compared literally, and
 * macros tell the window where everything lies. One test uses the real dictionary and header
 * instead and has Ghostscript render the result. The remaining tests cover file numbers, names and
 * failures.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/line_input.h"
#include "core/online_objects.h"
#include "core/test_support.h"
#include "plot/gnuplot_test_support.h"
#include "plot/plot_window.h"

namespace {

// A window whose pages go to a scratch directory (also HOME), with the
// header file "HEAD\n" and the dictionary file "DICT\n".
class Page : public testing::Test {
protected:
    GnuplotStandIn gnuplot;
    ScratchHome home;
    CPlot w{0, false, false};

    void SetUp() override
    {
        home.write("head.ps", "HEAD\n");
        home.write("dict.ps", "DICT\n");
        // The slash is needed, since writePostscript joins the directory and "l1.ps" without
        // adding one.
        define("psdir", home.dir() + "/");
        define("pshead", home.dir() + "/head.ps");
        define("psdict", home.dir() + "/dict.ps");
    }

    static void define(const std::string& name, const std::string& value)
    {
        // The name is given without its backslash, while writePostscript looks it up as "\psdir".
        // A second definition replaces the first, which several tests use to redirect one file.
        NRead::exemac("\\d " + name + " " + value);
    }

    // A new frame on the ranges given, with the coordinates as labels.
    void frame(double x0, double x1, double y0, double y1, CCoord xco = CCoord("t", "s"),
               CCoord yco = CCoord("I", ""))
    {
        w.X.setLimits("x", x0, x1);
        w.Y.setLimits("y", y0, y1);
        w.X.C = xco;
        w.Y.C = yco;
        // clearFrame empties the page and plotFrame then writes the axes to it, so this order is
        // needed. Limits and labels must be set before, because plotFrame writes their values out
        // at once.
        w.clearFrame();
        w.plotFrame();
    }

    // Writes the page ("gp" or "gf") and returns what was printed.
    std::string write(bool full)
    {
        return printed_by([&] { w.writePostscript(full); }).out;
    }

    std::string file(const std::string& name) const
    {
        std::ifstream in(home.dir() + "/" + name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The full file written now ("gp"), whatever its number.
    std::string latest()
    {
        // The message ends in "/l7.ps" and a newline, for example. The name starts after the last
        // slash, and the 2 taken off the length stands for that slash and the newline.
        std::string said = write(true);
        return file(said.substr(said.rfind('/') + 1, said.size() - said.rfind('/') - 2));
    }

    // The page of the full file l1.ps written now, without the header files.
    std::string page()
    {
        // File numbers go up with each write, so this holds only for the first write of a test;
        // latest() serves the later ones.
        write(true);
        std::string text = file("l1.ps");
        EXPECT_EQ(text.rfind("DICT\nHEAD\n", 0), 0u);
        // "DICT\nHEAD\n" is ten characters long.
        return text.substr(10);
    }
};

bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// What Ghostscript prints for its arguments (with its messages), and its
// exit status; 127 when it cannot start.
struct Ghostscript {
    int status;
    std::string out;
};

// The PATH of the tests, taken before a stand-in gnuplot replaces it.
const std::string test_path = std::getenv("PATH") ? std::getenv("PATH") : "";

Ghostscript ghostscript(const std::string& args)
{
    // The PATH set here holds for this one command. Messages are merged into the output because
    // the bbox device reports its boxes on the error stream.
    std::string command = "PATH='" + test_path + "' gs " + args + " 2>&1";
    Ghostscript gs{127, ""};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return gs;
    char buf[4096];
    // The pipe is read to its end before pclose, as closing it early could stop Ghostscript in the
    // middle of its output.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        gs.out.append(buf, n);
    int status = pclose(pipe);
    // The shell itself returns 127 for a command it cannot find, so that case, a failed popen and
    // an end by a signal all look the same to the caller.
    gs.status = WIFEXITED(status) ? WEXITSTATUS(status) : 127;
    return gs;
}

// The words of text joined by single blanks.
std::string words(const std::string& text)
{
    // Rendered text has its own spacing between columns, so rows can only be compared word by
    // word.
    std::istringstream in(text);
    std::string word, out;
    while (in >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

// A curve file fitted to 20 scans with npar parameters, among them
// numbers of 13 to 15 characters.
COlc fit_of_20_scans(unsigned npar)
{
    COlc c;
    c.expr = "p0*exp(-t/p1)+p2*t+p3*t*t+p4*t*t*t";
    c.kd = 0;
    c.ZCo = {CCoord("T", "K")};
    for (unsigned ip = 0; ip < npar; ++ip)
        c.PCo.push_back(CCoord("p" + std::to_string(ip), ""));
    c.Fixed.resize(npar);
    // Needs npar of at least 3.
    c.Fixed[2] = CList("3");
    // The first two entries are not used: parameters 0 and 1 are computed from the scan number
    // below, giving 1.19 and 3.9 for scan 19.
    const double p[] = {0, 0, -0.00312333, 1.17551e-06, -1.234567e-100};
    for (unsigned j = 0; j < 20; ++j) {
        CCurve cu;
        cu.z = {300.0 + j};
        for (unsigned ip = 0; ip < npar; ++ip)
            cu.P.push_back(ip == 0 ? 1 + 0.01 * j : ip == 1 ? 2 + 0.1 * j : ip < 5 ? p[ip] : -ip);
        c.VC.push_back(cu);
    }
    // The most negative double makes the last column of the last row especially wide.
    c.VC[19].P.back() = -1.7976931348623157e308;
    return c;
}

TEST_F(Page, ScanBlockOfDataPoints)
{
    frame(0, 10, 0, 1);
    // On the ranges 0 to 10 and 0 to 1, the point (2, 0.5) lands at 2.000 and 5.000 of a plot 10
    // units wide and high, and its error 0.1 becomes 10 * 0.1 / 1 = 1.000. Style 0 is written as
    // 1. The letter after "t" is "i" for the first point and "f" for the last.
    w.plotScan(false, 0, {2, 8}, {0.5, 0.25}, {0.1, 0.05}, {300}, "t (s)", "I", "data file 0 scan 0");
    std::string p = page();
    EXPECT_TRUE(holds(p, "plotbefore\n"
                         "\n  1 [          300 ] zValues\n"
                         " 1 pstyle % (t (s) -> I)\n"
                         "  2.000  5.000  1.000 ti %              2 wx            0.5 wy\n"
                         "  8.000  2.500  0.500 tf %              8 wx           0.25 wy\n"
                         "\nblack 0 -4 13 newlist\n"))
        << p;
}

TEST_F(Page, CurveBlocksAllHaveStyleOne)
{
    frame(0, 10, 0, 1);
    // Style 3 is passed but 1 is written, as ps_scan_block ignores the number for curves. The
    // middle point has a blank in place of a letter, and without dy the bars are 0.
    w.plotScan(true, 3, {1, 2, 3}, {0.1, 0.2, 0.3}, {}, {}, "x", "y", "c");
    EXPECT_TRUE(holds(page(), "\n  1 [ ] zValues\n"
                              " 1 cstyle % (x -> y)\n"
                              "  1.000  1.000  0.000 ti %              1 wx            0.1 wy\n"
                              "  2.000  2.000  0.000 t  %              2 wx            0.2 wy\n"
                              "  3.000  3.000  0.000 tf %              3 wx            0.3 wy\n"));
}

TEST_F(Page, ErrorBarIsItsLengthInPlotUnits)
{
    // On a range that does not start at 0 the bar keeps its length.
    frame(0, 10, 2, 4);
    // The bar is 10 * 0.5 / (4 - 2) = 2.5. Converted like a position, the error would have the
    // lower limit 2 subtracted and come out as -7.5.
    w.plotScan(false, 0, {5}, {3}, {0.5}, {}, "x", "y", "d");
    EXPECT_TRUE(holds(page(), "  5.000  5.000  2.500 ti %"));
}

TEST_F(Page, FrameOfLinearAxes)
{
    frame(0, 100, -2.5, 4.2);
    // The doubled percent signs are literal: these lines go to the page as they stand, whereas the
    // zSetCoord line passes through a format and keeps one. On y the label -2 lies at 10 * 0.5 /
    // 6.7 = 0.746269. The tick vector reaches one label step past the outer labels, here from -25
    // to 125 on x, and its third number is the count of labels plus 2.
    EXPECT_EQ(page(),
              "\n%% output created by plumo2\n"
              "\n0 0 100 xSetCoord\n0 -2.5 4.2 ySetCoord\n% 0 0 0 0 zSetCoord\n\n"
              "\n/xPlotFrame {[\n"
              "    0.000000 {(0)}\n    2.500000 {(25)}\n    5.000000 {(50)}\n"
              "    7.500000 {(75)}\n   10.000000 {(100)}\n"
              "   ] SetTacVec\n"
              "   -2.5 12.5 7 5 SetTicVecLin\n"
              "   {(t  \\(s\\))}\n"
              "      0 10   0  0     0  90 OneAxx Axx Tic xTacL xNumL %% low x axis\n"
              "      0 10   0 10     0 270 OneAxx Axx Tic xTacH       %% top x axis\n"
              "      xCL\n"
              "} def\n"
              "\n/yPlotFrame {[\n"
              "    0.746269 {(-2)}\n    3.731343 {(0)}\n    6.716418 {(2)}\n    9.701493 {(4)}\n"
              "   ] SetTacVec\n"
              "   -2.23881 12.6866 6 4 SetTicVecLin\n"
              "   {(I)}\n"
              "      0 10   0  0    90   0 OneAxx Axx Tic yTacL yNumL %% left y axis\n"
              "      0 10  10  0    90 180 OneAxx Axx Tic yTacH % yNumH %% right yaxis\n"
              "      yCL\n"
              "} def\n"
              "\n%% modeDD\nplotbefore\n"
              "\nblack 0 -4 13 newlist\n"
              "\n{(" + home.dir() + "/l1.ps)}  /filename exch def 10 -2.8 18 showfilename\n"
              "\nEndFrame\n");
}

TEST_F(Page, TicksOfLogarithmicAxes)
{
    // The scale is set before the limits, because changing it can put the limits back to -inf inf.
    w.X.setLog(true);
    w.Y.setLog(true);
    frame(1, 1000, 1e-5, 1e5);
    std::string p = page();
    EXPECT_TRUE(holds(p, "\n1 1 1000 xSetCoord\n1 1e-05 100000 ySetCoord\n")) << p;
    // The x labels run from 1 to 1000 and stay plain, since powers of ten need a label below 0.001
    // or above 1000. The y range of ten decades passes both bounds, so its labels are written as
    // powers with the plain value in a comment.
    EXPECT_TRUE(holds(p, "    0.000000 {(1)}\n    3.333333 {(10)}\n")) << p;
    EXPECT_TRUE(holds(p, "   -3.33333 13.3333 6 9 SetTicVecLog\n")) << p;
    EXPECT_TRUE(holds(p, "    0.000000 {(10)(-5)sp()} %{(1e-05)}\n")) << p;
    EXPECT_TRUE(holds(p, "   10.000000 {(10)(5)sp()} %{(100000)}\n")) << p;
    EXPECT_TRUE(holds(p, "   -1 11 13 1 SetTicVecLog\n")) << p;
}

TEST_F(Page, LogAxisBelowZeroIsRefused)
{
    w.X.setLog(true);
    // The limits are assigned directly, without setLimits, so that plotFrame itself meets a
    // negative lower limit on a logarithmic axis.
    w.X.inf = -1;
    w.X.sup = 10;
    w.Y.setLimits("y", 0, 1);
    w.clearFrame();
    EXPECT_EQ(thrown_text([&] { w.plotFrame(); }), "BUG: x log incompatible with limits -1 10");
}

TEST_F(Page, TextsAreEscapedAndLabelsCutWithinTheLine)
{
    const std::string longname(100, 'n');
    frame(0, 1, 0, 1, CCoord("t) \\ (", "s"), CCoord(longname, ""));
    w.plotDoclines({"ecx a(b\\c"});
    std::string p = page();
    EXPECT_TRUE(holds(p, "   {(t\\) \\\\ \\(  \\(s\\))}\n")) << p;
    // A label is cut to 70 characters counted after escaping; documentation lines are continued
    // instead.
    EXPECT_TRUE(holds(p, "   {(" + std::string(70, 'n') + ")}\n")) << p;
    EXPECT_TRUE(holds(p, "{(ecx a\\(b\\\\c)} infline\n")) << p;
}

// A documentation line is written whole: where 66 characters of its text
// are on a line of the file, its string goes on in the next line, after
// the last blank that fits or, without one, where the text reaches the
// 66 characters; an escape is never split.
TEST_F(Page, LongDocumentationLinesGoOnInTheNextLine)
{
    const std::string row = "0   0             1             2             -0.00312333   1.17551e-06  ";
    struct Case {
        std::string doc;
        std::string written;
    };
    // The 66 is what remains of 79 after "{(" and the 11 characters of the closing text. In the
    // third case 65 letters leave room for one character, but the escaped parenthesis needs two
    // and moves on whole. In the fourth, the break comes after 60 characters, so 1.17551e-06 is
    // not split. In the last, the 140 letters follow a break at the blank and are cut as 66, 66
    // and 8.
    const Case cases[] = {
        {std::string(66, 'a'), "{(" + std::string(66, 'a') + ")} infline\n"},
        {std::string(67, 'a'), "{(" + std::string(66, 'a') + "\\\n" + "a)} infline\n"},
        {std::string(65, 'd') + "()",
         "{(" + std::string(65, 'd') + "\\\n\\(\\))} infline\n"},
        {row, "{(0   0             1             2             -0.00312333   \\\n"
              "1.17551e-06  )} infline\n"},
        {std::string(60, 'b') + " " + std::string(140, 'c') + " e",
         "{(" + std::string(60, 'b') + " \\\n" + std::string(66, 'c') + "\\\n" +
             std::string(66, 'c') + "\\\n" + std::string(8, 'c') + " e)} infline\n"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's documentation line, so that each file holds just one.
        w.clearFrame();
        w.plotDoclines({c.doc});
        std::string text = latest();
        EXPECT_TRUE(holds(text, "newlist\n" + c.written + "\n{(")) << text;
    }
}

// The parameter tables of fits of four, five and twelve parameters under
// the documentation lines of their data file, rendered with the
// dictionary and header files that "gp" copies: every row comes out
// whole, and every page's drawing lies inside the A4 page with a margin;
// what does not fit under the plot goes on to a further page.
TEST_F(Page, ParameterTablesLieWholeOnThePages)
{
    // A machine without Ghostscript skips the test and does not fail it.
    if (ghostscript("--version").status != 0)
        GTEST_SKIP() << "Ghostscript cannot start";
    define("pshead", WORKBENCH_SOURCE_DIR "/share/plumo2_head.ps");
    define("psdict", WORKBENCH_SOURCE_DIR "/share/plumo2_dict.ps");
    std::vector<std::string> data_doc;
    for (int n = 0; n < 12; ++n)
        data_doc.push_back("oy y+" + std::to_string(n) + "*x");
    for (unsigned npar : {4u, 5u, 12u}) {
        // The new frame also drops the documentation lines of the previous round.
        frame(0, 10, 0, 1);
        w.plotScan(false, 0, {2, 8}, {0.5, 0.25}, {}, {300}, "t (s)", "I", "data file 0 scan 0");
        w.plotDoclines(data_doc);
        COlc c = fit_of_20_scans(npar);
        std::vector<std::string> table = c.pInfo();
        w.plotDoclines(table);
        std::string said = write(true);
        std::string ps = home.dir() + "/" + said.substr(said.rfind('/') + 1, said.size() - said.rfind('/') - 2);
        const std::string opts = "-q -dSAFER -dBATCH -dNOPAUSE ";

        Ghostscript text = ghostscript(opts + "-sDEVICE=txtwrite -sOutputFile=- '" + ps + "'");
        ASSERT_EQ(text.status, 0) << text.out;
        std::vector<std::string> shown;
        std::istringstream lines(text.out);
        for (std::string line; std::getline(lines, line);)
            shown.push_back(words(line));
        // A row that was cut or wrapped would not match any single line of the rendered text.
        for (const std::string& row : table)
            EXPECT_NE(std::find(shown.begin(), shown.end(), words(row)), shown.end())
                << npar << " parameters, row [" << row << "] not in:\n" << text.out;

        Ghostscript box = ghostscript(opts + "-sDEVICE=bbox '" + ps + "'");
        ASSERT_EQ(box.status, 0) << box.out;
        std::istringstream boxes(box.out);
        int pages = 0;
        for (std::string line; std::getline(boxes, line);) {
            double x0, y0, x1, y1;
            // Four percent signs in the format match the two that begin the line. Other output
            // yields fewer than four numbers and is passed over.
            if (std::sscanf(line.c_str(), "%%%%HiResBoundingBox: %lf %lf %lf %lf", &x0, &y0, &x1,
                            &y1) != 4)
                continue;
            ++pages;
            // A4 is 595 by 842 points, so with a margin of 12 the drawing must end by 583 and 830.
            EXPECT_TRUE(x0 >= 12 && y0 >= 12 && x1 <= 595 - 12 && y1 <= 842 - 12)
                << npar << " parameters, page " << pages << ": " << line;
        }
        EXPECT_EQ(pages, 2) << box.out;
    }
}

TEST_F(Page, DocumentationLinesInTheirOrder)
{
    frame(0, 1, 0, 1);
    // A second call appends to the lines of the first, up to the next clearFrame.
    w.plotDoclines({"first", "second"});
    w.plotDoclines({"third"});
    EXPECT_TRUE(holds(page(), "\nblack 0 -4 13 newlist\n{(first)} infline\n{(second)} infline\n"
                              "{(third)} infline\n\n{("));
}

TEST_F(Page, ShortAndCompleteFilesShareTheNumbers)
{
    frame(0, 1, 0, 1);
    EXPECT_EQ(write(false), "save plot in " + home.dir() + "/l1.psa\n");
    EXPECT_EQ(write(true), "save plot in " + home.dir() + "/l2.ps\n");
    EXPECT_EQ(file("l1.psa").rfind("HEAD\n\n%% output created by plumo2\n", 0), 0u);
    EXPECT_EQ(file("l2.ps").rfind("DICT\nHEAD\n\n%% output created", 0), 0u);
    // The page stays: the two files differ only in the dictionary and the name.
    std::string a = file("l1.psa"), b = file("l2.ps").substr(5);
    // The last "{(" opens the file name in the trailer; everything before it must be equal.
    EXPECT_EQ(a.substr(0, a.rfind("{(")), b.substr(0, b.rfind("{(")));
}

TEST_F(Page, ExistingFilesAreNeverOverwritten)
{
    home.write("l1.ps", "mine");
    EXPECT_EQ(write(true), "save plot in " + home.dir() + "/l2.ps\n");
    EXPECT_EQ(file("l1.ps"), "mine");
    // The window's count goes on from 2, so this file gets number 3 although l1.psa is free.
    EXPECT_EQ(write(false), "save plot in " + home.dir() + "/l3.psa\n");
}

TEST_F(Page, NeverDrawnWindowHasHeaderAndTrailerOnly)
{
    // Neither clearFrame nor plotFrame has run, so even the line naming plumo2 is absent.
    write(false);
    EXPECT_EQ(file("l1.psa"), "HEAD\n\nblack 0 -4 13 newlist\n\n{(" + home.dir() +
                                  "/l1.psa)}  /filename exch def 10 -2.8 18 showfilename\n\nEndFrame\n");
}

TEST_F(Page, DirectoryInTheHome)
{
    std::filesystem::create_directory(home.dir() + "/plots");
    define("psdir", "~/plots/");
    // The message and the trailer keep the name as typed; the "~" is expanded only for creating
    // the file.
    EXPECT_EQ(write(true), "save plot in ~/plots/l1.ps\n");
    EXPECT_TRUE(holds(file("plots/l1.ps"), "{(~/plots/l1.ps)}  /filename"));
}

TEST_F(Page, MissingHeaderWritesNoFile)
{
    define("pshead", home.dir() + "/nosuch.ps");
    std::string err;
    // The message comes before the header is read, and the file is created after it, so a failed
    // read leaves nothing behind. The error is caught inside printed_by, so that the output up to
    // it is returned.
    Printed p = printed_by([&] { err = thrown_text([&] { w.writePostscript(false); }); });
    EXPECT_EQ(p.out, "save plot in " + home.dir() + "/l1.psa\n");
    EXPECT_EQ(err, "cannot read PostScript file " + home.dir() + "/nosuch.ps");
    EXPECT_FALSE(std::filesystem::exists(home.dir() + "/l1.psa"));
}

// A FIFO would stop "gp" in its open and /dev/zero never ends: the header
// and the dictionary are read only when they are regular files, and a
// regular one only up to 16 MiB.
TEST_F(Page, HeaderFilesAreRegularAndBounded)
{
    const std::string dir = home.dir();
    ASSERT_EQ(mkfifo((dir + "/fifo.ps").c_str(), 0600), 0);
    // resize_file needs an existing file; it is then made one byte longer than the 16 MiB allowed.
    home.write("big.ps", "");
    std::filesystem::resize_file(dir + "/big.ps", (size_t{16} << 20) + 1);
    struct Case {
        const char* macro;
        std::string file;
        std::string error;
    };
    const Case cases[] = {
        {"pshead", dir + "/fifo.ps", dir + "/fifo.ps is not a regular file"},
        {"psdict", dir + "/fifo.ps", dir + "/fifo.ps is not a regular file"},
        {"pshead", "/dev/zero", "/dev/zero is not a regular file"},
        {"psdict", "/dev/zero", "/dev/zero is not a regular file"},
        {"pshead", dir + "/big.ps",
         "PostScript file " + dir + "/big.ps longer than 16 MiB: " + std::string(80, '?')},
    };
    for (const Case& c : cases) {
        define(c.macro, c.file);
        std::string err;
        printed_by([&] { err = thrown_text([&] { w.writePostscript(true); }); });
        EXPECT_EQ(err, c.error) << c.macro << " " << c.file;
        // Both macros are put back, so that each case can fail only through its own file.
        define("pshead", dir + "/head.ps");
        define("psdict", dir + "/dict.ps");
    }
    // A failed write uses up its number, so the five cases tried l1.ps to l5.ps.
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(std::filesystem::exists(dir + "/l" + std::to_string(n) + ".ps")) << n;
}

TEST_F(Page, UnwritableDirectoryIsReported)
{
    define("psdir", home.dir() + "/nosuch/");
    // A file that cannot be created is reported in print, without an error thrown, unlike an
    // unreadable header.
    EXPECT_EQ(write(false), "save plot in " + home.dir() + "/nosuch/l1.psa\n"
                            "cannot write (append) to  file " + home.dir() + "/nosuch/l1.psa\n");
}

TEST_F(Page, FileNumbersEndAt999)
{
    // Only names with the ending being written count as taken, so the files are .ps for a complete
    // write.
    for (int n = 1; n <= 999; ++n)
        home.write("l" + std::to_string(n) + ".ps", "");
    EXPECT_EQ(thrown_text([&] { w.writePostscript(true); }), "graph file number overflow");
}

}  // namespace
