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

// Runs the handler of the first row of the chain that matches word. A word
// that matches no row is the error "invalid command <word>". The help screens (help_screens.cpp)
// list the words of the chain.
void dispatch(LoopState& state, const std::string& word);
