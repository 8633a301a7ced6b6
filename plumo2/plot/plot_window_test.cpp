/*
 * Checks a plot window from outside: by the text it prints, the data files it writes and the lines
 * that reach gnuplot. A GnuplotStandIn is set up before the window whose gnuplot it replaces; its
 * log, read by window number, begins with the arguments gnuplot was given. Tests that compare a
 * log end the window first, so that the log covers its whole life. Typed lines come from
 * TypedInput, while printed_by and thrown_text catch output and error texts. The last tests change
 * LOGNAME, which is part of each data file's name, under a fixture that restores it.
 */
#include "plot/plot_window.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/test_support.h"
#include "plot/gnuplot_channel.h"
#include "plot/gnuplot_test_support.h"

namespace {

// An absent file and an empty one both give an empty string.
std::string file_text(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The path of data file n of window w in the private directory.
std::string data_file(unsigned w, unsigned n)
{
    char name[32];
    // The file number has at least three digits: file 1 of window 2 ends in "-2-001.gnu".
    std::snprintf(name, sizeof name, "-%u-%03u.gnu", w, n);
    return plotaux::private_dir() + "/" + plotaux::login_name() + name;
}

// The window's ranges become x0..x1 and y0..y1, on a new page.
void set_frame(CPlot& w, double x0, double x1, double y0, double y1)
{
    w.X.setLimits("x", x0, x1);
    w.Y.setLimits("y", y0, y1);
    // clearFrame sets the file count back to 0, so the next scan goes to data file 0. plotFrame is
    // not called, which keeps its log scale lines out of the gnuplot logs compared below.
    w.clearFrame();
}

TEST(PlotWindow, StartsItsGnuplotWithTitleAndTerminal)
{
    GnuplotStandIn gnuplot;
    {
        // The second and third arguments make x and y logarithmic. The axes start without limits,
        // and the log below has no scale line although y is logarithmic.
        CPlot w(3, false, true);
        EXPECT_EQ(w.info(), "x: lin -inf inf  y: log -inf inf");
        EXPECT_EQ(w.maxpoints, 12000u);
    }
    EXPECT_EQ(gnuplot.log(3), "-title 3 -noraise\nset terminal x11\n");
}

TEST(PlotWindow, PrivateDirectoryIsOnlyTheUsers)
{
    const std::string& dir = plotaux::private_dir();
    ASSERT_FALSE(dir.empty());
    struct stat st;
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits, so only the permissions are compared: everything for the
    // owner, nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
    // The last slash is the one before "plumo2-", so the path has no slash at its end and
    // data_file has to add one.
    EXPECT_EQ(dir.find("/plumo2-"), dir.rfind('/'));
}

TEST(PlotWindow, ScansGoThroughDataFilesAndPlotCommands)
{
    GnuplotStandIn gnuplot;
    {
        CPlot w(2, false, false);
        set_frame(w, 0, 10, 0, 1);
        // The lists are x, y, dy and z. With dy the data file gets a third column; the curve below
        // has none and gets two. Each file is read right after its call, so it must be complete
        // when plotScan returns.
        w.plotScan(false, 0, {2, 8}, {0.5, 0.25}, {0.1, 0.05}, {300}, "t (s)", "I", "a");
        EXPECT_EQ(file_text(data_file(2, 0)), "               2              0.5              0.1\n"
                                              "               8             0.25             0.05\n");
        w.plotScan(true, 0, {1, 9.5}, {0, 1}, {}, {}, "t (s)", "I", "b");
        EXPECT_EQ(file_text(data_file(2, 1)), "               1                0\n"
                                              "             9.5                1\n");
    }
    const std::string range = "plot [           0:          10] [           0:           1] ";
    // The second command names data file 0 again: a plot command replaces the whole picture, so
    // each one has to list all the files of the frame so far.
    EXPECT_EQ(gnuplot.log(2), "-title 2 -noraise\nset terminal x11\n" + range + "\"" +
                                  data_file(2, 0) + "\" notitle with errorbars\n" + range +
                                  "\"" + data_file(2, 0) + "\" notitle with errorbars, \"" +
                                  data_file(2, 1) + "\" notitle with lines\n");
}

// Every plot command redraws the frame: each data scan with error bars
// keeps them when scans and curves are added after it.
TEST(PlotWindow, EveryScanWithErrorBarsIsDrawnWithThem)
{
    GnuplotStandIn gnuplot;
    {
        CPlot w(1, false, false);
        set_frame(w, 0, 10, 0, 1);
        for (int k = 0; k < 3; ++k)
            w.plotScan(false, k, {1, 2}, {0.5, 0.5}, {0.1, 0.1}, {}, "x", "y", "scan");
        // An empty dy gives an entry without a "with" clause, between entries that have one.
        w.plotScan(false, 3, {3}, {0.2}, {}, {}, "x", "y", "scan without dy");
        w.plotScan(true, 0, {1, 9}, {0, 1}, {}, {}, "x", "y", "curve");
    }
    const std::string log = gnuplot.log(1);
    // Only the last command matters here, since it has to name all five files: three with error
    // bars, one without, and the curve.
    const std::string last = log.substr(log.rfind("plot ["));
    std::string expected = "plot [           0:          10] [           0:           1] ";
    for (unsigned k = 0; k < 3; ++k)
        expected += "\"" + data_file(1, k) + "\" notitle with errorbars, ";
    expected += "\"" + data_file(1, 3) + "\" notitle, \"" + data_file(1, 4) +
                "\" notitle with lines\n";
    EXPECT_EQ(last, expected);
}

TEST(PlotWindow, ScanWithoutPointsKeepsItsEntryButSendsNothing)
{
    GnuplotStandIn gnuplot;
    {
        CPlot w(0, false, false);
        set_frame(w, 0, 1, 0, 1);
        // The empty scan still takes file number 0, so the next one goes to file 1. Its last
        // argument is the text that the message quotes.
        Printed p = printed_by([&] { w.plotScan(false, 0, {}, {}, {}, {}, "x", "y", "data file 4 scan 1"); });
        EXPECT_EQ(p.out, "no points in frame: data file 4 scan 1\n");
        EXPECT_EQ(file_text(data_file(0, 0)), "");
        w.plotScan(false, 1, {0.5}, {0.5}, {}, {}, "x", "y", "data file 4 scan 2");
    }
    // There is one plot command for two scans: the empty one sent none, yet its file is named in
    // the command of the next.
    EXPECT_EQ(gnuplot.log(0), "-title 0 -noraise\nset terminal x11\n"
                              "plot [           0:           1] [           0:           1] \"" +
                                  data_file(0, 0) + "\" notitle, \"" + data_file(0, 1) +
                                  "\" notitle\n");
}

TEST(PlotWindow, PointsOutsideTheFrameAreRefused)
{
    GnuplotStandIn gnuplot;
    CPlot w(0, false, false);
    set_frame(w, 0, 10, 0, 1);
    // The index in the message counts from 0, so x[1] is the second point. The limits themselves
    // are allowed: curves above have y values of 0 and 1 on the range 0 to 1.
    EXPECT_EQ(thrown_text([&] { w.plotScan(false, 0, {1, 11}, {0, 0}, {}, {}, "", "", ""); }),
              "Plot::Line: x[1]=11 out of range");
    EXPECT_EQ(thrown_text([&] { w.plotScan(false, 0, {1}, {-0.5}, {}, {}, "", "", ""); }),
              "Plot::Line: y[0]=-0.5 out of range");
    // Both lists lie within the frame, so only their different lengths can cause this error.
    EXPECT_EQ(thrown_text([&] { w.plotScan(false, 0, {1, 2}, {0}, {}, {}, "", "", ""); }),
              "PROG ERR NPLot::Line x.size<>y.size");
}

// A window command: what it prints and the axes' info afterwards.
struct AuxCase {
    const char* cmd;
    const char* printed;
    const char* info;
};

TEST(PlotWindow, LogAndForceCommands)
{
    GnuplotStandIn gnuplot;
    CPlot w(1, true, false);
    // With limits set beforehand, the first case shows that "gxl+" leaves x at -inf inf, even
    // though x is logarithmic already.
    w.X.setLimits("x", 1, 10);
    // The order matters, as each case starts from the state the one before left. Without a sign a
    // command toggles and prints the new state; with "+" or "-" it sets the state silently. The
    // info does not show the force flag, so that is checked after the loop.
    const AuxCase cases[] = {
        {"gxl+", "", "x: log -inf inf  y: lin -inf inf"},
        {"gxl", "set x lin\n", "x: lin -inf inf  y: lin -inf inf"},
        {"gxl", "set x log\n", "x: log -inf inf  y: lin -inf inf"},
        {"gyl", "set y log\n", "x: log -inf inf  y: log -inf inf"},
        {"gyl-", "", "x: log -inf inf  y: lin -inf inf"},
        {"gxl-", "", "x: lin -inf inf  y: lin -inf inf"},
        {"gyf", "force y on\n", "x: lin -inf inf  y: lin -inf inf"},
        {"gyf", "force y off\n", "x: lin -inf inf  y: lin -inf inf"},
    };
    for (const AuxCase& c : cases) {
        Printed p = printed_by([&] { w.setAux(c.cmd); });
        EXPECT_EQ(p.out, c.printed) << c.cmd;
        EXPECT_EQ(w.info(), c.info) << c.cmd;
    }
    printed_by([&] { w.setAux("gxf"); });
    EXPECT_TRUE(w.X.force);
    w.setAux("gxf-");
    EXPECT_FALSE(w.X.force);
    w.setAux("gyf+");
    EXPECT_TRUE(w.Y.force);
    // The error quotes the whole command, whether the letter, the ending or the length is wrong.
    for (const char* bad : {"gxq", "gxl*", "gxff", "gy", "gz"})
        EXPECT_EQ(thrown_text([&] { w.setAux(bad); }), std::string("unknown command ") + bad);
}

TEST(PlotWindow, MaximumNumberOfPoints)
{
    GnuplotStandIn gnuplot;
    CPlot w(0, false, false);
    TypedInput in("300\n");
    Printed p = printed_by([&] { w.setAux("gnp"); });
    EXPECT_EQ(p.out, "Max # points in plot [12000] ? ");
    EXPECT_EQ(w.maxpoints, 300u);
}

TEST(PlotWindow, GnuplotDialogSendsLinesUntilQ)
{
    GnuplotStandIn gnuplot;
    {
        CPlot w(0, false, false);
        // Four lines are read, hence four prompts. The blank one is answered with a message and
        // not sent, and "quit now" ends the dialog just as "q" does in the tests below.
        TypedInput in("set grid\n\nshow grid\nquit now\n");
        Printed p = printed_by([&] { w.feedGnuplot(); });
        EXPECT_EQ(p.out, "entering mygnuplot - to leave, type q\n"
                         "mygnuplot>  mygnuplot>  no default available\n"
                         "-> please enter a string.\nmygnuplot>  mygnuplot>  ");
    }
    EXPECT_EQ(gnuplot.log(0), "-title 0 -noraise\nset terminal x11\nset grid\nshow grid\n");
}

TEST(PlotWindow, MissingGnuplotLeavesAWindowWithoutPipe)
{
    GnuplotStandIn gnuplot(GnuplotStandIn::Missing);
    // The pointer lets the window be built while its output is caught and still be used
    // afterwards.
    std::unique_ptr<CPlot> w;
    Printed p = printed_by([&] { w = std::make_unique<CPlot>(0, false, false); });
    EXPECT_EQ(p.out, "SEVERE SYSTEM ERROR cannot open gp_fifo - will not be able to print\n");
    EXPECT_EQ(p.err, "cannot start gnuplot: No such file or directory\n");
    EXPECT_EQ(thrown_text([&] { w->gp_write("set grid"); }), "could not write to gp_fifo");
    // The axis changes even though nothing can be written to gnuplot; only the explicit write
    // above throws.
    printed_by([&] { w->setAux("gxl"); });
    EXPECT_EQ(w->info(), "x: log -inf inf  y: lin -inf inf");
}

// A window notices that its gnuplot has ended, says so once, and sends
// the line to a new gnuplot, set up with terminal and log scales.
TEST(PlotWindow, EndedGnuplotIsReplacedAtTheNextLine)
{
    GnuplotStandIn gnuplot(GnuplotStandIn::ExitingFirst);
    const int fd = plotaux::open_gnuplot(0);
    ASSERT_GE(fd, 0);
    // Waits at most 1000 times 10 ms, about ten seconds, for the first gnuplot to end, so that the
    // window is certain to be given a dead one.
    for (int i = 0; i < 1000 && !plotaux::gnuplot_ended(fd); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(plotaux::gnuplot_ended(fd));
    std::unique_ptr<CPlot> w;
    Printed p = printed_by([&] { w = std::make_unique<CPlot>(0, false, true, fd); });
    EXPECT_EQ(p.out, "gnuplot of window 0 has ended; starting a new one\n");
    EXPECT_EQ(p.err, "");
    p = printed_by([&] { w->gp_write("set grid"); });
    EXPECT_EQ(p.out, "");
    w.reset();
    // The terminal line appears twice: first in the setup of the new gnuplot, followed by the log
    // scales, then as the line the window was sending when it noticed the end.
    EXPECT_EQ(gnuplot.log(0), "-title 0 -noraise\nset terminal x11\nset nologscale\n"
                              "set logscale y\nset terminal x11\nset grid\n");
}

// After a failed write "gd" reads its own lines up to "q", sends none and
// says so once; what follows "q" is left for the command loop.
TEST(PlotWindow, GnuplotDialogAfterAFailedWriteConsumesItsLines)
{
    GnuplotStandIn gnuplot(GnuplotStandIn::Missing);
    std::unique_ptr<CPlot> w;
    printed_by([&] { w = std::make_unique<CPlot>(0, false, false); });
    TypedInput in("set grid\nshow grid\nq\nfl next\n");
    Printed p = printed_by([&] { w->feedGnuplot(); });
    // One prompt for each line up to "q" shows that "show grid" was read too, although the first
    // write had already failed.
    EXPECT_EQ(p.out, "entering mygnuplot - to leave, type q\n"
                     "mygnuplot>  mygnuplot>  mygnuplot>  ");
    EXPECT_EQ(p.err, "could not write to gp_fifo: lines up to q are not sent\n");
    EXPECT_EQ(NRead::readln("? "), "fl next");
}

// A line whose macro fails is reported and not sent; the dialog goes on
// reading its own lines up to "q".
TEST(PlotWindow, GnuplotDialogGoesOnAfterAFailedMacro)
{
    GnuplotStandIn gnuplot;
    {
        CPlot w(0, false, false);
        // The macro line lacks its substitution. It is the only line not sent, as the log below
        // shows.
        TypedInput in("\\r /a/\nset grid\nq\nfl next\n");
        Printed p = printed_by([&] { w.feedGnuplot(); });
        EXPECT_EQ(p.err, "invalid macro. Usage: \\r /<regexp>/ \"<substitution>\""
                         ".Replace \\ by \\\\.\n");
        EXPECT_EQ(NRead::readln("? "), "fl next");
    }
    EXPECT_EQ(gnuplot.log(0), "-title 0 -noraise\nset terminal x11\nset grid\n");
}

class LoginName : public testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("LOGNAME");
        // An unset variable and an empty one are kept apart, so that TearDown can restore either.
        had_ = old != nullptr;
        // The value is copied, because a later setenv may invalidate the pointer from getenv.
        old_ = had_ ? old : "";
    }
    void TearDown() override
    {
        if (had_)
            setenv("LOGNAME", old_.c_str(), 1);
        else
            unsetenv("LOGNAME");
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST_F(LoginName, FromTheEnvironmentAsASafeFileName)
{
    setenv("LOGNAME", "ann", 1);
    EXPECT_EQ(plotaux::login_name(), "ann");
    // The slash, quote, blank and semicolon each become "_", while dots stay. A quote left in the
    // name would end the quoted file name in a plot command.
    setenv("LOGNAME", "../x\" y;z", 1);
    EXPECT_EQ(plotaux::login_name(), ".._x__y_z");
}

TEST_F(LoginName, FromThePasswordDatabaseWhenUnset)
{
    unsetenv("LOGNAME");
    EXPECT_EQ(plotaux::login_name(), getpwuid(geteuid())->pw_name);
    // An empty LOGNAME counts as unset.
    setenv("LOGNAME", "", 1);
    EXPECT_EQ(plotaux::login_name(), getpwuid(geteuid())->pw_name);
}

}  // namespace
