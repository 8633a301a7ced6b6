// Test support of plumo2's file readers and commands: an empty on-line memory, a scratch directory, texts as streams.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/memory_test_support.h"
#include "core/online_memory.h"
#include "core/test_support.h"

// Each test starts with an empty on-line memory in a fresh working
// directory, which is also HOME, and leaves neither behind.
class FilesTest : public MemoryTest {
protected:
    void SetUp() override
    {
        MemoryTest::SetUp();
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(home_.dir());
    }
    void TearDown() override
    {
        std::filesystem::current_path(old_dir_);
        MemoryTest::TearDown();
    }

    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The names in the working directory, sorted, blank-separated.
    static std::string Listing()
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator("."))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string s;
        for (const std::string& n : names)
            s += (s.empty() ? "" : " ") + n;
        return s;
    }

    // What writer puts on a stream for e.
    template <class W>
    static std::string Written(W writer, const CEle* e)
    {
        char* buf = nullptr;
        size_t len = 0;
        std::FILE* f = open_memstream(&buf, &len);
        try {
            writer(f, e);
        } catch (...) {
            std::fclose(f);
            std::free(buf);
            throw;
        }
        std::fclose(f);
        std::string s(buf, len);
        std::free(buf);
        return s;
    }

    // Runs reader on text as the file at path; returns the thrown text, or
    // "" when it succeeded.
    template <class R>
    static std::string ReadText(R reader, std::string text, const std::string& path)
    {
        std::FILE* f = text.empty() ? std::fopen("/dev/null", "r")
                                    : fmemopen(text.data(), text.size(), "r");
        std::string error;
        try {
            reader(f, path);
        } catch (const CError& e) {
            error = e.what();
        }
        std::fclose(f);
        return error;
    }

    // A data file of two scans, the second without points, with two z
    // coordinates and a real parameter; the points have dy values.
    static COld TwoScans()
    {
        COld d;
        d.name = "run";
        d.lDoc = {"fm 2", "oy y*2"};
        d.xco = CCoord("energy", "meV");
        d.yco = CCoord("S(q,w)", "");
        d.ZCo = {CCoord("q", "A-1"), CCoord("T", "K")};
        d.RPar = {CParam("T", "K", 296.5)};
        d.VS.resize(2);
        d.VS[0].z = {0.25, 300};
        d.VS[0].push_xyd(-1.5, 1e-20, 0.5);
        d.VS[0].push_xyd(2, 1.0 / 3, 0.5);
        d.VS[1].z = {1, 2};
        return d;
    }

    // text with the first occurrence of from replaced by to.
    static std::string Edited(std::string text, const std::string& from, const std::string& to)
    {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    // reader refuses text with error, after what it printed on standard
    // output, and adds nothing to the on-line memory.
    template <class R>
    static void ExpectRefused(R reader, const std::string& text, const std::string& path,
                              const std::string& error)
    {
        std::string thrown;
        Printed p = printed_by([&] { thrown = ReadText(reader, text, path); });
        EXPECT_EQ(p.out + thrown, error) << text;
        EXPECT_TRUE(NOlm::MOM.empty()) << text;
        Clear();
    }

    // r holds what d holds but for its name and documentation lines, and
    // without dy values: coordinates, real parameters, z values and points.
    // r holds the data of d; its error bars too when dy_kept, else none.
    static void ExpectSameData(const COld& r, const COld& d, bool dy_kept = false)
    {
        EXPECT_EQ(r.xco, d.xco);
        EXPECT_EQ(r.yco, d.yco);
        EXPECT_EQ(r.ZCo, d.ZCo);
        ASSERT_EQ(r.RPar.size(), d.RPar.size());
        for (size_t i = 0; i < d.RPar.size(); ++i) {
            EXPECT_EQ(r.RPar[i].Co, d.RPar[i].Co);
            EXPECT_EQ(r.RPar[i].val, d.RPar[i].val);
        }
        ASSERT_EQ(r.VS.size(), d.VS.size());
        for (size_t j = 0; j < d.VS.size(); ++j) {
            EXPECT_EQ(r.VS[j].x, d.VS[j].x);
            EXPECT_EQ(r.VS[j].y, d.VS[j].y);
            EXPECT_EQ(r.VS[j].z, d.VS[j].z);
            if (dy_kept)
                EXPECT_EQ(r.VS[j].dy, d.VS[j].dy);
            else
                EXPECT_TRUE(r.VS[j].dy.empty());
        }
    }

    // The last file of the on-line memory.
    static COlo* Last() { return NOlm::MOM.back().P(); }

private:
    ScratchHome home_;
    std::filesystem::path old_dir_;
};
