// Evaluation of convolutions and Dirac deltas against the resolution file of a curve file.
#include <cmath>
#include <cstring>
#include <exception>

#include "core/error.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "core/line_input.h"
#include "expr/eval_detail.h"
#include "expr/tree.h"

namespace {

constexpr unsigned none = CContext::none;

// The resolution scan of one evaluation, checked and measured.
struct Resolution {
    unsigned kconv = none;        // resolution file; none: no resolution
    unsigned jconv = none;        // its scan
    const CScan* sv = nullptr;    // that scan
    std::vector<double> w;        // integration weight of each point
    double norm = 0;              // sum of y * w
    double step = 0;              // common step of arguments and resolution; 0: none
};

// The step of equidistant arguments, or 0.
double argument_step(const std::vector<double>& t)
{
    const size_t n = t.size();
    if (n < 2)
        return 0;
    double step = (t[n - 1] - t[0]) / (n - 1);
    if (step < 0)
        return 0;
    for (size_t m = 1; m < n; ++m)
        if (std::fabs(t[m] - t[m - 1] - step) > step * 1e-8)
            return 0;
    return step;
}

std::string res_name(const Resolution& r)
{
    return "Resolution " + strg(r.kconv) + ", scan " + strg(r.jconv);
}

void weigh(Resolution& r)
{
    const std::vector<double>& x = r.sv->x;
    const size_t n = x.size();
    r.w.resize(n);
    r.w[0] = x[1] - x[0];
    r.w[n - 1] = x[n - 1] - x[n - 2];
    for (size_t m = 1; m + 1 < n; ++m)
        r.w[m] = (x[m + 1] - x[m - 1]) / 2;
    if (!(r.w[0] > 0) || !(r.w[n - 1] > 0))
        throw CError(res_name(r) + ", not ordered in x");
    for (size_t m = 1; m + 1 < n; ++m)
        if (!(r.w[m] > 0))
            throw CError(res_name(r) + ", not ordered in x");
    r.norm = 0;
    for (size_t m = 0; m < n; ++m)
        r.norm += r.sv->y[m] * r.w[m];
    if (!(r.norm > 0))
        throw CError(res_name(r) + ", has non-positive norm " + strg(r.norm));
}

// The resolution of the curve file of ctx, if it has one.
Resolution resolution(const CContext* ctx)
{
    Resolution r;
    if (ctx->k >= NOlm::MOM.size() || !NOlm::MOM[ctx->k].C())
        return r;
    r.kconv = NOlm::MOM[ctx->k].C()->kconv;
    if (r.kconv == none)
        return r;
    r.jconv = CTree::setConvJ(ctx->k, ctx->j, r.kconv);
    r.step = argument_step(*ctx->fargs);
    const COld* d = NOlm::MOM[r.kconv].D();
    if (!d)
        throw CError("Resolution " + strg(r.kconv) + "is not a data file");
    r.sv = &d->VS[r.jconv];
    const unsigned nres = r.sv->size();
    if (nres < 2)
        throw CError(res_name(r) + ", has only " + strg(nres) + " points");
    weigh(r);
    for (unsigned m = 1; m < nres && r.step != 0; ++m)
        if (std::fabs(r.sv->x[m] - r.sv->x[m - 1] - r.step) > r.step * 1e-8)
            r.step = 0;
    if (r.step == 0 && !allow_slow_conv)
        throw CError("not equidistant and slow convolution not allowed");
    return r;
}

// The resolution's y interpolated at u; 0 outside the scan.
double resolution_at(const CScan& sv, double u)
{
    if (std::isnan(u))
        return u;
    std::vector<double> yy;
    sv.intpol(std::vector<double>(1, u), yy);
    return yy[0];
}

double scalar_of(const CTree& t, const CContext* ctx, const char* complaint)
{
    CTOut s;
    t.tree_val(&s, ctx);
    if (!s.is_number())
        throw CError(complaint);
    return s.d;
}

void dirac_val(const CTree& node, const Resolution& r, CTOut* ret, const CContext* ctx)
{
    const double s = scalar_of(*node.arg[0], ctx, "dirac function requires scalar argument");
    const std::vector<double>& t = *ctx->fargs;
    for (size_t i = 0; i < t.size(); ++i) {
        if (!r.sv)
            ret->vd[i] = std::fabs(t[i] - s) < 0.01 ? 100 : 0;
        else
            ret->vd[i] = resolution_at(*r.sv, t[i] - s) / r.norm;
    }
}

// The data of one numerical convolution, passed through GSL.
struct ConvDatTyp {
    const CScan* sv;                   // the resolution scan
    unsigned nv;                       // its number of points
    double t;                          // argument minus shift of the value computed
    CContext cvctx;                    // context of the convoluted function
    CTOut r;                           // its values
    PTree arg;                         // the convoluted function
    std::vector<double> targ;          // the one argument t - u
    std::exception_ptr error;          // first failure inside the integrand
};

// Integrand g(t - u) R(u). Errors must not cross the C code of GSL: the
// first one is kept and thrown again after the integration.
double tree_conv_eval(double u, void* data)
{
    ConvDatTyp* cd = static_cast<ConvDatTyp*>(data);
    if (cd->error)
        return 0;
    try {
        if (u < cd->sv->x[0] || u > cd->sv->x[cd->nv - 1])
            throw CError("unexpected behavior of gsl: integration variable oor");
        cd->targ.assign(1, cd->t - u);
        cd->cvctx.fargs = &cd->targ;
        cd->arg->tree_val(&cd->r, &cd->cvctx);
        return value_at(cd->r, 0, "conv") * resolution_at(*cd->sv, u);
    } catch (...) {
        cd->error = std::current_exception();
        return 0;
    }
}

void conv_integrate(const CTree& node, const Resolution& r, double s, CTOut* ret,
                    const CContext* ctx)
{
    const std::vector<double>& t = *ctx->fargs;
    ConvDatTyp cd{r.sv, r.sv->size(), 0, *ctx, CTOut(), node.arg[0], {}, nullptr};
    for (size_t i = 0; i < t.size(); ++i) {
        cd.t = t[i] - s;
        const double epsrel = NRead::dofmac("\\cv_epsrel");
        const double epsabs = NRead::dofmac("\\cv_epsabs");
        const int mode = NRead::iofmac("\\cv_mode");
        const double v = mystd::Integrate(tree_conv_eval, &cd, r.sv->x[0],
                                          r.sv->x[cd.nv - 1], static_cast<unsigned>(mode),
                                          epsabs, epsrel);
        if (cd.error)
            std::rethrow_exception(cd.error);
        ret->vd[i] = v / r.norm;
    }
}

// Four doubles, added and multiplied element by element as four scalars
// would be (no fused multiply-add), in vector registers where the
// processor has them.
typedef double Quad __attribute__((vector_size(32)));

// sum[i] = g[i + nres - 1] y[0] + g[i + nres - 2] y[1] + ..., added up in
// that order from 0. Sixteen elements are summed at once, their running
// sums kept in registers over the whole resolution; the same function is
// built for processors with AVX, chosen when the program starts.
__attribute__((target_clones("avx", "default")))
void discrete_sum(const double* g, const double* y, size_t nres, double* sum, size_t n)
{
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        Quad a0 = {}, a1 = {}, a2 = {}, a3 = {};
        const double* gi = g + i + nres - 1;
        for (size_t m = 0; m < nres; ++m) {
            const Quad ym = {y[m], y[m], y[m], y[m]};
            const double* gm = gi - m;
            Quad v0, v1, v2, v3;
            std::memcpy(&v0, gm, sizeof v0);
            std::memcpy(&v1, gm + 4, sizeof v1);
            std::memcpy(&v2, gm + 8, sizeof v2);
            std::memcpy(&v3, gm + 12, sizeof v3);
            a0 += v0 * ym;
            a1 += v1 * ym;
            a2 += v2 * ym;
            a3 += v3 * ym;
        }
        std::memcpy(sum + i, &a0, sizeof a0);
        std::memcpy(sum + i + 4, &a1, sizeof a1);
        std::memcpy(sum + i + 8, &a2, sizeof a2);
        std::memcpy(sum + i + 12, &a3, sizeof a3);
    }
    for (; i < n; ++i) {
        double acc = 0;
        for (size_t m = 0; m < nres; ++m)
            acc += g[i + nres - 1 - m] * y[m];
        sum[i] = acc;
    }
}

