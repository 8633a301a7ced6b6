// Parameter register of orv: named settings stored by "\p" and read by key.
//
// The register (ml.pnam, ml.pval, ml.nPar in line_reader.h) holds up to 50
// texts under names of 16 characters, normally filled by the "\p" lines of
// the setup file. A reader takes an integer or a real number out of the
// stored text, or uses the text itself; a key that was never stored reads
// as 0, 0.0 or blank.
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

// The ML command "\p" with the rest of its line:
//   blank        prints how many parameters are stored
//   "?"          lists the register
//   name         recall: reply is the stored value, blank when none
//   name value   store: a new name is appended, an old one gets the value;
//                with 50 names stored a new one is refused (error text)
void parameter_command(CTxt rest, Txt reply, Err& error);

// The first signed integer in the value stored under key; 0 when none.
int iexemlp(CTxt key);
// The first real number in the value stored under key; 0.0 when none.
double rexemlp(CTxt key);
// The value stored under key, cut or blank-padded to the length of value;
// blank when the key is not stored.
void texemlp(CTxt key, Txt value);

}  // namespace orv
