// Evaluation of expression trees: node kinds, operators over numbers and vectors, entry points.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/error.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "expr/eval_detail.h"
#include "expr/func.h"
#include "expr/functions.h"
#include "expr/operator_chain.h"
#include "expr/tree.h"

bool allow_slow_conv = true;

namespace {

// Curve files may call curve files; a formula that calls itself, directly
// or through others, stops at this depth instead of exhausting the stack.
constexpr unsigned max_curve_depth = 20;
thread_local unsigned curve_depth = 0;

class CurveCallDepth {
public:
    CurveCallDepth()
    {
        if (curve_depth >= max_curve_depth)
            throw CError("curve calls nested deeper than " + strg(max_curve_depth) +
                         " levels (does a curve formula call itself?)");
        ++curve_depth;
    }
    ~CurveCallDepth() { --curve_depth; }
    CurveCallDepth(const CurveCallDepth&) = delete;
    CurveCallDepth& operator=(const CurveCallDepth&) = delete;
};

void set_number(CTOut* ret, double v)
{
    ret->typ = _OD;
    ret->d = v;
    ret->vd.clear();
}

// The result is the vector in buf, whose storage ret takes over; buf is an
// operand of this node, used up.
void take_vector(CTOut* ret, std::vector<double>& buf)
{
    ret->typ = _OVD;
    ret->vd.swap(buf);
}

[[noreturn]] void no_kernel(const CFunc* f, unsigned n)
{
    throw CError("function " + f->s + " cannot be evaluated with " + strg(n) +
                 " numeric argument(s)");
}

// ---- Kernels evaluated in line ----
//
// The arithmetic operators, "sqr", "^" with an integer exponent and
// "cauchy" of one width run in loops of their own, with the guards of
// their catalogue functions; every other entry is called once per value. A node chooses its loop once:
// vector with vector, vector with number or number with vector.

enum class Inline2 { none, add, sub, mul, div, pow, cauchy };

Inline2 inline_kernel(func_f2 f)
{
    if (f == func_add)
        return Inline2::add;
    if (f == func_sub)
        return Inline2::sub;
    if (f == func_mul)
        return Inline2::mul;
    if (f == func_div)
        return Inline2::div;
    if (f == func_pow)
        return Inline2::pow;
    if (f == func_cauchy)
        return Inline2::cauchy;
    return Inline2::none;
}

// The element at m of an operand: a vector's element or the number.
template <bool Vector>
struct Operand {
    const double* v;
    double d;
    double operator[](size_t m) const { return Vector ? v[m] : d; }
};

template <bool VA, bool VB, class Op>
void loop2(Operand<VA> a, Operand<VB> b, double* out, size_t n, Op op)
{
    for (size_t m = 0; m < n; ++m)
        out[m] = op(a[m], b[m]);
}

// a * a is the correctly rounded square; std::pow(a, 2) is within about
// half a unit in the last place of the exact square, so the two agree
// wherever the exact square lies clearly nearer to a * a than to its
// neighbour. Elsewhere, and for results beyond the normal range, pow is
// called, so that every value stays the one pow gives.
double square_as_pow(double a)
{
    const double p = a * a;
    if (!(p >= 0x1p-960 && p <= 0x1p+1000))
        return std::pow(a, 2.0);
    // The exact error of the product (Dekker's product by Veltkamp's split)
    // against half a unit in the last place of p, 2^(exponent of p - 53).
    const double split = 134217729.0 * a;
    const double hi = split - (split - a), lo = a - hi;
    const double err = ((hi * hi - p) + 2 * hi * lo) + lo * lo;
    std::uint64_t bits;
    std::memcpy(&bits, &p, sizeof bits);
    bits = (bits & 0x7FF0000000000000ull) - (std::uint64_t{53} << 52);
    double half_ulp;
    std::memcpy(&half_ulp, &bits, sizeof half_ulp);
    return std::fabs(err) < 0.8 * half_ulp ? p : std::pow(a, 2.0);
}

template <bool VA, bool VB>
bool loop_inline(Inline2 k, Operand<VA> a, Operand<VB> b, double* out, size_t n)
{
    switch (k) {
    case Inline2::add:
        loop2(a, b, out, n, [](double x, double y) { return x + y; });
        return true;
    case Inline2::sub:
        loop2(a, b, out, n, [](double x, double y) { return x - y; });
        return true;
    case Inline2::mul:
        loop2(a, b, out, n, [](double x, double y) { return x * y; });
        return true;
    case Inline2::div:
        loop2(a, b, out, n, [](double x, double y) { return y == 0 ? 0 : x / y; });
        return true;
    case Inline2::pow:
        // Only with one integer exponent for all elements: no negative-base
        // guard is needed then, and 0^b, b <= 0, stays 0.
        if (VB || b.d != std::trunc(b.d) || std::fabs(b.d) > 2147483647.0)
            return false;
        if (b.d == 2)
            loop2(a, b, out, n, [](double x, double) { return square_as_pow(x); });
        else if (b.d <= 0)
            loop2(a, b, out, n, [](double x, double y) { return x == 0 ? 0 : std::pow(x, y); });
        else
            loop2(a, b, out, n, [](double x, double y) { return std::pow(x, y); });
        return true;
    case Inline2::cauchy:
        // Only with one width s for all elements: the quotient of
        // func_cauchy with its factor computed once.
        if (VB)
            return false;
        if (b.d == 0) {
            loop2(a, b, out, n, [](double, double) { return 0.0; });
        } else {
            const double h = cauchy_height(b.d), s2 = b.d * b.d;
            loop2(a, b, out, n, [h, s2](double x, double) { return h / (x * x + s2); });
        }
        return true;
    case Inline2::none:
        break;
    }
    return false;
}

template <bool VA, bool VB>
void loop_kernel(const CFunc* f, Operand<VA> a, Operand<VB> b, double* out, size_t n)
{
    if (!loop_inline(inline_kernel(f->f2), a, b, out, n))
        loop2(a, b, out, n, f->f2);
}

// An operand of an operator node: a result of its own, or the x or y
// values of a scan that a whole-scan reference reads where they stand.
struct Arg {
    CTOut r;                                    // the result, unless view is set
    const std::vector<double>* view = nullptr;  // values read in place; not owned

