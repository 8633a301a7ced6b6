// Data files from numbers outside plumo2's formats: keyboard entry ("fr") and table import ("ft").
#pragma once

#include <cstdio>
#include <string>

#include "core/online_objects.h"

namespace NEdif {

// "fr": one data file from numbers typed or fed by a macro, after menus of
// input modes; the answers are the defaults of the next call.
void ReadIn();
// "ft" + qualif: one data file per text table. qualif holds the layout h
// (one scan per line), v (x-y pairs) or c (a chosen column), then
// optionally m (blocks begin with a line of z values) and s (the table is
// written by a script to "/ram/tab").
void ReadTab(std::string qualif);
// The table of the open stream f into d (whose coordinates, name and
// documentation lines the caller sets), in the layout of qualif as for
// "ft"; ycol is the y column of layout c. Adds scans, z coordinates and
// real parameters; a bad qualifier or table is thrown as a CError.
void ReadTable(std::FILE* f, const std::string& qualif, int ycol, COld* d);

}  // namespace NEdif
