// Names and units of results: the coordinate that an expression tree or a reference gives for file k.
//
// A coordinate belongs to a file, not to a scan, so only the file index of
// a reference matters here; the catalogue's entries say how operators and
// functions combine the coordinates of their arguments (func_units.cpp).
#include <string>
#include <utility>

#include "core/error.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "expr/func.h"
#include "expr/operator_chain.h"
#include "expr/tree.h"

namespace {

// The file that reference r reads for file k of the command.
unsigned coord_file(const CRef& r, unsigned k)
{
    if (r.tk) {
        CContext ctx(k, CContext::none, CContext::none);
        r.tk->tree_uival(&k, &ctx);
    }
    // A k without a file index subtree comes from the command; it is
    // checked too, so that a wrong one is an error and not a stray read.
    if (k >= NOlm::MOM.size())
        throw CError("coord: file index " + strg(k) + "invalid, maximum is " +
                     strg(static_cast<int>(NOlm::MOM.size()) - 1));
    return k;
}

void data_file_coord(const CRef& r, const COld& d, unsigned k, CCoord* ret)
{
    switch (r.var) {
    case _X:
        *ret = d.xco;
        return;
    case _Y:
        *ret = d.yco;
        return;
    case _Z:
        if (r.num >= d.ZCo.size())
            throw CError("coord: " + strg(r.num) + " undefined");
        *ret = d.ZCo[r.num];
        return;
    case _NJ:
        *ret = CCoord("#scans", "");
        return;
    case _NI:
        *ret = CCoord("#points", "");
        return;
    default:
        throw CError("coord: ref " + r.ref_info() + " not allowed in data file " + strg(k));
    }
}

void curve_file_coord(const CRef& r, const COlc& c, unsigned k, CCoord* ret)
{
    switch (r.var) {
    case _Z:
        if (r.num >= c.ZCo.size())
            throw CError("coord: " + strg(r.num) + " undefined");
        *ret = c.ZCo[r.num];
        return;
    case _FP:
        if (r.num >= c.PCo.size())
            throw CError("coord: " + r.ref_info() + " undefined");
        *ret = c.PCo[r.num];
        return;
    case _FM:
        *ret = CCoord("fqi_" + strg(r.num), "");
        return;
    case _FC:
        *ret = CCoord(c.expr, "");
        return;
    case _NJ:
        *ret = CCoord("#scans", "");
        return;
    case _NI:
        throw CError("coord: curv:ref " + r.ref_info() + " nyi");
    default:
        throw CError("coord: ref " + r.ref_info() + " not allowed in curve file " + strg(k));
    }
}

// The coordinate of operator node op from those of its operands into
// *ret; with first_done the first operand's coordinate is in *ret already.
void op_coord(const CTree& op, bool first_done, CCoord* ret, unsigned k)
{
    CCoord c[CTree::maxarg];
    if (first_done)
        c[0] = std::move(*ret);
    for (unsigned m = first_done ? 1 : 0; m < op.narg; ++m)
        op.arg[m]->coord(&c[m], k);
    if (op.narg == 1)
        *ret = op.fun->coord(&c[0]);
    else if (op.narg == 2)
        *ret = op.fun->coord(&c[0], &c[1]);
    else
        *ret = op.fun->coord(&c[0], &c[1], &c[2]);
}

}  // namespace

void CRef::coord(CCoord* ret, unsigned k) const
{
    if (var == _K || var == _J || var == _I) {
        *ret = CCoord(var == _K ? "k" : var == _J ? "j" : "i", "");
        return;
    }
    k = coord_file(*this, k);
    const CEle& e = NOlm::MOM[k];
    if (!e.P())
        throw CError("coord: ref where not refering to a file");
    if (const COld* d = e.D())
        data_file_coord(*this, *d, k, ret);
    else if (const COlc* c = e.C())
        curve_file_coord(*this, *c, k, ret);
    else
        throw CError("BUG ref->coord unexpected else");
}

void CTree::coord(CCoord* ret, unsigned k) const
{
    switch (typ) {
    case _OP: {
        // Built aside, so that an error leaves *ret as it was.
        CCoord c;
        along_operator_chain(*this, [&c, k](const CTree& op, bool first_done) {
            op_coord(op, first_done, &c, k);
        });
        *ret = std::move(c);
        return;
    }
    case _VAL:
        *ret = CCoord(strg(val), "");
        return;
    case _FRF:
        *ret = CCoord("f", "");
        return;
    case _REF:
        ref->coord(ret, k);
        return;
    case _CONV:
        arg[0]->coord(ret, k);
        return;
    case _DIRAC:
        *ret = CCoord("dirac", "");
        return;
    default:
        throw CError("BUG: tree::coord(tree_typ=UNDEF)");
    }
}
