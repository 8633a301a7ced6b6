/*
 * Checks filenamemake against fixed-length texts, comparing only their used part, and
 * system_file_name against a HOME set for the purpose. The name tests share nothing; the last one
 * changes the environment of the whole process and so puts HOME back at its end.
 */
#include "support/files/file_names.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

namespace orv {
namespace {

TEST(FileNames, DefaultExtensionOnlyWithoutAnExtensionDot) {
  struct Case {
    const char* name;
    const char* ext;
    const char* full;
  };
  // A dot in a directory counts too, so "../d.x/sample" gets no extension, and a bracket left open
  // does not hide its dot: "[a.bspec" stays as it is.
  const Case cases[] = {
      {"sample", "i96", "sample.i96"},
      {"sample.dat", "i96", "sample.dat"},
      {"../sample", "i96", "../sample.i96"},
      {"../../d/sample", "i96", "../../d/sample.i96"},
      {"./sample", "i96", "./sample"},
      {"../d.x/sample", "i96", "../d.x/sample"},
      {"[a.b]sample", "i96", "[a.b]sample.i96"},
      {"[a.b]sample.x", "i96", "[a.b]sample.x"},
      {"[a.bspec", "i96", "[a.bspec"},
      {"sample\\", "i96", "sample"},
      {"sample.dat\\", "i96", "sample.dat"},
      {"a\\.b", "i96", "a\\.b.i96"},
      {"sample", "&noext", "sample"},
      {"Dump", "ml", "Dump.ml"},
      {"~/Dump", "ml", "~/Dump.ml"},
  };
  for (const Case& c : cases) {
    // The old text is longer than most results, so any remainder left behind would show.
    Text<80> full("previous contents");
    Text<40> name(c.name);
    filenamemake(full, name, c.ext);
    EXPECT_EQ(full.used(), c.full) << c.name;
  }
}

// The extension is added with its declared length: its blanks are cut
// with the rest of the name's blanks, and a full name is cut at its own
// length.
TEST(FileNames, ExtensionWithBlanksAndLongNames) {
  Text<80> full;
  filenamemake(full, "sample", Text<4>("ml"));
  EXPECT_EQ(full.used(), "sample.ml");
  // Eight letters and the dot leave room for one character of "i96".
  Text<10> shortfull;
  filenamemake(shortfull, "abcdefgh", "i96");
  EXPECT_EQ(shortfull.used(), "abcdefgh.i");
}

TEST(FileNames, TildeSlashStandsForHome) {
  const char* old = getenv("HOME");
  // Copied before setenv, which may invalidate the pointer from getenv.
  std::string saved = old ? old : "";
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(system_file_name(Text<80>("~/orv.su")), "/home/someone/orv.su");
  EXPECT_EQ(system_file_name(Text<80>("a/~/b")), "a/~/b");
  EXPECT_EQ(system_file_name(Text<80>("~x/b")), "~x/b");
  unsetenv("HOME");
  EXPECT_EQ(system_file_name(Text<80>("~/orv.su")), "~/orv.su");
  // A HOME that was not set at the start stays unset.
  if (old) setenv("HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace orv
