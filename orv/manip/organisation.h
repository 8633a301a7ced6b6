// Spectra and file organisation: commands that rearrange whole spectra of
// the selected files.
//
// Each handler takes the count and numbers of the selected files, the
// in-place flag where noted and the error text, and leaves "&ff", a blank
// (silent abort) or a message in it. The command table
// (shell/command_table.cpp) calls them.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// "msa" (mode "a"), "msaw" (mode "a", weigh 1: the weighting is asked) and
// "msj" (mode "j"): each group of spectra becomes its average or its
// joined channels, in a new file per input file.
void orgspectrasum(CTxt mode, int weigh, int count, const int numbers[],
                   int in_place, Err& error);
// "msd": spectra deleted by number, or kept by z ranges; honours the
// in-place flag.
void orgspectracut(int count, const int numbers[], int in_place, Err& error);
// "mso": spectra sorted by their z values; honours the in-place flag.
void orgspectrasort(int count, const int numbers[], int in_place, Err& error);
// "msx": x and z1 exchanged, channel i of every spectrum becoming
// spectrum i of a new file.
void orgspectraexch(int count, const int numbers[], int in_place, Err& error);
// "msf": each file broken into one new file per group of spectra.
void orgspectrabreak(int count, const int numbers[], Err& error);

}  // namespace orv
