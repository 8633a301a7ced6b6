// The load command "fl": every file that a pattern matches, read by its extension.
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "core/dialog.h"
#include "core/error.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "files/file_in.h"

namespace {

// Chooses the reader by the extension alone, compared exactly as written, so "Y08" counts as
// unknown. The path goes on to the reader only as text.
void read_by_extension(std::FILE* f, const std::string& path)
{
    std::string ext;
    mystd::fname_divide(path, nullptr, nullptr, &ext);
    if (ext == "y08")
        NFileIn::Load_08(f, path);
    else if (ext == "a01")
        NFileIn::Load_01(f, path);
    else if (ext == "i96")
        NFileIn::Load_96(f, path);
    else
        throw CError("unknown file extension [" + ext + "]");
}

void report(const std::string& text)
{
    NRead::end_early();
    // Flushing first keeps the ".. loading file" line ahead of its error when both streams reach
    // one terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text.c_str());
}

// Loads one file; a bad file is reported and adds nothing.
void load_one(const std::string& path)
{
    // A file that cannot be opened throws past the loop in Load and ends the command; files loaded
    // before it stay. Errors inside a reader are caught below, and the loop goes on.
    InFile f(mystd::fopen_regular(path));
    if (!f)
        throw CError("cannot open file " + path);
    std::printf(".. loading file %s\n", path.c_str());
    try {
        read_by_extension(f.get(), path);
    } catch (const CError& e) {
        report(e.what());
    } catch (const std::exception& e) {
        std::printf("DEBUG: catched locally\n");
        report(e.what());
    }
}

}  // namespace

namespace NFileIn {

void Load()
{
    std::string answer = wask("Load file(s)", 0, "");
    std::vector<std::string> paths;
    if (mystd::glob_file_list(answer, "", "y08", &paths) == 0)
        throw CError("files " + answer + " not found");
    // Only after a match, so a failed pattern leaves the old selection standing; once before the
    // loop, so that all matches share one selection.
    NOlm::SelNew();
    for (const std::string& path : paths)
        load_one(path);
}

}  // namespace NFileIn
