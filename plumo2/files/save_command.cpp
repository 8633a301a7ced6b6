// The save commands "fs", "fs!", "fsa", "fe1" and "fe2": one disk file per selected file.
#include <sys/stat.h>

#include <cstdlib>

#include "core/dialog.h"
#include "core/error.h"
#include "core/utilities.h"
#include "core/online_memory.h"
#include "files/atomic_file.h"
#include "files/file_out.h"

namespace {

using Writer = void (*)(std::FILE*, const CEle*);

Writer writer_of(const std::string& fmt)
{
    if (fmt == "y08")
        return NFileOut::Save_y08;
    if (fmt == "a01")
        return NFileOut::Save_a01;
    if (fmt == "csv")
        return NFileOut::Save_csv;
    if (fmt == "tab")
        return NFileOut::Save_tab;
    throw CError("Unknown format");
}

// Anything at path, a dangling symbolic link included.
bool exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// A leading "~/" stands for the home directory.
std::string expand_home(const std::string& name)
{
    const char* home = std::getenv("HOME");
    if (home && name.compare(0, 2, "~/") == 0)
        return home + name.substr(1);
    return name;
}

// Saves file k; false when the answer was empty.
bool save_one(unsigned k, const std::string& fmt, bool allow_overwrite)
{
    COlo* o = NOlm::MOM[k].P();
    std::string answer = wask("Save as (." + fmt + ")", 1, o->name);
    if (answer.empty())
        return false;
    o->name = answer;
    std::string path = expand_home(answer) + "." + fmt;
    o->lDoc.push_back("fs " + path + " # " + mystd::myasctime(mystd::justnow()));
    if (!allow_overwrite && exists(path))
        throw CError("file " + path + " exists, use fs! to overwrite");
    Writer write = writer_of(fmt);
    AtomicFile out(path, "cannot write to file " + path);
    write(out.stream(), &NOlm::MOM[k]);
    out.commit();
    o->as_on_disk = true;
    return true;
}

}  // namespace

namespace NFileOut {

void Save(std::string fmt, bool allow_overwrite)
{
    const CList sel = NOlm::FSel;
    for (unsigned k : sel.V)
        if (!save_one(k, fmt, allow_overwrite))
            return;
}

}  // namespace NFileOut
