// Whole-or-nothing file writing: mkstemp beside the target, fsync, rename.
#include "files/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/error.h"

namespace {

// path, or the file a symbolic link at path points to.
std::string resolved(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec))
        return path;
    std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

// The mode that a file created by fopen would get: 0666 less the umask.
mode_t default_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path, const std::string& error)
    : target_(resolved(path)), error_(error)
{
    std::filesystem::path t(target_);
    std::string templ = (t.parent_path() / ("." + t.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(templ.data());
    if (fd < 0)
        throw CError(error_);
    temp_ = templ;
    if (fchmod(fd, default_mode()) != 0 || !(file_ = fdopen(fd, "w"))) {
        close(fd);
        unlink(temp_.c_str());
        throw CError(error_);
    }
}

AtomicFile::~AtomicFile()
{
    if (file_)
        std::fclose(file_);
    if (!temp_.empty())
        unlink(temp_.c_str());
}

std::FILE* AtomicFile::stream() const
{
    return file_;
}

void AtomicFile::commit()
{
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_) && fsync(fileno(file_)) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok || std::rename(temp_.c_str(), target_.c_str()) != 0)
        throw CError(error_);
    temp_.clear();
}
