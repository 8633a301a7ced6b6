// Loading of plumo2's files from disk: the command "fl" and the readers of y08, ASCII-01 and ASCII-96.
//
// Each reader reads one file from a stream that the caller opened and
// closes, builds the file apart from the on-line memory, and only when all
// of it was read appends it with NOlm::OloAdd (so it joins the current
// selection) and marks it as on disk. A bad file is thrown as a CError and
// adds nothing.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "core/scan.h"

// A file opened for one reading, closed on every path.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using InFile = std::unique_ptr<std::FILE, FileCloser>;

namespace NFileIn {

// "fl": asks a file-name pattern (default extension "y08", "~" expanded),
// starts a new selection and loads every match by its extension.
void Load();

// y08: a data file or a curve file; appends "loaded as <flong>".
void Load_08(std::FILE* F_in, std::string flong);
// ASCII-01: a data file.
void Load_01(std::FILE* F_in, std::string flong);
// ASCII-96 of orv: a data file with exactly one z coordinate.
void Load_96(std::FILE* F_in, std::string flong);

}  // namespace NFileIn
