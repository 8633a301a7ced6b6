// Spectra and file organisation: commands that rearrange whole spectra of
// the selected files.
//
// Each handler takes the count and numbers of the selected files, the
// in-place flag where noted and the error text, and leaves "&ff", a blank
// (silent abort) or a message in it. The command table
// (commands/command_table.cpp) calls them.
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
// "msx": x and z1 exchanged, channel i of every spectrum becoming
// spectrum i of a new file.
void orgspectraexch(int count, const int numbers[], int in_place, Err& error);
// "msf": each file broken into one new file per group of spectra.
void orgspectrabreak(int count, const int numbers[], Err& error);

// "mfj": the selected files joined into one new file; z coordinates merged
// by name, differing real parameters become z coordinates, and "no." the
// place of each spectrum's file. In place the inputs are deleted after.
void orgfilejoin(int count, const int numbers[], int in_place, Err& error);
// The text parameter label (description for the question) of the output
// from those of the files: where they differ the joint value is asked.
void tjoin(int count, const int numbers[], int out, CTxt label,
           CTxt description, Err& error);
// "_rmc": every spectrum loses its leading part that deviates from the mean
// of all spectra (the master curve) before it joins it; a new file.
void retainmaster(int count, const int numbers[], Err& error);

// Per spectrum K (1 .. nK) of file j: the last channel whose x is not above
// x (below[K - 1]), the first not below it (above[K - 1]) and whether x
// lies within the spectrum's x range (inside[K - 1]).
void xfindpos(int j, int nK, double x, int* below, int* above, bool* inside,
              Err& error);
// For every spectrum K in use (use[K - 1]) of file j: its channel count
// and x, y, dy of its channel channel[K - 1]; a channel outside the
// spectrum gives "GetDatOfK/ IKin o.o.r.".
void olfgetdatofk(int j, int nK, const int* channel, const bool* use, int* n,
                  double* x, double* y, double* dy, Err& error);

}  // namespace orv
