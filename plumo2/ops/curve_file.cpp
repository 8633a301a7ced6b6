// Curve files: formulas, parameter tables, data and resolution references.
#include "ops/curve_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/online_memory.h"
#include "core/utilities.h"
#include "expr/grammar.h"
#include "expr/tree.h"

namespace NCurveFile {

namespace {

// Marks "no file" in kd and kconv. It is the largest unsigned value, so it can't collide with a
// real index, and it prints as -1 after the cast to int.
constexpr unsigned kNone = static_cast<unsigned>(-1);

// A curve scan with the start values 1.0 of every parameter.
CCurve start_curve(const COlc& templ, const std::vector<double>& z)
{
    CCurve c;
    c.P.assign(templ.nPar(), 1.0);
    c.z = z;
    return c;
}

// "cc": one curve file per selected data file, in a new selection.
void create_for_data(const COlc& templ)
{
    // The iterator is set up before SelNew, so the loop runs over the files selected until now and
    // not over the new selection that the results go into.
    NOlm::IterateD fiter;
    NOlm::SelNew();
    while (const COld* d = fiter()) {
        COlc c = templ;
        c.name = "fit_" + d->name;
        c.xco = CCoord("ip", "");
        c.yco = CCoord("p[ip]", "");
        c.ZCo = d->ZCo;
        c.RPar = d->RPar;
        // The iterator has already stepped past the file it returned, hence iV - 1 for the index
        // of the current one.
        c.kd = fiter.Sel.V[fiter.iV - 1];
        c.lDoc.push_back("cc " + templ.expr + " # z from " + d->name);
        // One curve scan per data scan, in the same order and with the same z, so that index j
        // means the same scan in both files.
        for (const CScan& s : d->VS)
            c.VC.push_back(start_curve(templ, s.z));
        NOlm::OloAdd(&c);
    }
}

// "cca": one curve file without data, named by a counter of the run.
void create_without_data(const COlc& templ)
{
    // Static, so names go on as curve0, curve1 and so on over repeated calls.
    static unsigned count = 0;
    COlc c = templ;
    c.name = "curve" + strg(count++);
    c.xco = CCoord("x", "");
    c.yco = CCoord("y", "");
    c.kd = kNone;
    c.lDoc.push_back("cca " + templ.expr);
    c.VC.push_back(start_curve(templ, {}));
    NOlm::SelNew();
    NOlm::OloAdd(&c);
}

// "cm": the selected curve files take the new formula; parameters it adds
// start at 1.0, existing ones keep their values.
void modify(const COlc& templ)
{
    // Works in place: there is no SelNew, and kd, kconv and the name of each file stay as they
    // are.
    NOlm::IterateC fiter;
    while (COlc* c = fiter()) {
        // The old count is read before anything changes, as the new parameters start there: going
        // from 2 to 4 adds p2 and p3. With a formula of fewer parameters the loop does not run and
        // the surplus values stay.
        unsigned m = c->nPar();
        c->lDoc.push_back("ccm " + templ.expr);
        c->expr = templ.expr;
        c->T = templ.T;
        for (unsigned ip = m; ip < templ.nPar(); ++ip) {
            // PCo, Fixed and the P of every scan must grow together, one entry per parameter.
            c->PCo.push_back(CCoord("p" + strg(ip), ""));
            c->Fixed.push_back(CList());
            for (CCurve& cu : c->VC)
                cu.P.push_back(1.0);
        }
    }
}

// The file that expression T names for curve file k: a data file.
unsigned referenced_file(const CTree& T, unsigned k)
{
    // Only the file index is given, no scan or point, so the expression yields one reference for
    // the whole curve file.
    CContext ctx(k, CContext::none, CContext::none);
    unsigned n;
    T.tree_uival(&n, &ctx);
    // Must come before MOM[n] is accessed; an index equal to the size is already out of range.
    if (n >= NOlm::MOM.size())
        throw CError("no data file " + strg(n));
    if (!NOlm::MOM[n].isD())
        throw CError("file " + strg(n) + " isn't a data file");
    return n;
}

void print_references(unsigned k, const COlc& c)
{
    std::printf("curve %-2d -> data %-2d", static_cast<int>(k), static_cast<int>(c.kd));
    if (c.kconv != kNone)
        std::printf("; convolute with %-2d", static_cast<int>(c.kconv));
    std::printf("\n");
}

}  // namespace

// The formula is set once in templ, before the command touches a file; the helpers then copy from
// it. An empty answer leaves everything unchanged.
void Create(const std::string& cmd)
{
    std::string expr = sask("Fit function ?");
    if (expr.empty())
        return;
    COlc templ;
    templ.kconv = kNone;
    setFunction(&templ, expr);
    if (cmd == "cc")
        create_for_data(templ);
    else if (cmd == "cca")
        create_without_data(templ);
    else if (cmd == "cm")
        modify(templ);
    else
        throw CError("unknown command " + cmd);
}

// "d" sets the data file, "v" the file to convolute with, and "v-" removes the latter. An empty
// answer, or another value of which, lists the references instead.
void SetFileReference(const std::string& which)
{
    std::string expr;
    if (which == "d")
        expr = sask("Fit data file");
    else if (which == "v")
        expr = sask("Convolute with file");
    PTree T;
    if (!expr.empty())
        user_xaxparse(expr.c_str(), &T);
    NOlm::IterateC fiter;
    while (COlc* c = fiter()) {
        unsigned k = fiter.Sel.V[fiter.iV - 1];
        // Tested before T, which is null for "v-" too: in the other order the command would only
        // print.
        if (which == "v-")
            c->kconv = kNone;
        else if (!T)
            print_references(k, *c);
        else if (which == "d")
            c->kd = referenced_file(*T, k);
        else
            c->kconv = referenced_file(*T, k);
    }
}

void SetProperties(std::string which)
{
    NOlm::IterateC fiter;
    // A value other than "ylg" switches the logarithmic weight off.
    while (COlc* c = fiter())
        c->weight_y_log = which == "ylg";
}

void OprPar(std::string llabel)
{
    CRef ref(llabel);
    if (ref.var != _FP)
        throw CError("invalid left-hand side " + llabel);
    unsigned ip = ref.num;
    std::string expr = sask("Function ?");
    if (expr.empty())
        return;
    PTree T;
    user_xaxparse(expr.c_str(), &T);
    NOlm::IterateC fiter;
    while (COlc* c = fiter()) {
        unsigned k = fiter.Sel.V[fiter.iV - 1];
        if (c->ProtectedScans.size() > 0)
            std::printf("some scans are protected\n");
        // Checked per file, before its documentation or values change. Files earlier in the
        // selection have their new values by then.
        if (ip >= c->nPar())
            throw CError("invalid left-hand side: not that many parameters");
        c->lDoc.push_back("op" + strg(ip) + " " + expr);
        for (unsigned j = 0; j < c->nScan(); ++j) {
            if (c->ProtectedScans.contains(j))
                continue;
            double val;
            // Evaluated per scan and stored at once, so a formula that refers to a parameter of an
            // earlier scan reads its new value.
            T->tree_point_val(&val, k, j, CContext::none);
            c->VC[j].P.at(ip) = val;
        }
    }
}

// The text is passed as an argument of "%s", so a percent sign in it prints as it stands.
void ShowPar()
{
    NOlm::IterateC fiter;
    while (const COlc* c = fiter())
        std::printf("%s", c->pInfoCat().c_str());
}

}  // namespace NCurveFile
