// On-line file layer: text, integer, yes/no and real parameters.
//
// Text parameters (block 2) hold 64 characters, integer and yes/no
// parameters (block 3) one integer (yes when not 0), real parameters
// (block 4) a double and a 24-character unit. "#spectra" (the number of
// spectra) and "#Z" (the number of z values per spectrum) are computed,
// never stored. The readers take a Label (shell/labelled_entries.h), so
// "&pbn i" reads by position and gives the label found back to a writable
// label. An absent parameter gives an error text beginning "&pnf"; the
// "def" variants turn exactly that into the default and "&ff".
#pragma once

#include "shell/memory/labelled_entries.h"
#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

constexpr int kTextParChars = 64;  // characters of a text parameter
constexpr int kUnitChars = 24;     // characters of a unit

// ---- Text parameters ----

// The text of the parameter, blank-padded or cut to the length of text.
void tolfg(int j, Label label, Txt text, Err& error);
// Stores the first 64 characters of text.
void tolfp(int j, CTxt label, CTxt text, Err& error);

// ---- Integer and yes/no parameters ----

int iolfg(int j, Label label, Err& error);
// "#spectra" is refused.
void iolfp(int j, CTxt label, int value, Err& error);
int iolfgdef(int j, Label label, int def, Err& error);
bool qolfg(int j, Label label, Err& error);
bool qolfgdef(int j, Label label, int def, Err& error);
void iolfcopy(int jfrom, int jto, CTxt label, Err& error);

// ---- Real parameters ----

// The value and its unit; 0.0 and the unit unchanged on failure.
double rolfg(int j, Label label, Txt unit, Err& error);
void rolfp(int j, CTxt label, CTxt unit, double value, Err& error);
void rolfdel(int j, CTxt label, Err& error);
// An absent parameter gives def, the unit then unchanged.
double rolfgdef(int j, Label label, Txt unit, double def, Err& error);
// The stored unit must equal unit (as texts; no conversion).
double rolfgg(int j, Label label, CTxt unit, Err& error);
// An absent parameter gives def without a unit check.
double rolfggdef(int j, Label label, CTxt unit, double def, Err& error);
void rolfcopy(int jfrom, int jto, CTxt label, Err& error);

// Sets the unit-mismatch error text "coordinate <name> has unit <stored>
// instead of requested <wanted>" unless the units agree; false then.
bool unit_agrees(CTxt name, CTxt stored, CTxt wanted, Err& error);
// Turns an error text beginning "&pnf" into "&ff"; true when it did.
bool absent_to_default(Err& error);

}  // namespace orv
