/*
 * Runs the raw file reader over the text of raw.yaml and over variants with small edits, and
 * compares the filled arrays or the exact messages. Fixture loads the text, Edited swaps one
 * piece, and Read hands the result to the reader as an in-memory stream and returns printed and
 * thrown text as one string. The test class fixes the time zone, because the reader turns dates
 * into local time.
 */
#include "files/rssm_raw_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/test_support.h"

namespace {

using Values = std::vector<double>;

std::string Fixture(const std::string& name)
{
    // A file that cannot be opened gives an empty text here; no error is raised at this point.
    std::ifstream in(std::string(WORKBENCH_SOURCE_DIR) + "/tests/data/rssm/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads text into *raw; returns what was printed and then the thrown
// text, "" when it was read.
std::string Read(std::string text, RssmRawFile* raw)
{
    // The stream reads directly from the buffer of text, so text must stay alive and unchanged
    // until fclose. RdRawYam leaves the stream open for its caller.
    std::FILE* f = fmemopen(text.data(), text.size(), "r");
    std::string thrown;
    // The CError is caught inside the lambda, so printed_by returns normally and warnings printed
    // before the throw are kept in p.out.
    Printed p = printed_by([&] {
        try {
            raw->RdRawYam(f);
        } catch (const CError& e) {
            thrown = e.what();
        }
    });
    std::fclose(f);
    return p.out + thrown;
}

std::string Edited(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence is replaced. A piece that is not found fails the test but lets it
    // go on with the text unchanged.
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class RssmRaw : public testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // The value is copied before setenv, which may invalidate the pointer from getenv. had_tz
        // tells an unset TZ from an empty one, so TearDown can restore either.
        old_tz = tz ? tz : "";
        had_tz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // tzset makes the C library take up the changed TZ; TearDown calls it again after
        // restoring the old value.
        tzset();
    }
    void TearDown() override
    {
        if (had_tz)
            setenv("TZ", old_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string old_tz;
    bool had_tz = false;
};

// Each array holds per entry its x value, the counts of both detectors,
// then their times; the chopper arrays have their own x values.
TEST_F(RssmRaw, ArraysInTheLayoutOfTheFile)
{
    RssmRawFile raw;
    ASSERT_EQ(Read(Fixture("raw.yaml"), &raw), "");
    EXPECT_EQ(raw.angles, (Values{12.5, 30}));
    EXPECT_EQ(raw.daq_time_step, 0.5);
    EXPECT_FALSE(raw.incremental);
    EXPECT_EQ(raw.measured_until, 1242734400);  // 2009-05-19 12:00:00 UTC
    // With two detectors an entry takes 2 * 2 + 1 = 5 numbers: x -2.5, counts 10 and 20, times 5
    // and 10; the second entry starts at index 5 with x 3.5.
    EXPECT_EQ(raw.rawdata[RssmRawFile::refl_left], (Values{-2.5, 10, 20, 5, 10, 3.5, 8, 0, 4, 0}));
    EXPECT_EQ(raw.rawdata[RssmRawFile::open_right], (Values{-2.5, 3, 4, 2, 2, 3.5, 2, 3, 1, 0.5}));
    EXPECT_EQ(raw.rawdata[RssmRawFile::chop_inela], (Values{90, 7, 8, 1, 2}));
    EXPECT_EQ(raw.entries(RssmRawFile::refl_right), 2u);
    EXPECT_EQ(raw.maj_outform, 5);
    EXPECT_EQ(raw.min_outform, 1);
}

// The end of the measurement is parsed whole: a short or full weekday,
// text after the seconds ignored; what does not parse leaves it unknown.
TEST_F(RssmRaw, MeasuredUntil)
{
    // Noon is 1242734400, so 12:10:07 adds 607 seconds and gives 1242735007. The fourth value has
    // no weekday, which the reader's pattern demands, so its time stays unknown.
    struct Case {
        const char* value;
        long long t;  // -1: unknown
    } cases[] = {
        {"2009-05-19 Tue 12:00:00", 1242734400},
        {"2009-05-19 Tuesday 12:10:00", 1242735000},
        {"2009-05-19 Tuesday 12:10:07 CEST (end)", 1242735007},
        {"2009-05-19 12:10:00", -1},
        {"yesterday", -1},
    };
    for (const Case& c : cases) {
        RssmRawFile raw;
        std::string text = Edited(Fixture("raw.yaml"), "2009-05-19 Tue 12:00:00", c.value);
        ASSERT_EQ(Read(text, &raw), "") << c.value;
        if (c.t < 0)
            EXPECT_FALSE(raw.measured_until) << c.value;
        else
            EXPECT_EQ(raw.measured_until, c.t) << c.value;
    }
}

// Each case replaces one piece of raw.yaml.
TEST_F(RssmRaw, DeviationsAreRefused)
{
    // Several replacements add a key to keep the document readable: "Shortpar: []\nx:\n" puts a
    // sequence where a map is expected and moves the old pairs under x. Where a number does not
    // parse, the helper's printed complaint comes first and the thrown text follows, as with ndet
    // "two".
    struct Case {
        const char* from;
        const char* to;
        const char* error;  // what is printed, then the thrown text
    } cases[] = {
        {"Meta:\n  format", "Meta:\n  - format", "Meta: no map\n"},
        {"(hand-made)\n  type: raw counts\n", "(hand-made)\n",
         "skip 2"},
        {"  type: raw counts\n", "  type: raw counts\n  more: 1\n", "Meta: no end of map\n"},
        {"History:\n  - started by hand\n  - stopped\n", "History: none\n", "History: no seq\n"},
        {"Shortpar:\n", "Shortpar: []\nx:\n", "Shortpar: no map\n"},
        {"incremental: false", "incremental: no", "Invalid value [no] of 'incremental'"},
        {"ndet: 2", "ndet: two",
         "expecting integer, found bad char[0] in [two]\ninvalid ndet"},
        {"  ndet: 2\n", "", "ndet not found"},
        {"daq_time_step: 0.5 s", "daq_time_step: 0 s", "daq time step not found"},
        {"Longpar:\n", "Longpar: [1]\n",
         "No scalar Longpar emptyness; last valid entry was \"Longpar\""},
        {"Detectors:\n", "Detectors: 2\n", "Detectors: no seq\n"},
        {"  - angle: 30\n", "  - [30]\n", "Dets: no map"},
        {"  - angle: 30\n", "  - {}\n", "invalid Det angle entry"},
        {"  - angle: 30\n", "  - angel: 30\n", "missing angle"},
        {"    tube: A\n", "    tube: A\n    row: 2\n", "Det map does not end"},
        {"    tube: A\n", "    tube: [A]\n", "Det map does not end"},
        {"  - angle: 30\n", "  - angle: 30\n  - angle: 40\n", "ndet inconsistent"},
        {"EnergyHistograms:\n", "EnergyHistograms: {}\n", "E-Hist: no seq\n"},
        {"  - - 3.5\n", "  - 3.5\n  - - 3.5\n", "E-Hist: seq: no seq"},
        {"  - - 3.5\n", "  - - E\n",
         "expecting double, found bad char[0] in [E]\nE-Hist: invalid x-value E"},
        {"    - 12 6\n", "    - 12 six\n",
         "! str2vec: invalid value [six] at pos 3 in [12 six]\ncnts line extraction failed"},
        {"    - 12 6\n", "    - 12 6 1\n", "hist: ndet incompatibility"},
        {"    - 4 4\n", "    - 4 x\n",
         "! str2vec: invalid value [x] at pos 2 in [4 x]\ntime line extraction failed"},
        {"    - 4 4\n", "    - 4\n", "hist: ndet incompatibility"},
        {"    - 1 0.5\n", "    - 1 0.5\n    - 9 9\n", "E-Hist entry"},
        {"ChopperHistograms:\n", "ChopperHistograms: 0\n", "C-Hist: no seq\n"},
        {"  - - 90\n", "  - 90\n", "C-Hist: seq: no seq"},
        {"  - - 90\n", "  - - phi\n",
         "expecting double, found bad char[0] in [phi]\nC-Hist: invalid x-value phi"},
        {"    - 10 12\n    - 1 2\n", "    - 10 12\n    - 1 2\n    - 3 3\n", "C-Hist entry"},
    };
    for (const Case& c : cases) {
        RssmRawFile raw;
        // The label is the replacement, because several cases share the same from text.
        EXPECT_EQ(Read(Edited(Fixture("raw.yaml"), c.from, c.to), &raw), c.error) << c.to;
    }
}

// An angle that is no number is 0, with a warning; a count line may hold
// its numbers separated by commas, tabs and line feeds.
TEST_F(RssmRaw, LenientValues)
{
    RssmRawFile raw;
    std::string text = Edited(Fixture("raw.yaml"), "angle: 30", "angle: high");
    // The doubled backslashes reach the YAML text as \t and \n inside double quotes, where the
    // parser turns them into a real tab and line feed.
    text = Edited(text, "    - 8 0\n", "    - \"8,\\t\\n0\"\n");
    EXPECT_EQ(Read(text, &raw),
              "expecting double, found bad char[0] in [high]\nwarning: invalid angle high\n");
    // The 0 stored for the bad angle keeps the number of angles at 2, so the comparison with ndet
    // still passes.
    EXPECT_EQ(raw.angles, (Values{12.5, 0}));
    // Indices 6 and 7 are the two counts of the second entry, whose x value is at index 5.
    EXPECT_EQ(raw.rawdata[RssmRawFile::refl_left][6], 8);
    EXPECT_EQ(raw.rawdata[RssmRawFile::refl_left][7], 0);
}

}  // namespace
