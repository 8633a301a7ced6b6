// Plot windows of plumo2: the gnuplot side.
#include "plot/plot_window.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include <boost/format.hpp>

#include "core/dialog.h"
#include "core/error.h"
#include "core/line_input.h"
#include "core/utilities.h"
#include "plot/gnuplot_channel.h"

using boost::format;

CPlot::CPlot(unsigned _iPlot, bool logx, bool logy)
    : CPlot(_iPlot, logx, logy, plotaux::open_gnuplot(_iPlot))
{
}

CPlot::CPlot(unsigned _iPlot, bool logx, bool logy, int fifo)
    : X(logx), Y(logy), iPlot(_iPlot), gp_fifo(fifo)
{
    if (gp_fifo < 0)
        return;
    try {
        gp_write("set terminal x11");
    } catch (const CError& e) {
        // A gnuplot that ended at once is reported; the window stays.
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", e.what());
    }
}

CPlot::~CPlot()
{
    plotaux::close_gnuplot(gp_fifo);
}

namespace {

// One line in one non-blocking write; false when no byte goes through.
bool write_line(int fd, const std::string& in)
{
    const std::string line = in + "\n";
    return fd >= 0 && write(fd, line.data(), line.size()) > 0;
}

// The one line of "gd" that tells why the lines up to "q" go nowhere.
void say_not_sent(const std::string& why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s: lines up to q are not sent\n", why.c_str());
}

}  // namespace

void CPlot::gp_write(const std::string& in)
{
    if (!plotaux::display_available())
        return;
    if (plotaux::gnuplot_ended(gp_fifo))
        restart_gnuplot();
    if (!write_line(gp_fifo, in))
        throw CError("could not write to gp_fifo");
}

std::vector<std::string> CPlot::log_scale_lines() const
{
    std::vector<std::string> lines{"set nologscale"};
    if (X.logflag || Y.logflag)
        lines.push_back(std::string("set logscale ") + (X.logflag ? "x" : "") +
                        (Y.logflag ? "y" : ""));
    return lines;
}

// A window whose gnuplot has ended gets a new one, set up as the old one
// was: terminal and log scales. The page and the plot list stay, so the
// next plot command redraws the whole frame.
void CPlot::restart_gnuplot()
{
    std::printf("gnuplot of window %u has ended; starting a new one\n", iPlot);
    plotaux::close_gnuplot(gp_fifo);
    gp_fifo = plotaux::open_gnuplot(iPlot);
    if (write_line(gp_fifo, "set terminal x11"))
        for (const std::string& line : log_scale_lines())
            write_line(gp_fifo, line);
}

namespace {

// "gxl"/"gyl": toggle the log flag and report it; "+"/"-": set it quietly.
bool set_log_flag(CAxis& A, char axis, const std::string& form)
{
    if (form.empty()) {
        A.setLog(!A.logflag);
        std::printf("set %c %s\n", axis, A.logflag ? "log" : "lin");
    } else if (form == "+" || form == "-") {
        A.setLog(form == "+");
    } else {
        return false;
    }
    return true;
}

// "gxf"/"gyf": toggle the force flag and report it; "+"/"-": set it quietly.
bool set_force_flag(CAxis& A, char axis, const std::string& form)
{
    if (form.empty()) {
        A.force = !A.force;
        std::printf("force %c %s\n", axis, A.force ? "on" : "off");
    } else if (form == "+" || form == "-") {
        A.force = form == "+";
    } else {
        return false;
    }
    return true;
}

}  // namespace

void CPlot::setAux(const std::string& cmd)
{
    if (cmd == "gnp") {
        maxpoints = iask("Max # points in plot", 1, static_cast<int>(maxpoints));
        return;
    }
    if (cmd.size() >= 3 && cmd[0] == 'g' && (cmd[1] == 'x' || cmd[1] == 'y')) {
        CAxis& A = cmd[1] == 'x' ? X : Y;
        const std::string form = cmd.substr(3);
        if (cmd[2] == 'l' && set_log_flag(A, cmd[1], form))
            return;
        if (cmd[2] == 'f' && set_force_flag(A, cmd[1], form))
            return;
    }
    throw CError("unknown command " + cmd);
}

