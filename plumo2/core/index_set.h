// Index sets of plumo2: ordered sets of indices read from a list text, and their dialog.
//
// The grammar (IndexDialog::helptext) is a sister of the selection lists
// of list.h: negative steps run downwards, there is no complement, bounds
// are a first index and a count, and errors are printed on standard output
// as lines beginning "! invalid input: " while the parse reports failure.
#pragma once

#include <set>
#include <string>

class IndexSet {
public:
    std::set<unsigned> T;  // the indices, ascending, each once

    // Replaces the set by the indices of s; the valid indices are v0 up to
    // v0 + vn - 1 (vn 0: no bounds known). True on failure, which leaves
    // the set empty.
    bool parse(std::string s, unsigned v0, unsigned vn);
    // As parse, for a caller whose valid indices are exactly the vn from
    // v0 on: vn 0 is the empty range, in which any index fails.
    bool parse_within(const std::string& s, unsigned v0, unsigned vn);
    bool contains(unsigned val) const;
    // Adds val and returns a copy of the resulting set.
    IndexSet insert(unsigned val);
    // Empties the set and returns a copy (empty).
    IndexSet clear();
};

// Walks its own copy of a set forwards or backwards.
class IndexSetIterator : public IndexSet {
public:
    unsigned pos = 0;  // position in the set: the number of values before it
    unsigned i = 0;    // forwards: values delivered; backwards: values still ahead
    int dir = 1;       // +1 forwards, -1 backwards

    explicit IndexSetIterator(IndexSet set);
    // Forwards from the smallest value.
    void reset();
    void reset(IndexSet set);
    // Backwards from behind the largest value; deleting the delivered
    // entries on the way does not shift those still to come.
    void setback();
    void setback(IndexSet set);
    // Delivers the next value in the direction of travel into *val; false
    // (and *val unchanged) when none is left.
    bool operator()(unsigned* val);
    // One value back against the direction of travel, i unchanged, so that
    // the next call delivers the last value again.
    void stepback();
};

namespace IndexDialog {

extern const char* const helptext;  // the grammar, one line each
// 'd' for the empty answer, 'h' for "?" or a text whose syntax fails (the
// parser has printed why), 'v' otherwise with the text in *rval.
char decode(const std::string& resp, std::string* rval);

}  // namespace IndexDialog

// Asks one word until its syntax is valid; def is the default unless
// empty. The caller parses the answer with the bounds of each file; p0 and
// pn are not used by the dialog.
std::string index_ask(const std::string& quest, std::string def, unsigned p0, unsigned pn);
