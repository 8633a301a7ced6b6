// Saving of plumo2's files to disk: the commands "fs", "fs!", "fsa", "fe1", "fe2" and their writers.
#pragma once

#include <cstdio>
#include <string>

#include "core/online_objects.h"

namespace NFileOut {

// Asks a name for each selected file, appends "fs <path> # <time>" to it
// and writes it in the format fmt ("y08", "a01", "csv" or "tab", also the
// extension). Without allow_overwrite an existing file is refused. The
// file is written under a temporary name and renamed when complete, so a
// failed save leaves no file behind.
void Save(std::string fmt, bool allow_overwrite);

// The writers, each onto an open stream.
void Save_y08(std::FILE* file, const CEle* e);
// Data files only: a curve file is the error "ASCII-01 save only for data files".
void Save_a01(std::FILE* file, const CEle* e);
// Data files only: one line of tab-terminated y values per scan.
void Save_csv(std::FILE* file, const CEle* e);
// Data files only: per scan the z line, the x y lines and an empty line.
void Save_tab(std::FILE* file, const CEle* e);

}  // namespace NFileOut
