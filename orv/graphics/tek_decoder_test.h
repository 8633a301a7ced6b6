// Test support for the graphics: a decoder of the Tektronix stream, so
// that tests assert on what a terminal would draw, and a fresh state of
// the graphics records for every test.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "graphics/device_windows.h"
#include "graphics/graphic_register.h"
#include "graphics/logical_windows.h"
#include "graphics/tek_stream.h"
#include "graphics/terminal_settings.h"

namespace orv {

struct TekSegment {
  int x1, y1, x2, y2;
  char style = '`';  // '`' solid, 'a' .. 'e' dashed, 'p' point plot
  bool operator==(const TekSegment&) const = default;
};

struct TekText {
  int x, y;
  int size;
  std::string text;
  bool operator==(const TekText&) const = default;
};

struct TekPoint {
  int x, y;
  bool operator==(const TekPoint&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TekSegment& s) {
  return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2
            << ") " << s.style;
}
inline std::ostream& operator<<(std::ostream& os, const TekText& t) {
  return os << "(" << t.x << "," << t.y << ") size " << t.size << " \""
            << t.text << "\"";
}
inline std::ostream& operator<<(std::ostream& os, const TekPoint& p) {
  return os << "(" << p.x << "," << p.y << ")";
}

// What the stream drew: vectors, dark moves, texts at points, and the
// other controls in order as short words ("graphics", "text", "clear",
// "size 2", "style a", "csi 2J", "esc\E1", "erase x" ...).
struct TekPicture {
  std::vector<TekSegment> segments;
  std::vector<TekPoint> moves;
  std::vector<TekText> texts;
  std::vector<std::string> controls;
};

// Decodes the bytes as a 4014 terminal reads them: GS starts a vector
// (its first address is a dark move), addresses in long or short form
// (bytes 0x20-0x3F are Hi Y, or Hi X after a Lo Y; 0x60-0x7F Lo Y, the
// first of two being Extra; 0x40-0x5F Lo X ends an address), US starts a
// text at the last point up to the next control byte.
inline TekPicture decode_tek(const std::string& bytes) {
  TekPicture picture;
  enum { vt, graph, alpha } mode = vt;
  int hiy = 0x20, extra = 0x60, loy = 0x60, hix = 0x20;
  bool got_loy = false, dark = true;
  int px = 0, py = 0, size = 1;
  char style = '`';
  TekText* text = nullptr;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (mode == alpha && text != nullptr && c >= 0x20 && c != 0x7F) {
      text->text += static_cast<char>(c);
      continue;
    }
    text = nullptr;
    if (c == 0x1B && i + 1 < bytes.size()) {
      const unsigned char d = static_cast<unsigned char>(bytes[++i]);
      if (d == '[') {
        std::string seq;
        while (++i < bytes.size()) {
          seq += bytes[i];
          if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) break;
        }
        picture.controls.push_back("csi " + seq);
        if (seq == "?38h") mode = graph, dark = true;
      } else if (d >= 0x60 && d <= 0x67) {
        style = static_cast<char>(d);
        picture.controls.push_back(std::string("style ") + style);
      } else if (d >= '8' && d <= ';') {
        size = d - 55;
        picture.controls.push_back("size " + std::to_string(size));
      } else if (d == 0x0C) {
        picture.controls.push_back("clear");
      } else if (d == 0x03) {
        mode = vt;
        picture.controls.push_back("text");
      } else if (d == '\\') {
        std::string seq;
        while (i + 1 < bytes.size() && bytes[i + 1] >= 0x20 &&
               bytes[i + 1] < 0x7F)
          seq += bytes[++i];
        picture.controls.push_back("esc\\" + seq);
      } else {
        picture.controls.push_back("esc " + std::to_string(d));
      }
      continue;
    }
    switch (c) {
      case 0x1D:
        mode = graph, dark = true, got_loy = false;
        continue;
      case 0x1C:
        style = 'p';
        picture.controls.push_back("point plot");
        continue;
      case 0x1F:
        mode = alpha;
        picture.texts.push_back({px, py, size, ""});
        text = &picture.texts.back();
        continue;
      case 0x18:
        mode = vt;
        picture.controls.push_back("text");
        continue;
      case 0x02:
        mode = graph, dark = true;
        picture.controls.push_back("graphics");
        continue;
      default:
        break;
    }
    if (mode != graph || c < 0x20 || c > 0x7F) continue;
    if (c >= 0x60) {
      if (got_loy) extra = loy;
      loy = c;
      got_loy = true;
    } else if (c < 0x40) {
      (got_loy ? hix : hiy) = c;
    } else {
      const int x = (hix - 0x20) * 128 + (c - 0x40) * 4 + (extra - 0x60) % 4;
      const int y = (hiy - 0x20) * 128 + (loy - 0x60) * 4 +
                    (extra - 0x60) / 4 % 4;
      if (dark) {
        picture.moves.push_back({x, y});
      } else {
        picture.segments.push_back({px, py, x, y, style});
      }
      px = x, py = y, dark = false, got_loy = false;
    }
  }
  return picture;
}

// Fresh graphics state: plain terminal, text mode, long addresses, device
// window w, the window records as at start-up, an empty register.
inline void reset_graphics(int w = 5) {
  gmode(0);
  graterm = GraTerm{};
  graplus = GraPlus{};
  scroll = ScrollLines{};
  format = WindowFormat{};
  resetoldadress();
  setwindow(w);
  grawdw = GraWdw{};
  gracs = GraCs{};
  grasca = GraSca{};
  graax = GraAx{};
  graspe = GraSpe{};
  gralab = GraLab{};
  grareset("", "");
}

}  // namespace orv
