// The gnuplot channel of plumo2.
#include "plot/gnuplot_channel.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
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

namespace {

using Clock = std::chrono::steady_clock;

// How long gnuplot may take to open its pipe, and how long plumo2 waits at
// its end for the gnuplot processes to finish reading.
constexpr auto open_deadline = std::chrono::seconds(5);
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
    void wait_for_children()
    {
        const auto deadline = Clock::now() + exit_deadline;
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

[[noreturn]] void child_failed(int status_w)
{
    int err = errno;
    ssize_t ignored = write(status_w, &err, sizeof err);
    (void)ignored;
    _exit(127);
}

// In the child: gnuplot's standard input becomes the pipe (the open waits
// for plumo2's write end, as a shell redirection would), then gnuplot
// runs. A failure goes back through status_w as an errno.
[[noreturn]] void exec_gnuplot(const std::string& fifo, char* const argv[], int status_w)
{
    std::signal(SIGPIPE, SIG_DFL);
    int in = open(fifo.c_str(), O_RDONLY);
    if (in < 0 || dup2(in, STDIN_FILENO) < 0)
        child_failed(status_w);
    if (in != STDIN_FILENO)
        close(in);
    execvp(argv[0], argv);
    child_failed(status_w);
}

// Opens the write end once the child waits on the read end; -1 when the
// child reports a failure first or the deadline passes.
int open_write_end(const std::string& fifo, int status_r)
{
    const auto deadline = Clock::now() + open_deadline;
    for (;;) {
        int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        if (errno != ENXIO && errno != EINTR)
            return -1;
        pollfd p{status_r, POLLIN, 0};
        if (poll(&p, 1, 10) > 0 || Clock::now() >= deadline)
            return -1;
    }
}

// The errno that the child reported, or 0 once gnuplot runs (the status
// pipe closes on exec).
int exec_status(int status_r)
{
    int err = 0;
    ssize_t n;
    do
        n = read(status_r, &err, sizeof err);
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

void stop_child(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Starts gnuplot on the pipe fifo; the write end, or -1.
int start_gnuplot(const std::string& fifo, unsigned iPlot)
{
    std::string title = std::to_string(iPlot);
    std::string prog = "gnuplot", opt_title = "-title", opt_noraise = "-noraise";
    char* const argv[] = {prog.data(), opt_title.data(), title.data(), opt_noraise.data(),
                          nullptr};
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0)
        exec_gnuplot(fifo, argv, status[1]);
    close(status[1]);
    if (pid < 0) {
        close(status[0]);
        return -1;
    }
    int fd = open_write_end(fifo, status[0]);
    int err = fd >= 0 ? exec_status(status[0]) : 0;
    close(status[0]);
    if (err != 0) {
        std::fflush(stdout);
        std::fprintf(stderr, "cannot start gnuplot: %s\n", std::strerror(err));
        close(fd);
        fd = -1;
    }
    if (fd < 0) {
        stop_child(pid);
        return -1;
    }
    session().children.push_back(pid);
    session().fds.push_back(fd);
    return fd;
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
    }
    return s.dir;
}

bool display_available()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

int open_gnuplot(unsigned iPlot)
{
    if (!display_available()) {
        static bool noted = false;
        if (!noted)
            std::printf("%s\n", no_display_note);
        noted = true;
        return -1;
    }
    const std::string& dir = private_dir();
    std::string fifo = (dir.empty() ? "/tmp/plumo2-XXXXXX" : dir) + "/gnuplot-" + login_name();
    if (!dir.empty())
        unlink(fifo.c_str());
    if (dir.empty() || mkfifo(fifo.c_str(), 0600) != 0) {
        std::printf("SEVERE SYSTEM ERROR cannot make fifo %s - will not be able to print\n",
                    fifo.c_str());
        return -1;
    }
    int fd = start_gnuplot(fifo, iPlot);
    if (fd < 0)
        std::printf("SEVERE SYSTEM ERROR cannot open gp_fifo - will not be able to print\n");
    return fd;
}

void close_gnuplot(int fd)
{
    if (fd < 0)
        return;
    close(fd);
    std::erase(session().fds, fd);
}

}  // namespace plotaux
