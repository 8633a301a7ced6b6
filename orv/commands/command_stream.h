// Command stream of orv: the next command off the line of typed commands.
//
// The stream holds 400 characters: commands, each introduced by ";" (a "!"
// behind it: not echoed), always ending in ";!me". nextcommand takes the
// first command off it, echoes it, splits off an optional file-list token
// (which sets the selection and the in-place flag) and hands back the
// command word in its comparable form: lower case, with its first run of
// digits replaced by "#" and the value of that run in number. Two words
// never leave nextcommand: "me", which asks for the next line at the
// prompt "ORV (<selection>)" (an empty answer pops the selection stack),
// and a count with "*" behind a file list ("1 3*fc"), which puts that many
// copies of the command back into the stream.
#pragma once

#include "shell/selection.h"
#include "support/text/fixed_text.h"

namespace orv {

constexpr int kStreamChars = 400;

// The stream that makes the next call prompt at once.
inline constexpr const char* kPromptStream = ";!me";

// Takes the next real command: word (may be blank) and args (the rest of
// the command, leading blanks removed) are set; number keeps its value
// when the word holds no digits; selection and in_place follow the
// command's file-list token (in_place 0 without one; "?" leaves it).
// Errors in the command line are reported here and lead to the prompt.
void nextcommand(Txt stream, Txt word, Txt args, int& number,
                 FileSelection& selection, int& in_place);

}  // namespace orv
