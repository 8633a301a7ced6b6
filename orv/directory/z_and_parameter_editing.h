// z values and real parameters: "ez" and "er", editing the z coordinates
// and the real parameters of the selected files in place.
//
// Both loop on a menu question until it is answered with the value that
// ends them; an empty selection is a silent abort. The command table
// (commands/command_table.cpp) calls them.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "ez": adds, deletes, averages into a real parameter, sorts by and
// exchanges z coordinates.
void editz(int count, const int numbers[], Err& error);
// "er": lists the real parameters of the files side by side and sets,
// relabels, deletes or promotes them to a z coordinate.
void editrpar(int count, const int numbers[], Err& error);

}  // namespace orv
