#include "support/ml/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_console_test.h"

namespace orv {
namespace {

// Edits "abcdefgh" with the typed command lines; returns the result.
std::string edited(const std::string& typed) {
  ScriptedConsole console(typed);
  Text<20> text("abcdefgh");
  linedi(text);
  return text.used();
}

TEST(LineEditor, ColumnCommands) {
  struct Case {
    std::string typed;
    std::string result;
  };
  const Case cases[] = {
      {"\n", "abcdefgh"},
      {" d\n\n", "abcdfgh"},           // column 2 addresses character 5
      {"r\nXY\n\n", "abcXYefgh"},      // column 1 addresses character 4
      {"i\n12\n\n", "abc12defgh"},     // insert before character 4
      {"r\n\n\n", "abcefgh"},          // an empty replacement deletes
      {"d d\n\n", "abcegh"},           // from the right: both stay valid
      {"rddd\nW\n\n", "abcWh"},       // replaces four characters
      {"d\nd\n\n", "abcfgh"},          // the editor goes on until blank
      {std::string(40, ' ') + "d\n\n", "abcdefgh"},  // behind the text
  };
  for (const Case& c : cases) EXPECT_EQ(edited(c.typed), c.result) << c.typed;
}

// "?" is answered by the question itself; "??" reaches the editor's help.
TEST(LineEditor, ShowsTheTextAndHelp) {
  ScriptedConsole console("??\n\n");
  Text<20> text("abc");
  linedi(text);
  EXPECT_EQ(console.output(),
            "abc\n>  line editor commands :\n"
            "position the following under characters to be changed :\n"
            "   i  insert (at location of i)\n"
            "   r  replace (one character by string of any length)\n"
            "   d  delete (use rddd to replace four characters)\n"
            "abc\n>  ");
}

TEST(Warte, RingsOnAnAnswerThatIsNotEmpty) {
  ScriptedConsole console("\nx\n");
  warte();
  EXPECT_EQ(console.output(), " .. to continue, press RETURN  ");
  warte();
  EXPECT_EQ(console.output(), " .. to continue, press RETURN  " + bells(1));
}

}  // namespace
}  // namespace orv
