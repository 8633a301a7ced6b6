// The plot command of plumo2: "p", "pp" and "a" draw the scans of the selected files into a plot window.
#pragma once

class CPlot;

namespace NEdif {

// Draws the chosen scans of the selected files into plot: data scans as
// points (with error bars where they have them), curve scans as lines
// computed from their formulas. add false starts a new frame, in which an
// automatic axis gets a rounded range around the data; add true draws
// into the frame already there.
void Plot(CPlot* plot, bool add);

}  // namespace NEdif
