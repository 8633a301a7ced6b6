/*
 * Checks the exact bytes that the stream functions write, or the vectors decoded from them,
 * against fixed expectations. Addresses are tested alone through tekbytes and then inside whole
 * records, mode switches and an erase. Settings, last address and window are global state, so the
 * fixture resets them before and after each test. The console's output() hands over what was
 * written since its previous call, which is why table cases call out() once to discard and once to
 * compare.
 */
#include "graphics/tek_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/tek_decoder_test.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

using Bytes = std::vector<int>;

// Going through unsigned char makes 0x85 compare and print as 133, not as a negative number where
// char is signed.
Bytes bytes_of(const std::string& s) {
  Bytes b;
  for (unsigned char c : s) b.push_back(c);
  return b;
}

Bytes address_bytes(int ix, int iy) {
  unsigned char buffer[13];
  int count = 0;
  tekbytes(ix, iy, buffer, count);
  return Bytes(buffer, buffer + count);
}

class TekStream : public testing::Test {
 protected:
  // console_ is constructed before this body runs and destroyed after the destructor's body, so it
  // is in place during both resets.
  TekStream() { reset_graphics(); }
  ~TekStream() override { reset_graphics(); }
  std::string out() { return console_.output(); }
  ScriptedConsole console_;
};

TEST_F(TekStream, LongAddresses) {
  // Each coordinate has 12 bits: five high, five low, two extra. For (590, 1750), Hi Y is 0x20 +
  // 1750 / 128 = 0x2D, Extra is 0x60 + 4 * 2 + 2 = 0x6A from the two remainders by 4, Lo Y is 0x60
  // + 21 = 0x75, Hi X is 0x20 + 4 and Lo X is 0x40 + 19.
  const struct {
    int x, y;
    Bytes bytes;
  } cases[] = {
      {0, 0, {0x20, 0x60, 0x60, 0x20, 0x40}},
      {4080, 0, {0x20, 0x60, 0x60, 0x3F, 0x5C}},
      {590, 1750, {0x2D, 0x6A, 0x75, 0x24, 0x53}},
      {2000, 3030, {0x37, 0x68, 0x75, 0x2F, 0x54}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(address_bytes(c.x, c.y), c.bytes) << c.x << "," << c.y;
    // The same point twice: the long form never shortens.
    EXPECT_EQ(address_bytes(c.x, c.y), c.bytes) << c.x << "," << c.y;
  }
}

TEST_F(TekStream, ShortAddressesSendWhatChanged) {
  graterm.qoldadr = 1;
  // Each step is relative to the address before it, so the order matters. Lo X ends an address and
  // is sent even when unchanged. Hi X shares its value range with Hi Y, and Extra shares its range
  // with Lo Y; a Lo Y before Hi X or after Extra tells them apart, so it goes along unchanged.
  const struct {
    const char* what;
    int x, y;
    Bytes bytes;
  } steps[] = {
      {"first after the reset: all five", 590, 1750,
       {0x2D, 0x6A, 0x75, 0x24, 0x53}},
      {"the same point: Lo X only", 590, 1750, {0x53}},
      {"only Lo X changes", 594, 1750, {0x54}},
      {"only Hi X changes: Lo Y, Hi X, Lo X", 594 + 128, 1750,
       {0x75, 0x25, 0x54}},
      {"only Extra changes: Extra, Lo Y, Lo X", 595 + 128, 1750,
       {0x6B, 0x75, 0x54}},
      {"only Hi Y changes", 595 + 128, 1750 + 128, {0x2E, 0x54}},
  };
  for (const auto& s : steps)
    EXPECT_EQ(address_bytes(s.x, s.y), s.bytes) << s.what;
  resetoldadress();
  EXPECT_EQ(address_bytes(0, 0).size(), 5u);
}

TEST_F(TekStream, Records) {
  const std::string GS = "\x1d", ESC = "\x1b";
  // A hex escape swallows all hex digits after it, so "\x1f" and "abc" must stay separate strings
  // joined with +.
  const struct {
    const char* what;
    void (*draw)();
    std::string bytes;
  } cases[] = {
      {"move clamped into the screen", [] { teklingoto(5000, -7); },
       GS + "\x20\x60\x60\x3f\x5c"},
      {"draw", [] { teklindrawto(0, 0); }, "\x20\x60\x60\x20\x40"},
      {"style 12 cycles to e", [] { teklinprint(12); }, GS + ESC + "e"},
      {"style 1 solid", [] { teklinprint(1); }, GS + ESC + "`"},
      {"style 6 point plot", [] { teklinprint(6); }, GS + "\x1c"},
      {"character size 2", [] { tekcharsize(2); }, " " + GS + ESC + "9\x18"},
      {"scroll area", [] { scrollarea(5, 25); },
       " " + ESC + "[2J\n " + ESC + "[ 5;25r\n " + ESC + "[ 5;1H\n"},
      {"graphics twice: one switch", [] { gmode(1), gmode(1); }, "\x02"},
      {"text at a negative x: nothing", [] { tekchar(-1, 0, "abc", 3); }, ""},
      {"text at the origin", [] { tekchar(0, 0, "abc", 3); },
       " " + GS + "\x20\x60\x60\x20\x40\x1f" + "abc\n"},
      {"control bytes of a text go out as blanks",
       [] { tekchar(0, 0, "a\x1b[2J\x7f\x85z", 8); },
       " " + GS + "\x20\x60\x60\x20\x40\x1f" + "a [2J  z\n"},
      {"clear screen", [] { clearscreen(); },
       " " + ESC + "[2J\n " + ESC + "[1;1H\n"},
      {"overlay off", [] { overlayoff(); }, " " + GS + ESC + "\\3\x18"},
      {"clear graphics",
       [] { cleargraphic(); },
       " " + GS + ESC + "\x0c" + std::string(30, '\x16') + ESC + "\\E1" +
           ESC + "\\s0" + ESC + "\\t0" + "\x18\n"},
  };
  for (const auto& c : cases) {
    // The mode outlives a case: without the reset, a terminal still in graphics would make the
    // gmode(1) case print nothing.
    reset_graphics();
    out();
    c.draw();
    EXPECT_EQ(bytes_of(out()), bytes_of(c.bytes)) << c.what;
  }
}

TEST_F(TekStream, ModeSwitchesByVariant) {
  const struct {
    int igrap, iescape;
    std::string on, off;
  } cases[] = {
      {0, 0, "\x02", "\x18"},
      {1, 0, "+\x1d", "+\x18"},
      {1, 1, "\x1b[?38h", "\x1b\x03"},
  };
  for (const auto& c : cases) {
    reset_graphics();
    graplus = {c.igrap, c.iescape};
    out();
    gmode(1);
    EXPECT_EQ(out(), c.on);
    gmode(0);
    EXPECT_EQ(out(), c.off);
  }
  graplus = {1, 0};
  teklingoto(0, 0);
  EXPECT_EQ(out(), "+\x1d\x20\x60\x60\x20\x40");
  graplus = {0, 1};
  cleargraphic();
  EXPECT_EQ(out(), " CLEAR CLEAR CLEEEEEEEAAAAAAAAr??\n\x1b\x0c\n");
}

TEST_F(TekStream, DecodedVectorsAndErase) {
  teklin(590, 1750, 2000, 3030);
  tekframeclear();
  const TekPicture p = decode_tek(out());
  ASSERT_EQ(p.segments.size(), 2u);
  EXPECT_EQ(p.segments[0], (TekSegment{590, 1750, 2000, 3030, '`'}));
  // Window 5: the inside of the frame box 695..4000 by 940..3060.
  EXPECT_EQ(p.segments[1], (TekSegment{696, 941, 3999, 3059, '`'}));
  EXPECT_EQ(p.controls,
            (std::vector<std::string>{"esc 120", "esc 2", "esc 1", "style `"}));
}

TEST_F(TekStream, DeviceWindows) {
  setwindow(9);
  EXPECT_EQ(graph.ixmin, 695);
  EXPECT_EQ(graph.iymin, 135);
  EXPECT_EQ(viewport.ixright, 2950);
  EXPECT_EQ(infpos[11].y, 3070);
  EXPECT_EQ(infpos[12].y, 3026);
  EXPECT_EQ(infpos[100].size, 3);
  for (int w : {3, 4, 7, 8}) {
    setwindow(w);
    EXPECT_EQ(infpos[11].size, 0) << w;  // no legend lines
    EXPECT_GT(infpos[2].size, 0) << w;
  }
}

}  // namespace
}  // namespace orv
