// On-line memory of plumo2: the files of the run, the file selection, and
// the commands that delete, copy and move files.
#pragma once

#include <string>
#include <vector>

#include "core/list.h"
#include "core/online_objects.h"

namespace NOlm {

// The files, index k = position. Elements move when MOM changes; the file
// objects they own do not.
extern std::vector<CEle> MOM;
// The current file selection; every index is below MOM.size().
extern CList FSel;
// The previous selection, restored by "-".
extern CList FSelOld;
// Set by the "=" prefix: handlers that honour it work in place.
extern bool overwrite;

// Stores a copy of a data or curve file (as_on_disk false), appends its
// index to FSel and returns the new element.
CEle* OloAdd(const COlo* olo);
// The same for a file the caller gives up: its arrays move, uncopied.
CEle* OloAdd(COld&& d);
CEle* OloAdd(COlc&& c);
// FSelOld = FSel, FSel = empty: new files then form the selection.
void SelNew();
// FSel = FSelOld, FSelOld = empty (the command "-").
void SelPop();
// Asks the scans to work on (default and answer in *jSel) and sets *jLis;
// asks nothing when the selected files have at most one scan. A refused
// answer leaves *jSel as it was.
void JSelAsk(std::string quest, std::string* jSel, CList* jLis);

// What the iterators below did since the last call: whether they were
// asked for a file, and whether they gave one. A command that asked and
// got none found nothing to work on.
struct Visits {
    bool asked = false;
    bool found = false;
};
Visits take_visits();

// Iterators over a snapshot of FSel taken when made or reset.
class Iterate {
public:
    Iterate();
    // New snapshot of FSel, from its start.
    void Reset();
    // All files instead of the selection, from the start.
    void All();

    unsigned iV = 0;  // position of the next index in Sel
    CList Sel;        // the snapshot; Sel.V[iV - 1] is the index last visited

protected:
    // Counts a request for the next file for take_visits; returns p.
    template <class T>
    static T* visited(T* p)
    {
        note_visit(p != nullptr);
        return p;
    }

private:
    static void note_visit(bool found);
};

// Elements of either kind; null after the last.
class IterateEle : public Iterate {
public:
    CEle* operator()();
};

// Data files only; null after the last.
class IterateD : public Iterate {
public:
    COld* e = nullptr;  // the value last returned
    COld* operator()();
};

// Curve files only; null after the last.
class IterateC : public Iterate {
public:
    COlc* e = nullptr;  // the value last returned
    COlc* operator()();
};

// "fdel": deletes the selected files; then all remaining files are selected.
void OlfDel();
// "fc": copies the selected files to the end and selects the copies.
void OlfCopy();
// "fx": moves the selected files to the end and selects them there.
void OlfExchange();

} // namespace NOlm
