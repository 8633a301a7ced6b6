// Grid commands: spectra carried onto an x grid of the output-grid dialog
// (manip/grid_dialog.h), and spectra cloned over a z grid.
//
// Each handler takes the count and numbers of the selected files, the
// in-place flag (honoured unless said) and the error text; the command
// table (commands/command_table.cpp) calls them.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "mgi" (mode 0: interpolate, keep the grid points inside the spectrum)
// and "mge" (mode 1: also fill the points outside it).
void gridintext(int mode, int count, const int numbers[], int in_place,
                Err& error);
// "mga" (flag 1: the mean of the channels of each grid interval) and "mgd"
// (flag 0: the first channel of each interval).
void gridsumcut(int flag, int count, const int numbers[], int in_place,
                Err& error);
// "mgr": the spectrum as a histogram, redistributed onto the grid's bins.
void gridredis(int count, const int numbers[], int in_place, Err& error);
// "mgh": how many channels have their x (or y) nearest to each grid point.
void gridhist(int count, const int numbers[], int in_place, Err& error);

// "ot": every file cloned into a file y(x, z) over a list of z values.
// Always writes new files.
void oprtensor(int count, const int numbers[], int in_place, Err& error);

// "cg": each curve file evaluated on the grid, its parameters appended as
// z coordinates. Always writes new files.
void gridcurve(int count, const int numbers[], Err& error);

}  // namespace orv
