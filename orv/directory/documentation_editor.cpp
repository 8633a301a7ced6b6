// Header editing: "ed", file name, title, short documentation and
// documentation lines.
#include <iostream>

#include "directory/header_editing.h"
#include "directory/in_place_edit.h"
#include "shell/memory/documentation_lines.h"
#include "shell/memory/parameters.h"
#include "support/crash.h"
#include "support/error_report.h"
#include "support/questions/text_question.h"
#include "support/text/integer_fields.h"
#include "support/text/list_syntax.h"

namespace orv {

namespace {

constexpr int kMaxDocLines = 50;

using DocLine = Text<kDocLineChars>;

// Prints the header texts and the documentation lines; sets nL to the
// number of lines.
void print_listing(int j, int& nL, Err& error) {
  Text<40> fil, doc;
  Text<80> tit;
  tolfg(j, "fil", fil, error);
  if (error.ok()) tolfg(j, "tit", tit, error);
  if (error.ok()) tolfg(j, "doc", doc, error);
  if (!error.ok()) return;
  std::cout << "\n  f  " << fil.str() << "\n  t  " << tit.sub(1, 72).str()
            << "\n  s  " << doc.str() << '\n';
  for (nL = 0;; ++nL) {
    DocLine line;
    olfcomling(j, nL + 1, line, error);
    if (!error.ok()) return;
    if (line == "&eoc") break;
    std::cout << cr3(nL + 1).str() << "  " << line.sub(1, 72).str() << '\n';
  }
  std::cout << '\n';
}

void print_help() {
  for (const char* line :
       {"    f       modify file name", "    t       modify title line",
        "    s       modify short documentation",
        "    <list>  modify existing lines", "    a       add new line",
        "    -       quit"})
    std::cout << line << '\n';
}

// "f", "t" or "s": the text parameter asked with its current text.
void edit_text(int j, CTxt label, CTxt prompt, int length, Err& error) {
  Text<80> text;
  tolfg(j, label, text.sub(1, length), error);
  if (!error.ok()) return;
  fragecd(prompt, text.sub(1, length), text.sub(1, length));
  edit_in_place(j, error, [&](Err& e) { tolfp(j, label, text, e); });
}

// "a": false when the question must come again without the listing.
bool add_line(int j, int nL, Err& error) {
  DocLine line;
  fragec("  Add line:", line);
  if (lenu(line) == 0) {
    gong(1);
    return false;
  }
  if (nL >= kMaxDocLines) {
    gong(11);
    std::cout << " too many lines\n";
    return false;
  }
  edit_in_place(j, error, [&](Err& e) { olfcomlinp(j, nL + 1, line, e); });
  return true;
}

// Each listed line asked with its text; a blank answer deletes it, and
// the later entries behind it move down so that they name the same text.
void edit_lines(int j, int nlist, int* lines, Err& error) {
  for (int i = 0; i < nlist && error.ok(); ++i) {
    const int iP = lines[i];
    DocLine line;
    olfcomling(j, iP, line, error);
    if (!error.ok()) return;
    fragecd("  Line " + cl3(iP).used(), line, line);
    if (lenu(line) > 0) {
      edit_in_place(j, error, [&](Err& e) { olfcomlinp(j, iP, line, e); });
      continue;
    }
    edit_in_place(j, error, [&](Err& e) { olfcomlindel(j, iP, e); });
    for (int k = i + 1; k < nlist; ++k)
      if (lines[k] > iP) --lines[k];
  }
}

// The dialog of one file; returns when "-" is answered or on an error.
void edit_file(int j, Err& error) {
  std::cout << " file " << cl3(j).used() << '\n';
  int nL = 0;
  bool list = true;
  for (;;) {
    if (list) print_listing(j, nL, error);
    if (!error.ok()) return;
    list = true;
    Text<80> answer;
    fragehd(" Modify lines (f,t,s,<list>,a,-)", answer, "-");
    if (answer == "-") {
      std::cout << '\n';
      return;
    } else if (answer == "a") {
      list = add_line(j, nL, error);
    } else if (answer == "f") {
      edit_text(j, "fil", "  File name", 40, error);
    } else if (answer == "t") {
      edit_text(j, "tit", "  Title line", 80, error);
    } else if (answer == "s") {
      edit_text(j, "doc", "  Short documentation", 40, error);
    } else if (answer == "?") {
      print_help();
    } else if (lenu(answer) > 0) {
      int nlist = 0;
      int lines[kMaxDocLines];
      Err decoding;
      decjlist(answer, kMaxDocLines, nlist, lines, 1, nL, decoding);
      if (!decoding.ok()) {
        fehlergong(decoding, 1);
        list = false;
        continue;
      }
      edit_lines(j, nlist, lines, error);
    }
    if (!error.ok()) return;
  }
}

}  // namespace

void editdoc(int count, const int numbers[], Err& error) {
  if (count <= 0) return error.set(" ");
  for (int f = 0; f < count && error.ok(); ++f) edit_file(numbers[f], error);
}

}  // namespace orv
