// Whole-or-nothing file writing: mkstemp beside the target, fsync, rename.
#include "files/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/error.h"

namespace {

// The file that path names: path itself, or where its chain of symbolic
// links ends (a name that need not exist yet), so that the rename
// replaces the file and the links stay links. A chain of more than 40
// links, as the system itself allows, is refused with error.
std::string link_target(std::string path, const std::string& error)
{
    for (int links = 0; links <= 40; ++links) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::error_code ec;
        const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
        if (ec)
            throw CError(error);
        path = to.is_absolute() ? to.string()
                                : (std::filesystem::path(path).parent_path() / to).string();
    }
    throw CError(error);
}

// The mode that a file created by fopen would get: 0666 less the umask.
mode_t default_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Gives the file fd the owner and group of old where the system lets them
// be given (to root, or a group of one's own); otherwise its creator stays
// the owner.
void keep_owner(int fd, const struct stat& old)
{
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
        return;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path, const std::string& error)
    : target_(link_target(path, error)), error_(error)
{
    // Only a regular file is replaced, and only one that may be written:
    // a FIFO, device, socket or directory keeps its place, and a file
    // without write permission (also for root, who may write anything)
    // is not replaced behind its owner's back.
    struct stat old;
    const bool replaces = stat(target_.c_str(), &old) == 0;
    if (replaces && !S_ISREG(old.st_mode))
        throw CError(error_ + ": not a regular file");
    if (replaces && ((old.st_mode & 0222) == 0 || access(target_.c_str(), W_OK) != 0))
        throw CError(error_);
    std::filesystem::path t(target_);
    std::string templ = (t.parent_path() / ("." + t.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(templ.data());
    if (fd < 0)
        throw CError(error_);
    temp_ = templ;
    if (replaces)
        keep_owner(fd, old);
    const mode_t mode = replaces ? old.st_mode & 07777 : default_mode();
    if (fchmod(fd, mode) != 0 || !(file_ = fdopen(fd, "w"))) {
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
