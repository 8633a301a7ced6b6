/*
 * Checks that a text written by yaml_scalar comes back from a YAML parser unchanged.
 * parsed_scalars runs libyaml's event parser over a small document, and the tests compare the
 * scalars it returns with the texts that went in. Other tests fix the written form itself: which
 * texts stay plain and which agree with yaml() of the core.
 */
#include "files/yaml_scalar.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <yaml.h>

#include "core/utilities.h"

namespace {

// The scalar texts that libyaml's own parser reads from yaml, in order;
// "(error)" when it refuses the text.
std::vector<std::string> parsed_scalars(const std::string& yaml)
{
    yaml_parser_t parser;
    yaml_parser_initialize(&parser);
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(yaml.data()),
                                 yaml.size());
    std::vector<std::string> out;
    for (;;) {
        yaml_event_t event;
        // An error ends the loop here, as no stream end event would follow it; scalars read before
        // the error stay in front of "(error)".
        if (!yaml_parser_parse(&parser, &event)) {
            out.push_back("(error)");
            break;
        }
        bool end = event.type == YAML_STREAM_END_EVENT;
        // The value is copied with its stored length before yaml_event_delete frees it.
        if (event.type == YAML_SCALAR_EVENT)
            out.emplace_back(reinterpret_cast<char*>(event.data.scalar.value),
                             event.data.scalar.length);
        yaml_event_delete(&event);
        if (end)
            break;
    }
    yaml_parser_delete(&parser);
    return out;
}

// Texts that yaml() alone would lose: comments, indicators, blanks at the
// ends, backslashes, control characters, line breaks of Unicode.
const char* const hard_texts[] = {
    "",
    "fs b.y08 # Tue Dec 22 01:23:45 2026",
    "note # not a comment",
    "p0 > 1 ? p1 : p2",
    "- dash and blank",
    "-",
    "?",
    "? x",
    "[bracket",
    "{brace}",
    "#hash",
    "!tag",
    "%directive",
    "@at",
    "`tick`",
    "|bar",
    "'single'",
    ",comma",
    "  leading blanks",
    "trailing blanks   ",
    "back\\slash",
    "back\\slash \"quoted\"",
    "kept \\\" as is",
    "tab\there",
    "line\nbreak",
    "cr\r",
    "del\x7f",
    "bell\x07",
    "\xc3\xa9t\xc3\xa9 (UTF-8)",
    "next line \xc2\x85 char",
    "line sep \xe2\x80\xa8 char",
    "bom \xef\xbb\xbf",
    "emoji \xf0\x9f\x98\x80",
    "---",
    "...",
    "null",
    "~",
    "a: b",
    "x*y",
};

TEST(YamlScalar, HardTextsReadBackUnchanged)
{
    for (const char* text : hard_texts) {
        std::string q = yaml_scalar(text);
        // Tries the scalar in both places it is meant for, a sequence entry and a mapping value;
        // the keys come back as scalars too.
        std::string doc = "History:\n- " + q + "\nOther:\n  key: " + q + "\n";
        std::vector<std::string> want = {"History", text, "Other", "key", text};
        EXPECT_EQ(parsed_scalars(doc), want) << text;
    }
}

TEST(YamlScalar, BytesThatAreNotUtf8ComeBackAsTheirCharacters)
{
    // Latin-1 "é" (0xe9) is no UTF-8; it is written as \xE9 and read as U+00E9.
    EXPECT_EQ(yaml_scalar("caf\xe9"), "\"caf\\xE9\"");
    EXPECT_EQ(parsed_scalars("- " + yaml_scalar("caf\xe9") + "\n")[0], "caf\xc3\xa9");
    // ed a0 80 would encode the surrogate U+D800, which utf8_at refuses; each byte is then escaped
    // alone and read back as U+00ED, U+00A0 and U+0080.
    EXPECT_EQ(parsed_scalars("- " + yaml_scalar("\xed\xa0\x80") + "\n")[0],
              "\xc3\xad\xc2\xa0\xc2\x80");
}

TEST(YamlScalar, AgreesWithTheCoreQuotingWhereThatIsRight)
{
    for (const char* text : {"plain text", "a:b", "say \"hi\"", "x*y", "S(q,w)",
                             "meV", "1/A", "-5", "fs b.y08 # Tue Dec 22 01:23:45 2026",
                             "<x> & <y>", "oy y*2", "p0*exp(-t/p1)"})
        EXPECT_EQ(yaml_scalar(text), yaml(text)) << text;
}

TEST(YamlScalar, PlainWhereYamlReadsTheTextAsItStands)
{
    EXPECT_EQ(yaml_scalar("S(q,w) [a.u.]"), "S(q,w) [a.u.]");
    EXPECT_EQ(yaml_scalar("a#b"), "a#b");
    EXPECT_EQ(yaml_scalar("note # x"), "\"note # x\"");
    EXPECT_EQ(yaml_scalar("name "), "\"name \"");
    // A backslash means itself in a plain scalar; in the next text the colon forces quotes, and
    // inside them the backslash must be doubled.
    EXPECT_EQ(yaml_scalar("a\\b"), "a\\b");
    EXPECT_EQ(yaml_scalar("a\\b:"), "\"a\\\\b:\"");
}

}  // namespace