    bool is_vector() const { return view || r.typ == _OVD; }
    bool is_number() const { return !view && r.is_number(); }
    const double* data() const { return view ? view->data() : r.vd.data(); }
    size_t size() const { return view ? view->size() : r.vd.size(); }
};

// Where a vector result of n values goes: the storage of the first operand
// with a vector of its own, which the node uses up, else spare storage.
// Every kernel reads the operands at position m before it writes there.
std::vector<double>& output(Arg* a, unsigned narg, size_t n, std::vector<double>& spare)
{
    for (unsigned m = 0; m < narg; ++m)
        if (!a[m].view && a[m].r.typ == _OVD)
            return a[m].r.vd;
    reserve_from_spares(&spare, n);
    spare.resize(n);
    return spare;
}

void apply1(const CFunc* f, Arg& a, std::vector<double>& spare, CTOut* ret)
{
    if (!f->f1)
        no_kernel(f, 1);
    if (a.is_number()) {
        set_number(ret, f->f1(a.r.d));
    } else if (a.is_vector()) {
        const size_t n = a.size();
        std::vector<double>& out = output(&a, 1, n, spare);
        const double* v = a.data();
        double* o = out.data();
        if (f->f1 == func_sqr)
            for (size_t m = 0; m < n; ++m)
                o[m] = v[m] * v[m];
        else if (f->f1 == func_neg)
            for (size_t m = 0; m < n; ++m)
                o[m] = -v[m];
        else
            for (size_t m = 0; m < n; ++m)
                o[m] = f->f1(v[m]);
        take_vector(ret, out);
    } else {
        throw CError("OP(1) invalid typ");
    }
}

void apply2(const CFunc* f, Arg a[2], std::vector<double>& spare, CTOut* ret)
{
    if (!f->f2)
        no_kernel(f, 2);
    const bool va = a[0].is_vector(), vb = a[1].is_vector();
    if ((!va && !a[0].is_number()) || (!vb && !a[1].is_number()))
        throw CError("OP(2) invalid typ");
    if (!va && !vb) {
        set_number(ret, f->f2(a[0].r.d, a[1].r.d));
        return;
    }
    if (va && vb && a[0].size() != a[1].size())
        throw CError("OP(2) vectors have different size");
    const size_t n = va ? a[0].size() : a[1].size();
    std::vector<double>& out = output(a, 2, n, spare);
    if (va && vb)
        loop_kernel(f, Operand<true>{a[0].data(), 0}, Operand<true>{a[1].data(), 0}, out.data(), n);
    else if (va)
        loop_kernel(f, Operand<true>{a[0].data(), 0}, Operand<false>{nullptr, a[1].r.d},
                    out.data(), n);
    else
        loop_kernel(f, Operand<false>{nullptr, a[0].r.d}, Operand<true>{a[1].data(), 0},
                    out.data(), n);
    take_vector(ret, out);
}

void apply3(const CFunc* f, Arg a[3], std::vector<double>& spare, CTOut* ret)
{
    if (!f->f3)
        no_kernel(f, 3);
    if (a[0].is_number() && a[1].is_number() && a[2].is_number()) {
        set_number(ret, f->f3(a[0].r.d, a[1].r.d, a[2].r.d));
        return;
    }
    bool any_vector = false;
    size_t n = 0;
    for (int m = 0; m < 3; ++m) {
        if (a[m].is_vector()) {
            if (any_vector && a[m].size() != n)
                throw CError("OP(3) vectors have different size");
            any_vector = true;
            n = a[m].size();
        } else if (!a[m].is_number()) {
            throw CError("OP(3) invalid typ");
        }
    }
    // Each operand as a pointer and a stride: 1 for a vector, 0 for a number.
    const double* p[3];
    size_t stride[3];
    for (int m = 0; m < 3; ++m) {
        const bool v = a[m].is_vector();
        p[m] = v ? a[m].data() : &a[m].r.d;
        stride[m] = v ? 1 : 0;
    }
    std::vector<double>& out = output(a, 3, n, spare);
    for (size_t q = 0; q < n; ++q)
        out[q] = f->f3(p[0][q * stride[0]], p[1][q * stride[1]], p[2][q * stride[2]]);
    take_vector(ret, out);
}

// A kernel of a number and a vector ("in"): the second argument is taken
// whole (a number as a vector of one), the first element by element.
void apply_tv(const CFunc* f, Arg a[2], std::vector<double>& spare, CTOut* ret)
{
    if ((!a[0].is_vector() && !a[0].is_number()) || (!a[1].is_vector() && !a[1].is_number()))
        throw CError("OP(2) invalid typ");
    const std::vector<double> set = a[1].is_vector()
                                        ? std::vector<double>(a[1].data(), a[1].data() + a[1].size())
                                        : std::vector<double>{a[1].r.d};
    if (a[0].is_number()) {
        set_number(ret, f->f2tv(a[0].r.d, set));
        return;
    }
    const size_t n = a[0].size();
    std::vector<double>& out = output(a, 1, n, spare);
    const double* v = a[0].data();
    for (size_t m = 0; m < n; ++m)
        out[m] = f->f2tv(v[m], set);
    take_vector(ret, out);
}

// The result of operand t of an operator node: x and y of a whole scan are
// read where they stand.
void operand_val(const CTree& t, Arg* a, const CContext* ctx)
{
    if (t.typ == _REF)
        a->view = whole_scan_values(*t.ref, ctx);
    if (!a->view)
        t.tree_val(&a->r, ctx);
}

// Operator node applied to its operands into *ret; with first_done the
// first operand's result is in *ret already.
void apply_node(const CTree& node, bool first_done, CTOut* ret, const CContext* ctx)
{
    Arg a[CTree::maxarg];
    if (first_done)
        std::swap(a[0].r, *ret);
    for (unsigned m = first_done ? 1 : 0; m < node.narg; ++m)
        operand_val(*node.arg[m], &a[m], ctx);
    const CFunc* f = node.fun;
    std::vector<double> spare;
    if (f->f2tv && node.narg == 2)
        apply_tv(f, a, spare, ret);
    else if (node.narg == 1)
        apply1(f, a[0], spare, ret);
    else if (node.narg == 2)
        apply2(f, a, spare, ret);
    else if (node.narg == 3)
        apply3(f, a, spare, ret);
    else
        throw CError("BUG: tree_val(OP) with " + strg(node.narg) + " arguments");
    for (unsigned m = 0; m < node.narg; ++m)
        give_back(&a[m].r.vd);
    give_back(&spare);
}

void op_val(const CTree& node, CTOut* ret, const CContext* ctx)
{
    along_operator_chain(node, [ret, ctx](const CTree& op, bool first_done) {
        apply_node(op, first_done, ret, ctx);
    });
}

// A curve file called as a function: its formula at the argument values.
void curve_call_val(const CTree& node, CTOut* ret, const CContext* ctx)
{
    CTOut c;
    node.ref->ref_val(&c, ctx);
    if (c.typ != _OF)
        throw CError("unexpected return type in function reference");
    CTOut a;
    node.arg[0]->tree_val(&a, ctx);
    std::vector<double> args;
    if (a.is_number())
        args.assign(1, a.d);
    else if (a.typ == _OVD)
        args.swap(a.vd);
    else
        throw CError("argument of curve call got " + a.info());
    if (!c.cr.fc->T)
        throw CError("curve file " + strg(c.cr.k) + " has no formula");
    CurveCallDepth depth;
    CContext cc(c.cr.k, c.cr.j, CContext::none);
    cc.fargs = &args;
    cc.reqDim = _VT;
    c.cr.fc->T->tree_val(ret, &cc);
    give_back(&args);
    if (a.is_number() && ret->typ == _OVD)
        set_number(ret, value_at(*ret, 0, "curve call"));
}

}  // namespace

