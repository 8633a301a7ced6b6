// Test support of plumo2's plot windows: a stand-in gnuplot first on PATH.
#pragma once

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

// While the object lives, PATH holds only a directory whose gnuplot is a
// stand-in (a shell script calling the tools it needs by their paths): Recording writes its arguments and then everything it reads
// into gnuplot-<title>.log of that directory once its input has ended;
// ExitingFirst ends at once, without reading, the first time it is
// started for a title and records later; Missing leaves gnuplot out.
// SIGPIPE is ignored, as plumo2's start-up does, and DISPLAY names a
// display, without which plumo2 starts no gnuplot.
class GnuplotStandIn {
public:
    enum Kind { Recording, ExitingFirst, Missing };

    explicit GnuplotStandIn(Kind kind = Recording)
    {
        std::string tmpl = StandIns::dir() + "/XXXXXX";
        if (!mkdtemp(tmpl.data()))
            throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
        const std::string record = "log=\"" + dir_ + "/gnuplot-$2.log\"\n"
                                   "echo \"$*\" > \"$log.part\"\n"
                                   "/bin/cat >> \"$log.part\"\n"
                                   "/bin/mv \"$log.part\" \"$log\"\n";
        const std::string once = "mark=\"" + dir_ + "/started-$2\"\n"
                                 "[ -e \"$mark\" ] || { : > \"$mark\"; exit 0; }\n";
        if (kind == Recording)
            write_script(record);
        else if (kind == ExitingFirst)
            write_script(once + record);
        const char* path = std::getenv("PATH");
        old_path_ = path ? path : "";
        setenv("PATH", dir_.c_str(), 1);
        const char* display = std::getenv("DISPLAY");
        had_display_ = display != nullptr;
        old_display_ = display ? display : "";
        setenv("DISPLAY", "stand-in:0", 1);
        old_sigpipe_ = std::signal(SIGPIPE, SIG_IGN);
    }
    ~GnuplotStandIn()
    {
        setenv("PATH", old_path_.c_str(), 1);
        if (had_display_)
            setenv("DISPLAY", old_display_.c_str(), 1);
        else
            unsetenv("DISPLAY");
        std::signal(SIGPIPE, old_sigpipe_);
    }
    GnuplotStandIn(const GnuplotStandIn&) = delete;
    GnuplotStandIn& operator=(const GnuplotStandIn&) = delete;

    // What the recording gnuplot of window title got: its arguments on the
    // first line, then its input. Waits for the end of its input (the
    // window must be gone) up to ten seconds.
    std::string log(unsigned title) const
    {
        std::filesystem::path p = std::filesystem::path(dir_) / ("gnuplot-" + std::to_string(title) + ".log");
        for (int i = 0; i < 1000 && !std::filesystem::exists(p); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(p);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // The directory of all stand-ins of the test program, removed when the
    // program ends: a stand-in that a test started may still be reading
    // its script when the test is over.
    class StandIns {
    public:
        static const std::string& dir()
        {
            static StandIns s;
            return s.dir_;
        }
        ~StandIns() { std::filesystem::remove_all(dir_); }

    private:
        StandIns()
        {
            char tmpl[] = "/tmp/plumo2-gnuplot-XXXXXX";
            if (!mkdtemp(tmpl))
                throw std::runtime_error("mkdtemp failed");
            dir_ = tmpl;
        }
        std::string dir_;
    };

    void write_script(const std::string& body) const
    {
        std::string path = dir_ + "/gnuplot";
        std::ofstream(path) << "#!/bin/sh\n" << body;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    std::string dir_;
    std::string old_path_;
    bool had_display_ = false;
    std::string old_display_;
    void (*old_sigpipe_)(int);
};
