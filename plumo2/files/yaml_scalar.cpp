// YAML scalars of the y08 writer: plain where YAML reads the text as it stands, else double-quoted.
#include "files/yaml_scalar.h"

#include <cstdio>
#include <cstring>

namespace {

// Plain in a block context: printable ASCII, no blank at either end, no
// leading indicator (but "-" before a non-blank, as in "-5"), no comment
// start " #", and none of the characters that yaml() quotes.
bool reads_plain(const std::string& s)
{
    if (s.empty())
        return true;
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c > 0x7e)
            return false;
    }
    if (s.front() == ' ' || s.back() == ' ')
        return false;
    if (std::strchr("-?,[]{}#!|'%@`", s[0])) {
        bool dash_number = s[0] == '-' && s.size() > 1 && s[1] != ' ';
        if (!dash_number)
            return false;
    }
    return s.find(" #") == std::string::npos &&
           s.find_first_of("\":*&><") == std::string::npos;
}

// Length of the valid UTF-8 sequence at s[i] and its code point, or 0
// when the bytes there are no valid sequence (overlong forms and
// surrogates included).
size_t utf8_at(const std::string& s, size_t i, unsigned* cp)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    unsigned v, min;
    if (c < 0x80) {
        *cp = c;
        return 1;
    } else if ((c & 0xe0) == 0xc0) {
        n = 2, v = c & 0x1f, min = 0x80;
    } else if ((c & 0xf0) == 0xe0) {
        n = 3, v = c & 0x0f, min = 0x800;
    } else if ((c & 0xf8) == 0xf0) {
        n = 4, v = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xc0) != 0x80)
            return 0;
        v = (v << 6) | (t & 0x3f);
    }
    if (v < min || v > 0x10ffff || (v >= 0xd800 && v <= 0xdfff))
        return 0;
    *cp = v;
    return n;
}

// Characters that a double-quoted scalar may hold as they are: YAML's
// printable set without the line breaks and the byte order mark.
bool stands_as_is(unsigned cp)
{
    if (cp < 0x80)
        return cp >= 0x20 && cp < 0x7f;
    if (cp == 0x2028 || cp == 0x2029 || cp == 0xfeff)
        return false;
    return (cp >= 0xa0 && cp <= 0xd7ff) || (cp >= 0xe000 && cp <= 0xfffd) ||
           cp >= 0x10000;
}

std::string escape(unsigned cp)
{
    switch (cp) {
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    }
    char buf[16];
    if (cp <= 0xff)
        std::snprintf(buf, sizeof buf, "\\x%02X", cp);
    else if (cp <= 0xffff)
        std::snprintf(buf, sizeof buf, "\\u%04X", cp);
    else
        std::snprintf(buf, sizeof buf, "\\U%08X", cp);
    return buf;
}

std::string double_quoted(const std::string& s)
{
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        unsigned cp;
        size_t n = utf8_at(s, i, &cp);
        if (n == 0) {
            out += escape(static_cast<unsigned char>(s[i]));
            ++i;
            continue;
        }
        if (cp == '"' || cp == '\\')
            out += '\\', out += static_cast<char>(cp);
        else if (stands_as_is(cp))
            out.append(s, i, n);
        else
            out += escape(cp);
        i += n;
    }
    return out + "\"";
}

}  // namespace

std::string yaml_scalar(const std::string& s)
{
    return reads_plain(s) ? s : double_quoted(s);
}
