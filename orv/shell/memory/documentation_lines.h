// On-line file layer: documentation lines (block 6) and the "doc" tags.
//
// Line i of a file (from 1) is 80 characters in the cells 10(i-1)+1 to 10i
// of block 6; lines are numbered by position, and reading the position
// after the last line gives "&eoc". Each operation that makes or changes a
// file appends one line and a one-character tag to the text parameter
// "doc".
#pragma once

#include "support/text/error_text.h"
#include "support/text/fixed_text.h"

namespace orv {

constexpr int kDocLineChars = 80;

// Appends tag (when not blank) to "doc" and line as the new last line,
// after the date and time (" 5Mrz97 14:03 ") when with_date is 1 or more.
void olfcomaddfull(int j, CTxt tag, CTxt line, int with_date, Err& error);
// olfcomaddfull without date: the record every command handler writes.
void olfcomadd(int j, CTxt tag, CTxt line, Err& error);
// Writes line iP (1 .. nL + 1; nL + 1 appends).
void olfcomlinp(int j, int iP, CTxt line, Err& error);
// Reads line iP; "&eoc" for iP = nL + 1.
void olfcomling(int j, int iP, Txt line, Err& error);
// Deletes line iP (1 .. nL); later lines move up.
void olfcomlindel(int j, int iP, Err& error);
// Deletes every documentation line.
void olfcomlindelall(int j, Err& error);

}  // namespace orv
