// Error type of plumo2: every failure is thrown as a CError carrying its text.
#pragma once

#include <stdexcept>
#include <string>

// The command loop catches a CError, prints what() on standard error and
// goes on with the next command.
class CError : public std::runtime_error {
public:
    explicit CError(const std::string& text) : std::runtime_error(text) {}
};
