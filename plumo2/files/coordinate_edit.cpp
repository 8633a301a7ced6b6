// The coordinate editor "ec": a new name and unit for x, y or a z coordinate.
#include <cstdio>
#include <string>

#include "core/line_input.h"
#include "core/online_memory.h"
#include "expr/tree.h"
#include "files/edit_commands.h"

namespace NEdif {

namespace {

// Replaces the coordinate that ref names in f by co and returns the old
// one; a reference that names no coordinate changes nothing.
CCoord replace_coordinate(COlo* f, const CRef& ref, const CCoord& co)
{
    CCoord* target = nullptr;
    if (ref.var == _X)
        target = &f->xco;
    else if (ref.var == _Y)
        target = &f->yco;
    else if (ref.var == _Z)
        target = &f->ZCo[ref.num];
    if (!target)
        return CCoord();
    CCoord old = *target;
    *target = co;
    return old;
}

}  // namespace

void EditCoord(const std::string& which)
{
    CRef ref(which);
    if (ref.var == _NOREF) {
        std::printf("! invalid coordinate %s\n", which.c_str());
        NRead::end_early();
        return;
    }
    CCoord co;
    co.Ask(which + " coordinate");
    NOlm::IterateEle fiter;
    while (CEle* e = fiter()) {
        COlo* f = e->P();
        if (ref.var == _Z && f->nZ() <= ref.num) {
            std::printf("! not all files in selection have %s, use oz+\n", which.c_str());
            return;
        }
        CCoord old = replace_coordinate(f, ref, co);
        f->lDoc.push_back("ec" + which + " " + co.str() + " # old: " + old.str());
    }
}

}  // namespace NEdif
