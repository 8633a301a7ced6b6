// Plot windows of plumo2: a gnuplot process fed through a named pipe, two axes, a PostScript page in memory.
#pragma once

#include <string>
#include <vector>

#include "plot/axis.h"

// One plot window. The gnuplot side (plot_window.cpp) sends commands and
// writes the plot data files; the page side (ps_page.cpp) builds the
// PostScript page that "gp" and "gf" write.
class CPlot {
public:
    CAxis X, Y;                   // the two axes
    unsigned maxpoints = 12000;   // most points drawn in full of one data scan

    // Window iPlot with a gnuplot process of its own; a window whose
    // gnuplot cannot be started exists without a pipe, and every later
    // command to gnuplot fails.
    CPlot(unsigned iPlot, bool logx, bool logy);
    // The same on the write end gp_fifo of a pipe that plotaux opened for
    // it (-1: none).
    CPlot(unsigned iPlot, bool logx, bool logy, int gp_fifo);
    ~CPlot();
    CPlot(const CPlot&) = delete;
    CPlot& operator=(const CPlot&) = delete;

    // Sends one command line to gnuplot; "could not write to gp_fifo" when
    // no byte goes through. Nothing without an X display. A gnuplot that
    // has ended is noticed here, said in one line, and replaced by a new
    // one before the line is sent.
    void gp_write(const std::string& in);
    // The window commands "gxl", "gyl", "gxf", "gyf" (with "+" and "-"
    // forms) and "gnp"; any other word is an unknown command.
    void setAux(const std::string& cmd);
    // "gd": lines typed after "mygnuplot> " go to gnuplot until one begins
    // with "q"; without a display or after a failed write the lines up to
    // it are read, not sent.
    void feedGnuplot();
    // "x: <x axis info>  y: <y axis info>".
    std::string info() const;

    // Draws one scan into the current frame: its plot data file, the plot
    // command naming every file of the frame, and its block on the page.
    // Curves (as_line) are drawn as lines; dyp is empty or holds one error
    // bar per point; xco, yco are the coordinates' screen texts, info
    // names the scan in messages.
    void plotScan(bool as_line, int style_no, const std::vector<double>& xp,
                  const std::vector<double>& yp, const std::vector<double>& dyp,
                  const std::vector<double>& z, const std::string& xco,
                  const std::string& yco, const std::string& info);

    // Page side. clearFrame starts a new page and plot list; plotFrame
    // sets gnuplot's log scales and puts the frame, with ticks and
    // labels, on the page; plotDoclines adds documentation lines to print
    // under the plot; writePostscript writes the page to the next free
    // file l<n>.ps (full_outfile: dictionary, header, page) or l<n>.psa
    // (header, page) in \psdir.
    void clearFrame();
    void plotFrame();
    void plotDoclines(const std::vector<std::string>& lDoc);
    void writePostscript(bool full_outfile);

private:
    unsigned iPlot;                   // window number: gnuplot's title, part of the data file names
    int gp_fifo = -1;                 // write end of the gnuplot pipe; -1 without a pipe
    unsigned gp_fno = 0;              // data files written for the current frame
    std::string gp_fnames;            // plot list of the frame, entries joined by ", "
    unsigned ps_fnum = 0;             // number of the last PostScript file written
    unsigned ps_snum = 0;             // scan blocks on the page
    std::vector<std::string> ps_Doc;  // documentation lines to print under the plot
    std::vector<std::string> ps_accu; // the page body, piece by piece

    // "set nologscale", then "set logscale x", "y" or "xy" by the axes.
    std::vector<std::string> log_scale_lines() const;
    void restart_gnuplot();
    void write_data_file(bool as_line, const std::vector<double>& xp,
                         const std::vector<double>& yp, const std::vector<double>& dyp);
    void ps_ticktack(const std::vector<double>& tack, int ntpt, const double* ticklim,
                     const CAxis& A);
    void ps_axis_frame(const CAxis& A, const char* name);
    void ps_scan_block(bool as_line, int style_no, const std::vector<double>& xp,
                       const std::vector<double>& yp, const std::vector<double>& dyp,
                       const std::vector<double>& z, const std::string& xco,
                       const std::string& yco);
    std::string ps_file_text(const std::string& outf) const;
};
