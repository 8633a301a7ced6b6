// Whole-or-nothing writing of plumo2's disk files: a temporary file beside the target, renamed when complete.
#pragma once

#include <cstdio>
#include <string>

class AtomicFile {
public:
    // Opens a new temporary file in the directory of path (of its final
    // target when path is a symbolic link); throws CError(error) when it
    // cannot, or when the file it would replace may not be written, and
    // CError(error + ": not a regular file") when that is a FIFO, device,
    // socket or directory. The new file gets the mode (and, where it can,
    // the owner) of the file it replaces.
    AtomicFile(const std::string& path, const std::string& error);
    // Removes the temporary file unless commit() succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The stream to write to.
    std::FILE* stream() const;
    // Flushes the written text to disk and renames the temporary file onto
    // the target; throws CError(error) when any step fails.
    void commit();

private:
    std::string target_;  // the file that commit() creates or replaces
    std::string temp_;    // the temporary file, empty once renamed
    std::string error_;   // the text thrown on failure
    std::FILE* file_ = nullptr;  // open on temp_ until commit()
};
