// Test support of plumo2's core: typed lines, captured output, a scratch HOME.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/line_input.h"

// Makes lines the terminal input for the lifetime of the object; nothing
// is pending before or after.
class TypedInput {
public:
    explicit TypedInput(const std::string& lines) : text_(lines)
    {
        NRead::clear();
        file_ = text_.empty() ? std::fopen("/dev/null", "r")
                              : fmemopen(text_.data(), text_.size(), "r");
        NRead::SetInput(file_);
    }
    ~TypedInput()
    {
        NRead::SetInput(stdin);
        std::fclose(file_);
        NRead::clear();
    }
    TypedInput(const TypedInput&) = delete;
    TypedInput& operator=(const TypedInput&) = delete;

private:
    std::string text_;
    std::FILE* file_;
};

struct Printed {
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs f and returns what it printed; what f throws passes on, after the
// capture has ended.
template <class F>
Printed printed_by(F f)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Printed p;
    try {
        f();
    } catch (...) {
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        throw;
    }
    p.out = testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

// The text of the error that f throws, or "no error".
template <class F>
std::string thrown_text(F f)
{
    try {
        f();
    } catch (const CError& e) {
        return e.what();
    }
    return "no error";
}

// A fresh directory that stands in as HOME while the object lives; it is
// removed with everything in it afterwards.
class ScratchHome {
public:
    ScratchHome()
    {
        char tmpl[] = "/tmp/plumo2-test-XXXXXX";
        if (!mkdtemp(tmpl))
            throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
        const char* home = std::getenv("HOME");
        old_home_ = home ? home : "";
        setenv("HOME", dir_.c_str(), 1);
    }
    ~ScratchHome()
    {
        setenv("HOME", old_home_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const std::string& dir() const { return dir_; }
    // Writes text into the file at path below the directory.
    void write(const std::string& path, const std::string& text) const
    {
        std::filesystem::path p = std::filesystem::path(dir_) / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

private:
    std::string dir_;
    std::string old_home_;
};
