#include "command_loop.h"

#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "core/online_memory.h"
#include "core/test_support.h"

namespace {

// Runs the loop on typed lines, starting with n empty data files.
class LoopTest : public testing::Test {
protected:
    void TearDown() override
    {
        NOlm::FSel = CList(0, static_cast<unsigned>(NOlm::MOM.size()) - 1);
        NOlm::OlfDel();
        NOlm::FSel = CList();
        NOlm::FSelOld = CList();
        NOlm::overwrite = false;
    }
    void files(unsigned n)
    {
        for (unsigned k = 0; k < n; ++k) {
            COld d;
            d.name = "f" + std::to_string(k);
            NOlm::OloAdd(&d);
        }
        NOlm::FSel = CList();
    }
    Printed session(const std::string& lines, int* status = nullptr)
    {
        TypedInput in(lines);
        return printed_by([&] {
            LoopState state;
            state.clock_start = state.clock_cmd_i = std::clock();
            const int s = run_command_loop(state);
            if (status)
                *status = s;
        });
    }
};

TEST_F(LoopTest, TimesOfTheFirstCommand)
{
    Printed p = session("t\nqui\n");
    EXPECT_TRUE(std::regex_match(p.out, std::regex("\\? >  total plumo CPU time now [0-9.e+-]+\n"
                                                   "last command took 0\n\\? >  ")))
        << p.out;
}

TEST_F(LoopTest, WordsWithoutAWiredHandlerAreInvalidCommands)
{
    for (const char* w : {"foo", "mhm", "_ps", "cx+", "rxs", "\\"}) {
        Printed p = session(std::string(w) + "\n");
        std::string word = w == std::string("\\") ? "" : w;
        EXPECT_EQ(p.err, "invalid command " + word + "\n") << w;
    }
}

TEST_F(LoopTest, AnErrorDropsThePendingInput)
{
    Printed p = session("foo h\nd\n");
    EXPECT_EQ(p.err, "invalid command foo\nrest of the line dropped: h\n");
    EXPECT_EQ(p.out.find("Commands by initial letter:"), std::string::npos);
    EXPECT_NE(p.out.find("Show directory:"), std::string::npos);
}

TEST_F(LoopTest, TheWordsAfterACommandRunOnlyWhenItUsedItsLine)
{
    struct Case {
        unsigned files;       // empty data files in memory
        const char* select;   // the selection, "-" for none
        const char* line;
        bool dropped;         // the words after the command are dropped
    };
    const Case cases[] = {
        {0, "-", "fs df\n", true},         // nothing to save: nothing asked
        {2, "-", "ef df\n", true},         // files, but none selected
        {2, "0", "ef g df\n", false},      // its answer renames the file
        {0, "-", "fc df\n", true},         // asks nothing and has nothing to copy
        {1, "0", "fc df\n", false},
        {1, "0", "cf df\n", true},         // no curve file among the selected
        {1, "0", "ofi df\n", false},
        {1, "0", "mpdb 0 df\n", true},     // the answer ends it
        {0, "-", "fm 2 1 g df\n", false},  // its answers used, df is the next command
        {0, "-", "ry nosuchfile df\n", true},
        {0, "-", "cs df\n", true},         // no tuning letter: nothing asked
        {0, "-", "cs? df\n", false},       // a listing
        {0, "-", "gw df\n", false},
    };
    for (const Case& c : cases) {
        files(c.files);
        NOlm::FSel = CList(c.select, 0, c.files ? c.files - 1 : 0);
        Printed p = session(c.line);
        const bool dropped = p.err.find("rest of the line dropped: df\n") != std::string::npos;
        EXPECT_EQ(dropped, c.dropped) << c.line << p.err;
        TearDown();
    }
}

TEST(CommandTable, EveryWordWhoseRestAlwaysRunsSaysWhy)
{
    std::set<std::string> seen;
    for (const CommandWord& c : command_table()) {
        EXPECT_TRUE(seen.insert(c.word).second) << c.word << " twice";
        if (c.rest == Rest::commands) {
            EXPECT_FALSE(c.why.empty()) << c.word;
        }
    }
    // Each word is listed with the row it goes to: "gx" with the range
    // question, not with the prefix row of "gxl" that comes after it.
    for (const CommandWord& c : command_table()) {
        if (c.word == "gx") {
            EXPECT_EQ(c.rest, Rest::answers);
        }
    }
    EXPECT_TRUE(seen.count("g0") && seen.count("fs") && seen.count("qui"));
}

TEST_F(LoopTest, QuitEndsTheLoopAtOnce)
{
    Printed p = session("qui d\nd\n");
    EXPECT_EQ(p.out, "? >  ");
    p = session("quit\n");
    EXPECT_EQ(p.out, "? >  ");
}

TEST_F(LoopTest, EmptyLineAsksAgain)
{
    Printed p = session("\nqui\n");
    EXPECT_EQ(p.out, "? >  no default available\n-> please enter a string.\n? >  ");
}

TEST_F(LoopTest, SelectionWordsAndTheirPrompt)
{
    files(4);
    Printed p = session("1-2\n-\n*\n/0\nqui\n");
    EXPECT_EQ(p.out, "? >  1-2 >  ? >  * >  * >  ");  // the list as typed
    // Only "*" and digits begin a selection word.
    EXPECT_EQ(p.err, "invalid command /0\n");
}

TEST_F(LoopTest, RejectedSelectionLeavesItEmptyAndMinusBringsTheOldBack)
{
    files(2);
    Printed p = session("0\n5\n-\nqui\n");
    EXPECT_EQ(p.out, "? >  0 >  ? >  0 >  ");
    EXPECT_EQ(p.err, "list value [5] out of bounds (0,1)\n");
}

TEST_F(LoopTest, WithoutFilesEveryNumberIsOutOfBounds)
{
    Printed p = session("*\n0\nqui\n");
    EXPECT_EQ(p.out, "? >  ? >  ? >  ");
    EXPECT_EQ(p.err, "list value [0] out of bounds (0,4294967295)\n");
}

TEST_F(LoopTest, OverwriteFlagLastsToTheNextDispatchedCommand)
{
    files(4);
    session("=\n");
    EXPECT_TRUE(NOlm::overwrite);
    session("=\n0-3\n-\n");
    EXPECT_TRUE(NOlm::overwrite);  // selections and "-" leave it alone
    session("=0-3\nh\n");
    EXPECT_FALSE(NOlm::overwrite);
    Printed p = session("=foo\n");
    EXPECT_EQ(p.err, "invalid command foo\n");
    EXPECT_FALSE(NOlm::overwrite);
    session("=-\n");
    EXPECT_TRUE(NOlm::overwrite);
}

TEST_F(LoopTest, FileCommandsOfTheOnlineMemoryAreWired)
{
    files(2);
    Printed p = session("0 fc\nfdel\nqui\n");
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.out.rfind("? >  2 >  ", 0), 0u);  // fc selected its copy
    EXPECT_EQ(NOlm::MOM.size(), 2u);               // which fdel deleted
}

TEST_F(LoopTest, ShellCommandAndItsError)
{
    Printed p = session("x exit 1\nx\ntrue\nqui\n");
    EXPECT_EQ(p.out, "? >  ? >  shell command ? >  ");
    EXPECT_EQ(p.err, "Command 'exit 1' returned error code 256\n");
}

// The end of the input at the prompt ends the session as "qui" does; with
// a question of a command open it names the question and fails, also
// when refused answers were asked again up to the end.
TEST_F(LoopTest, EndOfInputWithAQuestionOpenFails)
{
    struct Case {
        const char* lines;
        int status;
        const char* err;
    } cases[] = {
        {"t\n", 0, ""},
        {"t\nqui\n", 0, ""},
        {"x\n", 1, "end of input at the question \"shell command\"\n"},
        {"fm 3 2 a\necx E: \"q\"\noy x*2\nqui\n", 1,
         "end of input at the question \"x coordinate\"\n"},
    };
    for (const Case& c : cases) {
        int status = -1;
        Printed p = session(c.lines, &status);
        EXPECT_EQ(status, c.status) << c.lines;
        EXPECT_EQ(p.err, c.err) << c.lines;
    }
}

}  // namespace
