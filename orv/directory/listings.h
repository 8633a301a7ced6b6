// Directory listings: what the on-line memory holds, shown on the terminal.
//
// "df" lists every on-line file with the free room of the memory; "dz",
// "ds" and "dp" list the z values, the spectra and the data points of the
// selected files (count and numbers as the command loop passes them). They
// change nothing; an empty selection is a silent abort (a blank text).
// The command table (commands/command_table.cpp) calls them.
#pragma once

#include "support/text/error_text.h"

namespace orv {

// "df": the free-memory line, then one line per file; an unreadable file
// gives its " ILLISIBLE: " line and the listing goes on.
void meminfof(Err& error);
// "dz": the z coordinates of each selected file.
void meminfoz(int count, const int numbers[], Err& error);
// "ds": one line per spectrum with its ordering mark and step.
void meminfok(int count, const int numbers[], Err& error);
// "dp": the channels of the spectra asked for. Remembers the spectrum and
// channel list answered for its next use.
void meminfoy(int count, const int numbers[], Err& error);

}  // namespace orv
