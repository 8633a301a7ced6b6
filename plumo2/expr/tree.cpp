// Expression trees of plumo2: construction of nodes and references, texts for messages.
#include "expr/tree.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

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
        has_farg = true;
    } else {
        throw CError("invalid tree type in char-constructor");
    }
}

CTree::CTree(PRef r) : typ(_REF), ref(r) {}

CTree::CTree(PRef r, PTree a) : typ(_FRF), ref(r), has_farg(a->has_farg)
{
    arg[0] = a;
}

CTree::CTree(char c, PTree a)
{
    if (c != 'd')
        throw CError("invalid tree type in char-constructor");
    typ = _DIRAC;
    narg = 1;
    arg[0] = a;
    has_farg = true;
}

CTree::CTree(char c, PTree a, PTree b)
{
    if (c != 'c')
        throw CError("invalid tree type in char-constructor");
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
    arg[0] = a;
    has_farg = a->has_farg;
}

CTree::CTree(const CFunc* f, PTree a, PTree b) : typ(_OP), fun(f), narg(2)
{
    check_entry(f, 2);
    arg[0] = a;
    arg[1] = b;
    has_farg = a->has_farg || b->has_farg;
}

CTree::CTree(const CFunc* f, PTree a, PTree b, PTree c) : typ(_OP), fun(f), narg(3)
{
    check_entry(f, 3);
    arg[0] = a;
    arg[1] = b;
    arg[2] = c;
    has_farg = a->has_farg || b->has_farg || c->has_farg;
}

namespace {

// Moves a subtree that only its holder p holds into doomed, and lets go of
// a shared one.
void take_if_alone(PTree& p, std::vector<PTree>* doomed)
{
    if (p && p.use_count() == 1)
        doomed->push_back(std::move(p));
    else
        p.reset();
}

// Moves the subtrees that only t holds into doomed: its arguments and the
// index subtrees of a reference that only t holds.
void take_apart(CTree& t, std::vector<PTree>* doomed)
{
    for (PTree& a : t.arg)
        take_if_alone(a, doomed);
    if (t.ref && t.ref.use_count() == 1) {
        take_if_alone(t.ref->tk, doomed);
        take_if_alone(t.ref->tj, doomed);
        take_if_alone(t.ref->ti, doomed);
    }
}

}  // namespace

CTree::~CTree()
{
    std::vector<PTree> doomed;
    take_apart(*this, &doomed);
    while (!doomed.empty()) {
        PTree t = std::move(doomed.back());
        doomed.pop_back();
        take_apart(*t, &doomed);
    }
}

namespace {

// The nodes of a tree, each reached once per path from the root, visited
// with a stack of their own instead of recursion (see CTree::~CTree).
class NodeWalk {
public:
    explicit NodeWalk(const CTree* root) { push(root); }
    // The next node, or null when all are visited.
    const CTree* next()
    {
        if (todo_.empty())
            return nullptr;
        const CTree* t = todo_.back();
        todo_.pop_back();
        return t;
    }
    void push(const CTree* t)
    {
        if (t)
            todo_.push_back(t);
    }
    void push(const PTree& t) { push(t.get()); }

private:
    std::vector<const CTree*> todo_;
};

}  // namespace

unsigned CTree::npar() const
{
    unsigned n = 0;
    npar_exec(&n);
    return n;
}

void CTree::npar_exec(unsigned* n) const
{
    NodeWalk walk(this);
    while (const CTree* t = walk.next()) {
        switch (t->typ) {
        case _OP:
        case _CONV:
        case _DIRAC:
            for (unsigned a = 0; a < t->narg; ++a)
                walk.push(t->arg[a]);
            break;
        case _REF:
            if (t->ref->var == _FP && t->ref->num + 1 > *n)
                *n = t->ref->num + 1;
            break;
        case _VAL:
        case _FARG:
        case _FRF:
            break;
        case _NOTREE:
        default:
            throw CError("BUG: npar(UNDEF)");
        }
    }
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

// Whether node t, apart from its subtrees, keeps its scan to itself.
bool node_independent(const CTree& t)
{
    switch (t.typ) {
    case _OP:
        return !has_side_effects(t.fun);
    case _REF:
        return !((t.ref->var == _FP || t.ref->var == _FM || t.ref->var == _FC) && t.ref->tj);
    case _CONV:
    case _DIRAC:
    case _VAL:
    case _FARG:
        return true;
    case _FRF:
    case _NOTREE:
        break;
    }
    return false;
}

}  // namespace

bool CTree::scanwise_independent() const
{
    NodeWalk walk(this);
    while (const CTree* t = walk.next()) {
        if (!node_independent(*t))
            return false;
        for (unsigned a = 0; a < t->narg; ++a)
            walk.push(t->arg[a]);
        if (t->typ == _REF) {
            walk.push(t->ref->tk);
            walk.push(t->ref->tj);
            walk.push(t->ref->ti);
        }
    }
    return true;
}
