// Rewriting the spectra of a file channel by channel in the work arrays,
// as the axis transforms do.
#pragma once

#include <functional>

#include "support/text/error_text.h"

namespace orv {

// What a transform does to the n channels of one spectrum; it may lower n
// to leave channels out, or set the error text to end the command.
using ChannelChange =
    std::function<void(int& n, double* x, double* y, double* dy, Err& error)>;

// Reads spectra 1 .. nK of jin into work column 1, changes each, and
// stores it with its z values as the spectrum of the same number in jout
// (which may be jin). Stops at the first error.
void rewrite_spectra(int jin, int jout, int nK, const ChannelChange& change,
                     Err& error);

}  // namespace orv
