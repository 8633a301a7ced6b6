// Signals of plumo2: the SIGINT flag and its safe points, and the end by SIGTERM or SIGHUP.
#include "core/interrupt.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace NInterrupt {

namespace {

std::atomic<bool> interrupted{false};
bool installed = false;  // the handlers are plumo2's (not in a test or a fuzz target)
static_assert(std::atomic<bool>::is_always_lock_free, "the SIGINT flag is set in a handler");

// What the handler of SIGTERM and SIGHUP needs, prepared beforehand: it
// may call no function that allocates.
char folder[4096];              // the folder to remove; empty for none
bool terminal_saved = false;    // saved_terminal holds the settings at start-up
struct termios saved_terminal;  // line editing leaves the terminal raw

void on_interrupt(int)
{
    interrupted = true;
}

// Removes the files of folder and the folder itself, with system calls
// only (getdents64 rather than readdir, which allocates).
void remove_folder()
{
    if (folder[0] == '\0')
        return;
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char buf[4096];
        long n;
        while ((n = syscall(SYS_getdents64, fd, buf, sizeof buf)) > 0) {
            for (long off = 0; off < n;) {
                // struct linux_dirent64: inode, offset, record length, type, name.
                const char* rec = buf + off;
                unsigned short reclen;
                std::memcpy(&reclen, rec + 16, sizeof reclen);
                const char* name = rec + 19;
                if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                    unlinkat(fd, name, 0);
                off += reclen;
            }
        }
        close(fd);
    }
    rmdir(folder);
}

void on_termination(int sig)
{
    remove_folder();
    if (terminal_saved)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
    signal(sig, SIG_DFL);
    raise(sig);
}

void set_interrupt_handler(bool restart)
{
    struct sigaction sa {};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = restart ? SA_RESTART : 0;
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace

void install()
{
    installed = true;
    terminal_saved = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_terminal) == 0;
    set_interrupt_handler(true);
    struct sigaction sa {};
    sa.sa_handler = on_termination;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

bool pending()
{
    return interrupted;
}

void check(bool input_dropped)
{
    if (interrupted.exchange(false))
        throw Interrupted{input_dropped};
}

void forget()
{
    interrupted = false;
}

void remove_at_end(const std::string& dir)
{
    if (dir.size() < sizeof folder)
        std::memcpy(folder, dir.c_str(), dir.size() + 1);
}

TerminalRead::TerminalRead()
{
    forget();
    if (installed)
        set_interrupt_handler(false);
}

TerminalRead::~TerminalRead()
{
    if (installed)
        set_interrupt_handler(true);
}

}  // namespace NInterrupt
