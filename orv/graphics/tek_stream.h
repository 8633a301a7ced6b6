// Tektronix 4014 stream: drawing requests as the byte records of a 4014
// vector terminal with VT100 text control, on standard output.
//
// Screen units run from 0 to 4080 in x and 0 to 3060 in y; moves and draws
// are clamped into that rectangle. A record is written byte for byte as
// composed: a continuing record without a line end, every other record
// followed by LF. The variant (plain, "+"-prefixed, escape) and the short
// address form come from the terminal settings (terminal_settings.h).
#pragma once

#include "support/text/fixed_text.h"

namespace orv {

constexpr int kScreenMaxX = 4080;
constexpr int kScreenMaxY = 3060;

// Switches the terminal to text (0) or graphics (1) when it is not in that
// mode already. Another mode is a program error.
void gmode(int mode);
// Selects the output channel: 0 first clears the graphics, any other unit
// forgets the last address.
void teksetdevice(int unit);
// The next address is sent with all five bytes.
void resetoldadress();
void cleargraphic();
void clearscreen();
// Clears the text screen, lets lines top .. bottom scroll, cursor to top.
void scrollarea(int top, int bottom);
void overlayon();
void overlayoff();
// Line style of the following vectors: 6 point plot, others cycle through
// the five dash patterns (1 solid).
void teklinprint(int style);
void teklingoto(int ix, int iy);    // dark move
void teklindrawto(int ix, int iy);  // vector to the point
void teklin(int ix1, int iy1, int ix2, int iy2);
// Erases the rectangle of the two corners (prefixed records always).
void tekerase(int ix1, int iy1, int ix2, int iy2);
// Erases the inside of the frame box of the current device window.
void tekframeclear();
// Character size 1 .. 4; another size is a program error.
void tekcharsize(int size);
// Writes length characters of text with their lower left corner at the
// point; nothing when a coordinate is negative. Control bytes of the text
// go out as blanks, so that a text never switches the terminal.
void tekchar(int ix, int iy, CTxt text, int length);
// The address bytes of the point in buffer[0 .. count-1] (room for 13):
// all five, or in short form only those that changed.
void tekbytes(int ix, int iy, unsigned char buffer[13], int& count);
void tekchararea();

}  // namespace orv
