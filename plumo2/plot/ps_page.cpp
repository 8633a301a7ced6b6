// Plot windows of plumo2: the PostScript page and the plumo2 PostScript plot files.
//
// The page only calls procedures; the dictionary and header files named
// by \psdict and \pshead (share/plumo2_dict.ps, share/plumo2_head.ps)
// define them. A change of what the page calls belongs there too.
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/error.h"
#include "core/utilities.h"
#include "core/line_input.h"
#include "plot/plot_window.h"
#include "plot/ticks.h"

namespace {

// A formatted piece of the page, cut at 79 characters as the page's line
// buffer holds them.
std::string piece(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

std::string piece(const char* fmt, ...)
{
    char outlin[80];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(outlin, sizeof outlin, fmt, args);
    va_end(args);
    return outlin;
}

// One character inside a PostScript string: "(", ")" and "\" get a
// backslash, control characters become octal escapes.
std::string ps_escape(unsigned char c)
{
    if (c == '(' || c == ')' || c == '\\')
        return std::string("\\") + static_cast<char>(c);
    if (c < 0x20 || c == 0x7f) {
        char oct[5];
        std::snprintf(oct, sizeof oct, "\\%03o", c);
        return oct;
    }
    return std::string(1, static_cast<char>(c));
}

// text as the inside of a PostScript string, at most max characters; an
// escape is never cut.
std::string ps_string(const std::string& text, size_t max)
{
    std::string out;
    for (unsigned char c : text) {
        std::string e = ps_escape(c);
        if (out.size() + e.size() > max)
            break;
        out += e;
    }
    return out;
}

// A documentation line as one infline call, its text whole. Where the
// page's 79-character line would cut it, the string goes on in the next
// line of the file ("\" at a line's end continues a PostScript string):
// after the last blank that fits, so that a number of the parameter table
// stays on one line, or at the line's end when no blank fits.
std::string doc_line(const std::string& doc)
{
    const std::string tail = ")} infline\n";
    const size_t room = 79 - 2 - tail.size();
    std::string out = "{(";
    std::string line;  // the escaped text of the file line being filled
    for (unsigned char c : doc) {
        std::string e = ps_escape(c);
        while (line.size() + e.size() > room) {
            size_t blank = line.rfind(' ');
            size_t cut = blank == std::string::npos ? line.size() : blank + 1;
            out += line.substr(0, cut) + "\\\n";
            line.erase(0, cut);
        }
        line += e;
    }
    return out + line + tail;
}

// text in a PostScript comment: a line end would end the comment.
std::string ps_comment(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\f')
            c = ' ';
    return text;
}

// The tack value in single precision, as the labels show it.
double single(double v)
{
    return std::fabs(v) <= FLT_MAX ? static_cast<double>(static_cast<float>(v)) : v;
}

std::string read_file(const std::string& name)
{
    std::string text;
    if (!mystd::read_regular_file(name, 16, "PostScript file", &text))
        throw CError("cannot read PostScript file " + name);
    return text;
}

// The name under which outf is created: the directory part expanded as
// the file name patterns are ("~/", wildcards with one match).
std::string expanded(const std::string& outf)
{
    size_t slash = outf.rfind('/');
    if (slash == std::string::npos)
        return outf;
    std::string dir;
    if (mystd::glob_one_file(outf.substr(0, slash + 1), "", "", &dir) != 1)
        return outf;
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir + outf.substr(slash + 1);
}

}  // namespace

void CPlot::clearFrame()
{
    gp_fno = 0;
    gp_fnames.clear();
    ps_accu.clear();
    ps_accu.push_back("\n%% output created by plumo2\n");
    ps_snum = 0;
    ps_Doc.clear();
}

void CPlot::plotFrame()
{
    for (const std::string& line : log_scale_lines())
        gp_write(line);
    ps_accu.push_back(piece("\n%d %g %g xSetCoord\n", X.logflag ? 1 : 0, X.inf, X.sup));
    ps_accu.push_back(piece("%d %g %g ySetCoord\n", Y.logflag ? 1 : 0, Y.inf, Y.sup));
    ps_accu.push_back(piece("%% %d %g %g %d zSetCoord\n\n", 0, 0.0, 0.0, 0));
    ps_axis_frame(X, "x");
    ps_axis_frame(Y, "y");
    ps_accu.push_back("\n%% modeDD\nplotbefore\n");
}

// The procedure xPlotFrame or yPlotFrame: ticks, label and frame lines of
// one axis.
void CPlot::ps_axis_frame(const CAxis& A, const char* name)
{
    const bool x = name[0] == 'x';
    ps_accu.push_back(x ? "\n/xPlotFrame {" : "\n/yPlotFrame {");
    if (A.logflag && A.inf <= 0)
        throw CError(std::string("BUG: ") + name + " log incompatible with limits " + A.str());
    std::vector<double> tack;
    int ntpt;
    double ticklim[2];
    plotaux::calc_ticks(A.logflag, A.inf, A.sup, &tack, &ntpt, ticklim);
    ps_ticktack(tack, ntpt, ticklim, A);
    ps_accu.push_back("   {(" + ps_string(A.C.ps_str(), 70) + ")}\n");
    if (x) {
        ps_accu.push_back("      0 10   0  0     0  90 OneAxx Axx Tic xTacL xNumL %% low x axis\n");
        ps_accu.push_back("      0 10   0 10     0 270 OneAxx Axx Tic xTacH       %% top x axis\n");
        ps_accu.push_back("      xCL\n");
    } else {
        ps_accu.push_back("      0 10   0  0    90   0 OneAxx Axx Tic yTacL yNumL %% left y axis\n");
        ps_accu.push_back("      0 10  10  0    90 180 OneAxx Axx Tic yTacH % yNumH %% right yaxis\n");
        ps_accu.push_back("      yCL\n");
    }
    ps_accu.push_back("} def\n");
}

void CPlot::ps_ticktack(const std::vector<double>& tack, int ntpt, const double* ticklim,
                        const CAxis& A)
{
    ps_accu.push_back("[\n");
    const bool powers = A.logflag && !tack.empty() && (tack.front() < 0.001 || tack.back() > 1000);
    for (double t : tack) {
        if (powers)
            ps_accu.push_back(piece("   %9.6f {(10)(%d)sp()} %%{(%g)}\n", A.pc(t),
                                    static_cast<int>(std::lround(std::log10(t))), single(t)));
        else
            ps_accu.push_back(piece("   %9.6f {(%g)}\n", A.pc(t), single(t)));
    }
    ps_accu.push_back("   ] SetTacVec\n");
    ps_accu.push_back(piece("   %g %g %d %d SetTicVec%s\n", A.pc(ticklim[0]), A.pc(ticklim[1]),
                            static_cast<int>(tack.size()) + 2, ntpt, A.logflag ? "Log" : "Lin"));
}

void CPlot::ps_scan_block(bool as_line, int style_no, const std::vector<double>& xp,
                          const std::vector<double>& yp, const std::vector<double>& dyp,
                          const std::vector<double>& z, const std::string& xco,
                          const std::string& yco)
{
    ++ps_snum;
    ps_accu.push_back(piece("\n%3u [", ps_snum));
    for (double v : z)
        ps_accu.push_back(piece(" %12g", v));
    ps_accu.push_back(piece(" ] zValues\n"));
    ps_accu.push_back(as_line ? piece("%2d cstyle", 1) : piece("%2d pstyle", style_no + 1));
    ps_accu.push_back(ps_comment(" % (" + xco + " -> " + yco + ")").substr(0, 77) + "\n");
    const size_t n = xp.size();
    for (size_t i = 0; i < n; ++i) {
        char letter = i == 0 ? 'i' : i == n - 1 ? 'f' : ' ';
        // The error bar as its half-length in the linear plot units of the
        // y range: 0 is no bar, and the dictionary draws y - dy to y + dy
        // on either kind of axis.
        double bar = dyp.empty() ? 0 : 10 * dyp[i] / (Y.sup - Y.inf);
        ps_accu.push_back(piece("%7.3f%7.3f%7.3f t%c %% %14.7g wx %14.7g wy\n", X.pc(xp[i]),
                                Y.pc(yp[i]), bar, letter, xp[i], yp[i]));
    }
}

void CPlot::plotDoclines(const std::vector<std::string>& lDoc)
{
    ps_Doc.insert(ps_Doc.end(), lDoc.begin(), lDoc.end());
}

// The page and its trailer, as they follow the header files. The
// documentation lines and the file name are written whole.
std::string CPlot::ps_file_text(const std::string& outf) const
{
    std::string text;
    for (const std::string& p : ps_accu)
        text += p;
    text += "\nblack 0 -4 13 newlist\n";
    for (const std::string& doc : ps_Doc)
        text += doc_line(doc);
    text += "\n{(" + ps_string(outf, std::string::npos) +
            ")}  /filename exch def 10 -2.8 18 showfilename\n\nEndFrame\n";
    return text;
}

void CPlot::writePostscript(bool full_outfile)
{
    const std::string ps_outdir = NRead::wofmac("\\psdir");
    const std::string ps_head = NRead::wofmac("\\pshead");
    const std::string ps_dict = full_outfile ? NRead::wofmac("\\psdict") : "";
    while (ps_fnum < 999) {
        ++ps_fnum;
        std::string outf = ps_outdir + "l" + strg(ps_fnum) + (full_outfile ? ".ps" : ".psa");
        if (std::FILE* old = mystd::glob_fopen(outf, "", "", "r")) {
            std::fclose(old);
            continue;
        }
        std::printf("save plot in %s\n", outf.c_str());
        std::string text = (full_outfile ? read_file(ps_dict) : "") + read_file(ps_head) +
                           ps_file_text(outf);
        std::string flong = expanded(outf);
        // "x": a file that appeared meanwhile is not overwritten.
        std::FILE* fd = std::fopen(flong.c_str(), "wx");
        if (!fd) {
            std::printf("cannot write (append) to  file %s\n", flong.c_str());
            return;
        }
        bool ok = std::fwrite(text.data(), 1, text.size(), fd) == text.size();
        if (std::fclose(fd) != 0 || !ok) {
            std::remove(flong.c_str());
            throw CError("cannot write " + flong);
        }
        return;
    }
    throw CError("graph file number overflow");
}
