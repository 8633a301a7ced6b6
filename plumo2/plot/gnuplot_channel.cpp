// The gnuplot channel of plumo2.
#include "plot/gnuplot_channel.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "core/interrupt.h"

namespace {

using Clock = std::chrono::steady_clock;

int milliseconds_until(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// How long plumo2 waits at its end for the gnuplot processes to finish
// reading.
constexpr auto exit_deadline = std::chrono::seconds(5);

// The private directory and the gnuplot processes of the run. At the end
// of the program the pipes are closed, the processes are given time to
// read what was sent (the data files included), and the directory goes.
class Session {
public:
    std::string dir;                 // the private directory; empty until made
    bool tried = false;              // mkdtemp has been tried
    std::vector<pid_t> children;     // gnuplot processes
    std::vector<int> fds;            // write ends still open

    ~Session()
    {
        for (int fd : fds)
            close(fd);
        wait_for_children();
        remove_dir();
    }

private:
    // Waits for each child through a descriptor of the process, which
    // becomes readable when it ends; where the system has none, by looking
    // again every 10 ms.
    void wait_for_children()
    {
        const auto deadline = Clock::now() + exit_deadline;
        for (pid_t pid : children) {
            const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
            if (pidfd < 0)
                continue;
            pollfd p{pidfd, POLLIN, 0};
            while (poll(&p, 1, milliseconds_until(deadline)) < 0 && errno == EINTR) {
            }
            close(pidfd);
        }
        while (!children.empty() && Clock::now() < deadline) {
            std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
            if (!children.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void remove_dir() const
    {
        if (dir.empty())
            return;
        if (DIR* d = opendir(dir.c_str())) {
            while (const dirent* e = readdir(d)) {
                std::string name = e->d_name;
                if (name != "." && name != "..")
                    unlink((dir + "/" + name).c_str());
            }
            closedir(d);
        }
        rmdir(dir.c_str());
    }
};

Session& session()
{
    static Session s;
    return s;
}

// A directory that can stand in a gnuplot file name between double quotes.
bool usable_tmpdir(const char* dir)
{
    if (!dir || dir[0] != '/')
        return false;
    for (const char* c = dir; *c; ++c)
        if (*c == '"' || *c == '\\' || *c == '\'' || std::iscntrl(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

std::string make_private_dir(const std::string& base)
{
    std::string tmpl = base + "/plumo2-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

// A gnuplot being started: its pipe, the read end for gnuplot, the write
// end, the process, or the errno of its failed start.
struct Launch {
    unsigned iPlot = 0;
    bool made = false;  // the pipe was made (its failure is reported already)
    int in = -1;        // read end, gnuplot's standard input
    int fd = -1;        // write end
    pid_t pid = -1;
    int error = 0;      // errno of a failed start
};

// Makes the pipe of window iPlot. plumo2 opens both ends itself (the read
// end first, without waiting for a writer) and gives the read end to
// gnuplot as its standard input, so that neither side waits for the other
// to open, and the name can be made anew at once for the next window.
Launch make_pipe(unsigned iPlot)
{
    Launch l;
    l.iPlot = iPlot;
    const std::string& dir = plotaux::private_dir();
    std::string fifo = (dir.empty() ? "/tmp/plumo2-XXXXXX" : dir) + "/gnuplot-" + plotaux::login_name();
    if (!dir.empty())
        unlink(fifo.c_str());
    if (dir.empty() || mkfifo(fifo.c_str(), 0600) != 0) {
        std::printf("SEVERE SYSTEM ERROR cannot make fifo %s - will not be able to print\n",
                    fifo.c_str());
        return l;
    }
    l.made = true;
    l.in = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (l.in < 0)
        return l;
    l.fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    fcntl(l.in, F_SETFL, fcntl(l.in, F_GETFL) & ~O_NONBLOCK);
    return l;
}

// Starts gnuplot on the pipe of l: spawned (no copy of plumo2's memory),
// with the default action for SIGPIPE, which plumo2 ignores. The read end
// is closed in plumo2 afterwards.
void spawn_gnuplot(Launch& l)
{
    if (l.fd >= 0) {
        std::string title = std::to_string(l.iPlot);
        std::string prog = "gnuplot", opt_title = "-title", opt_noraise = "-noraise";
        char* const argv[] = {prog.data(), opt_title.data(), title.data(), opt_noraise.data(),
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attr;
        sigset_t sigpipe;
        sigemptyset(&sigpipe);
        sigaddset(&sigpipe, SIGPIPE);
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, l.in, STDIN_FILENO);
        posix_spawnattr_init(&attr);
        posix_spawnattr_setsigdefault(&attr, &sigpipe);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
        l.error = posix_spawnp(&l.pid, argv[0], &actions, &attr, argv, environ);
        if (l.error != 0)
            l.pid = -1;
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
    }
    if (l.in >= 0)
        close(l.in);
    l.in = -1;
}

// The write end of the gnuplot of l, or -1 after a message.
int finish_gnuplot(Launch& l)
{
    if (!l.made)
        return -1;
    if (l.error != 0) {
        std::fflush(stdout);
        std::fprintf(stderr, "cannot start gnuplot: %s\n", std::strerror(l.error));
    }
    if (l.pid <= 0) {
        if (l.fd >= 0)
            close(l.fd);
        std::printf("SEVERE SYSTEM ERROR cannot open gp_fifo - will not be able to print\n");
        return -1;
    }
    session().children.push_back(l.pid);
    session().fds.push_back(l.fd);
    return l.fd;
}

}  // namespace

namespace plotaux {

std::string login_name()
{
    std::string name;
    if (const char* env = std::getenv("LOGNAME"); env && *env)
        name = env;
    else if (const passwd* pw = getpwuid(geteuid()))
        name = pw->pw_name;
    else
        name = "uid" + std::to_string(geteuid());
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
            c = '_';
    return name;
}

const std::string& private_dir()
{
    Session& s = session();
    if (!s.tried) {
        s.tried = true;
        const char* tmpdir = std::getenv("TMPDIR");
        if (usable_tmpdir(tmpdir))
            s.dir = make_private_dir(tmpdir);
        if (s.dir.empty())
            s.dir = make_private_dir("/tmp");
        NInterrupt::remove_at_end(s.dir);
    }
    return s.dir;
}

bool display_available()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

std::vector<int> open_gnuplots(unsigned first, unsigned count)
{
    if (!display_available()) {
        static bool noted = false;
        if (!noted && count > 0)
            std::printf("%s\n", no_display_note);
        noted = noted || count > 0;
        return std::vector<int>(count, -1);
    }
    std::vector<Launch> launches;
    for (unsigned i = 0; i < count; ++i)
        launches.push_back(make_pipe(first + i));
    // A spawn returns once its gnuplot has been exec'd: the gnuplots are
    // spawned on threads of their own, so that their starts overlap.
    std::vector<std::thread> spawning;
    for (Launch& l : launches)
        spawning.emplace_back([&l] { spawn_gnuplot(l); });
    for (std::thread& t : spawning)
        t.join();
    std::vector<int> fds;
    for (Launch& l : launches)
        fds.push_back(finish_gnuplot(l));
    return fds;
}

int open_gnuplot(unsigned iPlot)
{
    return open_gnuplots(iPlot, 1)[0];
}

void close_gnuplot(int fd)
{
    if (fd < 0)
        return;
    close(fd);
    std::erase(session().fds, fd);
}

bool gnuplot_ended(int fd)
{
    if (fd < 0)
        return false;
    // The write end of a pipe whose read end is closed polls as an error.
    pollfd p{fd, POLLOUT, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP)) != 0;
}

}  // namespace plotaux
