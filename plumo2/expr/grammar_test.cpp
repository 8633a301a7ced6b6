/*
 * Runs expression texts through the parser and checks what comes out: values after evaluation, the
 * exact text of errors, and the shape of the trees. Values show how operators group, while the
 * tree checks look directly at node kinds, reference indices and catalogue entries. Further tests
 * probe the parser's stack, which bounds nesting but not the length of operator chains.
 */
#include "expr/grammar.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "expr/eval_test_support.h"
#include "expr/func.h"

namespace {

struct ValueCase {
    const char* text;
    double value;
};

// Precedence, associativity and literals, seen through the values.
TEST(Grammar, PrecedenceAndAssociativity)
{
    // Many texts would give another value if grouped differently. 1 ? 2 : 0 ? 3 : 4 groups from
    // the left, (1 ? 2 : 0) ? 3 : 4 = 3, where grouping from the right would give 2. Likewise 7
    // div 2*3 is (7 div 2)*3 = 9, and 1 xor 1 && 0 is (1 xor 1) && 0 = 0.
    const ValueCase cases[] = {
        {"1 < 1", 0}, {"1 <= 1", 1}, {"2 > 2", 0}, {"2 >= 2", 1},
        {"-2^2", -4}, {"2^3^2", 512}, {"2^-1", 0.5}, {"1 - - 2", 3},
        {"1 ? 2 : 0 ? 3 : 4", 3}, {"0 ? 2 : 1 ? 3 : 4", 3}, {"7 div 2*3", 9},
        {"2*3 over 2", 6}, {"2 + 3 over 2", 5}, {"1+2*3", 7}, {"(1+2)*3", 9},
        {"8/2/2", 2}, {"2-1-1", 0}, {"2*3 % 4", 2}, {"7 mod 4 * 2", 6},
        {"1 || 0 && 0", 1}, {"1 xor 1 && 0", 0}, {"1 == 1 < 2", 1},
        {"3 - 2 == 1", 1}, {"!0 + 1", 2}, {"!(0 + 1)", 0}, {"-1 + 3", 2},
        {"1 {a comment} + 2", 3}, {"\t1\n+\n2 ", 3}, {"idiv(7,2)", 3},
        {"1 != 2 && 2 != 2", 0}, {"1.5e-3", 1.5e-3}, {".5", 0.5}, {"3.", 3},
        {"2E2", 200}, {"007", 7}, {"3000000000", 3e9}, {"exp(1)", std::exp(1.0)},
        {"e", 2.718281828459045}, {"pi", 3.141592653589793}, {"e-1", 2.718281828459045 - 1},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(point_value(c.text), c.value);
    }
}

struct ErrorCase {
    const char* text;
    const char* error;   // the thrown text
    const char* output;  // what the lexer prints first
};

TEST(Grammar, ErrorMessages)
{
    // END stands for the end of the text, whereas $end follows a complaint that the lexer has
    // printed. 1e+5 is no single literal: a second NUM follows the 1, as in 1 2. In the entries
    // without the xaxerror prefix it is not the syntax that is refused but the number of
    // arguments, the index or the shift.
    const ErrorCase cases[] = {
        {"", "xaxerror: syntax error, unexpected END", ""},
        {"sin x", "xaxerror: syntax error, unexpected REF, expecting '('", ""},
        {"x[1", "xaxerror: syntax error, unexpected END, expecting ',' or ']'", ""},
        {"y[1,2,3,4]", "xaxerror: syntax error, unexpected ',', expecting ']'", ""},
        {"1 2", "xaxerror: syntax error, unexpected NUM", ""},
        {"t[1]", "xaxerror: syntax error, unexpected '['", ""},
        {"1=2", "xaxerror: syntax error, unexpected $undefined", ""},
        {"mod(5,3)", "xaxerror: syntax error, unexpected BOP_MOD", ""},
        {"f", "xaxerror: syntax error, unexpected END, expecting '('", ""},
        {"f[1]", "xaxerror: syntax error, unexpected END, expecting '('", ""},
        {"1e+5", "xaxerror: syntax error, unexpected NUM", ""},
        {"(1", "xaxerror: syntax error, unexpected END", ""},
        {"foo(1)", "xaxerror: syntax error, unexpected $end",
         "ERROR(lex) identifier foo is not a function\n"},
        {"x;y", "xaxerror: syntax error, unexpected $end",
         "lex: invalid special character: ;\n"},
        {"xx + pi2", "xaxerror: syntax error, unexpected $end",
         "ERROR(lex) identifier xx is not a function\n"},
        {"Sin(1)", "xaxerror: syntax error, unexpected $end",
         "ERROR(lex) identifier Sin is not a function\n"},
        {"e5", "xaxerror: syntax error, unexpected $end",
         "ERROR(lex) identifier e5 is not a function\n"},
        {"1 + {open", "xaxerror: syntax error, unexpected $end",
         "lex: invalid special character: {\n"},
        {"a_b", "xaxerror: syntax error, unexpected $end",
         "ERROR(lex) identifier a is not a function\n"},
        {"2 & 3", "xaxerror: syntax error, unexpected $end",
         "lex: invalid special character: &\n"},
        {"sin(1,2)", "PROG ERR: CTree(2) with conflicting #arg", ""},
        {"gauss(1)", "PROG ERR: CTree(1) with conflicting #arg", ""},
        {"k[1]", "invalid cross reference: index cannot be indexed", ""},
        {"i[,,2]", "invalid cross reference: index cannot be indexed", ""},
        {"dirac(t)", "shift of Dirac delta must not contain t", ""},
        {"dirac(2*f(t))", "shift of Dirac delta must not contain t", ""},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled before the capture starts, so that only the parse's own output is compared.
        use_catalogue();
        testing::internal::CaptureStdout();
        std::string error = error_of([&] { parse(c.text); });
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
        EXPECT_EQ(error, c.error);
    }
}

TEST(Grammar, FailureLeavesTheTargetUnchanged)
{
    use_catalogue();
    PTree t = parse("1");
    PTree before = t;
    // The text breaks off after a complete operand. user_xaxparse assigns *ret only once xaxparse
    // has returned, so the exception skips the assignment.
    EXPECT_THROW(user_xaxparse("1 +", &t), std::exception);
    EXPECT_EQ(t, before);
}

std::string nested(unsigned depth)
{
    return std::string(depth, '(') + "1" + std::string(depth, ')');
}

TEST(Grammar, ParserStackHolds196NestedParentheses)
{
    // An open parenthesis stays on the parser's stack until it is closed, so 196 and 197 mark the
    // exact limit; another stack size moves both numbers.
    EXPECT_DOUBLE_EQ(point_value(nested(196)), 1);
    EXPECT_EQ(error_of([] { parse(nested(197)); }), "xaxerror: memory exhausted");
    EXPECT_EQ(error_of([] { parse(nested(5000)); }), "xaxerror: memory exhausted");
}

// Operator chains grow the tree without growing the parser's stack: a
// chain of any length parses and evaluates.
TEST(Grammar, LongOperatorChainsParseAndEvaluate)
{
    // The conditional chain toggles: 0 ? 0 : 1 is 1, then 1 ? 0 : 1 is 0, so the odd count 100001
    // ends at 1. The last chain reads -1^2+1^2+...+1, which is -1 + 99999 + 1 = 99999.
    struct Case {
        const char* head;
        const char* tail;  // repeated behind the head
        unsigned n;
        double value;
    } cases[] = {
        {"1", "+1", 99999, 100000},        {"1", "-1", 99999, -99998},
        {"2", "*2*0.5", 50000, 2},         {"1", "+2*3", 100000, 600001},
        {"0", "||0", 99999, 0},            {"1", "&&1", 99999, 1},
        {"1", "==1", 99999, 1},            {"0", " ? 0 : 1", 100001, 1},
        {"1", "+(1+1)", 100000, 200001},   {"-1", "^2+1", 100000, 99999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + c.tail);
        EXPECT_DOUBLE_EQ(point_value(c.head + repeated(c.tail, c.n)), c.value);
    }
}

// Chains nested inside chains: each of 60 levels is the last term of a
// chain of 1000, 60,000 nodes deep in all.
TEST(Grammar, ChainsNestedInChains)
{
    std::string s = "1";
    // Each pass adds 999 to the value: 1, 1000, 1999 and so on. An open level holds an expression,
    // a plus and a parenthesis on the stack, about 180 entries for 60 levels, which still fits.
    for (int level = 0; level < 60; ++level)
        s = repeated("1+", 999) + "(" + s + ")";
    EXPECT_DOUBLE_EQ(point_value(s), 1 + 60 * 999);
}

// Nesting is what the parser's stack bounds: parentheses, calls, prefix
// operators, powers (right-associative) and indices.
TEST(Grammar, DeepNestingIsRefusedByTheParserStack)
{
    const std::string exhausted = "xaxerror: memory exhausted";
    // The repeat counts go with the stack entries that a level holds: one for a parenthesis or
    // prefix operator, at least two for a call, power or index, three for 1+(. Each text thus
    // needs about 300 or more.
    const std::string cases[] = {
        nested(300),
        repeated("sin(", 150) + "1" + std::string(150, ')'),
        repeated("max(1,", 150) + "1" + std::string(150, ')'),
        repeated("-", 300) + "1",
        repeated("!", 300) + "1",
        repeated("2^", 150) + "1",
        repeated("y[", 150) + "0" + std::string(150, ']'),
        repeated("f(", 150) + "t" + std::string(150, ')'),
        repeated("conv(", 150) + "t" + repeated(",0)", 150),
        repeated("1+(", 100) + "1" + std::string(100, ')'),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 12));
        EXPECT_EQ(error_of([&] { parse(text); }), exhausted);
    }
}

