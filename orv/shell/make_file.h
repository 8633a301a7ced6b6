// Making files of orv: "fm", a new on-line file from numbers typed at the
// terminal or fed from a text file through "\i".
//
// The dialog asks for name and title, the names and units of x, y and
// optionally one z coordinate, an input mode for x, y, error bars and z,
// and then reads spectrum after spectrum. Its answers are the defaults of
// the next "fm".
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "fm". An option answered 0 ends the command silently; the new file,
// left without spectra, is removed by the clean-up after the command.
void filemake(Err& error);

// Input mode 6 of "fm": data lines holding x, y, z and (with a d column
// above 0) the error bar in the given columns. Consecutive lines with the
// same z make one spectrum. Without a d column only the error-bar mode 3
// (all 0) is built. Stores the spectra in file j and closes it; input that
// gives no spectrum fails with a message.
void filemakexyz(int j, int x_column, int y_column, int z_column,
                 int d_column, int d_mode, Err& error);

}  // namespace orv
