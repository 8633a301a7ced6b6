// Prints the command words of the dispatch chain, one line each: how the
// words after the command on its line go (answers, after_work or
// commands), a tab, the word, and where they are the next commands on any
// memory a tab and why. The test of every command
// (tests/sessions/plumo2_every_command.sh) runs each word without a why.
#include <cstdio>

#include "dispatch.h"

namespace {

const char* kind(Rest rest)
{
    switch (rest) {
    case Rest::answers:
        return "answers";
    case Rest::after_work:
        return "after_work";
    case Rest::commands:
        return "commands";
    }
    return "?";
}

}  // namespace

int main()
{
    for (const CommandWord& c : command_table()) {
        std::printf("%s\t%s", kind(c.rest), c.word.c_str());
        if (!c.why.empty())
            std::printf("\t%s", c.why.c_str());
        std::printf("\n");
    }
    return 0;
}
