// Help texts of the command shell: "h", "hc" and the command groups.
//
// The texts describe the words of the command table (command_table.cpp);
// a command added there gets its line here.
#pragma once

namespace orv {

// The help words: "h", "hc" and the group letters "f", "d", "e", "c", "m",
// "o", "r", "t", "_".
enum class HelpText { h, hc, f, d, e, c, m, o, r, t, special };

// Prints the lines of the help text, one blank in front of each.
void print_help(HelpText which);

}  // namespace orv
