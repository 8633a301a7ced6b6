// Selection lists of plumo2: files, scans, protected scans, fixed parameters.
#pragma once

#include <string>
#include <vector>

// A list text such as "0-3,7,10-20.2", "-" (none), "*" (all) or "/..."
// (the complement within the bounds), with the indices it stands for.
// Every error is thrown as a CError.
class CList {
public:
    std::string instruction;  // the text as given; empty when built from indices
    unsigned inf = 0;         // first valid index (meaningful when limgiven)
    unsigned sup = 0;         // last valid index (meaningful when limgiven)
    bool limgiven = false;    // the bounds are known
    bool limneeded = false;   // the text holds "*" or begins with "/"
    std::vector<unsigned> V;  // the indices, in the order the text gives them

    // The empty list "-".
    CList();
    // Parses inp without bounds (syntax, and the indices that need none).
    explicit CList(const std::string& inp);
    // Parses inp with the bounds inf and sup; sup = inf - 1 (unsigned)
    // describes the empty range.
    CList(const std::string& inp, unsigned inf, unsigned sup);
    // The indices from..to ascending; from == to + 1 gives the empty list.
    CList(unsigned from, unsigned to);

    // Sets the bounds and parses the instruction again with them.
    void evaluate(unsigned inf, unsigned sup);
    bool contains(unsigned val) const;
    // Appends val unless present; the text form is then generated.
    void append(unsigned val);
    void Sort();
    void SortReverse();
    unsigned size() const;
    // The instruction, or the generated text when it is empty.
    std::string str() const;
    // The text generated from V, with runs written as ranges.
    std::string sel2text() const;

private:
    void Parse(const std::string& inp);
    void ParseComplement(const std::string& inner);
    void ParsePiece(const std::string& piece);
    void ParseRange(const std::string& range, unsigned long long step);
    void MakeRoom(unsigned long long count);
    unsigned long long ReadValue(const std::string& text) const;
    bool BoundsEmpty() const;
};

// Walks the indices of a copy of a list.
class ListIter {
public:
    unsigned i = 0;  // position of the next entry
    CList L;         // the list walked

    explicit ListIter(const CList& list);
    void Reset(const CList& list);
    void Reset();
    // Delivers the next index into *val and returns non-zero; 0 at the end.
    int operator()(unsigned* val);
};
