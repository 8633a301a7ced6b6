// Fuzz target of orv's PostScript text writer: each line of the input is
// one text line of a plot (an axis label, a line of the text list), written
// by ps_text into a plot file in the scratch folder. Every line of the file
// must then hold only closed strings, in balanced braces: an open string
// would swallow the procedures that follow it in the plot file. A line
// that breaks this aborts the target, with the line on standard error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "graphics/postscript_writer.h"
#include "orv_console.h"
#include "scratch_folder.h"

namespace {

constexpr int kMaxTexts = 64;

// True when the line closes every string it opens (a string runs from "("
// to its matching ")", a backslash escaping the next character) and its
// braces outside strings balance.
bool strings_closed(const std::string& line) {
  int depth = 0;   // parentheses open inside a string; 0 outside
  int braces = 0;  // braces open outside strings
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (depth > 0) {
      if (c == '\\') {
        ++i;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')') {
        --depth;
      }
      continue;
    }
    if (c == '%') break;  // a comment, to the end of the line
    if (c == '(') depth = 1;
    if (c == ')') return false;
    if (c == '{') ++braces;
    if (c == '}' && --braces < 0) return false;
  }
  return depth == 0 && braces == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enter_scratch_folder();
  fuzzing::quiet_orv_console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::empty_scratch_folder();
  fuzzing::TypedLines typed("");
  orv::Text<80> file;
  orv::Err error;
  orv::openps("plot", file, error);
  if (!error.ok()) std::abort();
  std::istringstream texts(std::string(reinterpret_cast<const char*>(data), size));
  std::string text;
  for (int n = 0; n < kMaxTexts && std::getline(texts, text); ++n)
    orv::ps_text(text, " ", "infline");
  if (!orv::closeps()) std::abort();
  std::ifstream plot("plot.ps");
  for (std::string line; std::getline(plot, line);) {
    if (strings_closed(line)) continue;
    std::fprintf(stderr, "unclosed string in the plot file: %s\n", line.c_str());
    std::abort();
  }
  return 0;
}
