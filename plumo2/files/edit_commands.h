// Editing commands of plumo2: file names, coordinates, real parameters, history, new grids.
#pragma once

#include <string>

#include "core/coord.h"
#include "core/online_objects.h"

namespace NEdif {

// "ef": asks a new name for each selected file.
void EditFNam();
// "ec" + which: a new name and unit for coordinate which (x, y, z0, ...)
// of the selected files.
void EditCoord(const std::string& which);
// "en": lists the real parameters of the selected files and changes them.
void EditNumpar();
// "ed": shows the documentation lines of the selected files.
void EditDoc();
// "fm": makes a new data file of a given grid with zero y values.
void MakeGrid();
// The first real parameter of the file of e with the coordinate OneR;
// null when there is none.
CParam* RFind(CEle* e, CCoord OneR);

}  // namespace NEdif
