/*
 * Drives CYamlRead over short YAML texts held in memory and checks both the values it returns and
 * the exact wording of its errors. The helper class Yaml turns a string into a stream with a
 * reader on it, and error_of turns a thrown CError into its text, so that failures can be compared
 * like values. As the reader only moves forward, the calls within a test follow the order of the
 * document, and a call that failed has still used up the event it pulled.
 */
#include "files/yaml_pull_reader.h"

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/error.h"

namespace {

// A reader over the text of a YAML document.
class Yaml {
public:
    explicit Yaml(std::string text) : text_(std::move(text))
    {
        // The stream works directly on the buffer of text_, so it is opened on the member, after
        // the move, and text_ must not change while the stream is in use.
        file_ = fmemopen(text_.data(), text_.size(), "r");
        reader_ = std::make_unique<CYamlRead>(file_);
    }
    ~Yaml()
    {
        // The reader goes first, since its parser still refers to the stream closed next.
        reader_.reset();
        std::fclose(file_);
    }
    CYamlRead& operator*() { return *reader_; }
    CYamlRead* operator->() { return reader_.get(); }

    // Stream, document and top mapping start.
    Yaml& opened()
    {
        // libyaml reports these three events before the first key. Texts whose top level is a
        // sequence cannot use this and pull the start events themselves.
        reader_->checktype(YAML_STREAM_START_EVENT, "no stream");
        reader_->checktype(YAML_DOCUMENT_START_EVENT, "no document");
        reader_->checktype(YAML_MAPPING_START_EVENT, "no map");
        return *this;
    }

private:
    std::string text_;
    std::FILE* file_;
    std::unique_ptr<CYamlRead> reader_;
};

// Runs f and returns the text of its CError. The fixed text for a run without error makes a
// missing throw show up as a mismatch; other exceptions pass through.
template <class F>
std::string error_of(F f)
{
    try {
        f();
    } catch (const CError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(YamlPullReader, WalksKeysScalarsAndSequences)
{
    // The quoted entry "two: 2" must stay one scalar instead of becoming a mapping. The doubled
    // backslash leaves the escape \t for YAML to resolve into a tab.
    Yaml y("a: 1\nlist:\n- one\n- 'two: 2'\n- \"three\\tx\"\nempty: []\n");
    y.opened();
    y->checkvalue("a");
    EXPECT_EQ(y->getscalar("a"), "1");
    y->checkvalue("list");
    y->checktype(YAML_SEQUENCE_START_EVENT, "no seq");
    std::string s;
    ASSERT_TRUE(y->scalar_from_seq("list", &s));
    EXPECT_EQ(s, "one");
    ASSERT_TRUE(y->scalar_from_seq("list", &s));
    EXPECT_EQ(s, "two: 2");
    ASSERT_TRUE(y->scalar_from_seq("list", &s));
    EXPECT_EQ(s, "three\tx");
    // The false return has consumed the end of the sequence, so the next key can be checked right
    // away.
    EXPECT_FALSE(y->scalar_from_seq("list", &s));
    y->checkvalue("empty");
    y->checktype(YAML_SEQUENCE_START_EVENT, "no seq");
    EXPECT_FALSE(y->scalar_from_seq("empty", &s));
    y->checktype(YAML_MAPPING_END_EVENT, "no end");
}

TEST(YamlPullReader, PairsOfAMapping)
{
    Yaml y("m: {k1: v1, k2: ''}\n");
    y.opened();
    y->checkvalue("m");
    y->checktype(YAML_MAPPING_START_EVENT, "no map");
    std::string k, v;
    ASSERT_TRUE(y->pair_from_map("m", &k, &v));
    EXPECT_EQ(k + "=" + v, "k1=v1");
    ASSERT_TRUE(y->pair_from_map("m", &k, &v));
    // An empty value still returns true; only the return value marks the end of the mapping.
    EXPECT_EQ(k + "=" + v, "k2=");
    EXPECT_FALSE(y->pair_from_map("m", &k, &v));
}

TEST(YamlPullReader, PairErrorsNameTheLastValue)
{
    Yaml a("m: {k1: v1, k2: [x]}\n");
    a.opened();
    a->checkvalue("m");
    a->checktype(YAML_MAPPING_START_EVENT, "no map");
    std::string k, v;
    a->pair_from_map("m", &k, &v);
    // The failing pair has the key k2, yet the message names v1, because keys read by
    // pair_from_map are not recorded.
    EXPECT_EQ(error_of([&] { a->pair_from_map("m", &k, &v); }),
              "No scalar value in mapping m; last valid entry was \"v1\"");
    Yaml b("m: {[x]: 1}\n");
    b.opened();
    b->checkvalue("m");
    b->checktype(YAML_MAPPING_START_EVENT, "no map");
    EXPECT_EQ(error_of([&] { b->pair_from_map("m", &k, &v); }),
              "No scalar key in mapping m; last valid entry was \"m\"");
}

TEST(YamlPullReader, ErrorTextsOfTheChecks)
{
    Yaml y("Type: x\nseq: [a, {b: c}]\n");
    y.opened();
    EXPECT_EQ(error_of([&] { y->checkvalue("type"); }), "Found Type instead of type");
    // The failed check has already pulled the key "Type", so this call gets its value x.
    y->getscalar("type value");
    // The next event is the key "seq", a scalar, not the start of its sequence.
    EXPECT_EQ(error_of([&] { y->checktype(YAML_SEQUENCE_START_EVENT, "my text\n"); }),
              "my text\n");
    Yaml z("seq: [a, {b: c}]\n");
    z.opened();
    z->checkvalue("seq");
    z->checktype(YAML_SEQUENCE_START_EVENT, "no seq");
    std::string s;
    z->scalar_from_seq("seq", &s);
    EXPECT_EQ(error_of([&] { z->scalar_from_seq("seq", &s); }),
              "No scalar in sequence seq; last valid entry was \"a\"");
    // The top level is a sequence here, whose start event is what checkvalue meets instead of a
    // scalar.
    Yaml w("[1]\n");
    w->checktype(YAML_STREAM_START_EVENT, "");
    w->checktype(YAML_DOCUMENT_START_EVENT, "");
    EXPECT_EQ(error_of([&] { w->checkvalue("x"); }), "No scalar while expecting x");
}

TEST(YamlPullReader, StartIsTheLastValidEntryBeforeAnyScalar)
{
    // The sequence is never closed, but the parser still delivers the scalar 1; the error only
    // comes with the pull after it.
    Yaml syntax("a: [1\n");
    EXPECT_EQ(error_of([&] { syntax.opened(); syntax->checkvalue("a");
                             syntax->checktype(YAML_SEQUENCE_START_EVENT, "");
                             syntax->checkvalue("1"); syntax->next(); }),
              "Invalid input? Last valid entry was \"1\"");
    Yaml missing("[[1]]\n");
    missing->checktype(YAML_STREAM_START_EVENT, "");
    missing->checktype(YAML_DOCUMENT_START_EVENT, "");
    missing->checktype(YAML_SEQUENCE_START_EVENT, "");
    EXPECT_EQ(error_of([&] { missing->getscalar("first"); }),
              "No scalar first; last valid entry was \"START\"");
    Yaml broken("\t- x\n");
    // The loop allows for events that precede the error, such as the stream start; the first throw
    // ends it.
    EXPECT_EQ(error_of([&] { for (int i = 0; i < 4; ++i) broken->next(); }),
              "Invalid input? Last valid entry was \"START\"");
}

TEST(YamlPullReader, GetscalarLeavesTheLastValidEntry)
{
    Yaml y("name: [x]\n");
    y.opened();
    y->checkvalue("name");
    // getscalar reports the key accepted before it, here "name", since neither its argument nor
    // the rejected event is recorded.
    EXPECT_EQ(error_of([&] { y->getscalar("x.name"); }),
              "No scalar x.name; last valid entry was \"name\"");
}

TEST(YamlPullReader, EmptyPlainScalarIsAnEmptyText)
{
    Yaml y("a:\nb: \n");
    y.opened();
    y->checkvalue("a");
    // A key with nothing after it has an empty plain scalar as its value. The y08 writer test
    // expects this form for empty units, so it has to read back as an empty text.
    EXPECT_EQ(y->getscalar("a"), "");
    y->checkvalue("b");
    y->checkvalue("");
}

TEST(YamlPullReader, CoordinatesAndTheEndOfTheirMapping)
{
    Yaml y("Coord:\n  x:\n    name: energy\n    unit: meV\n  z0: {name: q, unit: ''}\n");
    y.opened();
    y->checkvalue("Coord");
    y->checktype(YAML_MAPPING_START_EVENT, "no map");
    CCoord co;
    ASSERT_TRUE(y->getCoord("x", &co));
    EXPECT_EQ(co, CCoord("energy", "meV"));
    ASSERT_TRUE(y->getCoord("z0", &co));
    EXPECT_EQ(co, CCoord("q", ""));
    // The end of the mapping is no error even though z1 was asked for, so a caller can ask for one
    // coordinate after another until it gets false.
    EXPECT_FALSE(y->getCoord("z1", &co));
    EXPECT_EQ(y->event_type(), YAML_MAPPING_END_EVENT);
    // Releases the end event of the inner mapping; the check below then has to meet the end of the
    // outer one.
    y->done();
    y->checktype(YAML_MAPPING_END_EVENT, "no end of the top mapping");
}

TEST(YamlPullReader, CoordinateErrors)
{
    // In each case the top mapping takes the part of "Coord", and z1 is the coordinate asked for.
    struct Case {
        const char* yaml;
        const char* error;
    } cases[] = {
        {"z2: {name: a, unit: b}\n", "Found z2 instead of z1"},
        {"[z1]: 1\n", "inconsistency where z1 expected"},
        {"z1: a\n", "z1: no map\n"},
        {"z1: {unit: b, name: a}\n", "Found unit instead of name"},
        {"z1: {name: a, unit: b, c: d}\n", "z1: no end of map\n"},
        {"z1: {name: [a], unit: b}\n", "No scalar z1.name; last valid entry was \"name\""},
    };
    for (const Case& c : cases) {
        // A new reader for each case, as a failed one is left in the middle of its document.
        Yaml y(c.yaml);
        y->checktype(YAML_STREAM_START_EVENT, "");
        y->checktype(YAML_DOCUMENT_START_EVENT, "");
        y->checktype(YAML_MAPPING_START_EVENT, "");
        CCoord co;
        EXPECT_EQ(error_of([&] { y->getCoord("z1", &co); }), c.error) << c.yaml;
    }
}

TEST(YamlPullReader, SkipValuesCountsScalars)
{
    Yaml y("[a, b, c, [d]]\n");
    y->checktype(YAML_STREAM_START_EVENT, "");
    y->checktype(YAML_DOCUMENT_START_EVENT, "");
    y->checktype(YAML_SEQUENCE_START_EVENT, "");
    y->skipvalues(2);
    // c is accepted and [d] fails, so the 2 in the message is the count of this call, not the
    // index of the bad entry.
    EXPECT_EQ(error_of([&] { y->skipvalues(2); }), "skip 2");
}

TEST(YamlPullReader, MayBeDestroyedWhileHoldingAnEvent)
{
    Yaml y("a: b\n");
    // The second pull releases the stream start and leaves the document start held, which the
    // destructor then has to release.
    y->next();
    y->next();
    EXPECT_EQ(y->event_type(), YAML_DOCUMENT_START_EVENT);
}

}  // namespace
