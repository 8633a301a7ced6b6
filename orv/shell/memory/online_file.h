// On-line file layer: making, opening and closing the output of a command.
//
// Blocks of an on-line file: 1 the status word, 2 text parameters, 3
// integer parameters, 4 real parameters, 5 coordinates, 6 documentation
// lines, then four blocks for each spectrum (shell/spectra.h).
//
// Status word: bit 0 (1) open for modification, bit 1 (2) modified since
// saved, bit 2 (4) protected. Opening, creating and duplicating a header
// store status 1 as a whole; closing clears the open bit.
//
// A command makes each output with olfcreate or olfheaddup (or opens an
// input in place with olfopen), counts the spectra it writes in nKout and
// hands the count to olfclos, which reports "  stored ...".
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

constexpr int kHeaderBlocks = 6;

// Makes a new last file jout, open, with the text parameters "fil" (name),
// "tit" (title), "doc" and "dir". The name and title arguments: "&noask"
// for a blank text, "&nodef" to ask without default, "&olddef" to ask with
// the answer of the previous call as default, any other text to ask with
// that text as default. nKout becomes 0.
void olfcreate(int& jout, int& nKout, CTxt name, CTxt title, Err& error);
// Begins the output of an operation on file jin: jout is a new last file
// with the six header blocks of jin, or jin itself when in_place is not 0;
// nKin is the number of spectra of jin, nKout becomes 0.
void olfheaddup(int jin, int in_place, int& jout, int& nKin, int& nKout,
                Err& error);
// Stores status (callers pass 1) for the existing file j; nKout becomes 0.
void olfopen(int j, int status, int& nKout, Err& error);
// Reports the nK spectra stored in file j and clears its open bit.
void olfclos(int j, int nK, Err& error);

}  // namespace orv
