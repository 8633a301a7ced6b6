// List questions: asking, help blocks and decoding until the list is valid.
#include "support/questions/list_questions.h"

#include <iostream>
#include <string>

#include "support/crash.h"
#include "support/error_report.h"
#include "support/text/error_text.h"
#include "support/text/integer_fields.h"
#include "support/text/list_syntax.h"
#include "support/text/messages.h"
#include "support/questions/text_question.h"

namespace orv {

namespace {

void print_samples(const char* second_sample) {
  std::cout << "   format samples :\n"
            << "      17\n"
            << "      " << second_sample << '\n'
            << "      1-5i2          means  1,3,5\n"
            << "      /17-19         means  all but 17,18,19\n"
            << "      *              means  whole range\n"
            << "      6-*i3          means  6,9,12,..\n"
            << "      -              means  empty list\n";
}

void print_flag_list_help(int n) {
  std::cout << "INPUT HELP/\n"
            << "   required input :  an list of integers in ascending order\n"
            << "   allowed range  : from 1 to " << cl6(n).used() << '\n';
  print_samples("1,3,5");
}

void print_number_list_help(int jmin, int jmax, int mjl) {
  std::cout << "INPUT HELP/\n"
            << "   required input : a list of integers\n";
  say2("   allowed range  : from " + cl6(jmin).str(), " to " + cl6(jmax).str());
  say2("   not more than " + cl6(mjl).str(), " elements");
  print_samples("1,5,2,6");
}

// One pass of a list question: the list text is the default; a blank
// answer and "?" are answered here and asked again. The default is kept
// apart from the answer, so that neither a refused blank nor "?" becomes
// the default of the repeated question.
template <class Help>
void ask_list(CTxt prompt, Txt list, Help help) {
  Text<100> shown(prompt);
  std::string def = list.str();
  for (;;) {
    fragehd(shown, list, def);
    if (lenu(list) == 0) {
      gong(1);
      std::cout << " for an empty list, answer '-'\n";
    } else if (list == "?") {
      help();
    } else {
      return;
    }
  }
}

// Asks until decode accepts the list text; a refused answer is reported
// and removed, so that it is not offered again.
template <class Ask, class Decode>
void ask_until_decoded(Txt list, Ask ask, Decode decode) {
  Err error;
  decode(error);
  if (!error.ok()) list.blank();
  for (;;) {
    ask();
    error.clear();
    decode(error);
    if (error.ok()) return;
    fehlergong(error, 1);
    list.blank();
  }
}

}  // namespace

void fragenlist(CTxt prompt, Txt list, int n) {
  ask_list(prompt, list, [n] { print_flag_list_help(n); });
}

void fragejlist(CTxt prompt, Txt list, int jmin, int jmax, int mjl) {
  ask_list(prompt, list,
           [=] { print_number_list_help(jmin, jmax, mjl); });
}

void getnlist(CTxt prompt, Txt list, bool flags[], int n) {
  if (n < 1) {
    gong(12);
    std::cout << " WARNING/ Vyk4/ GetNList/ n<1, returning empty list\n";
    list.set("-");
    return;
  }
  ask_until_decoded(
      list, [&] { fragenlist(prompt, list, n); },
      [&](Err& error) { decnlist(list, flags, n, error); });
}

void getjlist(CTxt prompt, Txt list, int mjl, int& nj, int numbers[], int jmin,
              int jmax) {
  if (mjl <= 0) absturz("GetJList", "MJL<=0");
  if (jmax < jmin) absturz("GetJList", "ji>jf");
  ask_until_decoded(
      list, [&] { fragejlist(prompt, list, jmin, jmax, mjl); },
      [&](Err& error) { decjlist(list, mjl, nj, numbers, jmin, jmax, error); });
}

}  // namespace orv
