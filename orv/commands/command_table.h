// Command table of orv: the vocabulary of the command loop.
//
// A command word (lower case, its first digit run replaced by "#") is
// compared with the rows of a fixed table in order; the first row that
// matches calls its handler with the arguments that the row gives. A word
// that matches no row answers "Unknown command : " and the word.
#pragma once

#include "shell/selection.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// What the command loop hands a handler; every handler is entered with
// the error text "&ff" and leaves "&ff", a blank (silent abort) or a
// message in it.
struct CommandCall {
  FileSelection& selection;  // the files the command works on
  int& in_place;             // 1: outputs overwrite their inputs
  Txt args;                  // the argument text (80 characters)
  Txt word;                  // the command word (80 characters)
  int number;                // the number taken from the word
  Err& error;                // the command's error text
};

enum class Outcome { done, quit };

// Runs the command of the word; quit for a word beginning with "qui". A
// blank word does nothing; a word that matches no row sets the error text
// "Unknown command : " and the word.
Outcome dispatch_command(CommandCall& call);

}  // namespace orv
