// Expression trees of plumo2: nodes, data references, evaluation context and results.
//
// A formula is parsed once (grammar.h) into a tree of CTree nodes and then
// evaluated for every file k, scan j and point i that a command works on.
// Nodes are never changed after construction; subtrees and references are
// shared through reference-counted pointers, so all copies of a curve file
// share one tree. Evaluation reads NOlm::MOM and never changes it; every
// error is thrown as a CError. The walks over a tree loop along chains of
// operators (1+1+...+1) and recurse only as deep as the text nests.
#pragma once

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "core/coord.h"

class CFunc;
class COlc;
class CTree;
class CRef;

using PTree = boost::shared_ptr<CTree>;
using PRef = boost::shared_ptr<CRef>;

// Kinds of nodes.
enum TreeTyp {
    _NOTREE = 0,  // no node; never built by the grammar
    _OP = 1,      // a catalogue entry applied to narg subtrees
    _VAL = 2,     // a number
    _FRF = 3,     // a curve file called as a function of t
    _FARG = 4,    // the curve argument t
    _REF = 5,     // a data reference
    _CONV = 6,    // convolution with the resolution file
    _DIRAC = 7,   // Dirac delta
};

// Variables of data references.
enum TVar {
    _NOREF = 0,  // not a reference
    _X = 1,      // x of point i of scan j of data file k
    _Y = 2,      // y of point i of scan j of data file k
    _Z = 3,      // z value num of scan j of file k
    _FC = 4,     // scan j of curve file k as a function of t
    _FP = 5,     // parameter num of scan j of curve file k
    _FM = 6,     // fit quality value num (0..2) of scan j of curve file k
    _K = 7,      // the file index of the context
    _J = 8,      // the scan index of the context
    _I = 9,      // the point index of the context
    _NJ = 10,    // number of scans of file k
    _NI = 11,    // number of points of scan j of data file k
};

// What an evaluation must deliver.
enum TReqDim {
    _1 = 0,   // one value, at point i
    _VI = 1,  // a vector over the points 0 .. nv-1 of scan j
    _VT = 2,  // a vector over the curve arguments fargs
};

// Kinds of results.
enum TOutTyp {
    _OI = 0,   // a number (results of k, j, i, nj)
    _OD = 1,   // a number
    _OF = 2,   // a reference to a curve
    _OVD = 3,  // a vector of numbers
};

// Evaluation context; a plain value passed by constant pointer.
class CContext {
public:
    static constexpr unsigned none = static_cast<unsigned>(-1);  // index not given

    unsigned k = none;                          // file index
    unsigned j = none;                          // scan index
    unsigned i = none;                          // point index
    const std::vector<double>* fargs = nullptr;  // values of t; not owned; null: none
    unsigned nv = 0;                            // wanted length for reqDim _VI
    TReqDim reqDim = _1;                        // wanted dimension

    CContext() = default;
    CContext(unsigned k, unsigned j, unsigned i) : k(k), j(j), i(i) {}
};

// A curve of the on-line memory, as the value of a reference f.
struct CCurveRef {
    const COlc* fc = nullptr;  // the curve file; valid until MOM changes
    unsigned j = 0;            // scan
    unsigned k = 0;            // file index
};

// Result of an evaluation.
class CTOut {
public:
    TOutTyp typ = _OD;       // which of the members below holds the value
    double d = 0;            // value of _OI and _OD
    std::vector<double> vd;  // values of _OVD
    CCurveRef cr;            // curve of _OF

    bool is_number() const { return typ == _OI || typ == _OD; }
    // Makes the result a vector of n values: cut, or padded with zeros.
    void preset_vd(int n);
    // "out(i:3)", "out(d:2.5)", "out(f:k=1,j=0)", "out(v:n=2) [ 1 2 ]".
    std::string info() const;
};

// A data reference: a variable and up to three index subtrees (file,
// scan, point); an empty subtree takes that index from the context.
class CRef {
public:
    TVar var = _NOREF;  // the variable
    unsigned num = 0;   // the number after z, p or fm
    PTree tk;           // file index, or empty
    PTree tj;           // scan index, or empty
    PTree ti;           // point index, or empty

