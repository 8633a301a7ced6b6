// Graphics commands: grachoice and its menus and lists.
#include "graphics/graphics_commands.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "support/text/general_form.h"
#include "graphics/frame_start.h"
#include "graphics/graphic_register.h"
#include "graphics/logical_windows.h"
#include "graphics/terminal_settings.h"
#include "support/crash.h"
#include "support/questions/function_question.h"
#include "support/questions/integer_question.h"
#include "support/questions/real_question.h"
#include "support/text/integer_fields.h"
#include "support/text/number_extraction.h"

namespace orv {

namespace {

// Carries out the graphics commands, whose word arrives without its leading "g", so that "gw"
// comes as "w". grachoice picks one branch; most of them flip or set a value of the current
// logical window in the arrays shared with the plotting code, while format_menu changes settings
// common to all windows. Nothing is replotted here: apart from the scrolling area, a change shows
// only when later plotting reads the setting. Answers come from the question routines, and refused
// input is reported by a printed line or through error.
constexpr const char* kHelp[] = {
    "graphics commands :",
    "   [files] p [spectra]   : plot",
    "   [files] a [spectra]   : add to plot",
    "   gs [filename]         : copy plot to PostScript file",
    "   gp [filename]         : copy plot to PS file inlc head",
    "   ga [filename]         : - without definitions",
    "   g-                    : close graphic display",
    "   gg                    : display size",
    "   gw [window-no]        : set window",
    "   g:                    : table of the following :",
    "   glx/y/z               : logarithmic x/y/z scale ?",
    "   gox/y/z [fu-no [arg]] : functional operation on x/y/z",
    "   gfx/y/z               : force x/y/z into frame ?",
    "   gd                    : default symbols ?",
    "   ge                    : error bars ?",
    "   gr [size]             : symbol radius",
    "   gb                    : box ?",
};

// A value other than 0 counts as on, so the result is 0 or 1 whatever was stored.
void toggle(int& flag) { flag = flag ? 0 : 1; }

// 1, 2, 3 for "x", "y", "z"; 0 for anything else.
int axis_of(char c) { return c == 'x' ? 1 : c == 'y' ? 2 : c == 'z' ? 3 : 0; }

void format_menu() {
  std::cout << " modify graphic format :\n"
            << "    ( 1) # scroll lines       =" << cr3(scroll.nscrogra).str()
            << "\n    ( 2) laser format         =" << cr3(format.ifmtlas).str()
            << "\n    ( 3) PostScript format    =" << cr3(format.ifmtps).str()
            << '\n';
  for (;;) {
    const int option = iaskdumu(" Modify option [exit] ?", 0, 0, 3);
    if (option == 0) return;
    if (option == 1) {
      if (graterm.qmultiwdw) {
        gong(1);
        std::cout << " Not applicable for multi-window terminal\n";
        continue;
      }
      scroll.nscrogra = iaskdm(" Lines for graphics", scroll.nscrogra, 8, 25);
      // The number of lines also decides the device window: 19 lines take window 6 with its
      // smaller frame box, 20 take window 5.
      format.ifmtscr = scroll.nscrogra < 20 ? 6 : 5;
      // Only a scrolling area that is now too large is changed at once; a smaller one is left as
      // it is.
      if (scroll.nscrocur > scroll.nscrogra) setscroll(scroll.nscrogra);
    } else if (option == 2) {
      format.ifmtlas =
          iaskmu(" Laser format : Einklebe(1), Hoch(2), Quer(3)", 1, 3);
    } else {
      format.ifmtps = iaskmu(" Postscript format : Hoch(2), Quer(3)", 2, 3);
    }
  }
}

void choose_window(CTxt args, Err& error) {
  if (lenu(args) == 0) {
    grawdwlist();
    // The upper limit is one above the number of windows in use, so that a new one can be opened
    // from the question.
    grawdw.iwdw = iaskdmu(" Switch to graphic window no. ", grawdw.iwdw, 1,
                          grawdw.nwdw + 1);
    return;
  }
  Text<80> rest(args);
  int count = 0, numbers[2] = {0, 0};
  // Asking for two numbers lets "3 4" be told from "3". After that the rest must be just the "#"
  // standing for the number, so additional text also gets the usage line.
  findn(rest, 2, count, numbers);
  kontrakt(rest);
  if (count != 1 || !(rest == "#")) {
    std::cout << " usage : gw (window-number)\n";
    return;
  }
  // The number later indexes the arrays of all windows, so it must stay within 1 .. kWindows.
  // Unlike the question above, this form accepts a window far beyond those in use; grasetwdw then
  // sets it up at the next plot.
  if (numbers[0] < 1 || numbers[0] > kWindows)
    return error.set(" Window number outside allowed range 1..10");
  grawdw.iwdw = numbers[0];
}

std::string fixed63(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.3f", v);
  return text;
}

void settings_list() {
  const int w = grawdw.iwdw;
  const auto line = [](const char* label, int value) {
    std::cout << label << cr3(value).str() << '\n';
  };
  std::cout << " setup of window " << cl2(w).used() << " :\n";
  line("    (e)  error bars         =", graspe.qerrbar[w]);
  line("    (d)  default symbols    =", graspe.qdefsym[w]);
  std::cout << "    (r)  symbol radius      = " << fixed63(graspe.radius[w])
            << '\n';
  line("    (b)  box                =", graax.qbox[w]);
  line("    (lx) log x scale        =", grasca.qlog[1][w]);
  line("    (ly) log y scale        =", grasca.qlog[2][w]);
  line("    (lz) log z scale        =", grasca.qlog[3][w]);
  line("    (fx) force x into frame =", graspe.qforce[1][w]);
  line("    (fy) force y into frame =", graspe.qforce[2][w]);
  line("    (fz) force z into frame =", graspe.qforce[3][w]);
  // Entry 0 is a filler, because axes count from 1 here as in the window arrays.
  const char* operations[] = {nullptr, "    (ox) operation on x     =",
                              "    (oy) operation on y     =",
                              "    (oz) operation on z     ="};
  for (int a = 1; a <= 3; ++a)
    std::cout << operations[a] << cr3(gracs.ifu[a][w]).str() << "  "
              << general_form(gracs.farg[a][w], 9, 3) << '\n';
}

void axis_function(int a, CTxt args) {
  const char* questions[] = {nullptr, " Function for x-scale",
                             " Function for y-scale", " Function for z-scale"};
  const int w = grawdw.iwdw;
  // The window's function number and argument are handed over as the variables to fill; number 0
  // makes grapaint leave the values as they are.
  fuask(questions[a], args, gracs.ifu[a][w], gracs.farg[a][w]);
}

// Six columns: "(" unit ")" cut at 6, or right-aligned.
std::string unit_column(CTxt unit) {
  // "meV" becomes " (meV)", while "counts" is cut to "(count" without its closing bracket, which
  // keeps the columns of the list aligned.
  const std::string text = "(" + unit.used() + ")";
  if (text.size() >= 6) return text.substr(0, 6);
  return std::string(6 - text.size(), ' ') + text;
}

}  // namespace

void grachoice(CTxt word, CTxt args, Err& error) {
  const int w = grawdw.iwdw;
  const std::string command = word.used();
  // Only words of two letters can name an axis: "lx" gives 1, while "lq" gives 0 and falls through
  // to the error. The length test also keeps command[1] from being read in an empty word.
  const int axis = command.size() == 2 ? axis_of(command[1]) : 0;
  if (command.empty()) {
    for (const char* line : kHelp) std::cout << line << '\n';
  } else if (command == "-") {
    // No scrolling lines means that setscroll also switches the overlay off.
    setscroll(0);
  } else if (command == "g") {
    format_menu();
  } else if (command == "w") {
    choose_window(args, error);
  } else if (command == ":") {
    settings_list();
  } else if (command == "e") {
    toggle(graspe.qerrbar[w]);
  } else if (command == "d") {
    toggle(graspe.qdefsym[w]);
  } else if (command == "r") {
    // Must not be negative; the question limits the answer to 0 .. 10.
    graspe.radius[w] = raskmu(" Symbol radius ?", 0.0, 10.0);
  } else if (command == "b") {
    toggle(graax.qbox[w]);
  } else if (axis > 0 && command[0] == 'l') {
    toggle(grasca.qlog[axis][w]);
  } else if (axis > 0 && command[0] == 'f') {
    toggle(graspe.qforce[axis][w]);
  } else if (axis > 0 && command[0] == 'o') {
    axis_function(axis, args);
  } else {
    error.set(" this option not accessible");
  }
}

void grawdwlist() {
  for (int w = 1; w <= kWindows; ++w) {
    // Equal x limits mark a window without a range, which is left out of the list.
    if (gracs.cmin[1][w] == gracs.cmax[1][w]) continue;
    // The star marks the current window: "3*" if that is window 3.
    std::string line = cr2(w).str() + (w == grawdw.iwdw ? "*" : " ") + " ";
    for (int a = 1; a <= 2; ++a) {
      line += grasca.qlog[a][w] ? "L " : "  ";
      // Names are cut to seven characters so that x and y fit on one line; z is not listed.
      line += gralab.cname[a][w].sub(1, 7).str();
      line += unit_column(gralab.cunit[a][w]) + " ";
      line += general_form(gracs.cmin[a][w], 10, 2);
      line += general_form(gracs.cmax[a][w], 10, 2) + "   ";
    }
    std::cout << line << '\n';
  }
}

// Prints the fixed capacities the register was built with, not how much of it is filled.
void gradims() {
  std::cout << " Current array dimensions (graphic register) :\n"
            << " # spectra           " << cr8(kRegisterSpectra).str() << '\n'
            << " # channels/spectrum " << cr8(kSpectrumPoints).str() << '\n'
            << " # total channels    " << cr8(kRegisterPoints).str() << '\n'
            << " # text lines        " << cr8(kRegisterTexts).str() << '\n'
            << " # labels            " << cr8(kRegisterLabels).str() << '\n';
}

}  // namespace orv
