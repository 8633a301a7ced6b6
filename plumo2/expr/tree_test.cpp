/*
 * Checks how trees and references behave apart from evaluation: decoding, parameter counts,
 * constructor checks, printing and destruction. Formulas go through parse(), while nodes built by
 * hand reach states and errors that a formula would not. Errors are compared by their full text
 * through error_of, so rewording a message breaks tests here. Chains of 100,000 terms prove that a
 * walk loops, since one stack frame per operator could exhaust the stack.
 */
#include "expr/tree.h"

#include <string>

#include <gtest/gtest.h>

#include "expr/eval_test_support.h"
#include "expr/func.h"

namespace {

TEST(Reference, DecodesItsText)
{
    // Digits after a variable that takes no number spoil the text, so x2 and k5 give _NOREF, while
    // extra letters are ignored and xyz reads as x. A bare fm falls back to the curve reference f,
    // but a bare z is no reference.
    struct Case {
        const char* text;
        TVar var;
        unsigned num;
        const char* info;
    } cases[] = {
        {"x", _X, 0, "x"},      {"y", _Y, 0, "y"},         {"z12", _Z, 12, "z12"},
        {"p0", _FP, 0, "p0"},   {"p12", _FP, 12, "p12"},   {"fm2", _FM, 2, "fm2"},
        {"fm", _FC, 0, "f"},    {"f", _FC, 0, "f"},        {"nj", _NJ, 0, "nj"},
        {"ni", _NI, 0, "ni"},   {"k", _K, 0, "k"},         {"j", _J, 0, "j"},
        {"i", _I, 0, "i"},      {"x2", _NOREF, 0, "?"},    {"k5", _NOREF, 0, "?"},
        {"pp", _NOREF, 0, "?"}, {"xyz", _X, 0, "x"},       {"q", _NOREF, 0, "?"},
        {"", _NOREF, 0, "?"},   {"z", _NOREF, 0, "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CRef r(c.text);
        EXPECT_EQ(r.var, c.var);
        EXPECT_EQ(r.num, c.num);
        EXPECT_EQ(r.ref_info(), c.info);
    }
}

TEST(Reference, NumbersBeyondTheIntRangeAreRefused)
{
    // The largest 32-bit int still passes. Cut to 32 bits, 4294967296 would become 0 and
    // fm4294967297 would become fm1, so both would silently read a valid value instead of failing.
    EXPECT_EQ(CRef("p2147483647").num, 2147483647u);
    for (const char* text : {"p4294967296", "z99999999999999999999", "fm4294967297"})
        EXPECT_EQ(error_of([&] { CRef{text}; }),
                  std::string("reference number out of range: ") + text);
    EXPECT_EQ(error_of([] { parse("p4294967296*t"); }),
              "reference number out of range: p4294967296");
}

TEST(Reference, ContextIndicesCannotBeIndexed)
{
    PTree one(new CTree(1.0));
    for (const char* v : {"k", "j", "i"}) {
        EXPECT_THROW(CRef(v, one), std::exception);
        EXPECT_THROW(CRef(v, PTree(), PTree(), one), std::exception);
        EXPECT_NO_THROW(CRef{v});
    }
    EXPECT_EQ(error_of([&] { CRef("i", PTree(), one); }),
              "invalid cross reference: index cannot be indexed");
    // nj belongs to a file, so unlike k, j and i it accepts a file index.
    EXPECT_NO_THROW(CRef("nj", one));
}

TEST(Tree, CountsCurveParameters)
{
    // The count follows the largest number, not how many parameters occur: p0 and p3 give 4.
    // Parameters inside a reference's index or a called curve's argument do not count, hence 0 for
    // y[p7] and f[2](p5).
    EXPECT_EQ(parse("p0*exp(-t/p3)")->npar(), 4u);
    EXPECT_EQ(parse("y*2")->npar(), 0u);
    EXPECT_EQ(parse("f[2](p5)")->npar(), 0u);
    EXPECT_EQ(parse("y[p7]")->npar(), 0u);
    EXPECT_EQ(parse("conv(p1,p4) + dirac(p2)")->npar(), 5u);
    EXPECT_EQ(parse("p0 ? p9 : 1")->npar(), 10u);
    // The kind is overwritten by hand because the grammar never builds a _NOTREE node.
    CTree none(1.0);
    none.typ = _NOTREE;
    EXPECT_EQ(error_of([&] { none.npar(); }), "BUG: npar(UNDEF)");
}

TEST(Tree, ConstructorsCheckTheirArguments)
{
    EXPECT_EQ(error_of([] { CTree('q'); }), "invalid tree type in char-constructor");
    use_catalogue();
    PTree a(new CTree(1.0));
    EXPECT_EQ(error_of([&] { CTree(NFunctions::find("+"), a); }),
              "PROG ERR: CTree(1) with conflicting #arg");
    EXPECT_EQ(error_of([&] { CTree(NFunctions::find("exp"), a, a, a); }),
              "PROG ERR: CTree(3) with conflicting #arg");
    CTree op(NFunctions::find("+"), a, PTree(new CTree('t')));
    EXPECT_EQ(op.narg, 2u);
    // One operand that depends on t is enough to mark the whole node.
    EXPECT_TRUE(op.has_farg);
    EXPECT_FALSE(op.arg[2]);
}

TEST(Result, DescribesItself)
{
    CTOut r;
    r.typ = _OI;
    r.d = 3;
    EXPECT_EQ(r.info(), "out(i:3)");
    r.typ = _OD;
    r.d = 2.5;
    EXPECT_EQ(r.info(), "out(d:2.5)");
    r.typ = _OF;
    r.cr.k = 1;
    r.cr.j = 4;
    EXPECT_EQ(r.info(), "out(f:k=1,j=4)");
    r.typ = _OVD;
    r.vd = {1, 2};
    EXPECT_EQ(r.info(), "out(v:n=2) [ 1 2 ]");
    r.vd.clear();
    EXPECT_EQ(r.info(), "out(v:n=0) [ ]");
}

TEST(Result, PresetCutsOrPadsTheVector)
{
    CTOut r;
    r.vd = {1, 2, 3};
    r.preset_vd(2);
    EXPECT_EQ(r.typ, _OVD);
    EXPECT_EQ(r.vd, (std::vector<double>{1, 2}));
    // Growing again pads with zeros; the 3 that was cut off does not come back.
    r.preset_vd(4);
    EXPECT_EQ(r.vd, (std::vector<double>{1, 2, 0, 0}));
}

TEST(Tree, ParserErrorsCarryTheirPrefix)
{
    EXPECT_EQ(error_of([] { xaxerror("memory exhausted"); }), "xaxerror: memory exhausted");
}

// Formulas whose scans a fit may evaluate at once on several threads: the
// value of scan j reads only scan j's own parameters and quality values,
// calls no curve file and has no side effect.
TEST(Tree, ScanwiseIndependentFormulas)
{
    // A file index alone keeps p0[1] independent, but a scan index on a parameter or quality value
    // refuses the formula, even p0[,j], which names the scan's own index. Data references may
    // carry one, as y[0,j,i] does.
    struct Case {
        const char* formula;
        bool independent;
    } cases[] = {
        {"p0*cauchy(t-p2,p1)", true},
        {"conv(p0*gauss(t,p1),0)+p2*dirac(p3)", true},
        {"p0*exp(-t/p1)+y[0,j,i]*x+z0+fm1", true},
        {"p0[1]*t", true},
        {"p0[,2]*t", false},
        {"fm1[,j-1]+t", false},
        {"f[1](t)*p0", false},
        {"p0*ran(0,1)+t", false},
        {"gamma(p0)*t", false},
        {"kwwc(t,p0)", false},
        {"t*(p0[,j]>0)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(parse(c.formula)->scanwise_independent(), c.independent);
    }
}

// "p0+p1+...+p<n-1>", or with each term wrapped as before + term + after.
std::string parameter_sum(unsigned n, const std::string& before = "", const std::string& after = "")
{
    std::string s;
    for (unsigned m = 0; m < n; ++m)
        s += (m ? "+" : "") + before + "p" + std::to_string(m) + after;
    return s;
}

// The walks over a tree other than its evaluation take a chain of any
// length; the deepest node of a chain is its first term.
TEST(Tree, WalksTakeLongChains)
{
    EXPECT_EQ(parse(parameter_sum(100000))->npar(), 100000u);
    EXPECT_EQ(parse(parameter_sum(100000, "y[", "]"))->npar(), 0u);
    EXPECT_TRUE(parse(parameter_sum(100000) + "*t")->scanwise_independent());
    // The offending term stands first and so lies deepest, which makes the walk go down the whole
    // chain before it can answer.
    EXPECT_FALSE(parse("ran(0,1)+" + parameter_sum(100000))->scanwise_independent());
    EXPECT_FALSE(parse("p0[,1]+" + parameter_sum(100000))->scanwise_independent());
}

// A node that another tree still holds keeps its subtrees when the tree
// that held it too is destroyed.
TEST(Tree, DestructionKeepsSharedSubtrees)
{
    PTree chain = parse(parameter_sum(100000, "", "*t"));
    PTree inner = chain;
    // Each step to arg[0] drops the last term, so 50,000 steps leave the sum p0*t to p49999*t,
    // whose right operand is p49999*t.
    for (int m = 0; m < 50000; ++m)
        inner = inner->arg[0];
    chain.reset();
    EXPECT_EQ(inner->npar(), 50000u);
    EXPECT_EQ(inner->arg[1]->arg[0]->ref->ref_info(), "p49999");
    PTree indexed = parse("y[1+2]");
    const PTree index = indexed->ref->tk;
    // The tree from parse() dies at the end of this statement, so the reference must keep its own
    // index subtree alive. The index above is held the other way round, without its reference.
    const PRef ref = parse("z1[,3+4]")->ref;
    indexed.reset();
    ASSERT_EQ(index->typ, _OP);
    EXPECT_EQ(index->arg[1]->val, 2);
    ASSERT_TRUE(ref->tj);
    EXPECT_EQ(ref->tj->arg[1]->val, 4);
}

}  // namespace
