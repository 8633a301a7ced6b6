#include "startup.h"

#include <unistd.h>

#include <cmath>
#include <fstream>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>
#include <gtest/gtest.h>

#include "core/line_input.h"
#include "core/test_support.h"
#include "core/utilities.h"
#include "plot/gnuplot_test_support.h"

namespace {

double one(double, void*) { return 1; }

TEST(StartUp, OpensFourPlotWindows)
{
    GnuplotStandIn gnuplot;
    {
        LoopState state;
        printed_by([&] { state = start_up("/nonexistent/plumo2.ini"); });
        ASSERT_EQ(state.Plots.size(), 4u);
        EXPECT_EQ(state.iPlot, 0u);
        EXPECT_EQ(state.Plots[0]->info(), "x: lin -inf inf  y: lin -inf inf");
        EXPECT_EQ(state.Plots[1]->info(), "x: log -inf inf  y: lin -inf inf");
        EXPECT_EQ(state.Plots[2]->info(), "x: lin -inf inf  y: log -inf inf");
        EXPECT_EQ(state.Plots[3]->info(), "x: log -inf inf  y: log -inf inf");
    }
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(gnuplot.log(i), "-title " + std::to_string(i) + " -noraise\nset terminal x11\n");
}

TEST(StartUp, IniDefinesMacrosButRunsNoLine)
{
    GnuplotStandIn gnuplot;
    char path[] = "/tmp/plumo2-ini-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // The plain line ends the reading: the definitions above it take effect, while it is not run
    // itself and ini_c below it stays undefined.
    std::ofstream(path) << "\\d ini_a first\n"
                           "\\! reading the ini file\n"
                           "\\d ini_b 2.5\n"
                           "x echo this line is never run\n"
                           "\\d ini_c never defined\n";
    Printed p = printed_by([&] { start_up(path); });
    unlink(path);
    EXPECT_EQ(p.out, "\\! reading the ini file\n");
    EXPECT_EQ(NRead::wofmac("\\ini_a"), "first");
    EXPECT_EQ(NRead::dofmac("\\ini_b"), 2.5);
    p = printed_by([&] { NRead::wofmac("\\ini_c"); });
    EXPECT_EQ(p.out, "macro \\ini_c undefined");
    // Nothing of the ini file may stay pending, or it would be read later as input.
    EXPECT_TRUE(NRead::stack_empty());
}

TEST(StartUp, MissingIniOnlyPrintsTheIncludeMessage)
{
    GnuplotStandIn gnuplot;
    Printed p = printed_by([&] { start_up("/nonexistent/plumo2.ini"); });
    EXPECT_EQ(p.out, "!! cannot locate include file [/nonexistent/plumo2.ini]\n");
}

TEST(StartUp, ShippedIniDefinesTheSettings)
{
    GnuplotStandIn gnuplot;
    printed_by([&] { start_up(WORKBENCH_SOURCE_DIR "/share/plumo2.ini"); });
    EXPECT_EQ(NRead::wofmac("\\psdir").back(), '/');
    // The PostScript files named are those that share/ ships.
    for (const char* name : {"\\pshead", "\\psdict"}) {
        std::string file = NRead::wofmac(name);
        // Keeps the name after the last slash; without a slash, npos + 1 wraps to 0 and the whole
        // name stays.
        file = file.substr(file.rfind('/') + 1);
        EXPECT_TRUE(std::ifstream(WORKBENCH_SOURCE_DIR "/share/" + file).good()) << file;
    }
    int mode = NRead::iofmac("\\cv_mode");
    EXPECT_TRUE(mode >= -1 && mode <= 7);
    EXPECT_GT(NRead::dofmac("\\cv_epsabs"), 0);
    EXPECT_GT(NRead::dofmac("\\cv_epsrel"), 0);
}

TEST(GslErrors, PrintedAndHandedBack)
{
    GnuplotStandIn gnuplot;
    Printed p = printed_by([] { my_gsl_error_handler("reason", "file.c", 12, 4); });
    EXPECT_EQ(p.out, "GSL error 4: reason in file.c, line 12\n");

    // The direct call above needs no set-up, but this part does: GSL's default handler would abort
    // the process instead of returning a status.
    printed_by([&] { start_up("/nonexistent/plumo2.ini"); });
    double result = 0, abserr = 0;
    size_t neval = 0;
    gsl_function F{one, nullptr};
    int status = 0;
    p = printed_by([&] {
        // Both tolerances are 0, which qng refuses with GSL_EBADTOL, error 13.
        status = gsl_integration_qng(&F, 0, 1, 0, 0, &result, &abserr, &neval);
    });
    EXPECT_EQ(status, GSL_EBADTOL);
    // Only the start is compared, because the rest holds GSL's own wording, file and line.
    EXPECT_EQ(p.out.rfind("GSL error 13: ", 0), 0u) << p.out;
}

}  // namespace
