// Evaluation of data references: the values of x, y, z<n>, p<n>, fm<n>, f, i, j, k, ni, nj.
#include "core/error.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "expr/eval_detail.h"
#include "expr/tree.h"

namespace {

constexpr unsigned none = CContext::none;

void set_index(CTOut* ret, unsigned v)
{
    ret->typ = _OI;
    ret->d = static_cast<int>(v);  // read signed: an index not given is -1
}

void set_number(CTOut* ret, double v)
{
    ret->typ = _OD;
    ret->d = v;
}

unsigned index_value(const PTree& t, const CContext* ctx)
{
    unsigned v;
    t->tree_uival(&v, ctx);
    return v;
}

// k, j and i come from the context alone.
void context_index_val(const CRef& r, CTOut* ret, const CContext* ctx)
{
    if (r.var == _K) {
        set_index(ret, ctx->k);
    } else if (r.var == _J) {
        set_index(ret, ctx->j);
    } else if (ctx->reqDim == _1) {
        // A missing i is an error, whereas a missing k or j passes through set_index and reads -1.
        if (ctx->i == none)
            throw CError("index i not defined in present context");
        set_index(ret, ctx->i);
    } else if (ctx->reqDim == _VI) {
        ret->typ = _OVD;
        reserve_from_spares(&ret->vd, ctx->nv);
        // reserve_from_spares leaves the old size and values unspecified, so the size is set here
        // and the loop writes each element.
        ret->vd.resize(ctx->nv);
        for (unsigned m = 0; m < ctx->nv; ++m)
            ret->vd[m] = m;
    } else {
        throw CError("BUG ref_val(i) unforeseen reqDim");
    }
}

// A variable not listed here gets no scan index in ref_val, and an explicit one on it is refused
// there.
bool needs_scan(TVar v)
{
    return v == _X || v == _Y || v == _Z || v == _FC || v == _FP || v == _FM || v == _NI;
}

void refuse_point_index(const CRef& r)
{
    if (r.ti)
        throw CError("ref_val: i=" + r.ref_info() +
                     " provided though operarion is not pointwise");
}

// An explicit index wins over the context. Without one, or when it evaluates to none, a file with
// exactly one scan uses scan 0; with more scans, or with no scan at all, this is an error.
unsigned scan_index(const CRef& r, const CContext* ctx, const CEle& e)
{
    unsigned j = r.tj ? index_value(r.tj, ctx) : ctx->j;
    if (j == none) {
        if (e.nScan() != 1)
            throw CError("ref_val: in scanwise operation missing j");
        j = 0;
    }
    if (j >= e.nScan())
        throw CError("ref_val: invalid scan index j=" + strg(j));
    return j;
}

// x or y of scan s, as the context requires.
void point_val(const CRef& r, const CScan& s, CTOut* ret, const CContext* ctx)
{
    const std::vector<double>& v = r.var == _X ? s.x : s.y;
    const unsigned n = s.size();
    if (ctx->reqDim == _1) {
        unsigned i = r.ti ? index_value(r.ti, ctx) : ctx->i;
        if (i == none)
            throw CError("ref_val: in pointwise operation missing i");
        if (i >= n)
            throw CError("i out of range");
        set_number(ret, v[i]);
    } else if (ctx->reqDim == _VI) {
        // Without point index, whole_scan_values reads the scan (ref_val).
        std::vector<double> out;
        reserve_from_spares(&out, ctx->nv);
        out.resize(ctx->nv);
        // Each index expression is evaluated for one point on a copy of the context, so the
        // caller's context keeps its reqDim and i.
        CContext pc = *ctx;
        pc.reqDim = _1;
        for (unsigned m = 0; m < ctx->nv; ++m) {
            pc.i = m;
            // For y[,,4-i] on five points the indices run 4, 3, 2, 1, 0. Each index is checked
            // against the scan; nv itself need not equal the length of the scan.
            unsigned ii = index_value(r.ti, &pc);
            if (ii >= n)
                throw CError("i out of range");
            out[m] = v[ii];
        }
        ret->typ = _OVD;
        // ret is changed after the last index has passed its check, so a bad index leaves it as it
        // was. The swap puts the former storage of ret into out, which becomes a spare.
        ret->vd.swap(out);
        give_back(&out);
    } else {
        throw CError("ref_val " + r.ref_info() +
                     ": data value not available as a function of t");
    }
}

void data_file_val(const CRef& r, const COld& d, unsigned j, CTOut* ret, const CContext* ctx)
{
    switch (r.var) {
    case _X:
    case _Y:
        point_val(r, d.VS[j], ret, ctx);
        return;
    case _Z:
        // The coordinate must exist both in the declaration of the file and in the scan itself,
        // since their counts can differ.
        if (r.num >= d.nZ() || r.num >= d.VS[j].z.size())
            throw CError("invalid z ref(" + r.ref_info() + ") in data file");
        set_number(ret, d.VS[j].z[r.num]);
        return;
    case _NI:
        set_number(ret, d.VS[j].size());
        return;
    default:
        throw CError("invalid ref(" + r.ref_info() + ") in data file");
    }
}

void curve_file_val(const CRef& r, const COlc& c, unsigned k, unsigned j, CTOut* ret)
{
    const CCurve& cu = c.VC[j];
    switch (r.var) {
    case _FP:
        if (r.num >= c.PCo.size() || r.num >= cu.P.size())
            throw CError("invalid p ref(" + r.ref_info() + ") in curve file");
        set_number(ret, cu.P[r.num]);
        return;
    case _FM:
        if (r.num > 2)
            throw CError("invalid fm ref(" + r.ref_info() + ") in curve file");
        set_number(ret, cu.Quality[r.num]);
        return;
    case _Z:
        if (r.num >= c.nZ() || r.num >= cu.z.size())
            throw CError("invalid z ref(" + r.ref_info() + ") in curve file");
        set_number(ret, cu.z[r.num]);
        return;
    case _FC:
        // The result is a function, not a number: it points to the curve file itself, so the file
        // has to outlive the result.
        ret->typ = _OF;
        ret->cr.fc = &c;
        ret->cr.j = j;
        ret->cr.k = k;
        return;
    default:
        throw CError("invalid ref(" + r.ref_info() + ") in curve file");
    }
}

// The file that the reference reads, after its index.
const CEle& file_of(const CRef& r, const CContext* ctx, unsigned* k)
{
    *k = r.tk ? index_value(r.tk, ctx) : ctx->k;
    // none is larger than any file index, so a reference without k in a context without k ends
    // here too.
    if (*k >= NOlm::MOM.size())
        throw CError("ref_val: invalid file index k=" + strg(*k));
    return NOlm::MOM[*k];
}

[[noreturn]] void no_data_file(const CRef& r, const CEle& e)
{
    if (e.C())
        throw CError("invalid ref(" + r.ref_info() + ") in curve file");
    throw CError("BUG ref->eval unexpected else");
}

}  // namespace

