// Chains of operators in expression trees, walked without recursion.
//
// A chain such as 1+2+3+...+n is a tree whose first operands lead down the
// whole chain, as deep as the chain is long. Every other operand is nested
// in the text inside parentheses, a call, an index or behind an operator
// still pending on its left, all of which the parser's stack bounds; so a
// walk that loops down the first operands and recurses only into the
// others recurses no deeper than the text nests.
#pragma once

#include <cstddef>

#include <boost/container/small_vector.hpp>

#include "expr/tree.h"

// Calls apply(op, first_done) for the operator node and each operator node
// below it that is the first operand of the one above, the lowest first
// (first_done false: apply handles all operands of op), then upwards
// (first_done true: the first operand's result is the result that the
// call before produced).
template <class Apply>
void along_operator_chain(const CTree& node, Apply apply)
{
    boost::container::small_vector<const CTree*, 16> chain{&node};
    while (chain.back()->arg[0]->typ == _OP)
        chain.push_back(chain.back()->arg[0].get());
    apply(*chain.back(), false);
    for (size_t m = chain.size() - 1; m-- > 0;)
        apply(*chain[m], true);
}