double value_at(const CTOut& out, size_t i, const char* what)
{
    if (out.is_number())
        return out.d;
    if (out.typ == _OVD && i < out.vd.size())
        return out.vd[i];
    throw CError(std::string(what) + ": no value at position " + strg(static_cast<unsigned>(i)) +
                 " in " + out.info());
}

unsigned index_of(double v)
{
    const double r = v + 0.5;
    if (std::isnan(r))
        throw CError("index is not a number");
    // Beyond the 32-bit range every value is an invalid index: saturate
    // there, instead of wrapping round onto a valid one.
    if (r >= 4294967296.0 || r <= -2147483648.0)
        return static_cast<unsigned>(-1);
    return static_cast<unsigned>(static_cast<std::int64_t>(r));
}

void CTree::tree_val(CTOut* ret, const CContext* ctx) const
{
    switch (typ) {
    case _VAL:
        set_number(ret, val);
        return;
    case _FARG:
        if (!ctx->fargs)
            throw CError("BUG: tree_val with *fargs=0");
        ret->typ = _OVD;
        reserve_from_spares(&ret->vd, ctx->fargs->size());
        ret->vd.assign(ctx->fargs->begin(), ctx->fargs->end());
        return;
    case _REF:
        ref->ref_val(ret, ctx);
        return;
    case _OP:
        op_val(*this, ret, ctx);
        return;
    case _FRF:
        curve_call_val(*this, ret, ctx);
        return;
    case _CONV:
    case _DIRAC:
        conv_dirac_val(*this, ret, ctx);
        return;
    case _NOTREE:
        throw CError("BUG: tree_val(tree_typ=NOTREE)");
    }
    throw CError("BUG: tree_val(tree_typ=UNDEF)");
}

