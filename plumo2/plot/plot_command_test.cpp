/*
 * Runs the plot command on window 0 with typed answers and checks what it prints, the axis ranges
 * it leaves in the window, and the points it draws. The points are read back from the plot data
 * files in the private directory, so no real gnuplot or display is needed. Each test stores data
 * or curve files in memory with a selection, sets limits where automatic ranges would get in the
 * way, and then plots.
 */
#include "plot/plot_command.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/memory_test_support.h"
#include "plot/gnuplot_channel.h"
#include "plot/gnuplot_test_support.h"
#include "expr/func.h"
#include "plot/plot_window.h"
#include "ops/curve_file.h"

namespace {

class PlotCommand : public MemoryTest {
protected:
    // Must be declared before w: the window starts its gnuplot from PATH when it is constructed,
    // and is destroyed before PATH and DISPLAY are put back.
    GnuplotStandIn gnuplot;
    CPlot w{0, false, false};

    void SetUp() override
    {
        MemoryTest::SetUp();
        NFunctions::Register();
    }

    // "p" (add false) or "a" with the typed answers; what it printed.
    std::string plot(bool add = false, const std::string& typed = "")
    {
        return Typed(typed, [&] { NEdif::Plot(&w, add); });
    }
    std::string error(bool add = false, const std::string& typed = "")
    {
        return ErrorOf(typed, [&] { NEdif::Plot(&w, add); });
    }

    // The points of data file n of this frame, one "x y" per line.
    static std::string drawn(unsigned n)
    {
        // Mirrors the name built in CPlot::write_data_file, with 0 as the window number. The
        // number n counts files written for the frame, not scan indices.
        char name[32];
        std::snprintf(name, sizeof name, "-0-%03u.gnu", n);
        std::ifstream in(plotaux::private_dir() + "/" + plotaux::login_name() + name);
        std::ostringstream out;
        double x, y;
        // Reads pairs, so it suits only scans without error bars; a third column would shift the
        // values.
        while (in >> x >> y)
            out << x << " " << y << "\n";
        return out.str();
    }

    static unsigned lines_drawn(unsigned n)
    {
        std::string text = drawn(n);
        return static_cast<unsigned>(std::count(text.begin(), text.end(), '\n'));
    }

    // A curve file with the formula expr and one scan per parameter set.
    static COlc Curve(const std::string& expr, const std::vector<std::vector<double>>& pars)
    {
        COlc c;
        c.name = "curve";
        c.xco = CCoord("t", "s");
        c.yco = CCoord("I", "");
        NCurveFile::setFunction(&c, expr);
        for (const auto& p : pars) {
            CCurve s;
            s.P = p;
            c.VC.push_back(s);
        }
        return c;
    }
};

TEST_F(PlotCommand, AutomaticRangesAreRoundedAroundTheData)
{
    COld d = Data("d", 1, {3.2, 50, 97.5});
    d.VS[0].y = {0, 4, 7.3};
    Store({&d}, "0");
    EXPECT_EQ(plot(), "");
    EXPECT_EQ(w.info(), "x: lin 0 100  y: lin -0.37 7.7");
    EXPECT_EQ(w.X.C, CCoord("t", "s"));
    EXPECT_EQ(w.Y.C, CCoord("I", ""));
    EXPECT_EQ(drawn(0), "3.2 0\n50 4\n97.5 7.3\n");
}

TEST_F(PlotCommand, OnlyPointsInsideTheXRangeSetTheYRange)
{
    COld d = Data("d", 1, {1, 2, 3, 4});
    // The y values 100 and -50 belong to x = 1 and 4, outside 1.5 to 3.5, so only 1 and 2 set the
    // range.
    d.VS[0].y = {100, 1, 2, -50};
    Store({&d}, "0");
    w.X.setLimits("x", 1.5, 3.5);
    plot();
    EXPECT_EQ(w.Y.str(), "0.95 2.1");
}

TEST_F(PlotCommand, ScanQuestionWhenFilesHaveSeveralScans)
{
    COld d = Data("d", 3, {1, 2});
    Store({&d}, "0");
    EXPECT_EQ(plot(false, "1-2\n").rfind("Plot which scans [", 0), 0u);
    // Scan 0 is not chosen, so the first data file holds scan 1. The y values are 10 * x plus the
    // scan index.
    EXPECT_EQ(drawn(0), "1 11\n2 21\n");
    EXPECT_EQ(drawn(1), "1 12\n2 22\n");
    EXPECT_EQ(plot(false, "\n"), "Plot which scans [1-2] ? ");
}

TEST_F(PlotCommand, MaxpointsThinsLongScans)
{
    std::vector<double> xs;
    for (int i = 0; i < 20; ++i)
        xs.push_back(i);
    COld d = Data("d", 1, xs);
    Store({&d}, "0");
    w.maxpoints = 3;
    EXPECT_EQ(plot(), "reached maxpoints at 3\n");
    std::string expected;
    // The fourth point, at 3, exceeds maxpoints; i then grows by 3 and by the loop's own step,
    // giving 7, 11, 15 and 19.
    for (int i : {0, 1, 2, 3, 7, 11, 15, 19})
        expected += std::to_string(i) + " " + std::to_string(10 * i) + "\n";
    EXPECT_EQ(drawn(0), expected);
}

TEST_F(PlotCommand, ScanOutsideTheFrameIsReported)
{
    COld d = Data("d", 1, {1, 2, 30});
    Store({&d}, "0");
    w.X.setLimits("x", 5, 10);
    w.Y.setLimits("y", 0, 100);
    // The point at x = 30 has y = 300, above ymax as well, but x has already rejected it, so no
    // ymax line appears.
    EXPECT_EQ(plot(), "file 0 spec 0: all 3 points outside plot range:\n"
                      "  2 points < xmin\n"
                      "  1 points > xmax\n");
}

TEST_F(PlotCommand, ForcedPointsAreDrawnOnTheEdge)
{
    COld d = Data("d", 1, {-1, 2, 4});
    Store({&d}, "0");
    w.X.setLimits("x", 0, 10);
    w.Y.setLimits("y", 0, 30);
    plot();
    EXPECT_EQ(drawn(0), "2 20\n");
    // Both flags are needed for the first point, (-1, -10), which lies outside on both axes; (4,
    // 40) is only too high.
    w.X.force = true;
    w.Y.force = true;
    plot();
    EXPECT_EQ(drawn(0), "0 0\n2 20\n4 30\n");
}

TEST_F(PlotCommand, ErrorBarsGoWithTheirPoints)
{
    COld d = Data("d", 1, {1, 2, 3});
    d.VS[0].dy = {0.5, 0.25, 0.125};
    Store({&d}, "0");
    w.X.setLimits("x", 1.5, 5);
    plot();
    std::ifstream in(plotaux::private_dir() + "/" + plotaux::login_name() + "-0-000.gnu");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "               2               20             0.25\n"
                          "               3               30            0.125\n");
}

