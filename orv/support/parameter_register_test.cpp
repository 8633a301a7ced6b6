/*
 * Fills the register in the shared ml state by hand and checks which entry a lookup picks and how
 * the text fits its target.
 */
#include "support/parameter_register.h"

#include <gtest/gtest.h>

#include "support/line_reader.h"
#include "support/scripted_console_test.h"

namespace orv {
namespace {

TEST(ParameterRegister, TextByKey) {
  ScriptedConsole console;
  ml.pnam[0].set("dir-hlp");
  ml.pval[0].set("/usr/share/orv/help/");
  ml.pnam[1].set("abcdefghijklmnop");
  ml.pval[1].set("long key");
  ml.pnam[2].set("dir-hlp");
  // The search stops at the first match, so this entry is not reached.
  ml.pval[2].set("second entry");
  ml.nPar = 3;
  Text<40> value("previous");
  texemlp("dir-hlp", value);
  EXPECT_EQ(value.used(), "/usr/share/orv/help/");
  texemlp("Dir-hlp", value);
  EXPECT_EQ(value.used(), "");
  texemlp("abcdefghijklmnopq", value);  // cut at 16: the same key
  EXPECT_EQ(value.used(), "long key");
  Text<4> cut;
  texemlp("dir-hlp", cut);
  EXPECT_EQ(cut.str(), "/usr");
  // The entries still stand in the arrays; the count alone hides them.
  ml.nPar = 0;
  texemlp("dir-hlp", value);
  EXPECT_EQ(value.used(), "");
}

}  // namespace
}  // namespace orv
