// Header editing: names, units, texts and parameters of on-line files,
// changed in place.
//
// The four editors work on the selected files (count and numbers as the
// command loop passes them) through the on-line file layer and add no
// documentation line. An empty selection is a silent abort (a blank text)
// for "ec", "ed" and "eg"; "ei" then does nothing. An error of the layer
// ends the command; what was stored before stays. The command table
// (commands/command_table.cpp) calls them.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "ec": overview of the coordinate names and units, then a dialog that
// renames a coordinate in one file, in all or file by file. It never adds
// a coordinate.
void editcnu(int count, const int numbers[], Err& error);
// "ed": file name, title, short documentation and documentation lines of
// each selected file in turn (at most 50 lines).
void editdoc(int count, const int numbers[], Err& error);
// "ei": lists the integer parameters by position.
void editipar(int count, const int numbers[], Err& error);
// "eg": the plot style, and for a curve file its number of points and its
// plot range.
void editgpar(int count, const int numbers[], Err& error);

}  // namespace orv