TEST_F(PlotCommand, EmptyRanges)
{
    COlc c = Curve("p0*t", {{1}});
    Store({&c}, "0");
    EXPECT_EQ(error(), "x range is empty");
    // Neither value is positive, so the logarithmic axis skips both and finds no range.
    COld d = Data("d", 1, {-1, 0});
    w.X.setLog(true);
    Store({&d}, "1");
    EXPECT_EQ(error(), "x range is empty");
    NOlm::FSel = CList();
    EXPECT_EQ(error(), "query scan selection: no files to operate on");
}

TEST_F(PlotCommand, CurvesAreSampledAcrossTheFrame)
{
    COlc c = Curve("p0*t", {{2}, {3}});
    Store({&c}, "0");
    w.X.setLimits("x", 0, 1);
    plot(false, "*\n");
    // The extremes are 0 and 3 * 1, taken over both scans and then widened by the rounding.
    EXPECT_EQ(w.Y.str(), "-0.15 3.2");
    EXPECT_EQ(lines_drawn(0), 297u);
    EXPECT_EQ(lines_drawn(1), 297u);
    std::string first = drawn(1);
    EXPECT_EQ(first.substr(0, first.find('\n')), "0 0");
    EXPECT_EQ(first.substr(first.rfind('\n', first.size() - 2) + 1), "1 3\n");
}

TEST_F(PlotCommand, LogAxisSamplesCurvesLogarithmically)
{
    COlc c = Curve("t", {{}});
    Store({&c}, "0");
    w.X.setLog(true);
    w.Y.setLog(true);
    w.X.setLimits("x", 1, 100);
    plot();
    // The last of the 100 samples lies a rounding error beyond 100, out of
    // the range, so the data extremes are 1 and 10^(196/99).
    EXPECT_EQ(w.Y.str(), "0.8 120");
    std::string pts = drawn(0);
    EXPECT_NE(pts.find("\n10 10\n"), std::string::npos);  // point 148 of 297 is the middle
}

TEST_F(PlotCommand, AddingWithoutAFrameHasNoRange)
{
    COlc c = Curve("t", {{}});
    Store({&c}, "0");
    // Adding skips new_frame, where automatic ranges are searched, so the axes are still without
    // limits when the curve is sampled.
    EXPECT_EQ(error(true), "undefined plot range");
}

TEST_F(PlotCommand, EmptyConvolvedCurveEndsTheCommand)
{
    COld res = Data("res", 1, {50, 60});
    COlc c = Curve("p0+0*t", {{1}, {2}});
    Store({&res, &c}, "1");
    // File 0 is res, whose x values 50 and 60 both miss the frame.
    NOlm::MOM[1].C()->kconv = 0;
    w.X.setLimits("x", 0, 10);
    w.Y.setLimits("y", 0, 10);
    std::string out = plot(false, "*\n");
    // Scan 1 would be empty too; the single message shows that the command stopped at scan 0.
    EXPECT_EQ(out.substr(out.find("] ? ")), "] ? curve k=1, j=0 is empty\n");
}

TEST_F(PlotCommand, ConvolvedCurveTakesTheResolutionAbscissae)
{
    COld res = Data("res", 1, {-1, 2, 3, 30});
    COlc c = Curve("p0+0*t", {{1}});
    Store({&res, &c}, "1");
    NOlm::MOM[1].C()->kconv = 0;
    w.X.setLimits("x", 0, 10);
    w.Y.setLimits("y", 0, 10);
    plot();
    // Of the x values of res only 2 and 3 lie in the frame. File 0 supplies them although only
    // file 1 is selected.
    EXPECT_EQ(drawn(0), "2 1\n3 1\n");
}

}  // namespace
