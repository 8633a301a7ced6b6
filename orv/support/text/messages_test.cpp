/*
 * Compares the exact terminal output of the message functions, which a ScriptedConsole collects
 * during each test. The sage test also reads the session log in the global ml, and progress drives
 * counter through a run of passes with a console of its own.
 */
#include "support/text/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

TEST(Messages, SayJoinsWithoutTrailingBlanks) {
  ScriptedConsole console;
  say3(" File", " 12", " loaded");
  say2("abc   ", "def");
  say4("a ", "b ", "c ", "d");
  say5("1", "2", "3", "4", "5 ");
  // 70 and 20 characters make 90; the cut at 80 leaves ten of the second text.
  say2(std::string(70, 'x'), std::string(20, 'y'));
  EXPECT_EQ(console.output(), " File 12 loaded\nabcdef\nabcd\n12345\n" +
                                  std::string(70, 'x') + std::string(10, 'y') +
                                  "\n");
}

TEST(Messages, SageIsLoggedAsAComment) {
  ScriptedConsole console;
  sage(" 3 spectra read");
  EXPECT_EQ(console.output(), " 3 spectra read  \n");
  ASSERT_EQ(ml.nSess, 1);
  EXPECT_EQ(ml.sess[0].used(),
            "%" + std::string(43, ' ') + "  !  3 spectra read");
  // With sesslog at 0 the message adds no entry, so nSess stays 1.
  ml.sesslog = 0;
  sage("unlogged");
  EXPECT_EQ(ml.nSess, 1);
}

std::string progress(int step, int total, int passes, const char* text) {
  ScriptedConsole console;
  // passes may be smaller than total, as in a loop left early.
  for (int i = 1; i <= passes; ++i) counter(i, step, total, text);
  return console.output();
}

TEST(Messages, ProgressCounter) {
  EXPECT_EQ(progress(5, 3, 3, "text"), "\n");
  EXPECT_EQ(progress(5, 10, 10, "text"), "\n 5/10 text\n10/10 text\n");
  EXPECT_EQ(progress(5, 20, 5, "spectra"), "\n 5/20 spectra\n");
  EXPECT_EQ(progress(4, 10, 10, "s"), "\n 4/10 s\n 8/10 s\n10/10 s\n");
  EXPECT_EQ(progress(10, 0, 50, "files"),
            "\n 10/ files\n 20/ files\n 30/ files\n 40/ files\n 50/ files\n");
  EXPECT_EQ(progress(0, 0, 2, "x"), "\n 1/ x\n 2/ x\n") << "step 0 counts as 1";
  EXPECT_EQ(progress(1, -1, 1, std::string(70, 't').c_str()),
            "\n 1/ " + std::string(60, 't') + "\n");
}

}  // namespace
}  // namespace orv
