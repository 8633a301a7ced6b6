// The plot command of plumo2.
#include "plot/plot_command.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/error.h"
#include "core/list.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "core/restore_on_failure.h"
#include "expr/tree.h"
#include "plot/gnuplot_channel.h"
#include "plot/plot_window.h"

namespace {

// Points and curve samples of one axis range search.
constexpr unsigned curve_range_samples = 100;
constexpr unsigned curve_samples = 297;

// The smallest and largest value offered, skipping values <= 0 on a
// logarithmic axis.
class Extremes {
public:
    explicit Extremes(bool log) : log_(log) {}
    void add(double v)
    {
        // A NaN would change neither lo nor hi below but would still set found, so a scan of NaNs
        // alone would end with infinite limits instead of an error.
        if (std::isnan(v) || (log_ && v <= 0))
            return;
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
        found = true;
    }
    bool found = false;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();

private:
    bool log_;
};

// The scans of JSel that file e has.
CList scans_of(const CList& JSel, const CEle& e)
{
    // The work is done on a copy, since files may differ in their number of scans and JSel must
    // serve the next one unchanged.
    CList jl = JSel;
    jl.evaluate(0, e.nScan() - 1);
    return jl;
}

// The curve file of e with its formula.
const COlc& curve_of(const CEle& e)
{
    const COlc* c = e.C();
    if (!c || !c->T)
        throw CError("PROGRAM ERROR plot invalid *e");
    return *c;
}

// n x values evenly spaced in plot coordinates over the axis A.
std::vector<double> sample_axis(const CAxis& A, unsigned n)
{
    std::vector<double> x(n);
    // The fraction runs from 0 to 1 with both ends included, so n must be at least 2. Rounding can
    // put the last value just beyond the limit, which is why samples are tested with contains
    // before they count or are drawn.
    for (unsigned i = 0; i < n; ++i)
        x[i] = A.plotcoord2value(static_cast<double>(i) / (n - 1));
    return x;
}

// Only data files offer x values, so a selection of curves alone throws here. Inside the loop iV
// is already one past the current file, hence the - 1.
void find_x_range(CAxis& X, const CList& JSel)
{
    Extremes ex(X.logflag);
    NOlm::IterateD fiter;
    while (const COld* d = fiter())
        for (unsigned j : scans_of(JSel, NOlm::MOM[fiter.Sel.V[fiter.iV - 1]]).V)
            for (double x : d->VS[j].x)
                ex.add(x);
    if (!ex.found)
        throw CError("x range is empty");
    X.setRoundedLimits("x", ex.lo, ex.hi);
}

// X is the filter here and must have its limits by now: a data point or curve sample counts only
// where its x lies in that range.
void find_y_range(const CAxis& X, CAxis& Y, const CList& JSel)
{
    Extremes ex(Y.logflag);
    NOlm::IterateEle fiter;
    while (const CEle* e = fiter()) {
        unsigned k = fiter.Sel.V[fiter.iV - 1];
        if (const COld* d = e->D()) {
            for (unsigned j : scans_of(JSel, *e).V)
                for (unsigned i = 0; i < d->VS[j].size(); ++i)
                    if (X.contains(d->VS[j].x[i]))
                        ex.add(d->VS[j].y[i]);
            continue;
        }
        const COlc& c = curve_of(*e);
        // Convolved curves do not widen the range; a selection of nothing else ends in "y range is
        // empty".
        if (c.kconv != static_cast<unsigned>(-1))
            continue;
        const std::vector<double> xs = sample_axis(X, curve_range_samples);
        for (unsigned j : scans_of(JSel, *e).V) {
            std::vector<double> ys(xs.size());
            c.T->tree_curve_val_vec(&ys, xs, k, j);
            for (unsigned i = 0; i < xs.size(); ++i)
                if (X.contains(xs[i]))
                    ex.add(ys[i]);
        }
    }
    if (!ex.found)
        throw CError("y range is empty");
    Y.setRoundedLimits("y", ex.lo, ex.hi);
}

void new_frame(CPlot* plot, const CList& JSel)
{
    // X comes before Y because find_y_range filters by it. Both searches can throw, and they run
    // before clearFrame so that a failure leaves the old page and plot list in place.
    if (!plot->X.finite())
        find_x_range(plot->X, JSel);
    if (!plot->Y.finite())
        find_y_range(plot->X, plot->Y, JSel);
    // The first selected file labels both axes. V[0] needs a selection that is not empty; on an
    // empty one the scan question in Plot has already failed.
    const COlo* first = NOlm::MOM[NOlm::FSel.V[0]].P();
    plot->X.C = first->xco;
    plot->Y.C = first->yco;
    plot->clearFrame();
    plot->plotFrame();
}

// Where a value outside the range goes: counted below or above, moved to
// the edge; false when the point is then left out.
bool into_frame(const CAxis& A, double* v, unsigned* nlow, unsigned* nhigh)
{
    if (A.contains(*v))
        return true;
    if (*v <= A.inf) {
        ++*nlow;
        *v = A.inf;
    }
    if (*v >= A.sup) {
        ++*nhigh;
        *v = A.sup;
    }
    // By now the value has been counted and moved even if the point is dropped, so the caller
    // passes copies of the data.
    return A.force;
}

void report_outside(unsigned k, unsigned j, unsigned n, const unsigned counts[4])
{
    static const char* const lines[4] = {"  %u points < xmin\n", "  %u points > xmax\n",
                                         "  %u points < ymin\n", "  %u points > ymax\n"};
    std::printf("file %u spec %u: all %u points outside plot range:\n", k, j, n);
    for (int c = 0; c < 4; ++c)
        if (counts[c])
            std::printf(lines[c], counts[c]);
}

// Draws scan j of data file k; true when it had a point in the frame.
bool plot_data_scan(CPlot* plot, unsigned k, unsigned j, const COld& d, int style)
{
    const CScan& s = d.VS[j];
    if (s.x.size() != s.y.size())
        throw CError("BUG: plot: x.size<>y.size");
    const size_t n = s.x.size();
    const size_t maxpoints = plot->maxpoints;
    std::vector<double> xp, yp, dyp;
    unsigned counts[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        double x = s.x[i], y = s.y[i];
        // When x rejects a point the || skips y, and the point counts under x only. A point forced
        // in x goes on to y and may be counted there too.
        if (!into_frame(plot->X, &x, &counts[0], &counts[1]) ||
            !into_frame(plot->Y, &y, &counts[2], &counts[3]))
            continue;
        // The size passes maxpoints only once, so this prints at most once per scan, with x as
        // stored, not as moved to the edge.
        if (xp.size() == maxpoints && n > maxpoints)
            std::printf("reached maxpoints at %g\n", s.x[i]);
        xp.push_back(x);
        yp.push_back(y);
        if (!s.dy.empty())
            dyp.push_back(s.dy[i]);
        // Beyond maxpoints only every (maxpoints + 1)-th point is drawn.
        if (xp.size() > maxpoints)
            i += maxpoints;
    }
    if (xp.empty()) {
        report_outside(k, j, static_cast<unsigned>(n), counts);
        return false;
    }
    plot->plotScan(false, style, xp, yp, dyp, s.z, d.xco.str(), d.yco.str(),
                   "data file " + strg(k) + " scan " + strg(j));
    return true;
}

// The x values at which scan j of curve file k is drawn.
std::vector<double> curve_abscissae(const CAxis& X, unsigned k, unsigned j, const COlc& c)
{
    // A plain curve is sampled evenly in plot coordinates; a convolved one takes the x values of
    // scan jconv of data file kconv that lie in the frame.
    if (c.kconv == static_cast<unsigned>(-1))
        return sample_axis(X, curve_samples);
    unsigned jconv = CTree::setConvJ(k, j, c.kconv);
    const COld* res = NOlm::MOM[c.kconv].D();
    if (!res)
        throw CError("convolutand is not a data file");
    std::vector<double> xs;
    for (double x : res->VS[jconv].x)
        if (X.contains(x))
            xs.push_back(x);
    return xs;
}

// Draws scan j of curve file k; false when a convolved curve has no point
// in the frame, which ends the command.
bool plot_curve_scan(CPlot* plot, unsigned k, unsigned j, const COlc& c, int style)
{
    const std::vector<double> xs = curve_abscissae(plot->X, k, j, c);
    std::vector<double> ys(xs.size());
    if (!xs.empty())
        c.T->tree_curve_val_vec(&ys, xs, k, j);
    std::vector<double> xp, yp;
    for (size_t i = 0; i < xs.size(); ++i) {
        // Points off the frame are dropped even with force on, since write_data_file throws on a
        // point outside the axes.
        if (plot->X.contains(xs[i]) && plot->Y.contains(ys[i])) {
            xp.push_back(xs[i]);
            yp.push_back(ys[i]);
        }
    }
    // A plain curve without points goes on to plotScan, which writes an empty data file and prints
    // "no points in frame"; it still uses up a style number.
    if (xp.empty() && c.kconv != static_cast<unsigned>(-1)) {
        std::printf("curve k=%u, j=%u is empty\n", k, j);
        return false;
    }
    plot->plotScan(true, style, xp, yp, {}, c.VC[j].z, c.xco.str(), c.yco.str(),
                   "curve file " + strg(k) + " scan " + strg(j));
    return true;
}

}  // namespace

