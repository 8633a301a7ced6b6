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

#include "core/online_objects.h"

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

// A file that a reader built enters the memory only whole (core's whole()):
// one that is not is a fault of the reader, thrown as a PROGRAM ERROR.
void expect_whole(const COld& d);
void expect_whole(const COlc& c);
// Appends a file read from disk (expect_whole first) and marks it as on disk.
void add_loaded(COld&& d);
void add_loaded(COlc&& c);

// A count field of a file, read at s as strtol reads it in base (10 for
// the C "%u", 0 for "%i"); *end is set behind the characters read.
enum class CountRead { none, ok, out_of_range };
// out_of_range: negative, or above max, the largest count the format holds.
CountRead read_count(const char* s, int base, unsigned long long max, unsigned* v,
                     const char** end);
// "count <text> out of range <where>".
std::string count_out_of_range(const std::string& text, const std::string& where);

}  // namespace NFileIn
