// Graphic register: what the last frame showed, spectrum by spectrum as
// drawn and text line by text line, for the PostScript copies; and the
// storing and drawing of spectra and texts in the current window.
#pragma once

#include <array>
#include <vector>

#include "support/text/fixed_text.h"

namespace orv {

constexpr int kRegisterSpectra = 96;
constexpr int kSpectrumPoints = 40960;
constexpr int kRegisterPoints = 80000;
constexpr int kRegisterTexts = 300;
constexpr int kRegisterLabels = 20;

struct GraReg {
  // Spectrum s (1 .. nspec) holds the points iend[s-1] .. iend[s]-1.
  std::array<int, kRegisterSpectra + 1> iend = {};
  std::vector<double> x, y, dy;  // the points as drawn, at most 80000
  std::array<double, kRegisterSpectra + 1> zval = {};
  int nspec = 0;
  // Line style (> 0) or symbol as a negative number, per spectrum.
  std::array<int, kRegisterSpectra + 1> isty = {};
  std::vector<Text<80>> text;  // text lines 1 .. ntext at text[0 ..]
  Text<80> xlabel, ylabel;
  int ntext = 0;
};

extern GraReg grareg;

// Empties the register for a new frame with these axis labels.
void grareset(CTxt xlabel, CTxt ylabel);
// Transforms by the axis functions, clips (lines) or forces (symbols) into
// the current window's ranges, stores and draws one spectrum. sty: the
// style used (0: the user declined, nothing stored or drawn).
void grapaint(const double* x, const double* y, const double* dy, int n,
              double z, int defsty, int& sty);
// Mode 2 stores the text (continuation lines "... " beyond 80 characters),
// 1 draws it as the next legend line, 3 does both. "&start_text" restarts
// the legend at line 11 and is not drawn.
void gratext(CTxt text, int mode);

}  // namespace orv
