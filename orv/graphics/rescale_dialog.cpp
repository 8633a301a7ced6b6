// Rescale dialog: grasetsca.
#include "graphics/rescale_dialog.h"

#include <cctype>
#include <iostream>
#include <string>

#include "graphics/graphics_commands.h"
#include "graphics/logical_windows.h"
#include "support/crash.h"
#include "support/error_report.h"
#include "support/questions/text_question.h"
#include "support/text/answer_shapes.h"
#include "support/text/nice_number.h"

namespace orv {

namespace {

// The last answer, kept between calls and plots; "a" accepts the next
// computed default without a question.
std::string remembered;

void print_help(char letter) {
  std::cout << " rescale " << letter << "-range of plot :\n"
            << "    RETURN = accept default range\n"
            << "    r1 r2  = new range r1..r2\n"
            << "    r1,    = overwrite r1, accept other default\n"
            << "    ,r2    = overwrite r2, accept other default\n"
            << "    a      = automatic calculation\n"
            << "    n      = calculate new default\n"
            << "   <g-opt> = setup commands d,e,r,lx/y,..,\n"
            << "    :      = setup list\n";
  if (letter != 'x') std::cout << "    x      = correct x-range\n";
  std::cout << "    -      = exit, no plot\n";
}

// The range question: RETURN, "r1 r2", "r1," or ",r2" set the range
// (which must ascend) and give a blank answer; any other answer, a word
// with its arguments such as "w 2", comes back as typed.
std::string ask_range(char letter, double& rmin, double& rmax) {
  const std::string prompt = " Rescale " + std::string(1, letter) +
                             " (h=help) [" + nice_text(rmin) + " " +
                             nice_text(rmax) + "] ?";
  for (;;) {
    Text<80> answer;
    frageh(prompt, answer);
    if (lenu(answer) == 0) return " ";
    Text<80> typed(answer);
    delleft(typed);
    const RealAnswer a = real_shape(answer, 3);
    double lo = rmin, hi = rmax;
    if (a.count == 0 || !take_pair(a.shape, a.found, lo, hi)) {
      if (a.count == 0 || std::isalpha(static_cast<unsigned char>(typed(1))))
        return typed.used();
      gong(1);
      continue;
    }
    if (hi > lo) {
      rmin = lo, rmax = hi;
      return " ";
    }
    gong(4);
    std::cout << " BAD INPUT/ min < max required\n";
  }
}

int axis_number(char c) { return c == 'x' ? 1 : c == 'y' ? 2 : c == 'z' ? 3 : 0; }

// Runs a sub-command typed at the question; true with code set when the
// dialog ends.
bool run_subcommand(const std::string& answer, int iax, char& code) {
  const size_t blank = answer.find(' ');
  const std::string word = answer.substr(0, std::min<size_t>(blank, 20));
  const std::string rest = blank == std::string::npos ? "" : answer.substr(blank + 1);
  Err error;
  grachoice(Text<20>(word), Text<80>(rest), error);
  if (!error.ok()) {
    fehlergong(error, 1);
    return false;
  }
  if (word[0] == 'l' && word.size() > 1) {
    const int toggled = axis_number(word[1]);
    if (toggled == iax) return code = 'n', true;
    if (toggled > 0 && toggled < iax) return code = word[1], true;
    return false;  // a later axis: this axis is asked again
  }
  if (word[0] == 'w') return code = 'x', true;
  return false;
}

}  // namespace

void grasetsca(int iax, char letter, double& rmin, double& rmax, char& code,
               int& qlin, int& ifu, double& farg) {
  const int w0 = grawdw.iwdw;
  if (!(rmin < rmax)) rmin = gracs.cmin[iax][w0], rmax = gracs.cmax[iax][w0];
  for (;;) {
    const int w = grawdw.iwdw;
    if (!(rmin < rmax)) {
      remembered = "n";
    } else if (remembered == "a") {
      remembered = " ";
    } else {
      remembered = ask_range(letter, rmin, rmax);
    }
    const std::string& a = remembered;
    if (a == "h" || a == "?") {
      print_help(letter);
      continue;
    }
    if (a == " ") {
      if (grasca.qlog[iax][w] && !(rmin > 0 && rmax > 0)) {
        std::cout << " limits inconsistent with log scale\n";
        gong(1);
        continue;
      }
      gracs.cmin[iax][w] = rmin;
      gracs.cmax[iax][w] = rmax;
      code = ' ';
      break;
    }
    if (a[0] == 'n' || a[0] == '-' || a[0] == 'x') {
      code = a[0];
      break;
    }
    if (a == "a") {
      code = 'n';
      break;
    }
    if (run_subcommand(a, iax, code)) break;
  }
  const int w = grawdw.iwdw;
  qlin = grasca.qlog[iax][w] == 0 ? 1 : 0;
  ifu = gracs.ifu[iax][w];
  farg = gracs.farg[iax][w];
}

}  // namespace orv
