// Second operand of pointwise operations: where p2 and its error come
// from for a function of two arguments, asked at the right moment (once
// per command, per file, per spectrum or per point).
//
// The pointwise operation calls the four steps in order: the set-up once,
// then per file, per spectrum and per channel. Every step but the last
// may end the command through the error text; the set-up may also end it
// quietly (false with "&ff": no files, no message).
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The operand's name and unit (for naming the result) and its
// description (for the documentation line), set by the set-up and the
// per-file step.
struct OperandText {
  Text<40> name, unit, description;
};
const OperandText& operand_text();

// Asks the kind (proposed: the rest of the command's argument text) and
// what the kind needs once per command; label is the left-hand side.
bool operand_setup(int function, CTxt label, CTxt proposed, int nfiles,
                   const int* files, Err& error);
// File k, the position-th selected file, of nK spectra.
void operand_file(int k, int position, int nK, Err& error);
// Spectrum j with its z values and the x of its n channels; flags (or
// null) the selected channels.
void operand_spectrum(int j, int nZ, const double* z, int n, const double* x,
                      const int* flags, Err& error);
// p2 and dp2 of channel i.
void operand_channel(int i, double& p2, double& dp2);

}  // namespace orv
