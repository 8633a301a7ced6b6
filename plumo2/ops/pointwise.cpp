// Pointwise operations: values from an expression per point or scan, and selections of points by a condition.
#include "ops/pointwise.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/format.hpp>

#include "core/dialog.h"
#include "core/error.h"
#include "core/interrupt.h"
#include "core/online_memory.h"
#include "core/restore_on_failure.h"
#include "expr/grammar.h"
#include "expr/tree.h"

namespace NOperate {

namespace {

using boost::format;

constexpr unsigned kNone = CContext::none;

PTree parse(const std::string& expr)
{
    PTree T;
    user_xaxparse(expr.c_str(), &T);
    return T;
}

// The index in the on-line memory of the file an iterator visited last.
unsigned last_index(const NOlm::Iterate& fiter)
{
    return fiter.Sel.V[fiter.iV - 1];
}

// The z values of scan j of a data or curve file.
std::vector<double>& z_of(COlo* f, unsigned j)
{
    if (COld* d = dynamic_cast<COld*>(f))
        return d->VS.at(j).z;
    return dynamic_cast<COlc&>(*f).VC.at(j).z;
}

// Where a command works: the file itself under the overwrite flag, else a
// copy of it that the command stores when it is done.
class Target {
public:
    explicit Target(const CEle& e)
    {
        if (!NOlm::overwrite)
            copy_.reset(e.copy());
        file_ = copy_ ? copy_.get() : e.P();
    }
    COlo* operator->() const { return file_; }
    COlo* get() const { return file_; }
    void store() const
    {
        if (copy_)
            NOlm::OloAdd(copy_.get());
    }

private:
    std::unique_ptr<COlo> copy_;  // the copy, or null under the overwrite flag
    COlo* file_;                  // the file operated on
};

// Names the target coordinate of ref in w after the expression.
void name_target(const CTree& T, const CRef& ref, unsigned k, COlo* w)
{
    if (ref.var == _X) {
        T.coord(&w->xco, k);
    } else if (ref.var == _Y) {
        T.coord(&w->yco, k);
    } else {
        if (ref.num >= w->nZ())
            throw CError("no such z coordinate to operate onto");
        T.coord(&w->ZCo[ref.num], k);
    }
}

void operate_on_scan(const CTree& T, const CRef& ref, unsigned k, unsigned j, COlo* w)
{
    if (ref.var == _Z) {
        double val;
        T.tree_point_val(&val, k, j, kNone);
        z_of(w, j).at(ref.num) = val;
        return;
    }
    COld* d = dynamic_cast<COld*>(w);
    if (!d)
        throw CError("no pointwise operation on curve");
    CScan& s = d->VS[j];
    std::vector<double> v(s.size());
    T.tree_vec_val(&v, k, j);
    (ref.var == _X ? s.x : s.y) = v;
}

// The values of the point as "dp" or "dy" shows them.
std::string point_text(const CScan& s, unsigned i, bool xyd)
{
    if (!xyd)
        return str(format("%- 12.5g") % s.y[i]);
    std::string text = str(format("%- 12.5g %- 12.5g") % s.x[i] % s.y[i]);
    if (!s.dy.empty())
        text += str(format(" %- 12.5g") % s.dy[i]);
    return text;
}

// One line of "dp"/"dy" for point i of the data file k, when the
// condition holds in some scan.
void show_point(const CTree& T, unsigned k, const COld& d, unsigned i, bool xyd)
{
    std::string scans, values;
    for (unsigned j = 0; j < d.nScan(); ++j) {
        const CScan& s = d.VS[j];
        if (i >= s.size())
            continue;
        double val;
        T.tree_point_val(&val, k, j, i);
        if (val == 0)
            continue;
        scans += strg(j) + " ";
        values += point_text(s, i, xyd) + " ";
    }
    if (!values.empty())
        std::printf("%5u [%s] %s\n", i, scans.substr(0, scans.size() - 1).c_str(),
                    values.substr(0, values.size() - 1).c_str());
}

// A NaN counts as "the condition holds".
bool holds(double val)
{
    return val != 0;
}

// The scans of curve file k that "md"/"mr" keep.
void select_curves(const CTree& T, unsigned k, const COlc& c, bool askdelete, COlc* r)
{
    for (unsigned j = 0; j < c.nScan(); ++j) {
        double val;
        T.tree_point_val(&val, k, j, kNone);
        if (holds(val) != askdelete)
            r->VC.push_back(c.VC[j]);
    }
}

// The points of data file k that "md"/"mr" keep; scans left empty go.
void select_points(const CTree& T, unsigned k, const COld& d, bool askdelete, COld* r)
{
    for (unsigned j = 0; j < d.nScan(); ++j) {
        const CScan& s = d.VS[j];
        std::vector<double> v(s.size());
        T.tree_vec_val(&v, k, j);
        CScan out;
        out.z = s.z;
        out.dz = s.dz;
        for (unsigned i = 0; i < s.size(); ++i) {
            if (holds(v.at(i)) == askdelete)
                continue;
            if (s.dy.empty())
                out.push_xy(s.x[i], s.y[i]);
            else
                out.push_xyd(s.x[i], s.y[i], s.dy[i]);
        }
        if (out.size() > 0)
            r->VS.push_back(out);
    }
}

// The result of "md"/"mr" for file k, stored unless nothing is left.
template <class F>
void select_in(const CTree& T, unsigned k, const F& f, const std::string& docline, bool askdelete)
{
    F r = f;
    r.clear_V();
    r.lDoc.push_back(docline);
    if constexpr (std::is_same_v<F, COld>)
        select_points(T, k, f, askdelete, &r);
    else
        select_curves(T, k, f, askdelete, &r);
    if (r.nScan() > 0)
        NOlm::OloAdd(&r);
    else
        std::printf("no data point left\n");
}

}  // namespace

void Pointwise(std::string llabel)
{
    CRef ref(llabel);
    if (ref.var != _X && ref.var != _Y && ref.var != _Z)
        throw CError("invalid left-hand side " + llabel);
    std::string expr = sask("Function ?");
    if (expr.empty())
        return;
    PTree T = parse(expr);
    NOlm::IterateEle fiter;
    if (!NOlm::overwrite)
        NOlm::SelNew();
    while (const CEle* e = fiter()) {
        unsigned k = last_index(fiter);
        Target w(*e);
        w->lDoc.push_back("o" + ref.ref_info() + " " + expr);
        name_target(*T, ref, k, w.get());
        for (unsigned j = 0; j < w->nScan(); ++j) {
            NInterrupt::check();
            operate_on_scan(*T, ref, k, j, w.get());
        }
        w.store();
    }
}

void NewZ()
{
    std::string expr = sask("Function ?");
    if (expr.empty())
        return;
    PTree T = parse(expr);
    NOlm::IterateD fiter;
    if (!NOlm::overwrite)
        NOlm::SelNew();
    while (const COld* d = fiter()) {
        unsigned k = last_index(fiter);
        // Name and values come first, so that a failure leaves the file
        // without a z coordinate that its scans lack.
        CCoord co;
        T->coord(&co, k);
        std::vector<double> vals(d->nScan());
        for (unsigned j = 0; j < d->nScan(); ++j)
            T->tree_point_val(&vals[j], k, j, kNone);
        Target w(NOlm::MOM[k]);
        COld* wd = dynamic_cast<COld*>(w.get());
        wd->lDoc.push_back("oz+ " + expr);
        wd->ZCo.push_back(co);
        for (unsigned j = 0; j < wd->nScan(); ++j)
            wd->VS[j].z.push_back(vals[j]);
        w.store();
    }
}

void Show(std::string subcmd)
{
    static std::string cond;
    RestoreOnFailure keep(&cond);
    cond = sask("Show if", 1, cond);
    if (cond.empty())
        cond = "1";
    PTree T = parse(cond);
    bool several = NOlm::FSel.size() > 1;
    NOlm::IterateD fiter;
    while (const COld* d = fiter()) {
        unsigned k = last_index(fiter);
        if (several)
            std::printf(".. file %d:\n", static_cast<int>(k));
        unsigned ni = 0;
        for (const CScan& s : d->VS)
            ni = std::max(ni, s.size());
        for (unsigned i = 0; i < ni; ++i)
            show_point(*T, k, *d, i, subcmd == "xyd");
    }
}

void Select(bool askdelete)
{
    static std::string cond;
    RestoreOnFailure keep(&cond);
    cond = sask(askdelete ? "Delete" : "Retain", 1, cond);
    if (cond.empty())
        return;
    PTree T = parse(cond);
    std::string docline = (askdelete ? "md " : "mr ") + cond;
    NOlm::IterateEle fiter;
    if (!NOlm::overwrite)
        NOlm::SelNew();
    while (const CEle* e = fiter()) {
        unsigned k = last_index(fiter);
        std::printf(".. operate on file %d\n", static_cast<int>(k));
        if (const COld* d = e->D())
            select_in(*T, k, *d, docline, askdelete);
        else
            select_in(*T, k, *e->C(), docline, askdelete);
    }
}

}  // namespace NOperate
