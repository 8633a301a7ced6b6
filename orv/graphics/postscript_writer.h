// PostScript writer: the plot file of "gs", "gp" and "ga", line by line.
//
// The file holds only data and calls of procedures; the procedures come
// from the definition file copied to its head. Coordinates are page units
// 0 .. 10 of the transformation for "PS". The file is written through the
// file units (unit 52): a copy that fails leaves no half-written file (a
// new file is removed, a replaced one stays as it was).
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// Opens the plot file: the given name (extension "ps", an existing file
// replaced only after the overwrite question), or for a blank name the
// next "l1", "l2", ... that does not exist. file gets the name without
// extension.
void openps(CTxt name, Txt file, Err& error);
// Copies the definition file whose path the setup key gives (3 to 1199
// lines; another name may be typed when it cannot be opened).
void copyps(CTxt key, Err& error);
// One text line: prefix, " {", the text as PostScript strings, "} ",
// suffix. "&start_text" starts the text list; "&sy=NN" and "&li=NN" insert
// samples, runs of 5 or more blanks a space; a "\" is escaped, a ")" that
// would end the string early is dropped and open parentheses are closed
// (each with a message).
void ps_text(CTxt text, CTxt prefix, CTxt suffix);
// The coordinate block of the frame in glimit.
void ps_plotcs(CTxt xlabel, CTxt ylabel, Err& error);
// The tick labels of axis 1 (x) or 2 (y).
void ps_numbers(int axis, const double* tacks, int ntack);
void ps_point(const double* x, const double* y, const double* dy, int n,
              double z, int symbol);
void ps_pointlog(const double* x, const double* y, const double* dy, int n,
                 double z, int symbol);
void ps_curve(const double* x, const double* y, int n, double z, int style);
// Writes the end and closes the file; false (the file removed or left as
// it was) when the file could not be completed.
bool closeps();
// Gives the plot file up after a failure: nothing of it stays.
void abandonps();

}  // namespace orv
