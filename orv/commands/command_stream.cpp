// Command stream: taking, echoing and splitting the next command, the
// prompt at the end of the stream and the repeat prefix.
#include "commands/command_stream.h"

#include <iostream>
#include <string>

#include "shell/memory/block_store.h"
#include "support/console.h"
#include "support/crash.h"
#include "support/error_report.h"
#include "support/questions/text_question.h"
#include "support/text/error_text.h"
#include "support/text/list_syntax.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

using Line80 = Text<80>;

// The characters that open a file-list token.
constexpr std::string_view kTokenStart = "0123456789=*?/";

// The parts of one command while it is being split.
struct Pieces {
  Line80 text;   // the command as taken off the stream
  Line80 token;  // the file-list token, blank when there is none
  Line80 rest;   // what follows the token (the word and its arguments)
};

// Takes the leading ";" and the command behind it off the stream.
void take_command(Txt stream, Line80& text, Err& error) {
  Text<1> first;
  statake(1, stream, first);
  if (!(first == ";")) {
    Line80 message("Stream beginnt nicht mit ';' : Stream = '" +
                   stream.used() + "'.");
    absturz("ORV/main", message);
  }
  takevorkla(stream, text, ";", error);
}

void echo(Line80& text) {
  if (text(1) == '!') {
    delvonbis(text, 1, 1);
  } else {
    std::cout << ' ' << text.used() << '\n';
  }
}

// Splits text before position c: word gets 1 .. c-1, args the rest
// without its leading blanks.
void split_at(CTxt text, int c, Txt word, Txt args) {
  word.set(text.sub(1, c - 1));
  args.set(text.from(c));
  delleft(args);
}

// The first token ends at the first blank, or just behind the first "=".
void first_split(Pieces& p, Txt word, Txt args) {
  const int b = jpos1(p.text, " ");
  const int e = jpos1(p.text, "=");
  split_at(p.text, std::min(b, e + 1), word, args);
}

bool is_token(CTxt word) {
  return kTokenStart.find(word(1)) != std::string_view::npos;
}

// Decodes a file list into the selection; a list that fails leaves the
// selection as it was.
void decode_list(Line80& token, FileSelection& selection, int& in_place,
                 Err& error) {
  const int last = lenu(token);
  in_place = token(last) == '=' ? 1 : 0;
  if (in_place == 1) token(last) = ' ';
  FileSelection decoded;
  decjlist(token, kMaxSelected, decoded.count, decoded.numbers.data(), 1,
           memblockinq("nF"), error);
  if (error.ok()) selection = decoded;
}

// Applies a file-list token: "?" asks for help on an empty selection, "="
// alone sets the in-place flag, a list sets the selection.
void apply_token(Pieces& p, Txt word, Txt args, FileSelection& selection,
                 int& in_place, Err& error) {
  p.token.set(word);
  p.rest.set(args);
  const int b = jpos1(p.rest, " ");
  word.set(p.rest.sub(1, b - 1));
  args.set(p.rest.from(b + 1));
  delleft(args);
  if (p.token(1) == '?') {
    word.set("h");
    args.blank();
    selection.count = 0;
  } else if (p.token == "=") {
    in_place = 1;
  } else {
    decode_list(p.token, selection, in_place, error);
  }
}

// The comparable form of the word: first digit run to "#", lower case.
void reduce_word(Txt word, int& number) {
  int count = 0;
  int value = 0;
  findn(word, 1, count, &value);
  if (count == 1) number = value;
  minuskeln(word);
}

// Asks for the next line of commands; an empty answer pops the selection
// stack and asks again.
void prompt_for_line(Txt stream, FileSelection& selection) {
  Line80 answer;
  for (;;) {
    Line80 list;
    encjlist(selection.count, selection.numbers.data(), list);
    const std::string shown = selection.count >= 1 ? list.used() : "";
    const CommandLevel level;
    fragec("ORV (" + shown + ")", answer);
    if (lenu(answer) > 0) break;
    listackio(-1, selection);
  }
  delleft(answer);
  stream.set(";!" + answer.used() + kPromptStream);
  std::cout << '\n';
}

// Puts count copies of the command behind the "n*" prefix at the front of
// the stream. Copies that would push the stream past its length are
// refused: they would cut off the closing ";!me".
void repeat(Txt stream, Line80& rest, int count, Err& error) {
  if (count <= 0) return;
  delvonbis(rest, 1, jpos1(rest, "*"));
  const std::string copy = ";" + rest.used();
  const long long needed =
      static_cast<long long>(count) * static_cast<long long>(copy.size());
  if (needed + lenu(stream) > stream.len()) {
    error.set("repeat does not fit into the command stream (400 characters)");
    return;
  }
  std::string copies;
  for (int i = 0; i < count; ++i) copies += copy;
  insert(stream, 1, copies);
}

enum class Pass { command, again };

// One pass over the stream: a command for the caller, or another pass
// after the prompt, a repeat or an error.
Pass one_pass(Txt stream, Txt word, Txt args, int& number,
              FileSelection& selection, int& in_place, Err& error) {
  Pieces p;
  take_command(stream, p.text, error);
  if (!error.ok()) return Pass::again;
  echo(p.text);
  first_split(p, word, args);
  const bool token = is_token(word);
  if (token) {
    apply_token(p, word, args, selection, in_place, error);
  } else {
    in_place = 0;
  }
  if (!error.ok()) return Pass::again;
  reduce_word(word, number);
  if (word == "me") {
    prompt_for_line(stream, selection);
    return Pass::again;
  }
  // A word can begin with a digit run only behind a file-list token.
  if (token && qsubstreq(word, 1, "#*")) {
    repeat(stream, p.rest, number, error);
    return Pass::again;
  }
  return Pass::command;
}

}  // namespace

void nextcommand(Txt stream, Txt word, Txt args, int& number,
                 FileSelection& selection, int& in_place) {
  for (;;) {
    Err error;
    if (one_pass(stream, word, args, number, selection, in_place, error) ==
        Pass::command)
      return;
    if (!error.ok()) {
      fehlergong(error, 3);
      stream.set(kPromptStream);
    }
  }
}

}  // namespace orv