    // Decodes text ("x", "z2", "p12", "fm1", "nj", ...); throws "invalid
    // cross reference: index cannot be indexed" for k, j, i with an index.
    CRef(std::string text, PTree tk = PTree(), PTree tj = PTree(), PTree ti = PTree());

    // "x", "z3", "p12", "fm1", "nj", ..., "?" for _NOREF.
    std::string ref_info() const;
    // The value the reference reads in ctx.
    void ref_val(CTOut* ret, const CContext* ctx) const;
    // The coordinate that the reference reads, for file k (units.cpp).
    void coord(CCoord* ret, unsigned k) const;
};

// A node of an expression tree.
class CTree {
public:
    static constexpr unsigned maxarg = 3;

    TreeTyp typ = _NOTREE;      // kind of node
    double val = 0;             // number of a _VAL node
    const CFunc* fun = nullptr;  // catalogue entry of an _OP node; not owned
    PTree arg[maxarg];          // subtrees; those beyond narg are empty
    unsigned narg = 0;          // subtrees in use (_FRF keeps its argument in arg[0])
    PRef ref;                   // reference of _REF and _FRF nodes
    bool has_farg = false;      // the value depends on t

    // _VAL.
    explicit CTree(double v);
    // 't': _FARG; 'd': Dirac delta at 0.
    explicit CTree(char c);
    // _REF.
    explicit CTree(PRef r);
    // _FRF: curve reference r called with argument a.
    CTree(PRef r, PTree a);
    // 'd' with the shift a: _DIRAC; 'c' with a and the shift b: _CONV.
    CTree(char c, PTree a);
    CTree(char c, PTree a, PTree b);
    // _OP; the entry's arity must match the number of subtrees.
    CTree(const CFunc* f, PTree a);
    CTree(const CFunc* f, PTree a, PTree b);
    CTree(const CFunc* f, PTree a, PTree b, PTree c);
    // Takes apart the subtrees that only this node holds one after another,
    // so that a chain of any length (1+1+...+1) is destroyed without
    // recursion.
    ~CTree();

    // Number of curve parameters used: one more than the largest n of p<n>.
    unsigned npar() const;
    void npar_exec(unsigned* n) const;

    // The value for scan j of a file reads, of the curve files, only the
    // parameters and quality values of scan j, calls no curve file, and
    // has no effect beyond its value (no random numbers, no messages of
    // GSL, no shared cache): the scans of a file may then be evaluated at
    // once on several threads while each changes only its own parameters.
    bool scanwise_independent() const;

    // Evaluation against the on-line memory (eval.cpp).
    void tree_val(CTOut* ret, const CContext* ctx) const;
    // The value plus one half, truncated, as an index.
    void tree_uival(unsigned* ret, const CContext* ctx) const;
    // One number at point i of scan j of file k (-1: not given).
    void tree_point_val(double* ret, unsigned k, unsigned j, unsigned i) const;
    // ret->size() values over the points of scan j of file k.
    void tree_vec_val(std::vector<double>* ret, unsigned k, unsigned j) const;
    // The curve of scan j of curve file k (this is its formula) at fargs.
    void tree_curve_val_vec(std::vector<double>* ret, const std::vector<double>& fargs,
                            unsigned k, unsigned j) const;
    double tree_curve_val_sca(double t, unsigned k, unsigned j) const;
    // The scan of resolution file kconv that goes with scan j of file k.
    static unsigned setConvJ(unsigned k, unsigned j, unsigned kconv);

    // Name and unit of the result, for an evaluation in file k (units.cpp).
    void coord(CCoord* ret, unsigned k) const;
};

// Set during fits: a convolution whose arguments or resolution are not
// equidistant may then use the slow method; initially true.
extern bool allow_slow_conv;

// Throws "xaxerror: " followed by msg; the parser reports syntax errors so.
[[noreturn]] void xaxerror(const char* msg);