// Equidistant arguments and resolution: one evaluation on n + nres - 1
// arguments, then a discrete sum.
void conv_fast(const CTree& node, const Resolution& r, double s, CTOut* ret,
               const CContext* ctx)
{
    const std::vector<double>& t = *ctx->fargs;
    const CScan& sv = *r.sv;
    const size_t n = t.size(), nres = sv.x.size();
    std::vector<double> u;
    reserve_from_spares(&u, n + nres - 1);
    u.resize(n + nres - 1);
    for (size_t q = 0; q < u.size(); ++q)
        u[q] = t[0] - sv.x[0] - s + (static_cast<double>(q) - static_cast<double>(nres) + 1) * r.step;
    CContext c = *ctx;
    c.fargs = &u;
    CTOut g;
    node.arg[0]->tree_val(&g, &c);
    if (g.typ == _OVD && g.vd.size() >= u.size()) {
        // The usual case, where a fit with resolution spends its time:
        // without a check per term; every element sums its terms in the
        // order m = 0, 1, ..., so the values are those of the loop below.
        discrete_sum(g.vd.data(), sv.y.data(), nres, ret->vd.data(), n);
        for (size_t i = 0; i < n; ++i)
            ret->vd[i] = ret->vd[i] * r.step / r.norm;
    } else {
        for (size_t i = 0; i < n; ++i) {
            double sum = 0;
            for (size_t m = 0; m < nres; ++m)
                sum += value_at(g, i + nres - 1 - m, "conv") * sv.y[m];
            ret->vd[i] = sum * r.step / r.norm;
        }
    }
    give_back(&g.vd);
    give_back(&u);
}

