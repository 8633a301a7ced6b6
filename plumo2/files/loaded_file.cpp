// What the readers share: files enter the memory only whole, count fields within their range.
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "core/error.h"
#include "core/online_memory.h"
#include "files/file_in.h"

namespace {

template <class F>
void check(const F& file)
{
    if (!whole(file))
        throw CError("PROGRAM ERROR: file read is not whole");
}

template <class F>
void add(F&& file)
{
    // A file that fails the check throws here, before anything is moved, so the memory never holds
    // a partial one.
    check(file);
    NOlm::OloAdd(std::move(file))->P()->as_on_disk = true;
}

}  // namespace

namespace NFileIn {

void expect_whole(const COld& d)
{
    check(d);
}

void expect_whole(const COlc& c)
{
    check(c);
}

void add_loaded(COld&& d)
{
    add(std::move(d));
}

void add_loaded(COlc&& c)
{
    add(std::move(c));
}

CountRead read_count(const char* s, int base, unsigned long long max, unsigned* v,
                     const char** end)
{
    char* stop;
    // strtoll sets errno only on failure, so an ERANGE left by an earlier call would be taken for
    // an overflow.
    errno = 0;
    const long long n = std::strtoll(s, &stop, base);
    *end = stop;
    if (stop == s)
        return CountRead::none;
    // A negative n is refused before the cast, which would turn it into a huge number. max must
    // fit an unsigned, since the store into *v narrows. *v is written only for ok, *end in each
    // case.
    if (errno == ERANGE || n < 0 || static_cast<unsigned long long>(n) > max)
        return CountRead::out_of_range;
    *v = static_cast<unsigned>(n);
    return CountRead::ok;
}

std::string count_out_of_range(const std::string& text, const std::string& where)
{
    return "count " + text + " out of range " + where;
}

}  // namespace NFileIn