namespace NEdif {

void Plot(CPlot* plot, bool add)
{
    // These statics outlive the call and are shared by all windows: the last answer becomes the
    // default of the next question, and the style counters let an added plot continue where the
    // previous one stopped.
    static std::string jSel;
    static CList JSel;
    static int pstyle = 0;
    static int cstyle = 0;
    RestoreOnFailure keep_text(&jSel);
    RestoreOnFailure keep_list(&JSel);
    NOlm::JSelAsk("Plot which scans", &jSel, &JSel);
    if (!add) {
        pstyle = 0;
        cstyle = 0;
        new_frame(plot, JSel);
    }
    const CList files = NOlm::FSel;
    for (unsigned k : files.V) {
        const CEle& e = NOlm::MOM[k];
        for (unsigned j : scans_of(JSel, e).V) {
            if (const COld* d = e.D()) {
                if (plot_data_scan(plot, k, j, *d, pstyle))
                    ++pstyle;
            } else if (plot_curve_scan(plot, k, j, curve_of(e), cstyle)) {
                ++cstyle;
            } else {
                // This leaves the whole command: remaining scans and files, this file's
                // documentation lines and the display note are skipped, while scans already drawn
                // stay.
                return;
            }
        }
        plot->plotDoclines(e.P()->lDoc);
        if (!e.isD())
            plot->plotDoclines(curve_of(e).pInfo());
    }
    // Without a display gp_write returns silently while data files and the page are still built,
    // so the user is told here.
    if (!plotaux::display_available())
        std::printf("%s\n", plotaux::no_display_note);
}

}  // namespace NEdif
