// Tektronix text lines: alignment, samples and the text itself.
#include "graphics/tek_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iostream>
#include <string>

#include "graphics/device_windows.h"
#include "graphics/tek_stream.h"
#include "graphics/tek_symbols.h"
#include "support/crash.h"

namespace orv {

namespace {

constexpr int kBuffer = 256;

struct TextConstants {
  double cw;    // character width
  int lift;     // height of a sample above the text's baseline
  int symbol;   // size of a sample symbol
};

constexpr TextConstants kConstants[4] = {
    {55.1, 60, 500}, {50.4, 40, 360}, {33.7, 20, 150}, {30.7, 12, 100}};

int nint(double v) { return static_cast<int>(std::lround(v)); }

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }

// Removes a leading prefix; true when the text had it.
bool strip(Text<kBuffer>& text, const char* prefix) {
  const int length = static_cast<int>(std::strlen(prefix));
  if (!(text.sub(1, length) == CTxt(prefix, length))) return false;
  delvonbis(text, 1, length);
  return true;
}

// The samples of the text; false (after the bell and the message) when a
// sample macro carries no number.
bool draw_samples(Text<kBuffer>& text, int n, int x, int y,
                  const TextConstants& k) {
  for (int j = 1; j <= n; ++j) {
    if (text(j) != '&' || j + 4 > kBuffer) continue;
    const bool symbol = text.sub(j + 1, j + 3) == "sy=";
    const bool line = text.sub(j + 1, j + 3) == "li=";
    if (!symbol && !line) continue;
    if (!digit(text(j + 4))) {
      gong(1);
      std::cout << (symbol ? " ERROR/ macro &sy in TekText"
                           : " ERROR/ macro &li in TekText")
                << '\n';
      return false;
    }
    const bool two = j + 5 <= kBuffer && digit(text(j + 5));
    const int number = two ? (text(j + 4) - '0') * 10 + (text(j + 5) - '0')
                           : text(j + 4) - '0';
    const int macro = two ? 6 : 5;
    const int blanks = (symbol ? 3 : 5) - (two ? 0 : 1);
    delvonbis(text, j, j + macro - 1);
    insert(text, j, std::string(blanks, ' '));
    if (symbol) {
      teksetsymbol(number, k.symbol);
      tekplotsymbol(x + nint((j + 0.5) * k.cw), y + k.lift);
    } else {
      teklinprint(number);
      teklin(x + nint(j * k.cw), y + k.lift, x + nint((j + 3) * k.cw),
             y + k.lift);
    }
  }
  return true;
}

}  // namespace

void tektext(int line, CTxt text) {
  if (line < 1 || line > kTextPositions) return;
  const TextPosition& at = infpos[line];
  if (at.size < 1 || at.size > 4) return;
  Text<kBuffer> buffer(text);
  const int n = std::clamp(lenu(text), 1, kBuffer);
  const TextConstants& k = kConstants[at.size - 1];
  int x = at.x;
  if (strip(buffer, "&cent ")) {
    x = std::max(0, x - nint(lenu(buffer) * k.cw * 0.5));
  } else if (strip(buffer, "&right ")) {
    x = std::max(0, x - nint(lenu(buffer) * k.cw));
  } else {
    x = std::min(x, viewport.ixright - nint(lenu(buffer) * k.cw));
  }
  if (!draw_samples(buffer, n, x, at.y, k)) return;
  tekcharsize(at.size);
  tekchar(x, at.y, buffer, n);
}

}  // namespace orv
