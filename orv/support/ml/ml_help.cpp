// ML interpreter of orv: the help text of "\?".
//
// The lines name the commands of the dispatch table in ml_commands.cpp;
// a command added there is described here.
#include "support/ml/ml_help.h"

#include <iostream>
#include <string>

#include "support/console.h"

namespace orv {

namespace {

// Marks the end of a section: the help waits for RETURN there.
constexpr const char* kPause = nullptr;

constexpr const char* kHelp[] = {
    R"(\ML MetaLanguage summary (type RETURN after each section) :)",
    "",
    R"(1/ the following characters have special meaning whereever they are used :)",
    R"(   %            rest of line is comment)",
    R"(   $0 $1        variables $0 $1 and so on)",
    R"(   \            linebreak (backslash followed by blank or eol))",
    R"(   ..           continue input in next line)",
    R"(   \% \$ \\ \..  escape to % $ \ ..)",
    kPause,
    R"(2/ all other commands can be given at the beginning of any input line)",
    R"(   %             comment line)",
    R"(   ?             request help on input syntax)",
    R"(   ??            obtain more specific help  or escape to ?)",
    R"(   \?                this help)",
    R"(   \?a               array dimensions)",
    R"(   \* <n> <..>       n times ..)",
    R"(   \*=<list> <..>    n times, replacing * by text from list)",
    R"(   \b <n>            bell)",
    R"(   \dt               display time)",
    R"(   \qui              quit (the same as ^C but more civilised))",
    R"(   \p <pnam> <val>   store parameter)",
    R"(   \p <pnam>         recall parameter)",
    R"(   \v <n>            video on/off)",
    kPause,
    R"(3/ the following commands allow to save and to recall previous input)",
    R"(   \ls [<list>]      list session)",
    R"(   \x <list>         recall from session)",
    R"(   \ws <file>        write session to file (.ML))",
    R"(   \wsd              - file = ~/Dump.ML)",
    R"(   \i [-<n>] <file>  include task file (.ML) start at line n)",
    R"(   \ie <file>        include and expand)",
    R"(   \ied              - file = ~/Dump.ML)",
    R"(   \lt [<list>]      list task)",
    R"(   \st <list>        select task)",
    R"(   \e                execute task)",
    R"(   \et               empty task)",
    kPause,
    R"(4/ the following commands handle the variables $0 to $9)",
    R"(   $3=<text>         assign value to $3)",
    R"(   \for $3=<list>    start loop)",
    R"(   \rof              end loop)",
    kPause,
    R"(5/ the following commands are of interest only in .ml files)",
    R"(   \reset            next input from console)",
    "",
};

}  // namespace

void print_ml_help() {
  for (const char* line : kHelp) {
    if (line == kPause) {
      // The answer is discarded; at the end of the input the help goes on.
      std::string typed;
      read_console_line(typed);
    } else {
      std::cout << line << '\n';
    }
  }
}

}  // namespace orv