const std::vector<double>* whole_scan_values(const CRef& r, const CContext* ctx)
{
    // Null is no failure: it tells ref_val to go on by itself. Once past this test, a bad file,
    // scan or length throws.
    if ((r.var != _X && r.var != _Y) || ctx->reqDim != _VI || r.ti)
        return nullptr;
    unsigned k;
    const CEle& e = file_of(r, ctx, &k);
    const unsigned j = scan_index(r, ctx, e);
    const COld* d = e.D();
    if (!d)
        no_data_file(r, e);
    const CScan& s = d->VS[j];
    const unsigned n = s.size();
    // The length must match exactly here. With nv = 3, y[,1] on a scan of four points fails, while
    // y[,1,i] goes through point_val and reads the first three.
    if (ctx->nv != n)
        throw CError("ref_val " + r.ref_info() + ": requested vec(" + strg(ctx->nv) +
                     "), found vec(" + strg(n) + ")");
    return r.var == _X ? &s.x : &s.y;
}

void CRef::ref_val(CTOut* ret, const CContext* ctx) const
{
    if (var == _K || var == _J || var == _I) {
        context_index_val(*this, ret, ctx);
        return;
    }
    if (const std::vector<double>* v = whole_scan_values(*this, ctx)) {
        ret->typ = _OVD;
        reserve_from_spares(&ret->vd, v->size());
        ret->vd.assign(v->begin(), v->end());
        return;
    }
    unsigned k;
    const CEle& e = file_of(*this, ctx, &k);
    unsigned j = none;
    if (needs_scan(var)) {
        j = scan_index(*this, ctx, e);
        // x and y keep their point index, which point_val evaluates; for the others it would have
        // no meaning and is refused.
        if (var != _X && var != _Y)
            refuse_point_index(*this);
    } else {
        if (tj)
            throw CError("ref_val: j=" + ref_info() +
                         " provided though operarion is not scanwise");
        refuse_point_index(*this);
        // nj is answered before data and curve files are told apart, so it works for both.
        if (var == _NJ) {
            set_index(ret, e.nScan());
            return;
        }
    }
    if (const COld* d = e.D())
        data_file_val(*this, *d, j, ret, ctx);
    else if (const COlc* c = e.C())
        curve_file_val(*this, *c, k, j, ret);
    else
        no_data_file(*this, e);
}
