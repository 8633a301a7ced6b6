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

// Leaves out the channels whose x is not a finite number (a transform that
// has no value there), keeping the order of the others, and prints
// " left out <count> channels with x not finite" when there were any.
// Lowers n to the channels kept.
void leave_out_unless_finite_x(int& n, double* x, double* y, double* dy);

}  // namespace orv
