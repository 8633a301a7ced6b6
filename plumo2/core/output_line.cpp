// Standard output of plumo2 through a stream that notes its last character.
#include "core/output_line.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include <ext/stdio_sync_filebuf.h>

namespace NOutput {

namespace {

// '\n' also before any output: there is no line to end.
char last = '\n';

// Writes all of buf to file descriptor 1, resuming after a signal; a
// failed write (a closed pipe) is reported to the stream as before.
ssize_t write_out(void*, const char* buf, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(STDOUT_FILENO, buf + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += static_cast<size_t>(n);
    }
    if (size > 0)
        last = buf[size - 1];
    return static_cast<ssize_t>(size);
}

}  // namespace

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    cookie_io_functions_t io{};
    io.write = write_out;
    std::FILE* out = fopencookie(nullptr, "w", io);
    if (!out)
        return;
    std::setvbuf(out, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
    std::fflush(stdout);
    stdout = out;
    // std::cout writes through the same stream, so that the order of its
    // output and printf's stays; the buffer lives as long as std::cout.
    static auto* sync = new __gnu_cxx::stdio_sync_filebuf<char>(out);
    std::cout.rdbuf(sync);
}

void begin_line()
{
    std::fflush(stdout);
    if (last != '\n') {
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void begin_line_after_interrupt()
{
    struct termios t;
    if (isatty(STDOUT_FILENO) && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &t) == 0 &&
        (t.c_lflag & ECHO) && (t.c_lflag & ECHOCTL)) {
        std::fflush(stdout);
        last = ' ';
    }
    begin_line();
}

void line_ended_elsewhere()
{
    std::fflush(stdout);
    last = '\n';
}

}  // namespace NOutput
