// Integral operations: scans reduced to points by an expression ("oi") or by two of their values ("oixy").
#include "ops/integral_operation.h"

#include <iostream>
#include <string>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/line_input.h"
#include "core/online_memory.h"
#include "core/restore_on_failure.h"
#include "core/utilities.h"
#include "expr/grammar.h"
#include "expr/tree.h"
#include "ops/z_grouping.h"

namespace NOperate {

namespace {

constexpr unsigned kNone = CContext::none;

// The index in the on-line memory of the file an iterator visited last.
unsigned last_index(const NOlm::Iterate& fiter)
{
    // The iterator has already stepped past the file it returned, hence the 1 subtracted. Call
    // this only after a step that returned a file.
    return fiter.Sel.V[fiter.iV - 1];
}

// "oi" on data file k, which has z coordinates and scans.
void integrate_file(const CTree& T, const std::string& expr, unsigned k, const COld& d)
{
    // Each scan becomes one point: its last z value is x, the expression is y. A scan with z =
    // (10, 0.5) and the value 10.5 gives the point (0.5, 10.5) in the output scan with z = 10. The
    // tree finds its data through k, so k must be the index of d.
    std::vector<double> x = LastZ(d);
    std::vector<double> y(d.nScan());
    for (unsigned j = 0; j < d.nScan(); ++j)
        T.tree_point_val(&y[j], k, j, kNone);
    COld r = GroupHeader(d);
    r.lDoc.push_back("oi " + expr);
    T.coord(&r.yco, k);
    r.VS = GroupByZ(d, x, y);
    NOlm::OloAdd(&r);
}

// "oixy" on data file k: y[xcol] and y[ycol] of every scan.
void columns_of_file(int xcol, int ycol, unsigned k, const COld& d)
{
    if (d.nZ() == 0)
        throw CError("no z in file " + strg(k));
    if (d.nScan() == 0)
        throw CError("input file has no scans");
    // x does not come from LastZ here, so the z values need a check of their own before the
    // grouping.
    RequireZ(d);
    std::vector<double> x(d.nScan()), y(d.nScan());
    for (unsigned j = 0; j < d.nScan(); ++j) {
        const CScan& s = d.VS[j];
        const unsigned n = s.size();
        // Valid columns are 0 to n - 1: with three points 2 passes and 3 throws. IntXY has already
        // turned negative columns away, so the casts do not wrap.
        if (static_cast<unsigned>(xcol) >= n || static_cast<unsigned>(ycol) >= n)
            throw CError("not enough columns in scan " + strg(j));
        x[j] = s.y[xcol];
        y[j] = s.y[ycol];
    }
    COld r = GroupHeader(d);
    r.lDoc.push_back("oixy " + strg(xcol) + " " + strg(ycol));
    r.xco = CCoord("x", "");
    r.yco = CCoord("y", "");
    r.VS = GroupByZ(d, x, y);
    NOlm::OloAdd(&r);
}

}  // namespace

// Asks and parses before the selection is touched, so an empty answer leaves it as it was. The
// overwrite flag does not replace the input here: results are appended either way, and the flag
// only decides whether the old selection is kept beside them.
void Integral()
{
    std::string expr = sask("Functional ?");
    if (expr.empty())
        return;
    PTree T;
    user_xaxparse(expr.c_str(), &T);
    // The iterator must be made before the selection is emptied, or it would find no files.
    NOlm::IterateD fiter;
    if (!NOlm::overwrite)
        NOlm::SelNew();
    while (const COld* d = fiter()) {
        const unsigned k = last_index(fiter);
        // Without z there is nothing to plot the values against, so only scan 0 is evaluated and
        // no file is stored.
        if (d->nZ() == 0) {
            double val;
            T->tree_point_val(&val, k, 0, kNone);
            std::cout << "results: " << val << std::endl;
            continue;
        }
        if (d->nScan() == 0)
            throw CError("input file has no scans");
        integrate_file(*T, expr, k, *d);
    }
}

void IntXY()
{
    // The last accepted answers live on between calls as the next defaults.
    static int xcol = 0, ycol = 1;
    RestoreOnFailure keep_x(&xcol);
    RestoreOnFailure keep_y(&ycol);
    // The answer goes through col first, so a negative one never becomes a default. Both questions
    // come before the selection is emptied, so ending here keeps it.
    int col = iask("x from column", 1, xcol);
    if (col < 0) {
        NRead::end_early();
        return;
    }
    xcol = col;
    col = iask("y from column", 1, ycol);
    if (col < 0) {
        NRead::end_early();
        return;
    }
    ycol = col;
    NOlm::IterateD fiter;
    if (!NOlm::overwrite)
        NOlm::SelNew();
    while (const COld* d = fiter())
        columns_of_file(xcol, ycol, last_index(fiter), *d);
}

}  // namespace NOperate
