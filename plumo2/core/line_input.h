// Input layer of plumo2: pending input, terminal lines, backslash macros.
//
// Every command word and answer is taken from what is pending: the rest of
// the current line, then the pending lines (of an included file or of a
// multi-line expansion), then a new terminal line. Lines are expanded
// when they become the current line: "\name" calls a macro, "\\" is one
// backslash, "\ " one blank, and a backslash at the end of a line gives
// "\EOL" (the empty answer to a text question). At the terminal, "#"
// starts a comment. The built-in macros are "!", "a", "d", "i", "r", "h",
// "?", "v", "y" and "inidir" (the folder of the ini file).
#pragma once

#include <cstdio>
#include <string>

namespace NRead {

// Thrown when the input has ended. At the command prompt the program then
// ends as on "qui"; with another question open it names the question and
// ends with a failure, since the commands after it were never run.
struct EndOfInput {
    std::string question;  // the open question; set by the dialog that reads
};

// The rest of the current line (line mode); a line that begins with a
// backquoted text gives that text and keeps the rest pending.
std::string readln(const std::string& prompt);
// The next word of the current line (word mode).
std::string readwd(const std::string& prompt);

// The expansion of in, at once; what is pending is not touched.
std::string exemac(const std::string& in);
// Settings macros such as "\psdir": the expansion as a text (thrown when
// empty), as a number ("%lf") or as an integer ("%i").
std::string wofmac(const std::string& in);
double dofmac(const std::string& in);
int iofmac(const std::string& in);

// Drops the rest of the current line and all pending lines.
void clear();
// Drops the rest of the current line and returns it; the pending lines
// stay.
std::string drop_rest_of_line();
// Names dropped words of a line in one line on standard error (nothing
// when there are none); a text cut for the line ends in "...".
void say_dropped(const std::string& rest);
// A refused answer: the words typed after it on its line were meant for
// the questions after this one, so they are dropped and named rather than
// taken as answers to the question asked again.
void drop_after_refusal();
// Marks the running command as ended before it used the words typed after
// it on its line (an answer that ends it without effect, a file it could
// not read): when it returns, the command loop drops the rest of that line
// rather than run its words as commands.
void end_early();
// True when the command that has just ended called end_early; the mark is
// cleared for the next command.
bool take_end_early();
// The number of words and lines read so far (readwd and readln), so that
// the command loop can tell whether a command took any of its input.
unsigned long reads();
// True when nothing of the current line is pending.
bool stack_empty();
// The default of the dialog in progress, which "\r" edits.
void SetDefault(const std::string& def);

// Terminal lines come from in (stdin at start). When in is not a terminal
// they are read plainly after the prompt is written; output is flushed
// before every read.
void SetInput(std::FILE* in);

// The folder that "\inidir" stands for ("." at start).
void SetIniFolder(const std::string& folder);

}  // namespace NRead