void CPlot::feedGnuplot()
{
    std::printf("entering mygnuplot - to leave, type q\n");
    // The dialog always reads its lines up to "q", so that none of them is
    // taken for a command of plumo2. Without a display, or after a failed
    // write, it sends none of them and says so once.
    bool sending = plotaux::display_available();
    if (!sending)
        say_not_sent("DISPLAY not set");
    for (;;) {
        std::string line;
        try {
            line = sask("mygnuplot> ");
        } catch (const CError& e) {
            // A line whose macro fails is not sent; the dialog goes on
            // with the next line, as the prompt would.
            std::fflush(stdout);
            std::fprintf(stderr, "%s\n", e.what());
            NRead::clear();
            continue;
        }
        if (!line.empty() && line[0] == 'q')
            break;
        if (!sending)
            continue;
        try {
            gp_write(line);
        } catch (const CError& e) {
            sending = false;
            say_not_sent(e.what());
        }
    }
}

std::string CPlot::info() const
{
    return "x: " + X.info() + "  y: " + Y.info();
}

// Adds the next plot data file of the frame to the plot list and writes
// the points into it; each point must lie inside the frame.
void CPlot::write_data_file(bool as_line, const std::vector<double>& xp,
                            const std::vector<double>& yp, const std::vector<double>& dyp)
{
    const std::string& dir = plotaux::private_dir();
    std::string fname = dir + str(format("/%s-%d-%03d.gnu") % plotaux::login_name() % iPlot % gp_fno);
    ++gp_fno;
    gp_fnames += (gp_fnames.empty() ? "" : ", ") + ("\"" + fname + "\" notitle");
    // Each entry keeps its style, so that every scan with error bars is
    // drawn with them when the frame is redrawn.
    if (as_line)
        gp_fnames += " with lines";
    else if (!dyp.empty())
        gp_fnames += " with errorbars";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> fd(
        dir.empty() ? nullptr : std::fopen(fname.c_str(), "w"), std::fclose);
    if (!fd)
        throw CError("cannot save gnuplot data to " + fname);
    for (size_t i = 0; i < xp.size(); ++i) {
        if (!X.contains(xp[i]))
            throw CError("Plot::Line: x[" + strg(static_cast<unsigned>(i)) + "]=" + strg(xp[i]) +
                         " out of range");
        if (!Y.contains(yp[i]))
            throw CError("Plot::Line: y[" + strg(static_cast<unsigned>(i)) + "]=" + strg(yp[i]) +
                         " out of range");
        if (dyp.empty())
            std::fprintf(fd.get(), "%16.8g %16.8g\n", xp[i], yp[i]);
        else
            std::fprintf(fd.get(), "%16.8g %16.8g %16.8g\n", xp[i], yp[i], dyp[i]);
    }
    if (std::ferror(fd.get()) || std::fclose(fd.release()) != 0)
        throw CError("cannot save gnuplot data to " + fname);
}

void CPlot::plotScan(bool as_line, int style_no, const std::vector<double>& xp,
                     const std::vector<double>& yp, const std::vector<double>& dyp,
                     const std::vector<double>& z, const std::string& xco,
                     const std::string& yco, const std::string& info)
{
    if (xp.size() != yp.size())
        throw CError("PROG ERR NPLot::Line x.size<>y.size");
    write_data_file(as_line, xp, yp, dyp);
    if (xp.empty()) {
        std::printf("no points in frame: %s\n", info.c_str());
        return;
    }
    gp_write("plot " +
             str(format("[%12.8g:%12.8g] [%12.8g:%12.8g] ") % X.inf % X.sup % Y.inf % Y.sup) +
             gp_fnames);
    ps_scan_block(as_line, style_no, xp, yp, dyp, z, xco, yco);
}
