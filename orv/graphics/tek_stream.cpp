// Tektronix 4014 stream: records, addresses, modes and clears.
#include "graphics/tek_stream.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "graphics/device_windows.h"
#include "graphics/terminal_settings.h"
#include "support/crash.h"
#include "support/text/integer_fields.h"

namespace orv {

GraTerm graterm;
GraPlus graplus;
ScrollLines scroll;
WindowFormat format;

namespace {

constexpr char SOH = 0x01, STX = 0x02, ETX = 0x03, FF = 0x0C, SYN = 0x16,
               CAN = 0x18, ESC = 0x1B, FS = 0x1C, GS = 0x1D, US = 0x1F;

// The state of the terminal as this layer left it.
struct TekState {
  int mode = 0;   // 0 text, 1 graphics
  int iunit = 6;  // output channel of moves, draws, styles, sizes, texts
  // Hi Y, Extra, Lo Y, Hi X, Lo X of the last short-form address; 0xFF
  // matches no address byte.
  unsigned char oldie[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
};
TekState tek;

// Writes one record; every record but a continuing one ends with LF.
void record(const std::string& bytes, bool continuing) {
  // Written by length, so control bytes go out unchanged.
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!continuing) std::cout.put('\n');
}

// When both settings are on, iescape wins: prefixed_variant() is true only if this one is false.
bool escape_variant() { return graplus.iescape >= 1; }
bool prefixed_variant() { return !escape_variant() && graplus.igrap >= 1; }
std::string prefix() { return prefixed_variant() ? "+" : ""; }

// In short form this also updates the remembered address, so call it once for each address sent,
// in the order of output.
std::string address(int ix, int iy) {
  unsigned char bytes[13];
  int count = 0;
  tekbytes(ix, iy, bytes, count);
  return std::string(reinterpret_cast<char*>(bytes), count);
}

int clamp_x(int ix) { return std::clamp(ix, 0, kScreenMaxX); }
int clamp_y(int iy) { return std::clamp(iy, 0, kScreenMaxY); }

// Two columns, a leading blank for one digit.
std::string two_columns(int n) { return cr2(n).str(); }

// A text byte that would control the terminal goes out as a blank.
char printable(char c) {
  // Unsigned, because a plain char may be negative from 0x80 up and would miss the last range, the
  // 8-bit control codes.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) return ' ';
  return c;
}

}  // namespace

// Splits each coordinate into five high bits, five middle bits and two low bits; the low bits of
// both share the second byte. Example: (1001, 502) gives 0x23, 0x69, 0x7D, 0x27, 0x5A. Coordinates
// must not be negative, as the remainders would then leave the byte ranges.
void tekbytes(int ix, int iy, unsigned char buffer[13], int& count) {
  const unsigned char full[5] = {
      static_cast<unsigned char>(0x20 + (iy / 128) % 32),
      static_cast<unsigned char>(0x60 + 4 * (iy % 4) + ix % 4),
      static_cast<unsigned char>(0x60 + (iy / 4) % 32),
      static_cast<unsigned char>(0x20 + (ix / 128) % 32),
      static_cast<unsigned char>(0x40 + (ix / 4) % 32)};
  // The full address is stored here in either form; count covers only the bytes to send, which
  // start at buffer[0].
  std::copy(full, full + 5, buffer + 8);  // positions 9 to 13
  if (!graterm.qoldadr) {
    std::copy(full, full + 5, buffer);
    count = 5;
    return;
  }
  const unsigned char* old = tek.oldie;
  // Lo Y must go along with a changed Extra byte, which shares its code range and is known only by
  // coming first, and with a changed Hi X, which is read as Hi Y unless a Lo Y precedes it. Lo X
  // ends the address and is always sent. Going from (1001, 502) to (1005, 502) sends just 0x5B.
  const bool send[5] = {full[0] != old[0], full[1] != old[1],
                        full[1] != old[1] || full[2] != old[2] ||
                            full[3] != old[3],
                        full[3] != old[3], true};
  count = 0;
  for (int b = 0; b < 5; ++b) {
    if (!send[b]) continue;
    buffer[count++] = full[b];
    tek.oldie[b] = full[b];
  }
}

// The next short-form address then goes out with all five bytes, whatever was sent before.
void resetoldadress() { std::fill(tek.oldie, tek.oldie + 5, 0xFF); }

void teksetdevice(int unit) {
  if (unit == 0) cleargraphic();
  tek.iunit = unit;
  if (unit != 0) resetoldadress();
}

void gmode(int mode) {
  if (mode != 0 && mode != 1)
    absturz("GMode", "mode = " + cl6(mode).used());
  // A repeated call sends nothing, so callers may ask for a mode freely. This holds as long as
  // mode changes go through here.
  if (mode == tek.mode) return;
  tek.mode = mode;
  if (escape_variant()) {
    record(mode == 0 ? std::string{ESC, ETX} : std::string{ESC} + "[?38h",
           true);
  } else if (prefixed_variant()) {
    record(mode == 0 ? std::string("+") + CAN : std::string("+") + GS, true);
  } else {
    record(std::string(1, mode == 0 ? CAN : STX), true);
  }
}

void cleargraphic() {
  if (escape_variant()) {
    record(" CLEAR CLEAR CLEEEEEEEAAAAAAAAr??", false);
    record(std::string{ESC, FF}, false);
    return;
  }
  std::string r = std::string(" ") + GS + ESC + FF + std::string(30, SYN);
  r += std::string{ESC} + "\\E1" + ESC + "\\s0" + ESC + "\\t0" + CAN;
  record(r, false);
}

void clearscreen() {
  record(std::string(" ") + ESC + "[2J", false);
  record(std::string(" ") + ESC + "[1;1H", false);
}

// Clears the screen, sets the scrolling lines, then moves the cursor to the first of them. The
// move comes last because setting the region itself sends the cursor home.
void scrollarea(int top, int bottom) {
  record(std::string(" ") + ESC + "[2J", false);
  record(std::string(" ") + ESC + "[" + two_columns(top) + ";" +
             two_columns(bottom) + "r",
         false);
  record(std::string(" ") + ESC + "[" + two_columns(top) + ";1H", false);
}

void overlayon() { record(std::string(" ") + GS + ESC + "\\5" + CAN, true); }
void overlayoff() { record(std::string(" ") + GS + ESC + "\\3" + CAN, true); }

void teklinprint(int style) {
  if (style == 6) return record(prefix() + GS + FS, true);
  // Wraps any style into six codes from 0x60 to 0x65: 1 gives 0x60, 7 gives 0x60 again and 0 gives
  // 0x65. The added 6 keeps the remainder from being negative.
  const char c = static_cast<char>(0x60 + ((style - 1) % 6 + 6) % 6);
  record(prefix() + GS + ESC + c, true);
}

void teklingoto(int ix, int iy) {
  record(prefix() + GS + address(clamp_x(ix), clamp_y(iy)), true);
}

// Without a GS the address continues the vector from the last point, so teklingoto() has to come
// first.
void teklindrawto(int ix, int iy) {
  record(prefix() + address(clamp_x(ix), clamp_y(iy)), true);
}

void teklin(int ix1, int iy1, int ix2, int iy2) {
  teklingoto(ix1, iy1);
  teklindrawto(ix2, iy2);
}

// The two points are opposite corners of the area. The steps are a fixed bracket around the
// vector, and the last one sets the line style back to solid, so a dashed style must be chosen
// again afterwards.
void tekerase(int ix1, int iy1, int ix2, int iy2) {
  record(std::string("+") + ESC + "x", true);
  record(std::string("+") + ESC + STX, true);
  teklin(ix1, iy1, ix2, iy2);
  record(std::string("+") + ESC + SOH, true);
  record(std::string("+") + ESC + '`', true);
}

void tekframeclear() {
  // One unit inside the window on each side, so the frame line itself is kept.
  tekerase(graph.ixmin + 1, graph.iymin + 1, graph.ixmax - 1,
           graph.iymax - 1);
}

void tekcharsize(int size) {
  if (size < 1 || size > 4)
    absturz("TekCharSize", "i[size] = " + cl6(size).str());
  // Sizes 1 to 4 become the characters '8' to ';', for example 1 + 55 = 56, which is '8'.
  record(std::string(" ") + GS + ESC + static_cast<char>(size + 55) + CAN,
         true);
}

void tekchar(int ix, int iy, CTxt text, int length) {
  // A text with a negative position is dropped, while moves and draws are clamped to the screen.
  if (ix < 0 || iy < 0) return;
  std::string r = std::string(" ") + GS + address(ix, iy) + US;
  for (int i = 1; i <= std::min(length, text.len()); ++i)
    r += printable(text(i));
  record(r, false);
}

void tekchararea() {}

}  // namespace orv
