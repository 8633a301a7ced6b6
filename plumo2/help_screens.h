// Help screens of plumo2's command loop: one text per initial letter.
#pragma once

#include <string>

// The screen of the given name ("" for the general help, "c", "d", "e",
// "f", "g", "m", "o", "r", "rold", "_"), written unchanged to standard
// output. The words listed must match the dispatch table (dispatch.cpp).
void print_help_screen(const std::string& name);