void CTree::tree_uival(unsigned* ret, const CContext* ctx) const
{
    CTOut r;
    tree_val(&r, ctx);
    if (!r.is_number())
        throw CError("tree_uival got " + r.info());
    *ret = index_of(r.d);
}

void CTree::tree_point_val(double* ret, unsigned k, unsigned j, unsigned i) const
{
    CContext ctx(k, j, i);
    CTOut r;
    tree_val(&r, &ctx);
    if (!r.is_number())
        throw CError("tree_point_val got " + r.info());
    *ret = r.d;
}

void CTree::tree_vec_val(std::vector<double>* ret, unsigned k, unsigned j) const
{
    CContext ctx(k, j, CContext::none);
    ctx.nv = static_cast<unsigned>(ret->size());
    ctx.reqDim = _VI;
    CTOut r;
    tree_val(&r, &ctx);
    if (r.typ == _OVD) {
        ret->swap(r.vd);
        give_back(&r.vd);
    } else if (r.is_number()) {
        ret->assign(ret->size(), r.d);
    } else {
        throw CError("tree_vec_val got " + r.info());
    }
}

void CTree::tree_curve_val_vec(std::vector<double>* ret, const std::vector<double>& fargs,
                               unsigned k, unsigned j) const
{
    ret->resize(fargs.size());
    CContext ctx(k, j, CContext::none);
    CTOut r;
    if (has_farg) {
        ctx.fargs = &fargs;
        ctx.reqDim = _VT;
        tree_val(&r, &ctx);
        if (r.typ != _OVD)
            throw CError("tree_curve_val (vec) got " + r.info());
        ret->swap(r.vd);
        give_back(&r.vd);
    } else {
        tree_val(&r, &ctx);
        if (!r.is_number())
            throw CError("tree_curve_val (sca) got " + r.info());
        ret->assign(ret->size(), r.d);
    }
}

double CTree::tree_curve_val_sca(double t, unsigned k, unsigned j) const
{
    std::vector<double> ret;
    tree_curve_val_vec(&ret, std::vector<double>(1, t), k, j);
    if (ret.empty())
        throw CError("tree_curve_val (sca) got an empty vector");
    return ret[0];
}
