// Expression trees of plumo2: construction of nodes and references, texts for messages.
#include "expr/tree.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <initializer_list>

#include "core/error.h"
#include "core/utilities.h"
#include "expr/func.h"

[[noreturn]] void xaxerror(const char* msg)
{
    throw CError(std::string("xaxerror: ") + msg);
}

// ---- CTOut ----

void CTOut::preset_vd(int n)
{
    typ = _OVD;
    vd.resize(n < 0 ? 0 : static_cast<size_t>(n), 0.0);
}

std::string CTOut::info() const
{
    switch (typ) {
    case _OI:
        return "out(i:" + strg(d) + ")";
    case _OD:
        return "out(d:" + strg(d) + ")";
    case _OF:
        return "out(f:k=" + strg(cr.k) + ",j=" + strg(cr.j) + ")";
    case _OVD: {
        std::string s = "out(v:n=" + strg(static_cast<unsigned>(vd.size())) + ") [ ";
        for (double v : vd)
            s += strg(v) + " ";
        return s + "]";
    }
    }
    return "out(?)";
}

// ---- CRef ----

namespace {

// The signed decimal integer that text holds from character from on, read as
// the C scan "%d" reads it; false when there is none. A number beyond the int
// range is refused, so that it cannot wrap round onto a valid one (p4294967296
// as p0).
bool number_at(const std::string& text, size_t from, int* n)
{
    if (text.size() <= from)
        return false;
    const char* begin = text.c_str() + from;
    char* end;
    errno = 0;
    const long v = std::strtol(begin, &end, 10);
    if (end == begin)
        return false;
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN)
        throw CError("reference number out of range: " + text);
    *n = static_cast<int>(v);
    return true;
}

// The C scan "%c%d": the first character and, when a signed decimal
// integer follows, that number.
bool number_after_first(const std::string& text, int* n) { return number_at(text, 1, n); }

// The variable that a text names, and its number.
TVar decode(const std::string& text, unsigned* num)
{
    int n = 0;
    *num = 0;
    if (text.compare(0, 2, "fm") == 0 && number_at(text, 2, &n)) {
        *num = static_cast<unsigned>(n);
        return _FM;
    }
    if (number_after_first(text, &n) && (text[0] == 'p' || text[0] == 'z')) {
        *num = static_cast<unsigned>(n);
        return text[0] == 'p' ? _FP : _Z;
    }
    if (text.compare(0, 2, "nj") == 0)
        return _NJ;
    if (text.compare(0, 2, "ni") == 0)
        return _NI;
    if (text.empty() || number_after_first(text, &n))
        return _NOREF;
    switch (text[0]) {
    case 'f': return _FC;
    case 'i': return _I;
    case 'j': return _J;
    case 'k': return _K;
    case 'x': return _X;
    case 'y': return _Y;
    default: return _NOREF;
    }
}

}  // namespace

CRef::CRef(std::string text, PTree tk_, PTree tj_, PTree ti_)
    : tk(tk_), tj(tj_), ti(ti_)
{
    var = decode(text, &num);
    if ((var == _K || var == _J || var == _I) && (tk || tj || ti))
        throw CError("invalid cross reference: index cannot be indexed");
}

std::string CRef::ref_info() const
{
    switch (var) {
    case _X: return "x";
    case _Y: return "y";
    case _Z: return "z" + strg(num);
    case _FC: return "f";
    case _FP: return "p" + strg(num);
    case _FM: return "fm" + strg(num);
    case _K: return "k";
    case _J: return "j";
    case _I: return "i";
    case _NJ: return "nj";
    case _NI: return "ni";
    case _NOREF: return "?";
    }
    return "?";
}

// ---- CTree ----

namespace {

unsigned depth_of(const PTree& t) { return t ? t->depth : 0; }

// One more than the deepest of the subtrees; "expression nested too deeply"
// beyond CTree::maxdepth.
unsigned depth_above(std::initializer_list<const PTree*> subtrees)
{
    unsigned d = 0;
    for (const PTree* t : subtrees)
        d = std::max(d, depth_of(*t));
    if (d >= CTree::maxdepth)
        throw CError("expression nested too deeply");
    return d + 1;
}

}  // namespace

CTree::CTree(double v) : typ(_VAL), val(v) {}

