// Command dispatch of plumo2: the ordered chain that leads a command word to its handler.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "plot/plot_window.h"

// What the commands of the loop itself share with the loop.
struct LoopState {
    std::clock_t clock_start = 0;  // processor clock when start-up was done
    std::clock_t clock_cmd_i = 0;  // processor clock when the last word was dispatched
    double time_cmd = 0;           // processor seconds of the last dispatched command
    bool quit = false;             // "qui" or "quit" was given
    std::vector<std::unique_ptr<CPlot>> Plots;  // plot windows; the number is the index
    unsigned iPlot = 0;            // the current window, which the plot commands use
};

// How the words after a command on its line go when the command returns.
// Whatever the kind, they are dropped when the command said that it ended
// before using them (NRead::end_early).
enum class Rest {
    // The command takes its answers from them; what it left is dropped
    // when it took no answer and asked the selection for no file (it found
    // nothing to ask about), or when the selection gave it no file.
    answers,
    // It asks nothing and works on the selected files: they are the next
    // commands, unless nothing was selected or the selection gave it no
    // file of the kind it works on.
    after_work,
    // It asks nothing and needs nothing: they are always the next commands.
    commands,
};

// How a command ended, as the command loop sees it when the handler returns.
struct CommandEnd {
    bool ended_early = false;    // the command called NRead::end_early
    bool took_input = false;     // it read a word or a line
    bool iterated = false;       // it asked the selection iterators for a file
    bool found_file = false;     // and they gave it one
    bool had_selection = false;  // files were selected when it began
};

// True when the rest of the command's line is dropped, not run.
bool drops_rest(Rest rest, const CommandEnd& end);

// Runs the handler of the first row of the chain that matches word and
// returns how the words after it go. A word that matches no row is the
// error "invalid command <word>". The help screens (help_screens.cpp)
// list the words of the chain.
Rest dispatch(LoopState& state, const std::string& word);

// A command word of the chain as the tests see it, with the Rest of the
// row it goes to and why the words after it are the next commands on any
// memory (for every Rest::commands row; empty where they may be dropped).
struct CommandWord {
    std::string word;
    Rest rest;
    std::string why;
};
// The words of the rows of the chain, in its order: each word that goes
// to the row that lists it (not those an earlier row takes), and "g0" for
// the window numbers.
std::vector<CommandWord> command_table();
