/*
 * Compares the exact bytes that the terminal calls print, one call at a time because output()
 * empties the capture.
 */
#include "support/terminal_control.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

TEST(TerminalControl, Sequences) {
  ScriptedConsole console;
  // The line number takes two digits, so 5 becomes "05".
  poslin(5);
  EXPECT_EQ(console.output(), "+\x1b[05;0H\n");
  purgesc();
  EXPECT_EQ(console.output(), " \x1b[2J\n");
  scrollon();
  EXPECT_EQ(console.output(), " \x1bPMK1\x1b\\        \n");
  scrolloff();
  EXPECT_EQ(console.output(), " \x1bPMK0\x1b\\        \n");
  clearscroll();
  EXPECT_EQ(console.output(), "") << "nothing under the tag X11";
}

}  // namespace
}  // namespace orv
