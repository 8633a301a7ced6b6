// Calculator of plumo2: the command "." that prints values of expressions.
#include "expr/calc.h"

#include <cstdio>
#include <string>

#include "core/dialog.h"
#include "core/online_memory.h"
#include "core/line_input.h"
#include "expr/grammar.h"
#include "expr/tree.h"

namespace {

constexpr unsigned none = CContext::none;

// Parses expr afresh and evaluates it as a single number for file k. Scan and point stay unset, so
// a result that is still a vector throws.
double value_of(const std::string& expr, unsigned k)
{
    PTree t;
    user_xaxparse(expr.c_str(), &t);
    double v;
    t->tree_point_val(&v, k, none, none);
    return v;
}

// Asks "calc> " until an answer begins with q.
void calculator_loop()
{
    for (;;) {
        const std::string answer = sask("calc> ");
        // The first character alone decides, so "quit" and "help" work too, and no expression
        // beginning with q or h is evaluated here.
        const char c = answer.empty() ? '\0' : answer[0];
        if (c == 'q')
            return;
        if (c == 'h' || c == '?') {
            std::printf("enter valid arithmetic expression, or q to quit\n");
            continue;
        }
        std::printf("%.12g\n", value_of(answer, none));
    }
}

}  // namespace

namespace NCalc {

void Calculator()
{
    if (NRead::stack_empty()) {
        calculator_loop();
        return;
    }
    const std::string expr = NRead::readln("");
    PTree t;
    user_xaxparse(expr.c_str(), &t);
    // One parsed tree serves all files; only k changes between evaluations.
    const CList sel = NOlm::FSel;
    // Without a selection the expression is still evaluated once, with no file index: "1+2" prints
    // 3 and "k" prints -1.
    if (sel.V.empty()) {
        double v;
        t->tree_point_val(&v, none, none, none);
        std::printf("%.12g\n", v);
        return;
    }
    for (unsigned k : sel.V) {
        double v;
        t->tree_point_val(&v, k, none, none);
        if (sel.V.size() > 1)
            std::printf("f%d: ", static_cast<int>(k));
        std::printf("%.12g\n", v);
    }
}

}  // namespace NCalc