CTree::CTree(char c)
{
    if (c == 't') {
        typ = _FARG;
        has_farg = true;
    } else if (c == 'd') {
        typ = _DIRAC;
        narg = 1;
        arg[0] = PTree(new CTree(0.0));
        depth = 2;
        has_farg = true;
    } else {
        throw CError("invalid tree type in char-constructor");
    }
}

CTree::CTree(PRef r) : typ(_REF), ref(r)
{
    depth = depth_above({&r->tk, &r->tj, &r->ti});
}

CTree::CTree(PRef r, PTree a) : typ(_FRF), ref(r), has_farg(a->has_farg)
{
    depth = depth_above({&a, &r->tk, &r->tj, &r->ti});
    arg[0] = a;
}

CTree::CTree(char c, PTree a)
{
    if (c != 'd')
        throw CError("invalid tree type in char-constructor");
    depth = depth_above({&a});
    typ = _DIRAC;
    narg = 1;
    arg[0] = a;
    has_farg = true;
}

CTree::CTree(char c, PTree a, PTree b)
{
    if (c != 'c')
        throw CError("invalid tree type in char-constructor");
    depth = depth_above({&a, &b});
    typ = _CONV;
    narg = 2;
    arg[0] = a;
    arg[1] = b;
    has_farg = a->has_farg;
}

namespace {

// The checks common to the operator constructors.
void check_entry(const CFunc* f, int n)
{
    if (!f)
        throw CError("PROGRAM ERROR: operator node without catalogue entry");
    if (f->narg != n)
        throw CError("PROG ERR: CTree(" + strg(n) + ") with conflicting #arg");
}

}  // namespace

CTree::CTree(const CFunc* f, PTree a) : typ(_OP), fun(f), narg(1)
{
    check_entry(f, 1);
    depth = depth_above({&a});
    arg[0] = a;
    has_farg = a->has_farg;
}

CTree::CTree(const CFunc* f, PTree a, PTree b) : typ(_OP), fun(f), narg(2)
{
    check_entry(f, 2);
    depth = depth_above({&a, &b});
    arg[0] = a;
    arg[1] = b;
    has_farg = a->has_farg || b->has_farg;
}

CTree::CTree(const CFunc* f, PTree a, PTree b, PTree c) : typ(_OP), fun(f), narg(3)
{
    check_entry(f, 3);
    depth = depth_above({&a, &b, &c});
    arg[0] = a;
    arg[1] = b;
    arg[2] = c;
    has_farg = a->has_farg || b->has_farg || c->has_farg;
}

unsigned CTree::npar() const
{
    unsigned n = 0;
    npar_exec(&n);
    return n;
}

void CTree::npar_exec(unsigned* n) const
{
    switch (typ) {
    case _OP:
    case _CONV:
    case _DIRAC:
        for (unsigned a = 0; a < narg; ++a)
            arg[a]->npar_exec(n);
        return;
    case _REF:
        if (ref->var == _FP && ref->num + 1 > *n)
            *n = ref->num + 1;
        return;
    case _VAL:
    case _FARG:
    case _FRF:
        return;
    case _NOTREE:
        break;
    }
    throw CError("BUG: npar(UNDEF)");
}

namespace {

// Catalogue entries with an effect beyond their value: the random numbers
// draw from one generator, the GSL functions may report through the
// program's error handler, the relaxation shapes switch that handler and
// keep a cache.
bool has_side_effects(const CFunc* f)
{
    static const char* const names[] = {"ran",  "gamma", "erf",  "erfc", "erfQ",
                                        "erfP", "kwwc",  "kwws", "skww"};
    for (const char* n : names)
        if (f->s == n)
            return true;
    return false;
}

bool independent(const PTree& t)
{
    return !t || t->scanwise_independent();
}

}  // namespace

bool CTree::scanwise_independent() const
{
    switch (typ) {
    case _OP:
        if (has_side_effects(fun))
            return false;
        [[fallthrough]];
    case _CONV:
    case _DIRAC:
        for (unsigned a = 0; a < narg; ++a)
            if (!independent(arg[a]))
                return false;
        return true;
    case _REF:
        if ((ref->var == _FP || ref->var == _FM || ref->var == _FC) && ref->tj)
            return false;
        return independent(ref->tk) && independent(ref->tj) && independent(ref->ti);
    case _VAL:
    case _FARG:
        return true;
    case _FRF:
    case _NOTREE:
        break;
    }
    return false;
}