TEST(Grammar, ReferenceIndicesGoToFileScanPoint)
{
    // The first index is the file, the second the scan, the third the point; an omitted one stays
    // null. Indices are expressions themselves, as i-1 below shows.
    PTree t = parse("y[3]");
    ASSERT_EQ(t->typ, _REF);
    EXPECT_EQ(t->ref->var, _Y);
    EXPECT_TRUE(t->ref->tk && !t->ref->tj && !t->ref->ti);
    t = parse("y[,2]");
    EXPECT_TRUE(!t->ref->tk && t->ref->tj && !t->ref->ti);
    t = parse("y[,,i-1]");
    EXPECT_TRUE(!t->ref->tk && !t->ref->tj && t->ref->ti);
    EXPECT_EQ(t->ref->ti->typ, _OP);
    t = parse("y[]");
    EXPECT_TRUE(!t->ref->tk && !t->ref->tj && !t->ref->ti);
    t = parse("z12[0, 1]");
    EXPECT_EQ(t->ref->var, _Z);
    EXPECT_EQ(t->ref->num, 12u);
    EXPECT_TRUE(t->ref->tk && t->ref->tj && !t->ref->ti);
}

TEST(Grammar, NodeKindsAndDependenceOnT)
{
    // One operand with t is enough to set has_farg on an operator, but conv(1,t) leaves it false:
    // t in the second argument does not count there. dirac has it set even when its shift, such as
    // p2, is free of t.
    struct Case {
        const char* text;
        TreeTyp typ;
        bool has_farg;
    } cases[] = {
        {"2", _VAL, false},      {"e", _VAL, false},         {"t", _FARG, true},
        {"x", _REF, false},      {"p1*t", _OP, true},        {"sin(p0)", _OP, false},
        {"f[2](t)", _FRF, true}, {"f(3)", _FRF, false},      {"conv(f(t),0)", _CONV, true},
        {"conv(1,t)", _CONV, false}, {"dirac", _DIRAC, true}, {"dirac(p2)", _DIRAC, true},
        {"1 ? t : 2", _OP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PTree t = parse(c.text);
        EXPECT_EQ(t->typ, c.typ);
        EXPECT_EQ(t->has_farg, c.has_farg);
    }
    // Without parentheses dirac still gets one argument, a literal 0, so its node has the same
    // form as one with an explicit shift.
    PTree d = parse("dirac");
    ASSERT_EQ(d->narg, 1u);
    EXPECT_EQ(d->arg[0]->typ, _VAL);
    EXPECT_EQ(d->arg[0]->val, 0);
    PTree f = parse("f[2,1](t)");
    EXPECT_EQ(f->ref->var, _FC);
    EXPECT_TRUE(f->ref->tk && f->ref->tj && !f->ref->ti);
}

TEST(Grammar, OperatorsAreCatalogueEntries)
{
    // % and mod share one entry, and unary minus has its own, 0-, apart from binary minus.
    struct Case {
        const char* text;
        const char* entry;
    } cases[] = {
        {"1+2", "+"},     {"1-2", "-"},       {"1*2", "*"},     {"1/2", "/"},
        {"1%2", "mod"},   {"1 mod 2", "mod"}, {"1^2", "^"},     {"1==2", "=="},
        {"1!=2", "!="},   {"1>2", ">"},       {"1>=2", ">="},   {"1<2", "<"},
        {"1<=2", "<="},   {"1&&2", "&&"},     {"1||2", "||"},   {"1 xor 2", "xor"},
        {"1 div 2", "idiv"}, {"1 over 2", "over"}, {"-1", "0-"}, {"!1", "!"},
        {"1?2:3", "?:"},  {"exp(1)", "exp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PTree t = parse(c.text);
        ASSERT_EQ(t->typ, _OP);
        EXPECT_EQ(t->fun, NFunctions::find(c.entry));
    }
}

}  // namespace