// Arguments or resolution not equidistant: one evaluation per resolution point.
void conv_slow(const CTree& node, const Resolution& r, double s, CTOut* ret,
               const CContext* ctx)
{
    const std::vector<double>& t = *ctx->fargs;
    const CScan& sv = *r.sv;
    std::vector<double> u(t.size());
    CContext c = *ctx;
    c.fargs = &u;
    CTOut g;
    for (size_t m = 0; m < sv.x.size(); ++m) {
        for (size_t i = 0; i < t.size(); ++i)
            u[i] = t[i] - sv.x[m] - s;
        node.arg[0]->tree_val(&g, &c);
        for (size_t i = 0; i < t.size(); ++i)
            ret->vd[i] += value_at(g, i, "conv") * sv.y[m] * r.w[m] / r.norm;
    }
}

void conv_val(const CTree& node, const Resolution& r, CTOut* ret, const CContext* ctx)
{
    if (node.narg != 2)
        throw CError("BUG: convolution requires 2 args");
    const double s = scalar_of(*node.arg[1], ctx, "2nd arg of conv must be scalar shift");
    if (!r.sv) {
        CTOut g;
        node.arg[0]->tree_val(&g, ctx);
        for (size_t i = 0; i < ret->vd.size(); ++i)
            ret->vd[i] = value_at(g, i, "conv");
    } else if (NRead::iofmac("\\cv_mode") != -1) {
        conv_integrate(node, r, s, ret, ctx);
    } else if (r.step != 0) {
        conv_fast(node, r, s, ret, ctx);
    } else {
        conv_slow(node, r, s, ret, ctx);
    }
}

}  // namespace

void conv_dirac_val(const CTree& node, CTOut* ret, const CContext* ctx)
{
    if (!ctx->fargs)
        throw CError("BUG: treeval(conv,dirac) with *fargs=0");
    ret->typ = _OVD;
    reserve_from_spares(&ret->vd, ctx->fargs->size());
    ret->vd.assign(ctx->fargs->size(), 0.0);
    const Resolution r = resolution(ctx);
    if (node.typ == _DIRAC)
        dirac_val(node, r, ret, ctx);
    else if (node.typ == _CONV)
        conv_val(node, r, ret, ctx);
    else
        throw CError("FATAL: unexpected typ");
}

unsigned CTree::setConvJ(unsigned k, unsigned j, unsigned kconv)
{
    if (kconv == none)
        return none;
    if (k >= NOlm::MOM.size())
        throw CError("invalid k");
    if (j >= NOlm::MOM[k].nScan())
        throw CError("invalid j");
    if (kconv >= NOlm::MOM.size())
        throw CError("invalid kconv");
    const unsigned nres = NOlm::MOM[kconv].nScan();
    if (nres == 1)
        return 0;
    if (nres == NOlm::MOM[k].nScan())
        return j;
    throw CError("cannot convolute file " + strg(k) + " with resolution " + strg(kconv) +
                 ": number of scans does not match");
}
